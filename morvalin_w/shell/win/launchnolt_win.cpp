// Window side of the powder program's start: dialog 152 through the dialog layer, and WinExec.
#include <windows.h>

#include <string>

#include "appearance_win.h"

#include "QUELMO.h"
#include "QUELMO_win.h"
#include "windowstate.h"
#include "filestate.h"
#include "help.h"
#include "launchnolt.h"
#include "openfile.h"
#include "resource.h"
#include "shellstate.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {

DialogRecord g_nolt_dialog;

// Browse: the executable file dialog; the chosen name goes into the edit box.
void INITIATE_BROWSE_FOR_NOLT(DialogRecord& dlg, int, int) {
    const bool kept = FILE_IS_OPEN;
    GETAFILENAME(3);
    FILE_IS_OPEN = kept;
    if (EXE_CHOSEN) DLGSETCHAR(dlg, IDC_NOLT_PATH, FILE_DLG_NAME.trim());
}

class WindowsLaunchPort : public LaunchPort {
public:
    bool ask_for_nolt(std::string& path) override {
        DialogRecord& dlg = g_nolt_dialog;
        if (!DLGINIT(IDD_NOLT_NOT_FOUND, dlg)) {
            MESSAGE(12);
            return false;
        }
        DLGSETSUB(dlg, IDC_NOLT_BROWSE, INITIATE_BROWSE_FOR_NOLT);
        DLGSETHELP(dlg, BROWSE_FOR_NOLT_HELPSUB);
        const bool ok = DLGMODAL(dlg) == IDOK;
        if (ok) {
            FText<PATHLEN> text;
            DLGGETCHAR(dlg, IDC_NOLT_PATH, text);
            path = text.str();
        }
        DLGUNINIT(dlg);
        return ok;
    }
    bool start_program(const std::string& command_line) override {
        return WinExec(command_line.c_str(), SW_SHOWMAXIMIZED) > 31;
    }
};

WindowsLaunchPort g_launch;

}  // namespace

void INSTALL_APPEARANCE_PORTS() {
    SET_LAUNCH_PORT(&g_launch);
}

}  // namespace morvalin
