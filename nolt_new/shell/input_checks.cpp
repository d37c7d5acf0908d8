/*
 * Checks fixed-length, blank-padded entries by length; the anode check tries the plain-number
 * check first and looks up a symbol only when that fails.
 */
#include "input_checks.h"

#include <cstring>

#include "computepattern.h"
#include "fixedtext.h"

namespace nolt {

void VALIDATE_TEXT_NEW(char* text, int length, bool& bad) {
    int first = 0;
    while (first < length && text[first] == ' ') ++first;
    if (first > 0) {
        // The ranges can overlap, hence memmove: with length 10 and two leading blanks, 8
        // characters move down and the last 2 become blanks.
        std::memmove(text, text + first, static_cast<size_t>(length - first));
        blank_fixed(text + length - first, first);
    }
    int n = len_trim(text, length);
    bad = n == 0;
    for (int i = 0; i < n && !bad; ++i) {
        char c = text[i];
        if (!((c >= '0' && c <= '9') || c == '.' || c == '\0')) bad = true;
    }
}

void CHK_FOR_ELEMENT(const char* text_in, char* text_out, bool& found) {
    constexpr int LEN = 10;
    char work[LEN];
    std::memcpy(work, text_in, LEN);
    found = false;
    // The number check shifts its text in place, so it works on a copy and an accepted number
    // keeps its leading blanks.
    char probe[LEN];
    std::memcpy(probe, work, LEN);
    bool bad = false;
    VALIDATE_TEXT_NEW(probe, LEN, bad);
    if (!bad) {
        std::memmove(text_out, work, LEN);
        found = true;
        return;
    }
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    work[0] = upper(work[0]);
    work[1] = lower(work[1]);
    // The recased text is handed back even when the lookup fails.
    std::memmove(text_out, work, LEN);
    found = FIND_ANODE(work[0], work[1]) != nullptr;
}

}  // namespace nolt
