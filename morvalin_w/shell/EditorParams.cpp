/*
 * Edits the live editor path, decimals and sort order directly, with one set of opening copies
 * behind them. EDITOR_DIALOG_OPEN must therefore run before any edit, or EDITOR_DIALOG_CANCEL puts
 * back stale values.
 */
#include "EditorParams.h"

#include <cstring>

#include "reportsettings.h"
#include "filestate.h"
#include "openfile.h"
#include "parameters.h"
#include "shellstate.h"

namespace morvalin {

namespace {
FText<PATHLEN> g_editor_copy;
int g_decimals_copy = 4;
int g_sort_copy = 2;
}  // namespace

void EDITOR_DIALOG_OPEN() {
    g_editor_copy = EDITOR_PATH;
    g_decimals_copy = NUM_DECIMALS;
    g_sort_copy = SORT_TYPE;
}

void EDITOR_DECIMALS_STEP(bool up) {
    if (up && NUM_DECIMALS < 6) ++NUM_DECIMALS;
    if (!up && NUM_DECIMALS > 0) --NUM_DECIMALS;
}

std::string EDITOR_DECIMALS_TEXT() { return std::to_string(NUM_DECIMALS); }

void SET_EDITOR_FROM_CHOICE(const char* chosen) {
    // PROCESSFILENAME leaves its result in WORK_TEXT, which other code shares, so the old text is
    // saved first and restored last.
    const PathText kept = WORK_TEXT;
    PROCESSFILENAME(chosen, static_cast<int>(std::strlen(chosen)));
    EDITOR_PATH = WORK_TEXT.view();
    WORK_TEXT = kept;
}

void EDITOR_DIALOG_OK() { SETDEFAULTS(); }

void EDITOR_DIALOG_CANCEL() {
    EDITOR_PATH = g_editor_copy;
    NUM_DECIMALS = g_decimals_copy;
    SORT_TYPE = g_sort_copy;
}

}  // namespace morvalin
