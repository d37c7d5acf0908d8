// The Atom Attributes dialog procedure: fills the list and the fields from the entries' values,
// enables what the selection allows, and hands every edit to the dialog's logic (atomattr.h), which
// changes the live tables at once.  The colour swatch is an owner-drawn static: one colour, or the
// three bands of a tricoloured unit cell, which are then picked by clicks on the dialog.
#include <windows.h>
#include <commdlg.h>
#include <colordlg.h>

#include <string>
#include <vector>

#include "appearance_win.h"

#include "MORVALIN_W_win.h"
#include "atomattr.h"
#include "drawsettings.h"
#include "help.h"
#include "resource.h"
#include "shellstate.h"

namespace morvalin {

namespace {

void set_text(HWND d, int id, const std::string& s) { SetDlgItemTextA(d, id, s.c_str()); }
void enable(HWND d, int id, bool on) { EnableWindow(GetDlgItem(d, id), on ? TRUE : FALSE); }
void check(HWND d, int id, bool on) { CheckDlgButton(d, id, on ? BST_CHECKED : BST_UNCHECKED); }
// Reads at most 63 characters; the zeroed buffer leaves an empty string when the control has no
// text.
std::string text_of(HWND d, int id) {
    char t[64] = {};
    GetDlgItemTextA(d, id, t, sizeof t);
    return t;
}

// Raises SWATCH_REENABLED only when the swatch really was disabled; a click on the enabled swatch
// lowers the flag again in command().
void enable_swatch(HWND d) {
    if (!IsWindowEnabled(GetDlgItem(d, IDC_ATOM_SWATCH))) {
        SWATCH_REENABLED = true;
        enable(d, IDC_ATOM_SWATCH, true);
    }
}

// Paints the swatch: the current colour, or the a, b and c bands of the tricoloured unit cell.
void paint_swatch(HDC dc, const RECT& r) {
    const int w = r.right - r.left;
    if (TRICOLOR_BANDS_SHOWN()) {
        // The edges come from integer division, and the last band takes the remainder: a width of
        // 100 gives 0, 33, 66 and 100, with the letters centred at 16, 49 and 83.
        const int edges[4] = {0, w / 3, (2 * w) / 3, w};
        const int letters_x[3] = {(w / 3) / 2, static_cast<int>(0.75 * ((2 * w) / 3)), (5 * w) / 6};
        const char* letters[3] = {"a", "b", "c"};
        SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
        for (int band = 0; band < 3; ++band) {
            const COLORREF c = COLOR_TO_RGB8(BAND_COLOR(band));
            RECT b{r.left + edges[band], r.top, r.left + edges[band + 1], r.bottom};
            HBRUSH brush = CreateSolidBrush(c);
            FillRect(dc, &b, brush);
            DeleteObject(brush);
            // TextOutA fills the cell behind the letter with the background colour, so that is set
            // to the band's own colour first.
            SetBkColor(dc, c);
            TextOutA(dc, r.left + letters_x[band], r.bottom, letters[band], 1);
        }
        return;
    }
    HBRUSH brush = CreateSolidBrush(COLOR_TO_RGB8(CURRENT_COLOR));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Repaints the swatch; with the bands shown it is disabled, so that clicks on it reach the dialog.
void SAMPLECOLOR(HWND d) {
    HWND swatch = GetDlgItem(d, IDC_ATOM_SWATCH);
    enable_swatch(d);
    // UpdateWindow makes a visible swatch repaint at once, through WM_DRAWITEM and paint_swatch,
    // instead of waiting for the message queue. CURRENT_COLOR or the band colours must therefore
    // be set before this call.
    InvalidateRect(swatch, nullptr, TRUE);
    UpdateWindow(swatch);
    if (TRICOLOR_BANDS_SHOWN()) EnableWindow(swatch, FALSE);
}

// The hook sees each of the chooser's messages and disables the button every time, so it needs no
// case for one message. Returning 0 leaves the message to the chooser's own handling.
UINT_PTR CALLBACK ChooseColorHookProc(HWND chooser, UINT, WPARAM, LPARAM) {
    // The custom-colour definition stays closed: the custom colours are the structure's own.
    EnableWindow(GetDlgItem(chooser, COLOR_ADD), FALSE);
    return 0;
}

// The colour chooser started from CURRENT_COLOR; true when the user confirmed a colour.
bool CHOOSENEWCOLOR(HWND d) {
    // The chooser works on this local copy of the custom colours, so changes made to them there
    // are dropped on return. CURRENT_COLOR is written only after a confirmed choice.
    COLORREF custom[16];
    unsigned colours[16];
    CUSTOM_COLOURS(colours);
    for (int i = 0; i < 16; ++i) custom[i] = colours[i];
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = d;
    cc.hInstance = reinterpret_cast<HWND>(ghInstance);
    cc.rgbResult = COLOR_TO_RGB8(CURRENT_COLOR);
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    cc.lpfnHook = ChooseColorHookProc;
    if (!ChooseColorA(&cc)) return false;
    RGB8_TO_COLOR(cc.rgbResult, CURRENT_COLOR);
    SAMPLECOLOR(d);
    return true;
}

bool CHANGE_COLOR(HWND d) { return CHOOSENEWCOLOR(d); }

// The common starting state for each new selection: the unit cell's "Tricolor" and "Unicolor"
// labels are taken back and every field is enabled. The selection routines then mostly switch off
// what does not apply, so this must run before them.
void ENABLEALLITEMS(HWND d) {
    set_text(d, IDC_CATION, "Cation");
    set_text(d, IDC_ANION, "Anion");
    for (int id : {IDC_ATOM_SIZE_LABEL, IDC_ATOM_SIZE, IDC_ATOM_SHAPE_LABEL, IDC_ATOM_SHAPE,
                   IDC_BOND_RADIUS_LABEL, IDC_BOND_RADIUS, IDC_CATION, IDC_ANION}) enable(d, id, true);
}

void fill_shape_list(HWND d, const std::vector<std::string>& items) {
    HWND list = GetDlgItem(d, IDC_ATOM_SHAPE);
    // Emptying the list also drops its selection, so callers have to select a shape again
    // afterwards.
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const std::string& s : items) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

// Selects entry k's shape by its item name in whatever list is shown.
void select_shape(HWND d, int k) {
    HWND list = GetDlgItem(d, IDC_ATOM_SHAPE);
    const int item = DISPLAYSHAPE(k);
    const std::vector<std::string> own = SHAPE_ITEMS(k);
    int at = -1;
    if (item >= 0 && item < static_cast<int>(own.size()))
        at = static_cast<int>(SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(own[static_cast<size_t>(item)].c_str())));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void DISPLAYSHAPE_IN_LIST(HWND d, int k) {
    const std::vector<std::string> items = SHAPE_ITEMS(k);
    // An entry without shape items keeps the list as it was; select_shape then finds no name and
    // clears the selection.
    if (!items.empty()) fill_shape_list(d, items);
    select_shape(d, k);
}

// Setting the text raises EN_CHANGE, which comes back through command() to apply_field while this
// call is still running. The selection state must therefore already be right when a field is
// filled. An empty text leaves the field as it is.
void DISPLAYSIZE(HWND d, int k) {
    const std::string t = SIZE_TEXT(k);
    if (!t.empty()) set_text(d, IDC_ATOM_SIZE, t);
}

void DISPLAYCOLORANDTITLE(HWND d, int k, bool multiple) {
    SetWindowTextA(d, multiple ? "Atom Attributes" : ENTRY_CAPTION(k).c_str());
    // Loads the entry's colour into CURRENT_COLOR, which SAMPLECOLOR paints and the colour chooser
    // starts from.
    ENTRY_COLOR(k, CURRENT_COLOR);
    SAMPLECOLOR(d);
}

// Expects ENABLEALLITEMS to have run, since most cases below only disable controls. The labels are
// reset first because the unit cell borrows the radio buttons and the radius field for its own
// settings.
void ENABLEATTRIBUTESSINGLESELECTION(HWND d) {
    const int k = SELECTED_ENTRY(1);
    set_text(d, IDC_CATION, "Cation");
    set_text(d, IDC_ANION, "Anion");
    set_text(d, IDC_BOND_RADIUS_LABEL, "Bond Radius");
    enable_swatch(d);
    const EntryKind kind = ENTRY_KIND(k);
    const bool cation = CATION_FLAG[static_cast<size_t>(k)];
    switch (kind) {
    case EntryKind::ATOM_TYPE:
        check(d, IDC_CATION, cation);
        check(d, IDC_ANION, !cation);
        if (!cation) {
            enable(d, IDC_BOND_RADIUS_LABEL, false);
            enable(d, IDC_BOND_RADIUS, false);
        }
        break;
    case EntryKind::UNIT_CELL:
        // For the unit cell the two radio buttons choose between three band colours and one, and
        // the radius field holds the coloured length, which can be edited only with the three
        // bands.
        set_text(d, IDC_CATION, "Tricolor");
        set_text(d, IDC_ANION, "Unicolor");
        check(d, IDC_CATION, UNITCELL_TRICOLOR);
        check(d, IDC_ANION, !UNITCELL_TRICOLOR);
        set_text(d, IDC_BOND_RADIUS_LABEL, "Colored Length");
        enable(d, IDC_BOND_RADIUS_LABEL, UNITCELL_TRICOLOR);
        enable(d, IDC_BOND_RADIUS, UNITCELL_TRICOLOR);
        set_text(d, IDC_BOND_RADIUS, BONDRADIUS_TEXT(k));
        break;
    case EntryKind::BONDS:
        // The bonds have no bonding radius to edit: the field goes grey, its label stays.
        check(d, IDC_CATION, false);
        check(d, IDC_ANION, true);
        for (int id : {IDC_CATION, IDC_ANION, IDC_BOND_RADIUS}) enable(d, id, false);
        break;
    case EntryKind::BORDERS:
        for (int id : {IDC_CATION, IDC_ANION, IDC_BOND_RADIUS_LABEL, IDC_BOND_RADIUS, IDC_ATOM_SHAPE_LABEL,
                       IDC_ATOM_SHAPE}) enable(d, id, false);
        break;
    case EntryKind::BACKGROUND:
        for (int id : {IDC_CATION, IDC_ANION, IDC_BOND_RADIUS_LABEL, IDC_BOND_RADIUS, IDC_ATOM_SIZE_LABEL,
                       IDC_ATOM_SIZE, IDC_ATOM_SHAPE_LABEL, IDC_ATOM_SHAPE})
            enable(d, id, false);
        break;
    }
    DISPLAYSIZE(d, k);
    DISPLAYSHAPE_IN_LIST(d, k);
    // Only a cation has its radius written here; for an anion the disabled field keeps its earlier
    // text.
    if (kind == EntryKind::ATOM_TYPE && cation) set_text(d, IDC_BOND_RADIUS, BONDRADIUS_TEXT(k));
    DISPLAYCOLORANDTITLE(d, k, false);
}

void ENABLEATTRIBUTESMULTIPLESELECTION(HWND d) {
    enable_swatch(d);
    set_text(d, IDC_BOND_RADIUS_LABEL, "Bond Radius");
    ENABLEALLITEMS(d);
    // The field writes below send their change notifications before they return, so they see the
    // count of 1. With three entries selected, n keeps the 3 for the tests and is put back at the
    // end, so that later edits by the user meet the full selection.
    const int n = SELECTION_COUNT;
    // The fields show the first entry's values; writing them applies them to that entry only.
    SELECTION_COUNT = 1;
    const int first = SELECTED_ENTRY(1);
    if (FINDIFNOTATOM(n)) {
        for (int id : {IDC_ATOM_SIZE_LABEL, IDC_ATOM_SIZE, IDC_ATOM_SHAPE_LABEL, IDC_ATOM_SHAPE,
                       IDC_BOND_RADIUS_LABEL, IDC_BOND_RADIUS, IDC_CATION, IDC_ANION}) enable(d, id, false);
    } else if (FINDIFNOTCATION(n)) {
        enable(d, IDC_BOND_RADIUS_LABEL, false);
        enable(d, IDC_BOND_RADIUS, false);
        check(d, IDC_ANION, true);
        check(d, IDC_CATION, false);
    } else {
        check(d, IDC_CATION, true);
        check(d, IDC_ANION, false);
    }
    if (!FINDIFNOTATOM(n)) {
        DISPLAYSIZE(d, first);
        // This must follow the choice above, which has already checked one of the buttons; a mixed
        // selection shows neither.
        if (FINDIFBOTHCATIONANDANION(n)) {
            check(d, IDC_CATION, false);
            check(d, IDC_ANION, false);
        }
        if (!FINDIFNOTCATION(n)) {
            set_text(d, IDC_BOND_RADIUS, BONDRADIUS_TEXT(first));
            // "Polyhedron" is offered only when the selection passes the cation test; otherwise
            // the shorter list is used.
            fill_shape_list(d, {"Sphere", "Ellipsoid", "Polyhedron", "None"});
        } else {
            fill_shape_list(d, {"Sphere", "Ellipsoid", "None"});
        }
        select_shape(d, first);
    }
    DISPLAYCOLORANDTITLE(d, first, true);
    SELECTION_COUNT = n;
}

// With a count of 0 the controls are only enabled and keep their former contents.
void PROCESSVARIOUSATTRIBUTES(HWND d, int n) {
    ENABLEALLITEMS(d);
    if (n == 1) ENABLEATTRIBUTESSINGLESELECTION(d);
    else if (n > 1) ENABLEATTRIBUTESMULTIPLESELECTION(d);
}

// Mode 0 takes the starting entry without asking the list box; any other mode reads the list's
// selected positions. A count of zero or an error value leaves the positions empty.
void DISPLAY_ATTRIBUTES(HWND d, int mode) {
    std::vector<int> positions;
    if (mode == 0) {
        positions.push_back(START_POSITION());
    } else {
        HWND list = GetDlgItem(d, IDC_ATOM_LIST);
        const int count = static_cast<int>(SendMessageA(list, LB_GETSELCOUNT, 0, 0));
        if (count > 0) {
            positions.resize(static_cast<size_t>(count));
            SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(positions.data()));
        }
    }
    SELECT_ENTRIES(positions);
    PROCESSVARIOUSATTRIBUTES(d, SELECTION_COUNT);
}

void INITIALIZEDIALOG(HWND d) {
    enable(d, IDC_ATOM_SAVE, true);
    if (NOT_WRITABLE) enable(d, IDC_ATOM_SAVE, false);
    SELECTED_ENTRIES.clear();
    INIT_CATION_FLAGS();
    HWND list = GetDlgItem(d, IDC_ATOM_LIST);
    const std::vector<std::string> texts = LIST_ENTRY_TEXTS();
    SendMessageA(list, LB_INITSTORAGE, texts.size(), 0);
    for (const std::string& t : texts) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
    fill_shape_list(d, {"Sphere", "Ellipsoid", "Polyhedron", "None"});
    // LB_SETSEL sends no LBN_SELCHANGE, so the fields have to be filled by the explicit
    // DISPLAY_ATTRIBUTES call below.
    SendMessageA(list, LB_SETSEL, TRUE, START_POSITION());
    SetWindowTextA(d, START_CAPTION().c_str());
    DISPLAY_ATTRIBUTES(d, 0);
}

// Runs on every change of the text, so half-typed input arrives here too; text that does not read
// as a number changes nothing.
void apply_field(HWND d, int id) {
    float v = 0;
    const bool size = id == IDC_ATOM_SIZE;
    if (!READ_FIELD_NUMBER(text_of(d, id), size ? 12 : 10, v)) return;
    if (size) APPLY_SIZE(v);
    else APPLY_BONDRAD(v);
}

void step_button(HWND d, int id) {
    const bool size = id == IDC_ATOM_SIZE_UP || id == IDC_ATOM_SIZE_DOWN;
    const bool up = id == IDC_ATOM_SIZE_UP || id == IDC_BOND_RADIUS_UP;
    const int field = size ? IDC_ATOM_SIZE : IDC_BOND_RADIUS;
    // Whole steps are asked for only when the size of the borders is stepped. The test for an
    // empty selection must come first, because SELECTED_ENTRY(1) needs an entry.
    const bool whole = size && !SELECTED_ENTRIES.empty() && ENTRY_KIND(SELECTED_ENTRY(1)) == EntryKind::BORDERS;
    std::string out;
    if (!STEP_FIELD(text_of(d, field), up, whole, out)) return;
    set_text(d, field, out);   // the field's change notification applies it
    if (size) apply_field(d, IDC_ATOM_SIZE);
}

void radio(HWND d, bool cation) {
    enable(d, IDC_BOND_RADIUS_LABEL, cation);
    enable(d, IDC_BOND_RADIUS, cation);
    // For the unit cell the buttons change only the colouring, so the swatch is repainted and the
    // shape list left alone.
    if (UNIT_CELL_ALONE()) {
        if (cation) MAKEITCATION();
        else MAKEITANION();
        SAMPLECOLOR(d);
        return;
    }
    // The returned values are places in the selection, not entries, hence the SELECTED_ENTRY
    // lookup. With several of them, the list ends up showing the last one's shape.
    for (int j : cation ? MAKEITCATION() : MAKEITANION()) DISPLAYSHAPE_IN_LIST(d, SELECTED_ENTRY(j));
}

void band_click(HWND d, LPARAM lparam) {
    if (!TRICOLOR_BANDS_SHOWN()) return;
    // The casts to short keep the sign of the coordinates. The point is then turned into screen
    // coordinates, because GetWindowRect gives the swatch's rectangle in those.
    POINT p{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    ClientToScreen(d, &p);
    RECT r;
    GetWindowRect(GetDlgItem(d, IDC_ATOM_SWATCH), &r);
    const int band = BAND_AT(r.left, r.top, r.right, r.bottom, p.x, p.y);
    if (band < 0) return;
    // Points at the band's own three components. They are copied to CURRENT_COLOR as the chooser's
    // starting colour and written back only if the user confirms.
    float* colour = BAND_COLOR(band);
    for (int i = 0; i < 3; ++i) CURRENT_COLOR[i] = colour[i];
    if (CHANGE_COLOR(d))
        for (int i = 0; i < 3; ++i) colour[i] = CURRENT_COLOR[i];
    SAMPLECOLOR(d);
}

void end_dialog(HWND d) {
    EndDialog(d, TRUE);
    // The main window is enabled before it gets the focus, since a disabled window cannot take it.
    EnableWindow(ghWndmain, TRUE);
    SetFocus(ghWndmain);
}

void command(HWND d, int id, int code) {
    switch (id) {
    case IDC_CATION:
        if (code == BN_CLICKED) radio(d, true);
        break;
    case IDC_ANION:
        if (code == BN_CLICKED) radio(d, false);
        break;
    case IDC_ATOM_SAVE:
        if (code == BN_CLICKED) SAVEATOMATTRIBUTES();
        break;
    case IDC_ATOM_SIZE_UP: case IDC_BOND_RADIUS_UP: case IDC_ATOM_SIZE_DOWN: case IDC_BOND_RADIUS_DOWN:
        if (code == BN_CLICKED) step_button(d, id);
        break;
    case IDC_ATOM_LIST:
        if (code == LBN_SELCHANGE) {
            SELECTION_COUNT = 1;
            DISPLAY_ATTRIBUTES(d, 1);
        }
        break;
    case IDC_ATOM_SIZE:
    case IDC_BOND_RADIUS:
        if (code == EN_CHANGE) apply_field(d, id);
        break;
    case IDC_ATOM_SHAPE:
        if (code == CBN_SELCHANGE) {
            const int sel = static_cast<int>(SendDlgItemMessageA(d, IDC_ATOM_SHAPE, CB_GETCURSEL, 0, 0));
            char item[32] = {};
            // The length excludes the terminating zero, so at most 31 characters and the
            // terminator fit the 32-byte buffer.
            if (sel >= 0 && SendDlgItemMessageA(d, IDC_ATOM_SHAPE, CB_GETLBTEXTLEN, static_cast<WPARAM>(sel), 0) < 32) {
                SendDlgItemMessageA(d, IDC_ATOM_SHAPE, CB_GETLBTEXT, static_cast<WPARAM>(sel),
                                    reinterpret_cast<LPARAM>(item));
                APPLY_SHAPE(item);
            }
        }
        break;
    case IDC_ATOM_SWATCH:
        if (code == STN_CLICKED && IsWindowEnabled(GetDlgItem(d, IDC_ATOM_SWATCH))) {
            SWATCH_REENABLED = false;
            // A cancelled chooser stores nothing.
            if (CHANGE_COLOR(d)) STORE_SWATCH_COLOR();
        }
        break;
    // Esc and the title bar's close button arrive as IDCANCEL too, so they take this path like the
    // button itself.
    case IDCANCEL:
        ATOM_DIALOG_CANCEL();
        end_dialog(d);
        break;
    case IDOK:
        ATOM_DIALOG_OK();
        end_dialog(d);
        break;
    default:
        break;
    }
}

void help(HWND d, const HELPINFO* info) {
    unsigned command = HELP_CMD_CONTEXT;
    // The unit cell is passed on because the same control identifiers mean other settings there.
    const int context = ATOM_DIALOG_HELP_CONTEXT(info->iCtrlId, UNIT_CELL_ALONE(), command);
    DIALOG_HELP_CHECKED(d, command, context);
}

}  // namespace

INT_PTR CALLBACK AtomDlgProc(HWND d, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        SELECTION_COUNT = 1;
        INITIALIZEDIALOG(d);
        ShowWindow(d, SW_SHOW);
        // Taken after the fields are filled, so whatever their change notifications applied during
        // the filling is already in place.
        TAKE_ATOM_DIALOG_BACKUP();
        return TRUE;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (di->CtlID != IDC_ATOM_SWATCH) return FALSE;
        paint_swatch(di->hDC, di->rcItem);
        return TRUE;
    }
    case WM_COMMAND:
        command(d, LOWORD(wparam), HIWORD(wparam));
        return TRUE;
    // Clicks on the swatch arrive here only while it is disabled for the three bands; otherwise it
    // reports them through WM_COMMAND.
    case WM_LBUTTONDOWN:
        band_click(d, lparam);
        return TRUE;
    case WM_HELP:
        help(d, reinterpret_cast<const HELPINFO*>(lparam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace morvalin
