// The outside text editor.  The drawing program has no text view of its own: the data file and
// every text report are shown by starting an outside plain-text editor on the file.  This module
// chooses the editor at start-up and builds the command lines; the process itself is started
// through the editor port, which the Windows shell installs (win/reports_win.cpp) and tests replace
// with a recorder.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvalin {

class EditorPort {
public:
    virtual ~EditorPort() = default;
    // Starts the editor with the whole command line, shown maximised, without waiting for it.
    // Nothing is reported when it cannot be started.
    virtual void start(const std::string& command_line) {}
};

EditorPort& EDITOR_PORT();
// Installs the port (nullptr: the silent default); returns the previous one (nullptr for the
// default).
EditorPort* SET_EDITOR_PORT(EditorPort* port);

// The editors tried at start-up when the settings name no existing file, in this order.
const std::vector<std::string>& EDITOR_CANDIDATES();

// Called once at start-up after the settings were read: EDITOR_PATH keeps naming an existing file,
// or becomes the first existing candidate, or blank.
void INITIALIZE_EDITOR();
void INITIALIZE_EDITOR_FROM(const std::vector<std::string>& candidates);

// The command line that opens a file in the editor: the editor path and the file path, each in
// double quotes, so that paths with blanks reach the editor whole.  Empty when no editor is set.
std::string EDITOR_COMMAND_LINE(std::string_view file);

// Edit > Data File and the Yes answer of messages 13 and 19: the editor on the current data file.
void EDIT_DATA_FILE();
// The last step of every report routine: the editor on the report just written (its full path).
void OPEN_IN_EDITOR(std::string_view path);

}  // namespace morvalin
