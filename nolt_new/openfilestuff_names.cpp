/*
 * Maintains the five-entry recent list and the folder the file dialog starts from.
 * ADJUST_LASTFILENAMES reorders the list and saves the settings, then lets UPDATE_DIRDATA derive
 * the folder from the new first entry before the menu is refreshed.
 */
#include "openfilestuff.h"

#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"

namespace nolt {

namespace {
ProgramPaths& P = PROGRAM_PATHS;
}  // namespace

void REMOVE_RECENT_ENTRY(int k) {
    // Going upwards reads each entry before it is overwritten: k = 3 moves 4 to 3 and then 5 to 4.
    for (int i = k; i < 5; ++i) P.RECENT_FILES(i) = P.RECENT_FILES(i + 1).view();
    P.RECENT_FILES(5).clear();
}

void PROCESSFILENAME(const char* text, int length) {
    WORK_TEXT.clear();
    int n = len_trim(text, length);
    if (n > PATHLEN) n = PATHLEN;
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0) break;   // the rest stays blank
        if (c >= 'A' && c <= 'Z') WORK_TEXT[i] = static_cast<char>(c - 'A' + 'a');
        else if (c <= 32) WORK_TEXT[i] = ' ';
        else WORK_TEXT[i] = static_cast<char>(c);
    }
}

FText<255> SPLITFILENAME(const char* path, int length) {
    std::string_view p = trimmed_view(path, length);
    size_t slash = p.find_last_of('\\');
    return FText<255>(slash == std::string_view::npos ? p : p.substr(slash + 1));
}

void ADJUST_LASTFILENAMES(const char* path, int length) {
    FText<255> bare = SPLITFILENAME(path, length);
    int found = 0;
    for (int i = 1; i <= 5 && !found; ++i)
        if (SPLITFILENAME(P.RECENT_FILES(i).data(), PATHLEN).view() == bare.view()) found = i;
    int last = found ? found : 5;
    // Runs downwards so that no entry is overwritten before it is copied: a match at 3 moves 2 to
    // 3 and 1 to 2, leaving 4 and 5 alone.
    for (int i = last; i > 1; --i) P.RECENT_FILES(i) = P.RECENT_FILES(i - 1).view();
    P.RECENT_FILES(1) = trimmed_view(path, length);
    SETDEFAULTS();
    UPDATE_DIRDATA();
    if (SHELL_HOOKS.update_recent_menu) SHELL_HOOKS.update_recent_menu();
}

void UPDATE_DIRDATA() {
    std::string_view current = P.RECENT_FILES(1).trim();
    if (!PATH_EXISTS(current)) return;
    // The cut at slash + 1 keeps the final backslash in the folder.
    size_t slash = current.find_last_of('\\');
    if (slash == std::string_view::npos) P.DIALOG_FOLDER.clear();
    else P.DIALOG_FOLDER = current.substr(0, slash + 1);
}

}  // namespace nolt
