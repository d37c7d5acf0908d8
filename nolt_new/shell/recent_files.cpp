/*
 * Keeps the recent files in a fixed array that is shifted in place and matched by bare file name,
 * so adding a file displaces an entry of the same name from another folder.
 */
#include "recent_files.h"

#include "filenames.h"
#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"

namespace nolt {

namespace {
ProgramPaths& P = PROGRAM_PATHS;
}  // namespace

void REMOVE_RECENT_ENTRY(int k) {
    for (int i = k; i < NRECENT; ++i) P.RECENT_FILES(i) = P.RECENT_FILES(i + 1).view();
    P.RECENT_FILES(NRECENT).clear();
}

void ADJUST_LASTFILENAMES(const char* path, int length) {
    const std::string bare = SPLITFILENAME(std::string_view(path, static_cast<size_t>(length)));
    int found = 0;
    for (int i = 1; i <= NRECENT && !found; ++i)
        if (SPLITFILENAME(P.RECENT_FILES(i).view()) == bare) found = i;
    int last = found ? found : NRECENT;
    // Runs from the back so that no entry is overwritten before it is copied: with the name found
    // at 3, entry 2 goes to 3 and 1 to 2, while 4 and 5 stay.
    for (int i = last; i > 1; --i) P.RECENT_FILES(i) = P.RECENT_FILES(i - 1).view();
    P.RECENT_FILES(1) = trimmed_view(path, length);
    SETDEFAULTS();
    UPDATE_DIRDATA();
    FRAME_PORT().update_recent_menu();
}

void UPDATE_DIRDATA() {
    std::string_view current = P.RECENT_FILES(1).trim();
    if (!FILE_EXISTS(current)) return;
    P.DIALOG_FOLDER = FOLDER_OF(current);
}

}  // namespace nolt
