// The command dispatcher of the drawing program: every menu item, pop-up item and accelerator key
// arrives here as a command number.  Numbers that the switch below does not list do nothing; their
// menu items keep the states the menu-state rules give them.
#include <windows.h>

#include "MORVALIN_W_win.h"

#include "QUELMO.h"
#include "QUELMO_win.h"
#include "appearance_win.h"
#include "media_commands_win.h"
#include "launchnolt.h"
#include "filestate.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "gw_graphicslib.h"
#include "hidesteps.h"
#include "openfile.h"
#include "parameters.h"
#include "morvalin.h"
#include "runmetric.h"
#include "edit.h"
#include "reports.h"
#include "reports_win.h"
#include "tables.h"
#include "transform.h"
#include "vrekplot.h"
#include "structlimits.h"
#include "picking.h"
#include "selectionband.h"
#include "viewdialogs.h"
#include "viewdialogs_win.h"
#include "viewcommands.h"
#include "viewcommands_win.h"

#include "resource.h"

namespace morvalin {

void DISPLAY_ABOUT_DIALOGBOX() {
    DialogRecord dlg;
    if (DLGINIT(IDD_ABOUT, dlg)) {
        DLGMODAL(dlg);
        DLGUNINIT(dlg);
    }
}

namespace {

// Keys that are on no menu item work whatever the menu states are; those that act on the structure
// or its drawing wait for one to be read.
bool structure_read() { return FILE_IS_OPEN && READ_OK; }

void undo() {
    if (UNDO_HIDE_STEP()) VREKPLOT(1);
}

// Center on the atom menu: on the atom under the right click, or at the clicked point when the
// click hit the background; then the pointer goes to the middle of the drawing.
void centre_from_atom_menu(HWND hwnd) {
    if (ATOM_DIALOG_START == NATOM + 3 || PICKED_ATOM < 1) ALTER_SCREEN_CENTER_MOUSE();
    else ALTER_SCREEN_CENTER(PICKED_ATOM);
    POINT p{CLIENT_W / 2, CLIENT_H / 2};
    ClientToScreen(hwnd, &p);
    SetCursorPos(p.x, p.y);
}

}  // namespace

LRESULT COMMANDS(HWND hwnd, WPARAM wparam) {
    PAINT_MODE = PAINT_NORMAL;
    RESET_STATUS_BAR();
    const int command = static_cast<short>(LOWORD(wparam));
    // Rotation, zoom, home, the display switches and the view dialogs.
    if (VIEW_COMMAND(command) || VIEW_DIALOG_COMMAND(command)) return 0;
    switch (command) {
    case IDM_EXIT:
        SendMessageA(hwnd, WM_CLOSE, 0, 0);
        break;
    case IDM_OPEN:
        GETFILENAME(0);
        break;
    case IDM_ABOUT:
        DISPLAY_ABOUT_DIALOGBOX();
        break;
    case IDM_SAVE_BITMAP:
        SAVE_AS_BITMAP();
        break;
    case IDM_VIEW_BITMAP:
        VIEW_BITMAP();
        break;
    case IDM_FLIP:
        FLIP();
        break;
    case IDM_MAKE_MOVIE:
        MAKEMOVIE();
        break;
    case IDM_GET_MOVIE:
        EDITMOVIEPROP();
        break;
    case IDM_NEXT_SET:
        VIEW_NEXT_SET();
        break;
    case IDM_PREV_SET:
        VIEW_PREV_SET();
        break;
    case IDM_RECENT1: case IDM_RECENT2: case IDM_RECENT3: case IDM_RECENT4: case IDM_RECENT5:
        GETFILENAME(command - IDM_RECENT1 + 1);
        break;
    case IDM_DELETE_ATOM:
        if (!structure_read()) break;
        DELETE_ATOM_STEP(PICK_DRAWN);
        VREKPLOT(1);
        break;
    case IDM_UNDO_BOX:
        undo();
        break;
    case IDM_UNDO:
    case IDM_UNDO_SHADOWED:
        if (structure_read()) undo();
        break;
    case IDM_GEOMETRY_FILE:
        if (structure_read()) EDIT_METRIC9();
        break;
    case IDM_DISPLACEMENT_FILE:
        if (structure_read()) EDIT_METRIC11();
        break;
    case IDM_TLS:
        if (structure_read()) GET_TLS();
        break;
    case IDM_DATA_FILE:
        if (structure_read()) EDIT_DATA_FILE();
        break;
    case IDM_UNIT_CELL_CONTENT:
        if (structure_read()) PRINT_UNIT_CELL_ATOMS();
        break;
    case IDM_SCREEN_COORDINATES:
        if (structure_read()) PRINT_SCREEN_COORDINATES();
        break;
    case IDM_CHEMICAL_FORMULA:
        if (structure_read() && FILE_EXT_IS(".qem")) GET_CHEMISTRY();
        break;
    case IDM_FIGURE_MOVE:
        FIGURE_MOVE_PENDING = true;
        IUCOlogic = false;
        VREKPLOT(0);
        IUCOlogic = true;
        break;
    case IDM_FIGURE_PASTE:
        FIGURE_MOVE_PENDING = false;
        if (CLIENT_W > 0 && CLIENT_H > 0) {
            IUCO[0] = static_cast<float>(MOUSE_PX) / static_cast<float>(CLIENT_W);
            IUCO[1] = static_cast<float>(MOUSE_PY) / static_cast<float>(CLIENT_H);
        }
        // The figure is drawn over the scene of a full frame, since the back buffer does not keep
        // the last frame under every OpenGL.
        VREKPLOT(2);
        GW().flush();
        SETDEFAULTS();
        break;
    case IDM_ATOM_ATTRIBUTES:
    case IDM_ATOM_ATTRIBUTES_POPUP:
    case IDM_ATOM_NAME:
        // The dialog lists the structure's atom types closed by the unit-cell pseudo-atom, and its
        // edits act on them: without a structure there is nothing to list.
        if (!structure_read()) break;
        DialogBoxParamA(ghInstance, MAKEINTRESOURCEA(IDD_ATOM_ATTRIBUTES), ghWndmain, AtomDlgProc, 0);
        VREKPLOT(0);
        break;
    case IDM_OBJECT_ATTRIBUTES_KEY:
    case IDM_OBJECT_ATTRIBUTES: {
        // The lighting is a display setting of its own, so it can be set before any structure.
        const int kept = OBJECT_KIND;
        OBJECT_KIND = PICK_KIND;
        DialogBoxParamA(ghInstance, OBJECT_DIALOG_NAME, ghWndmain, ObjectDlgProc, 0);
        OBJECT_KIND = kept;
        break;
    }
    case IDM_EDITOR_PARAMETERS:
        DialogBoxParamA(ghInstance, MAKEINTRESOURCEA(IDD_EDITOR_PARAMETERS), ghWndmain, EditorDlgProc, 0);
        break;
    case IDM_LAUNCH_NOLT:
        LAUNCH_NOLT();
        break;
    case IDM_FIGURE_HIDE:
        IUCOlogic = false;
        CheckMenuItem(ghMenu, IDM_ORIENTATION_FIGURE, MF_BYCOMMAND | MF_UNCHECKED);
        VREKPLOT(0);
        SETDEFAULTS();
        break;
    case IDM_ROTATION_INCR:
        if (structure_read()) ALTER_ROTINC();
        break;
    case IDM_SCREEN_SCALE:
        if (structure_read()) ALTER_SCREENSCALE();
        break;
    case IDM_WINDOW_SIZE:
        if (structure_read()) ALTER_IMAGESIZE();
        break;
    case IDM_SCREEN_CENTER:
        if (structure_read()) ALTER_SCREEN_CENTER(0);
        break;
    case IDM_PERSPECTIVE:
        if (structure_read()) ALTER_PERS();
        break;
    case IDM_CENTER:
        if (structure_read()) centre_from_atom_menu(hwnd);
        break;
    case IDM_LIMITS0:
        if (structure_read()) ALTER_LIMITS0();
        break;
    case IDM_LIMITS1:
        if (structure_read()) ALTER_LIMITS1();
        break;
    case IDM_LIMITS2:
        if (structure_read()) ALTER_LIMITS2();
        break;
    case IDM_LIMITS3:
        if (structure_read()) ALTER_LIMITS3();
        break;
    case IDM_LIMITS6:
        if (structure_read()) ALTER_LIMITS6();
        break;
    case IDM_CUT:
    case IDM_CROP:
        if (!structure_read()) break;
        BOXATOM(command == IDM_CUT, BAND_START_WORLD[0], BAND_START_WORLD[1], BAND_END_WORLD[0],
                BAND_END_WORLD[1]);
        VREKPLOT(0);
        break;
    default:
        // IDM_FIGURE_TITLE, IDM_OBJECT_ATTRIBUTES_MENU, IDM_HELP_KEY and numbers outside the table:
        // nothing.
        break;
    }
    return 0;
}

}  // namespace morvalin
