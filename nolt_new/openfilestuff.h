// Opening data files and the recent-file list of the powder program, and its text cleaner.
// Portable: the dialogs and menus are reached through FRAME_PORT (frame_state.h).
#pragma once
#include <string>
#include <string_view>

#include "fixedtext.h"

namespace nolt {

// Writes the cleaned text into WORK_TEXT: A to Z in lower case, blanks and control characters as
// blanks, a NUL ends the text (the rest stays blank); everything else is copied.  The bare file
// names, folders and existence checks are the shared ones of filenames.h.
void PROCESSFILENAME(const char* text, int length);
// Puts a path at the head of the recent list: an entry with the same bare file name gives up its
// place, otherwise entry 5 drops out.  Then the settings file, the dialog folder and the menu follow.
void ADJUST_LASTFILENAMES(const char* path, int length);
// Removes recent entry k (1 to 5): the entries behind it move up, entry 5 becomes blank.
void REMOVE_RECENT_ENTRY(int k);
// Sets DIALOG_FOLDER to the folder of recent entry 1 when that file exists.
void UPDATE_DIRDATA();

// Opens a data file: mode -1 the path in WORK_TEXT, 0 the open-file dialog, 1 to 5 recent entry 1
// to 5, 6 the open-file dialog adding the file as a further phase.
// Mode 6 with ten phases loaded asks for no file and shows TEN_PHASES_TEXT.
void GETFILENAME(int mode);
constexpr const char* TEN_PHASES_TEXT = "Ten phases are loaded: a mixture holds no more.";

// The window title for the file just opened: "NOLT-", the path and for a database file ": " and its
// first header line.
std::string DATA_FILE_TITLE();
// The same title for the file of phase p of the mixture; a database file's first header line is
// read from the file.
std::string PHASE_TITLE(int p);

}  // namespace nolt
