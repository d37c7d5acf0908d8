// The Select Text Editor dialog of the powder program: the outside editor's path, typed or browsed
// for.  Windows only.
#include "select_editor_win.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "dialog_boxes_win.h"
#include "dialog_endings_win.h"
#include "dialog_procedure_win.h"
#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "openfilestuff_win.h"
#include "resource.h"
#include "typed_text.h"

namespace nolt {

namespace {

std::string g_chosen_editor;

}  // namespace

void GETNEWEDITOR(HWND dialog) {
    char file[PATHLEN + 1] = {};
    std::string current = PLOT_SETTINGS.EDITOR_PATH.str();
    std::strncpy(file, current.c_str(), PATHLEN);
    // Owned by the Select Text Editor dialog, which stays disabled under it: Browse cannot open a
    // second file dialog, and OK cannot leave this one behind.
    const FileDialogOwner owner(dialog);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = FILE_DIALOG_OWNER_WINDOW();
    ofn.lpstrFilter = "Exe Files (*.exe)\0*.exe\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = PATHLEN;
    ofn.lpstrTitle = "TextEditor File";
    ofn.lpstrDefExt = "exe";
    ofn.Flags = OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&ofn)) return;
    const FText<PATHLEN> saved = WORK_TEXT;
    std::string chosen(file);
    chosen.resize(PATHLEN, ' ');
    PROCESSFILENAME(chosen.data(), PATHLEN);
    g_chosen_editor = WORK_TEXT.str();
    WORK_TEXT = saved;
    set_box(dialog, IDC_EDITOR_PATH, g_chosen_editor);
}

namespace {

void select_editor_init(HWND dialog) {
    g_chosen_editor.clear();
    set_box(dialog, IDC_EDITOR_PATH, trimmed_left(PLOT_SETTINGS.EDITOR_PATH.view()));
}

// OK: the typed path, as a file name of the program, becomes the outside editor.
void select_editor_ok(HWND dialog) {
    std::string text = box_text(dialog, IDC_EDITOR_PATH, 254);
    text.resize(PATHLEN, ' ');
    const FText<PATHLEN> saved = WORK_TEXT;
    PROCESSFILENAME(text.data(), PATHLEN);
    PLOT_SETTINGS.EDITOR_PATH = WORK_TEXT.trim();
    WORK_TEXT = saved;
    SETDEFAULTS();
    g_chosen_editor.clear();
    EndDialog(dialog, IDOK);
}

bool select_editor_command(HWND dialog, int control, int) {
    switch (control) {
    case IDC_EDITOR_BROWSE:
        GETNEWEDITOR(dialog);
        return true;
    case IDOK:
        select_editor_ok(dialog);
        return true;
    case IDCANCEL:
        g_chosen_editor.clear();
        EndDialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

}  // namespace

INT_PTR CALLBACK EditorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return dialog_message(dialog, message, wparam, lparam, {select_editor_init, select_editor_command});
}

}  // namespace nolt
