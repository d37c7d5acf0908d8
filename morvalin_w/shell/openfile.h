// Opening structure files and the list of the five most recent ones, kept in vrekfile.ini in the
// output folder and shown as the items IDM_RECENT1 to IDM_RECENT5 of the File menu.
#pragma once
#include <string>
#include <string_view>

namespace morvalin {

// Opens a structure file: k = 0 the open-file dialog, 1 to 5 recent entry k, -1 the command-line
// text WORK_TEXT.  Puts it at the head of the recent list and opens its first data set.
void GETFILENAME(int k);
// Runs the open or save dialog for a structure file (0), a bitmap (2) or the powder program (3).
void GETAFILENAME(int kind);
// WORK_TEXT := the normalised name (lower case, control characters as blanks, NUL ends it).
void PROCESSFILENAME(const char* text, int length);
// Rewrites vrekfile.ini; NOT_WRITABLE tells whether that failed.
void UPDATE_DEFAULT_DIRECTORY_INF_FILE();
// Reads vrekfile.ini at start-up: the recent files that still exist, the bitmap file and folder.
void READ_RECENT_FILE_INI();
// Rebuilds the recent-file items of the File menu.
void UPDATE_COLUMN1();
// Moves name to the head of the recent list (a file with the same bare name counts as the same).
void PUT_AT_HEAD_OF_RECENT_LIST(std::string_view name);
// DATA_FOLDER := the folder of CURRENT_FILE when that file exists.
void UPDATE_DIRDATA();

}  // namespace morvalin
