/*
 * Looks for an existing executable, stops if a structure file is open, then starts the program
 * through the installed LaunchPort. BROWSE_FOR_NOLT writes the user's choice straight into
 * NOLT_EXE, so LAUNCH_NOLT keeps the old path and restores it when the start fails. Settings are
 * saved only after a successful start with a changed path.
 */
#include "launchnolt.h"

#include "currentfile.h"
#include "drawsettings.h"
#include "filenames.h"
#include "fixedtext.h"
#include "folders.h"
#include "parameters.h"
#include "port.h"
#include "readfiles.h"
#include "shellstate.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {
common::Port<LaunchPort> launch_port;
}  // namespace

LaunchPort& LAUNCH_PORT() { return launch_port.get(); }
LaunchPort* SET_LAUNCH_PORT(LaunchPort* port) { return launch_port.install(port); }

std::string LAUNCH_COMMAND_LINE(std::string_view exe, std::string_view data_file) {
    return "\"" + std::string(rtrim(exe)) + "\" \"" + std::string(rtrim(data_file)) + "\"";
}

void BROWSE_FOR_NOLT(bool& ok) {
    ok = false;
    std::string path;
    if (!LAUNCH_PORT().ask_for_nolt(path)) return;
    path = std::string(rtrim(path));
    if (path.empty() || !FILE_EXISTS(path)) return;   // a name that does not exist is dropped
    NOLT_EXE = path;
    ok = true;
}

void LAUNCH_NOLT() {
    const FText<PATHLEN> kept = NOLT_EXE;
    std::string candidate = NOLT_EXE.str();
    int attempts = 0;
    while (candidate.empty() || !FILE_EXISTS(candidate)) {
        // The first miss tries the program folder, the next asks the user; a cancelled or
        // nonexistent choice ends the command.
        ++attempts;
        if (attempts == 1) {
            candidate = JOIN_PATH(trimmed_view(PROGRAM_FOLDER, PATHLEN), "Nolt.exe");
            continue;
        }
        bool ok = false;
        BROWSE_FOR_NOLT(ok);
        if (!ok) return;
        candidate = NOLT_EXE.str();
    }
    if (STRUCTURE_FILE) {
        MESSAGE(35);
        return;
    }
    if (!LAUNCH_PORT().start_program(LAUNCH_COMMAND_LINE(candidate, CURRENT_FILE.view()))) {
        // A new path that did not start is not kept.
        NOLT_EXE = kept;
        MESSAGE(34);
        return;
    }
    // A path found in the program folder stays in candidate alone, so starting from it saves
    // nothing.
    if (!(NOLT_EXE == kept.trim())) SETDEFAULTS();
}

}  // namespace morvalin
