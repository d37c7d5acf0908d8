/*
 * Puts typed text through one cleaner before a number is read from it. The cleaner writes into the
 * shared WORK_TEXT, so CLEAN_BOX_TEXT saves that buffer and puts it back around the call. The
 * number readers build on it and change the caller's value only on success.
 */
#include "typed_text.h"

#include <algorithm>
#include <cmath>

#include "filenames.h"
#include "fixedtext.h"
#include "formatted_text.h"
#include "frame_state.h"
#include "input_checks.h"
#include "nolt_newmod.h"

namespace nolt {

void PROCESSFILENAME(const char* text, int length) { PROCESSFILENAME_INTO(text, length, WORK_TEXT.data(), PATHLEN); }

std::string CLEAN_BOX_TEXT(std::string_view text, int max_chars) {
    std::string cut(text.substr(0, static_cast<size_t>(std::max(0, max_chars))));
    // The cleaner is told to read PATHLEN characters, so the text is padded to that length first.
    cut.resize(static_cast<size_t>(PATHLEN), ' ');
    const FText<PATHLEN> saved = WORK_TEXT;
    PROCESSFILENAME(cut.data(), PATHLEN);
    std::string cleaned = WORK_TEXT.str();
    WORK_TEXT = saved;
    size_t first = cleaned.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : cleaned.substr(first);
}

namespace {

// The cleaned text passes the plain-number check (on its 15-character padded form).
bool plain(const std::string& cleaned) {
    // A longer text is refused, not cut: its first 15 characters could pass as a different number.
    if (cleaned.size() > 15) return false;
    char padded[15];
    set_fixed(padded, 15, cleaned);
    bool bad = false;
    VALIDATE_TEXT_NEW(padded, 15, bad);
    return !bad;
}

}  // namespace

bool READ_PLAIN_NUMBER(std::string_view text, int max_chars, double& value) {
    std::string t = CLEAN_BOX_TEXT(text, max_chars);
    double v = 0;
    if (!plain(t) || !ftext::read_real(t, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool READ_PLAIN_WHOLE(std::string_view text, int max_chars, int& value) {
    std::string t = CLEAN_BOX_TEXT(text, max_chars);
    int v = 0;
    // The point alone decides, so "12." is refused too, although its value is whole.
    if (!plain(t) || t.find('.') != std::string::npos || !ftext::read_int(t, v)) return false;
    value = v;
    return true;
}

}  // namespace nolt
