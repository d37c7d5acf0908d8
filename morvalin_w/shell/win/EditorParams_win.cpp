// The Editor Parameters dialog procedure: the editor path (chosen with Browse), the decimals of the
// bond reports with "+" and "-", and the sort order (EditorParams.h).
#include <windows.h>
#include <commdlg.h>

#include "appearance_win.h"

#include "EditorParams.h"
#include "reportsettings.h"
#include "filenames.h"
#include "help.h"
#include "resource.h"

namespace morvalin {

namespace {

void show_editor(HWND d) { SetDlgItemTextA(d, IDC_EDITOR_PATH, EDITOR_PATH.str().c_str()); }
void show_decimals(HWND d) { SetDlgItemTextA(d, IDC_DECIMALS, EDITOR_DECIMALS_TEXT().c_str()); }

void INITEDITORDLG(HWND d) {
    show_editor(d);
    show_decimals(d);
    // Any SORT_TYPE other than 1 is shown as sorting by number.
    CheckRadioButton(d, IDC_SORT_BY_LENGTH, IDC_SORT_BY_NUMBER,
            SORT_TYPE == 1 ? IDC_SORT_BY_LENGTH : IDC_SORT_BY_NUMBER);
}

// The open-file dialog for the editor program, owned by the dialog so that it stays in front of it.
void GETNEWEDITOR(HWND d) {
    // The array is zero-filled and at most 255 characters are copied, because string::copy adds no
    // terminator; the last byte remains NUL even for a longer path.
    char name[256] = {};
    EDITOR_PATH.str().copy(name, 255);
    // The filter list must end with two NULs: one is written out, the other is the literal's own
    // terminator.
    const char filter[] = "Exe Files (*.exe)\0*.exe\0";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = d;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = 255;
    ofn.lpstrTitle = "TextEditor File";
    ofn.lpstrDefExt = "exe";
    ofn.Flags = OFN_HIDEREADONLY;
    // Cancelling the file dialog leaves the editor path unchanged.
    if (GetOpenFileNameA(&ofn)) SET_EDITOR_FROM_CHOICE(name);
}

}  // namespace

INT_PTR CALLBACK EditorDlgProc(HWND d, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        // Comes before the controls are filled, since they are filled from the settings this call
        // may prepare.
        EDITOR_DIALOG_OPEN();
        INITEDITORDLG(d);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDC_DECIMALS_UP:
        case IDC_DECIMALS_DOWN:
            // Both buttons share this branch; the argument is true for up and false for down.
            EDITOR_DECIMALS_STEP(LOWORD(wparam) == IDC_DECIMALS_UP);
            show_decimals(d);
            return FALSE;
        case IDC_SORT_BY_NUMBER:
            CheckRadioButton(d, IDC_SORT_BY_LENGTH, IDC_SORT_BY_NUMBER, IDC_SORT_BY_NUMBER);
            // The sort order is changed at once, not when OK is pressed, so Cancel has to go
            // through EDITOR_DIALOG_CANCEL.
            SORT_TYPE = 2;
            return FALSE;
        case IDC_SORT_BY_LENGTH:
            CheckRadioButton(d, IDC_SORT_BY_LENGTH, IDC_SORT_BY_NUMBER, IDC_SORT_BY_LENGTH);
            SORT_TYPE = 1;
            return FALSE;
        case IDC_EDITOR_BROWSE:
            GETNEWEDITOR(d);
            show_editor(d);
            return FALSE;
        case IDOK:
            // The settings are dealt with before the dialog is ended; TRUE here and FALSE after
            // Cancel become the dialog's result.
            EDITOR_DIALOG_OK();
            EndDialog(d, TRUE);
            return TRUE;
        case IDCANCEL:
            EDITOR_DIALOG_CANCEL();
            EndDialog(d, FALSE);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_HELP: {
        const HELPINFO* info = reinterpret_cast<const HELPINFO*>(lparam);
        const std::string file = HELP_FILE_PATH();
        // Without a help file the request is dropped silently and still counts as handled.
        if (FILE_EXISTS(file)) HELP_PORT().winhelp(d, file, HELP_CMD_CONTEXTPOPUP, EDITOR_DIALOG_HELP_CONTEXT(info->iCtrlId));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace morvalin
