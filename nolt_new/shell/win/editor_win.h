// The outside programs the powder program starts: the text editor named in the settings (Notepad
// when it cannot be started) and Notepad on the profile file.  Windows only; the command lines come
// from dialog_values.h.
#pragma once
#include <string>

namespace nolt {

// Starts the editor on DATA_FILE_NAME.
void EDIT_DATAFILE();
// Starts the editor on a file (maximised or with default window settings), with Notepad when the
// editor cannot be started.  A command line too long for the system is refused with a message.
void START_EDITOR(const std::string& file, bool maximised);
// Starts Notepad on profile.txt of the program folder.
void SHOW_PROFILE_FILE();

}  // namespace nolt
