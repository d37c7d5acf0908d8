/*
 * Runs the two report dialogs and starts the outside editor. Both dialogs take the same path:
 * DLGINIT, setting the controls, DLGMODAL, then one DLGUNINIT for each successful DLGINIT. The
 * chemistry formula is built before its dialog and RESTORE_CHEMISTRY follows even when the dialog
 * could not open.
 */
#include "reports_win.h"

#include <windows.h>

#include <string>

#include "QUELMO_win.h"
#include "chemistry.h"
#include "edit.h"
#include "filenames.h"
#include "folders.h"
#include "help.h"
#include "reports.h"

#include "resource.h"

namespace morvalin {

namespace {

class ProcessEditorPort : public EditorPort {
public:
    void start(const std::string& command_line) override {
        // The program does not wait for the editor; a failed start is not reported.
        WinExec(command_line.c_str(), SW_SHOWMAXIMIZED);
    }
};
ProcessEditorPort g_editor_port;

}  // namespace

void INSTALL_EDITOR_PORT() { SET_EDITOR_PORT(&g_editor_port); }

void RECALCULATE_CHEMISTRY(DialogRecord& dlg, int, int) {
    DlgText scale;
    DLGGETCHAR(dlg, IDC_CHEM_SCALE, scale);
    // Only the first 20 characters of the typed scale are used.
    DLGSETCHAR(dlg, IDC_CHEM_FORMULA, RECALCULATED_FORMULA(scale.view().substr(0, 20)));
}

void GET_CHEMISTRY() {
    static DialogRecord dlg;
    BUILD_CHEMISTRY_FORMULA();
    if (DLGINIT(IDD_CHEMISTRY, dlg)) {
        DLGSETCHAR(dlg, IDC_CHEM_SCALE, "1", IDX_STATE);
        DLGSETCHAR(dlg, IDC_CHEM_FORMULA, FORMULA_TEXT.view());
        DLGSETSUB(dlg, IDC_CHEM_RECALCULATE, RECALCULATE_CHEMISTRY);
        DLGSETHELP(dlg, CHEMISTRYHELPSUB);
        DLGMODAL(dlg);
        DLGUNINIT(dlg);
    }
    RESTORE_CHEMISTRY();
}

void PRINT_SCREEN_COORDINATES() {
    static DialogRecord dlg;
    if (!DLGINIT(IDD_SCREEN_COORDINATES, dlg)) return;
    DLGSETLOG(dlg, IDC_CARTESIAN_BASIS, LTRUE);
    LOGICAL cartesian = LFALSE, direct = LFALSE;
    const bool ok = DLGMODAL(dlg) == IDOK;
    // The choices are read only after OK, and before DLGUNINIT releases the record holding them.
    if (ok) {
        DLGGETLOG(dlg, IDC_CARTESIAN_BASIS, cartesian);
        DLGGETLOG(dlg, IDC_DIRECT_BASIS, direct);
    }
    // The record is released on every way out of the dialog, before the report is written.
    DLGUNINIT(dlg);
    if (!ok) return;
    // Cartesian is tested first; with neither basis chosen no report is written.
    if (is_true(cartesian)) PRINT_CARTESIAN_COORDINATES();
    else if (is_true(direct)) PRINT_SCREEN_COORDINATES_DIRECT();
}

}  // namespace morvalin
