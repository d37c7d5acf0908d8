// The data-file items of the Edit menu: plain items for one phase, a submenu per command with one
// item per phase for a mixture.
#include "datafilesmenu_win.h"

#include <windows.h>

#include <string>

#include "nolt_newmod.h"
#include "nolt_window_win.h"
#include "resource.h"

namespace nolt {

namespace {

// The Edit entry sits before the View entry; the order of the inserts and deletes below depends on
// that.
constexpr int EDIT_POS = 5;   // positions of the two places in the Edit menu, from 0
constexpr int VIEW_POS = 6;
// Phases 7 to 9 have no names of their own and are counted up from IDM_EDIT_PHASE6, so those ids
// must be consecutive. The View table counts phases 2 to 4 from phase 1 in the same way.
constexpr UINT EDIT_COMMANDS[10] = {IDM_EDIT_PHASE1,     IDM_EDIT_PHASE2,     IDM_EDIT_PHASE3,     IDM_EDIT_PHASE4,
                                    IDM_EDIT_PHASE5,     IDM_EDIT_PHASE6,     IDM_EDIT_PHASE6 + 1, IDM_EDIT_PHASE6 + 2,
                                    IDM_EDIT_PHASE6 + 3, IDM_EDIT_PHASE10};
constexpr UINT VIEW_COMMANDS[10] = {IDM_VIEW_PHASE1,     IDM_VIEW_PHASE1 + 1, IDM_VIEW_PHASE1 + 2, IDM_VIEW_PHASE1 + 3,
                                    IDM_VIEW_PHASE5,     IDM_VIEW_PHASE6,     IDM_VIEW_PHASE6 + 1, IDM_VIEW_PHASE6 + 2,
                                    IDM_VIEW_PHASE6 + 3, IDM_VIEW_PHASE10};

HMENU edit_menu() { return WINDOW_HANDLES.MAIN_MENU ? GetSubMenu(WINDOW_HANDLES.MAIN_MENU, 1) : nullptr; }

}  // namespace

void DELETE_DATA_FILES_MENU() {
    HMENU edit = edit_menu();
    if (!edit) return;
    for (int p = 0; p < 10; ++p) {
        // A search by command also covers submenus, so the Edit menu's handle is enough. An id
        // that is not there only makes the call fail.
        DeleteMenu(edit, EDIT_COMMANDS[p], MF_BYCOMMAND);
        DeleteMenu(edit, VIEW_COMMANDS[p], MF_BYCOMMAND);
    }
}

void DATA_FILEMENU() {
    HMENU edit = edit_menu();
    if (!edit) return;
    // GetSubMenu gives null for a plain item, so nothing is added while the menu has its one-phase
    // form.
    HMENU edits = GetSubMenu(edit, EDIT_POS), views = GetSubMenu(edit, VIEW_POS);
    if (!edits || !views) return;
    for (int p = 1; p <= MIXTURE.NPHASE && p <= MAXPHASE; ++p) {
        std::string name = MIXTURE.PHASE_NAME(p).str();
        // A skipped phase does not shift the commands: without a name for phase 2, phase 3 still
        // gets EDIT_COMMANDS[2].
        if (name.size() <= 1) continue;
        InsertMenuA(edits, static_cast<UINT>(p), MF_BYPOSITION | MF_STRING, EDIT_COMMANDS[p - 1], name.c_str());
        InsertMenuA(views, static_cast<UINT>(p), MF_BYPOSITION | MF_STRING, VIEW_COMMANDS[p - 1], name.c_str());
    }
}

void UPDATE_DATA_FILES_MENU() {
    HMENU edit = edit_menu();
    const int n = MIXTURE.NPHASE;
    if (!edit || n <= 0) return;
    if (n == 1) {
        bool submenus = GetSubMenu(edit, EDIT_POS) != nullptr || GetSubMenu(edit, VIEW_POS) != nullptr;
        if (MIXTURE.SINGLE_FILE_OPENED || submenus) {
            DELETE_DATA_FILES_MENU();
            // The higher position goes first; deleting position 5 first would move the View entry
            // down to 5.
            DeleteMenu(edit, VIEW_POS, MF_BYPOSITION);
            DeleteMenu(edit, EDIT_POS, MF_BYPOSITION);
            InsertMenuA(edit, EDIT_POS, MF_BYPOSITION | MF_STRING, IDM_EDIT_DATAFILE, "Edit Data");
            InsertMenuA(edit, VIEW_POS, MF_BYPOSITION | MF_STRING, IDM_VIEW_DATA, "View Diffraction Data");
        }
        EnableMenuItem(edit, EDIT_POS, MF_BYPOSITION | MF_ENABLED);
        EnableMenuItem(edit, VIEW_POS, MF_BYPOSITION | MF_ENABLED);
    } else {
        bool plain = DeleteMenu(edit, IDM_EDIT_DATAFILE, MF_BYCOMMAND) != 0;
        // The call stands before `|| plain` so that it runs even when the first delete succeeded.
        // If either item was there, the menu had its one-phase form and needs submenus.
        plain = (DeleteMenu(edit, IDM_VIEW_DATA, MF_BYCOMMAND) != 0) || plain;
        if (plain) {
            // The menu owns the popup from here on, and DeleteMenu destroys it with its item.
            InsertMenuA(edit, EDIT_POS, MF_BYPOSITION | MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "Edit Data");
            InsertMenuA(edit, VIEW_POS, MF_BYPOSITION | MF_POPUP | MF_STRING,
                        reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "View Diffraction Data");
            EnableMenuItem(edit, EDIT_POS, MF_BYPOSITION | MF_ENABLED);
            EnableMenuItem(edit, VIEW_POS, MF_BYPOSITION | MF_ENABLED);
        }
        // The old phase items are removed first, as repeated updates would otherwise pile them up.
        DELETE_DATA_FILES_MENU();
        DATA_FILEMENU();
    }
    UPDATE_MIXTURES_ITEM();
    if (WINDOW_HANDLES.FRAME_WINDOW) DrawMenuBar(WINDOW_HANDLES.FRAME_WINDOW);
}

void UPDATE_MIXTURES_ITEM() {
    if (!WINDOW_HANDLES.MAIN_MENU) return;
    EnableMenuItem(WINDOW_HANDLES.MAIN_MENU, IDM_MIXTURES, MF_BYCOMMAND | (MIXTURE.NPHASE >= 1 ? MF_ENABLED : MF_GRAYED));
}

}  // namespace nolt
