/*
 * Chooses one outside editor and later wraps file paths in quoted command lines for it. The two
 * halves meet only in EDITOR_PATH: while it is blank the command line comes out empty, which
 * OPEN_IN_EDITOR takes as the sign to start nothing.
 */
#include "edit.h"

#include "currentfile.h"
#include "reportsettings.h"
#include "filenames.h"
#include "fixedtext.h"
#include "port.h"

namespace morvalin {

namespace {
common::Port<EditorPort> editor_port;
}  // namespace

EditorPort& EDITOR_PORT() { return editor_port.get(); }
EditorPort* SET_EDITOR_PORT(EditorPort* port) { return editor_port.install(port); }

const std::vector<std::string>& EDITOR_CANDIDATES() {
    static const std::vector<std::string> table = {
        "C:\\write.exe",   "C:\\Windows\\write.exe",   "C:\\Winnt\\SYSTEM32\\write.exe",
        "C:\\notepad.exe", "C:\\Windows\\notepad.exe", "C:\\Winnt\\SYSTEM32\\NOTEPAD.exe",
    };
    return table;
}

void INITIALIZE_EDITOR_FROM(const std::vector<std::string>& candidates) {
    if (!EDITOR_PATH.blank() && FILE_EXISTS(EDITOR_PATH.trim())) return;
    for (const std::string& c : candidates)
        if (FILE_EXISTS(c)) {
            EDITOR_PATH = c;
            return;
        }
    // Dropping a path that names no existing file turns later open requests into no-ops.
    EDITOR_PATH.clear();
}

void INITIALIZE_EDITOR() { INITIALIZE_EDITOR_FROM(EDITOR_CANDIDATES()); }

std::string EDITOR_COMMAND_LINE(std::string_view file) {
    if (EDITOR_PATH.blank()) return {};
    // Padding has to go before the closing quote is added, or it would count as part of the file
    // name.
    return "\"" + EDITOR_PATH.str() + "\" \"" + std::string(rtrim(file)) + "\"";
}

void EDIT_DATA_FILE() { OPEN_IN_EDITOR(CURRENT_FILE.trim()); }

void OPEN_IN_EDITOR(std::string_view path) {
    const std::string line = EDITOR_COMMAND_LINE(path);
    if (!line.empty()) EDITOR_PORT().start(line);
}

}  // namespace morvalin
