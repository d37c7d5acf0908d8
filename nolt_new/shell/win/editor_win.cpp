/*
 * Builds a command line for a program and a file, then starts it as an independent process.
 * START_EDITOR tries the configured editor and falls through to Notepad when none is set or the
 * start fails, while a command line that is too long ends the attempt at once.
 */
#include "editor_win.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "boxes.h"
#include "char.h"
#include "dialog_values.h"
#include "fixedtext.h"
#include "frame_state.h"
#include "nolt_newmod.h"

namespace nolt {

namespace {

// A text without its leading and trailing blanks.
std::string trimmed_left(std::string_view s) {
    s = rtrim(s);
    size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

// Starts a program; the program is not waited for.
bool start_process(const std::string& line, bool maximised) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (maximised) {
        // Without this flag Windows ignores wShowWindow.
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWMAXIMIZED;
    }
    PROCESS_INFORMATION pi = {};
    // CreateProcess takes a writable command line, so the text is copied into a buffer with its
    // own closing NUL.
    std::vector<char> buf(line.begin(), line.end());
    buf.push_back('\0');
    if (!CreateProcessA(nullptr, buf.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE | NORMAL_PRIORITY_CLASS,
                        nullptr, nullptr, &si, &pi))
        return false;
    // Closing the handles does not end the new process; leaving them open would leak two handles
    // at each start.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

}  // namespace

void START_EDITOR(const std::string& file, bool maximised) {
    std::string line;
    const FText<PATHLEN>& editor = PLOT_SETTINGS.EDITOR_PATH;
    if (!editor.blank()) {
        if (!EDITOR_COMMAND_LINE(editor.view(), file, line)) {
            common::TEXT_MESSAGE(COMMAND_LINE_TOO_LONG, MESSAGE_TITLE);
            return;
        }
        // Only a successful start returns here; otherwise `line` is built again for Notepad.
        if (start_process(line, maximised)) return;
    }
    if (!NOTEPAD_COMMAND_LINE(file, line)) {
        common::TEXT_MESSAGE(COMMAND_LINE_TOO_LONG, MESSAGE_TITLE);
        return;
    }
    start_process(line, maximised);
}

void EDIT_DATAFILE() { START_EDITOR(PROGRAM_PATHS.DATA_FILE_NAME.str(), false); }

void SHOW_PROFILE_FILE() {
    std::string line;
    std::string file = trimmed_left(PROGRAM_PATHS.PROGRAM_FOLDER.view()) + "profile.txt";
    if (!NOTEPAD_COMMAND_LINE(file, line)) {
        common::TEXT_MESSAGE(COMMAND_LINE_TOO_LONG, MESSAGE_TITLE);
        return;
    }
    start_process(line, true);
}

}  // namespace nolt
