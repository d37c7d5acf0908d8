// The Mixtures dialog, where the user builds and weights a mixture of phases.  Windows only; the
// values are checked, committed and computed by mixture.h.
#include "mixture_win.h"

#include <commdlg.h>

#include <cstring>
#include <string>

#include "boxes.h"
#include "char.h"
#include "computepattern.h"
#include "context_help_win.h"
#include "datafilesmenu_win.h"
#include "dialog_endings_win.h"
#include "frame_state.h"
#include "mixture.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "nolt_window_win.h"
#include "openfilestuff.h"
#include "openfilestuff_win.h"
#include "plots_win.h"
#include "resource.h"

namespace nolt {

namespace {

// Number of the phase shown in the first row.
int TOP_PHASE = 1;
// A phase was deleted in this run of the dialog.
bool PHASE_DELETED = false;

// UPDATE_DLGBOX, initialise, add_data and the n - 2 limit in scroll are written for exactly three
// rows, so a change here needs changes there as well as in the tables below.
constexpr int ROWS = 3;
constexpr int SHOWN_IDS[ROWS] = {IDC_MIX_SHOWN1, IDC_MIX_SHOWN2, IDC_MIX_SHOWN3};
constexpr int NAME_IDS[ROWS] = {IDC_MIX_NAME1, IDC_MIX_NAME2, IDC_MIX_NAME3};
constexpr int PERCENT_IDS[ROWS] = {IDC_MIX_PERCENT1, IDC_MIX_PERCENT2, IDC_MIX_PERCENT3};
constexpr int WIDTH_IDS[ROWS] = {IDC_MIX_WIDTH1, IDC_MIX_WIDTH2, IDC_MIX_WIDTH3};
constexpr int SWATCH_IDS[ROWS] = {IDC_MIX_SWATCH1, IDC_MIX_SWATCH2, IDC_MIX_SWATCH3};
// Longest text read from a percentage or width box.
constexpr int BOX_CHARS = 9;
// Item of the colour table that the first phase's colour also sets: the diffraction pattern.
constexpr int PATTERN_COLOR_ITEM = 3;

// The custom colours offered by the colour chooser of a phase.
COLORREF CUSTOM_COLORS[16] = {
    RGB(0, 255, 255), RGB(0, 0, 0),     RGB(0, 0, 255),   RGB(255, 0, 255), RGB(128, 128, 128), RGB(0, 255, 0),
    RGB(0, 255, 0),   RGB(128, 0, 0),   RGB(0, 0, 128),   RGB(0, 128, 128), RGB(128, 0, 128),   RGB(255, 0, 0),
    RGB(192, 192, 192), RGB(0, 128, 128), RGB(255, 255, 255), RGB(255, 255, 0),
};

// Finds the row, counted from 1, whose control in the given table has this id. 0 means that no row
// has it, which lets command test the result directly. The phase in row r is TOP_PHASE + r - 1:
// with TOP_PHASE at 4, row 2 holds phase 5.
int row_of(const int (&ids)[ROWS], int id) {
    for (int r = 0; r < ROWS; ++r)
        if (ids[r] == id) return r + 1;
    return 0;
}

// Keeps the upper end of the scroll range at 3 or more, so that a mixture of one or two phases
// still gives a range that holds a full page.
int max3(int n) { return n > ROWS ? n : ROWS; }

void set_text(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }
void show(HWND dialog, int id, bool on) { ShowWindow(GetDlgItem(dialog, id), on ? SW_SHOW : SW_HIDE); }

// A text of the record up to its NUL, without blanks before or after it.
std::string shown_text(const FText<10>& t) {
    // The length is bounded because a text that fills all ten characters has no NUL, as
    // write_number can leave it.
    std::string s(t.data(), strnlen(t.data(), 10));
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// A box's text into a text of the record: at most 9 characters and a NUL.
void store_box_text(HWND dialog, int id, FText<10>& t) {
    std::string s = box_text(dialog, id, BOX_CHARS);
    t = s;
    t[static_cast<int>(s.size())] = '\0';
}

// A number written as the dialog writes it into a text of the record.
void write_number(FText<10>& t, float value) {
    std::string s = MIXTURE_NUMBER_TEXT(value);
    t = s;
    // A text of ten or more characters leaves no room for the NUL, so the terminator is written
    // only for shorter ones.
    if (s.size() < 10) t[static_cast<int>(s.size())] = '\0';
}

// Fills the swatch control's whole area with the working colour of entry k.
void COLOR_BUTTON(HWND swatch, int k) {
    if (!swatch) return;
    RECT rc;
    GetWindowRect(swatch, &rc);
    // GetWindowRect gives screen coordinates, but the device context draws from the control's own
    // corner, so only the width and height are taken over.
    RECT area = {0, 0, rc.right - rc.left, rc.bottom - rc.top};
    HDC dc = GetDC(swatch);
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(MIXTURE.PHASE_COLOR_EDIT(k)));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    ReleaseDC(swatch, dc);
}

// Repaints the swatches from the working colours. Rows past the last phase or with a hidden swatch
// are skipped, as their entry has no colour to show; the Total swatch is painted whatever the
// number of phases.
void paint_swatches(HWND dialog) {
    for (int r = 1; r <= ROWS; ++r) {
        int k = TOP_PHASE + r - 1;
        if (k <= MIXTURE.NPHASE && IsWindowVisible(GetDlgItem(dialog, SWATCH_IDS[r - 1])))
            COLOR_BUTTON(GetDlgItem(dialog, SWATCH_IDS[r - 1]), k);
    }
    COLOR_BUTTON(GetDlgItem(dialog, IDC_MIX_TOTAL_SWATCH), TOTAL_CURVE);
}

// The tables are indexed from 0 and the rows from 1, hence r - 1. The five controls of a row are
// shown or hidden together.
void show_row(HWND dialog, int r, bool on) {
    for (const int* ids : {SHOWN_IDS, NAME_IDS, PERCENT_IDS, WIDTH_IDS, SWATCH_IDS}) show(dialog, ids[r - 1], on);
}

// Row r shows phase p: name, percentage and width texts, swatch, and the check box when asked.
void fill_row(HWND dialog, int r, int p, bool with_check) {
    // Setting the text of a single-line edit box sends EN_CHANGE, and command then stores that
    // text for phase TOP_PHASE + r - 1. TOP_PHASE must therefore be set before a row is filled,
    // and p must be the phase it gives for r; otherwise one phase's numbers are written over
    // another's.
    const Mixture& m = MIXTURE;
    set_text(dialog, NAME_IDS[r - 1], m.PHASE_NAME(p).str());
    set_text(dialog, PERCENT_IDS[r - 1], shown_text(m.PERCENT_TEXT(p)));
    set_text(dialog, WIDTH_IDS[r - 1], shown_text(m.WIDTH_TEXT(p)));
    if (with_check) CheckDlgButton(dialog, SHOWN_IDS[r - 1], m.PHASE_SHOWN_EDIT(p) ? BST_CHECKED : BST_UNCHECKED);
    COLOR_BUTTON(GetDlgItem(dialog, SWATCH_IDS[r - 1]), p);
}

// Positions are phase numbers, that of the first row. With a page of three the bar can reach
// maximum - 3 + 1: for five phases it runs from 1 to 3, and at 3 the rows show phases 3, 4 and 5.
void set_scroll(HWND dialog, int maximum, int position) {
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 1;
    si.nMax = maximum;
    si.nPage = ROWS;
    si.nPos = position;
    SetScrollInfo(GetDlgItem(dialog, IDC_MIX_SCROLL), SB_CTL, &si, TRUE);
}

void COMPUTE_TOTAL(HWND dialog, int control) { set_text(dialog, control, MIXTURE_TOTAL_TEXT()); }

// Sets the check boxes of the three rows from the working flags, with `top` in the first row. Rows
// that would pass MAXPHASE are left alone, so the flag table is not read beyond the phases.
void CHK_ELEMENTS(HWND dialog, int top) {
    for (int r = 1; r <= ROWS; ++r) {
        int k = top + r - 1;
        if (k <= MAXPHASE) CheckDlgButton(dialog, SHOWN_IDS[r - 1], MIXTURE.PHASE_SHOWN_EDIT(k) ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Refills the rows after a scroll or a deletion, with `top` in the first row. It hides rows and
// the scroll bar that the number of phases no longer needs but shows none again; initialise and
// add_data do that. The caller sets TOP_PHASE to `top` first.
void UPDATE_DLGBOX(HWND dialog, int top) {
    const int n = MIXTURE.NPHASE;
    if (n <= 0) {
        UPDATE_MIXTURES_ITEM();
        return;
    }
    fill_row(dialog, 1, top, false);
    if (n == 1) {
        CheckDlgButton(dialog, SHOWN_IDS[0], MIXTURE.PHASE_SHOWN_EDIT(top) ? BST_CHECKED : BST_UNCHECKED);
        show_row(dialog, 2, false);
        show_row(dialog, 3, false);
        show(dialog, IDC_MIX_SCROLL, false);
        return;
    }
    fill_row(dialog, 2, top + 1, false);
    if (n == 2) {
        show_row(dialog, 3, false);
        show(dialog, IDC_MIX_SCROLL, false);
    } else {
        fill_row(dialog, 3, top + 2, false);
        if (n == 3) show(dialog, IDC_MIX_SCROLL, false);
    }
    // fill_row was called without the check boxes, so they are set here for all three rows at
    // once.
    CHK_ELEMENTS(dialog, top);
}

// Flips the working flag and then sets the box from it, so that the record decides and the two
// agree whether or not the control checks itself. The committed flag is untouched. TOTAL_CURVE is
// a valid k, for the Total row.
void GET_CHECKED_ELEMENT(HWND dialog, int control, int k) {
    if (k < 1 || k > TOTAL_CURVE) return;
    MIXTURE.PHASE_SHOWN_EDIT(k) = !MIXTURE.PHASE_SHOWN_EDIT(k);
    CheckDlgButton(dialog, control, MIXTURE.PHASE_SHOWN_EDIT(k) ? BST_CHECKED : BST_UNCHECKED);
}

COLORREF OPENCOLORDIALOG(HWND owner, COLORREF colour, int k) {
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = colour;
    // The chooser writes the user's changes to the custom colours back into this array, so they
    // last for later calls in the same run of the program.
    cc.lpCustColors = CUSTOM_COLORS;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    // When the chooser is cancelled the colour passed in is returned, so the caller can store the
    // result without a test.
    COLORREF chosen = ChooseColorA(&cc) ? cc.rgbResult : colour;
    if (k == 1) {
        // The first phase is the pattern of the file opened: its colour is the pattern colour of
        // the settings, changed and saved at once.
        PLOT_SETTINGS.COLOR_TABLE(PATTERN_COLOR_ITEM, 1) = GetRValue(chosen);
        PLOT_SETTINGS.COLOR_TABLE(PATTERN_COLOR_ITEM, 2) = GetGValue(chosen);
        PLOT_SETTINGS.COLOR_TABLE(PATTERN_COLOR_ITEM, 3) = GetBValue(chosen);
        PATTERN_COLOR_CHANGED();
        // The pens hold the colour they were created with, so they are made again after the table
        // has changed.
        DELETEPENS();
        CREATEPENS();
        SETDEFAULTS();
    }
    return chosen;
}

// The choice goes into the working colour only, and the swatch is painted at once to show it. For
// k = 1 OPENCOLORDIALOG also changes the pattern colour of the settings.
void GET_COLOR(HWND dialog, int control, int k) {
    if (k < 1 || k > TOTAL_CURVE) return;
    MIXTURE.PHASE_COLOR_EDIT(k) = OPENCOLORDIALOG(dialog, static_cast<COLORREF>(MIXTURE.PHASE_COLOR_EDIT(k)), k);
    COLOR_BUTTON(GetDlgItem(dialog, control), k);
}

// One code carries both kinds of error: up to 10 it is the phase with a bad percentage, above 10
// the phase with a bad width plus 10. Code 3 names the percentage of phase 3, code 13 the width of
// phase 3.
void MIXTURE_ERROR_DISPLAY(HWND dialog, int code) {
    std::string text = code <= 10 ? "Error in volume/weight of phase" + std::to_string(code)
                                  : "Error in peak width of phase" + std::to_string(code - 10);
    OWNED_BOX(dialog, text, "Input Error");
}

// Offers a one-item menu at the phase's name and deletes phase p when it is chosen. The phase goes
// from the mixture at once, without waiting for OK; PHASE_DELETED lets RUN_MIXTURES_DIALOG act on
// it after the dialog has closed.
void DELETE_PHASE(HWND dialog, HWND name, int p) {
    RECT rc;
    GetWindowRect(name, &rc);
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, IDM_DELETE_PHASE, "Delete");
    // TPM_RETURNCMD makes the call return the chosen item instead of sending WM_COMMAND, and 0
    // when the menu is dismissed.
    int chosen = TrackPopupMenu(menu, TPM_CENTERALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON, rc.right, rc.top, 0,
                                dialog, nullptr);
    DestroyMenu(menu);
    if (chosen != IDM_DELETE_PHASE) return;
    // A mixture keeps at least one phase, so the last one is refused with a message.
    if (MIXTURE.NPHASE <= 1) {
        MESG_DISPLAY(dialog, 13);
        return;
    }
    DELETE_MIXTURE_ELEMENT(p);
    PHASE_DELETED = true;
    // The phases after p have moved and there are fewer of them, so the view returns to the start,
    // where the first row is sure to have a phase.
    TOP_PHASE = 1;
    UPDATE_DLGBOX(dialog, TOP_PHASE);
    if (MIXTURE.NPHASE >= ROWS) set_scroll(dialog, max3(MIXTURE.NPHASE), 1);
}

// A right-button press at a client point: the row whose name control holds it, when that row
// shows a phase.
void right_button(HWND dialog, LPARAM lparam) {
    // The halves are read as signed numbers because client coordinates can be negative. They are
    // then turned into screen coordinates, to be compared with GetWindowRect.
    POINT at = {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    ClientToScreen(dialog, &at);
    for (int r = 1; r <= ROWS; ++r) {
        int p = TOP_PHASE + r - 1;
        if (p > MIXTURE.NPHASE) break;
        HWND name = GetDlgItem(dialog, NAME_IDS[r - 1]);
        RECT rc;
        GetWindowRect(name, &rc);
        if (at.x >= rc.left && at.x <= rc.right && at.y >= rc.top && at.y <= rc.bottom) {
            DELETE_PHASE(dialog, name, p);
            return;
        }
    }
}

// Loads the working values from the committed ones and fills the rows that have a phase. TOP_PHASE
// is reset first because filling the boxes sends notifications that depend on it.
void initialise(HWND dialog) {
    Mixture& m = MIXTURE;
    const int n = m.NPHASE;
    TOP_PHASE = 1;
    set_scroll(dialog, max3(n), 1);
    show(dialog, IDC_MIX_SCROLL, n > ROWS);
    for (int p = 1; p <= n && p <= MAXPHASE; ++p) {
        m.PHASE_SHOWN_EDIT(p) = m.PHASE_SHOWN(p);
        m.PHASE_COLOR_EDIT(p) = m.PHASE_COLOR(p);
        // After an input error the dialog opens again with MIXTURE_RETRY set, and the percentages
        // and widths as typed are kept for correction. Shown flags and colours are reloaded from
        // the committed values either way.
        if (!m.MIXTURE_RETRY) {
            m.PHASE_PERCENT_EDIT(p) = m.PHASE_PERCENT(p);
            write_number(m.PERCENT_TEXT(p), m.PHASE_PERCENT(p));
            m.PHASE_WIDTH_EDIT(p) = m.PHASE_WIDTH(p);
            write_number(m.WIDTH_TEXT(p), m.PHASE_WIDTH(p));
        }
    }
    m.PHASE_SHOWN_EDIT(TOTAL_CURVE) = m.PHASE_SHOWN(TOTAL_CURVE);
    m.PHASE_COLOR_EDIT(TOTAL_CURVE) = m.PHASE_COLOR(TOTAL_CURVE);
    set_text(dialog, IDC_MIX_HEADING, m.MIX_BY_WEIGHT == 1 ? "Weight" : "Volume");
    // A sum needs at least two phases, so the Total check box can be used only from the second
    // phase on.
    if (n <= 1) EnableWindow(GetDlgItem(dialog, IDC_MIX_TOTAL_SHOWN), FALSE);
    if (n >= 3) {
        show_row(dialog, 3, true);
        fill_row(dialog, 3, 3, true);
    }
    if (n >= 2) {
        show_row(dialog, 2, true);
        fill_row(dialog, 2, 2, true);
        EnableWindow(GetDlgItem(dialog, IDC_MIX_TOTAL_SHOWN), TRUE);
        COMPUTE_TOTAL(dialog, IDC_MIX_TOTAL_PERCENT);
    }
    if (n >= 1) {
        show_row(dialog, 1, true);
        fill_row(dialog, 1, 1, true);
    }
    CheckDlgButton(dialog, IDC_MIX_TOTAL_SHOWN, m.PHASE_SHOWN_EDIT(TOTAL_CURVE) ? BST_CHECKED : BST_UNCHECKED);
}

// Adds a phase from a file chosen by the user, gives it working values and brings it into view if
// one of the three rows is free for it.
void add_data(HWND dialog) {
    Mixture& m = MIXTURE;
    const int before = m.NPHASE;
    {
        const FileDialogOwner owner(dialog);
        GETFILENAME(OpenMode::AddPhase);
    }
    // An unchanged count means that no phase was added, for instance because the file dialog was
    // cancelled, and nothing else may be touched.
    if (m.NPHASE == before) return;
    COMPUTE_THE_DIFFRACTION_PATTERN();
    CLEAR_PHASE_PIXELS();
    const int n = m.NPHASE;
    m.PHASE_IN_MEMORY = n;
    m.PHASE_SHOWN_EDIT(n) = true;
    // The new phase starts with the working width of the first phase, which may differ from the
    // committed one.
    m.PHASE_WIDTH_EDIT(n) = m.PHASE_WIDTH_EDIT(1);
    write_number(m.WIDTH_TEXT(n), m.PHASE_WIDTH_EDIT(n));
    write_number(m.PERCENT_TEXT(n), m.PHASE_PERCENT(n));
    // With two or three phases the new one gets the row of its own number, which holds only when
    // the first row shows phase 1.
    if (n == 2 || n == 3) {
        TOP_PHASE = 1;
        show_row(dialog, n, true);
        if (n == 2) {
            EnableWindow(GetDlgItem(dialog, IDC_MIX_TOTAL_SHOWN), TRUE);
            COMPUTE_TOTAL(dialog, IDC_MIX_TOTAL_PERCENT);
        }
        fill_row(dialog, n, n, true);
    } else if (n > ROWS) {
        // From the fourth phase on the rows stay as they are and only the range grows: with four
        // phases the bar gains position 2, which brings phase 4 into the third row.
        set_scroll(dialog, max3(n), TOP_PHASE);
        show(dialog, IDC_MIX_SCROLL, true);
    }
}

// Checks the percentages first and the widths only if those are good, so one error is reported at
// a time. On an error nothing is committed: the dialog ends with DIALOG_RETRY set, which makes it
// run again, and MIXTURE_RETRY keeps the typed texts. Otherwise the details are saved and the
// pattern is marked stale.
void ok(HWND dialog) {
    int err = 0;
    GET_PERCENTAGE(err);
    if (err == 0) GET_PEAKWIDTH(err);
    if (err != 0) {
        MIXTURE_ERROR_DISPLAY(dialog, err);
        DIALOG_RETRY = true;
        MIXTURE.MIXTURE_RETRY = true;
        EndDialog(dialog, 0);
        return;
    }
    finish_dialog(dialog, IDOK);
    SAVE_MIXTURE_DETAILS();
    PATTERN_STALE = true;
    SETDEFAULTS();
    MIXTURE.MIXTURE_RETRY = false;
}

void cancel(HWND dialog) {
    finish_dialog(dialog, IDCANCEL);
    // Clearing the flag makes the next opening load the committed numbers again instead of the
    // abandoned texts.
    MIXTURE.MIXTURE_RETRY = false;
}

void scroll(HWND dialog, int request, int thumb) {
    const int n = MIXTURE.NPHASE;
    int top = TOP_PHASE;
    switch (request) {
    case SB_LINEUP: top -= 1; break;
    case SB_LINEDOWN: top += 1; break;
    case SB_PAGEUP: top -= ROWS; break;
    case SB_PAGEDOWN: top += ROWS; break;
    case SB_THUMBTRACK: top = thumb; break;
    // Other requests, such as the one that ends a scroll, leave the rows as they are.
    default: return;
    }
    // The upper limit is applied before the lower one. With five phases a page down from 2 gives
    // 5, cut to 3; with two phases the limit is 0, which the next line raises to 1.
    if (top > n - 2) top = n - 2;
    if (top < 1) top = 1;
    TOP_PHASE = top;
    set_scroll(dialog, max3(n), top);
    UPDATE_DLGBOX(dialog, top);
}

// The row controls are looked up first, each kind in its own table, then the single controls.
// Changes go to the working texts, flags and colours, while Vol/Wt. changes its setting directly.
void command(HWND dialog, int id, int code) {
    if (int r = row_of(PERCENT_IDS, id)) {
        if (code != EN_CHANGE) return;
        const int p = TOP_PHASE + r - 1;
        if (p > MIXTURE.NPHASE) return;
        store_box_text(dialog, id, MIXTURE.PERCENT_TEXT(p));
        // All percentages are read again after each change of one, since the total depends on
        // every phase. While one of them is invalid, as it may be halfway through typing, the
        // total shows 0.00 and no message appears.
        int err = 0;
        GET_PERCENTAGE(err);
        if (err != 0) set_text(dialog, IDC_MIX_TOTAL_PERCENT, "0.00");
        else COMPUTE_TOTAL(dialog, IDC_MIX_TOTAL_PERCENT);
        if (r == 2) SendDlgItemMessageA(dialog, IDC_MIX_TOTAL_PERCENT, EM_SETREADONLY, TRUE, 0);
        return;
    }
    if (int r = row_of(WIDTH_IDS, id)) {
        const int p = TOP_PHASE + r - 1;
        if (p <= MIXTURE.NPHASE) store_box_text(dialog, id, MIXTURE.WIDTH_TEXT(p));
        return;
    }
    if (int r = row_of(SHOWN_IDS, id)) {
        if (code == BN_CLICKED) GET_CHECKED_ELEMENT(dialog, id, TOP_PHASE + r - 1);
        return;
    }
    if (int r = row_of(SWATCH_IDS, id)) {
        // GET_COLOR accepts every entry up to TOTAL_CURVE, so a row without a phase has to be
        // ruled out here.
        if (code == STN_CLICKED && TOP_PHASE + r - 1 <= MIXTURE.NPHASE) GET_COLOR(dialog, id, TOP_PHASE + r - 1);
        return;
    }
    switch (id) {
    case IDC_MIX_TOTAL_SHOWN:
        if (code == BN_CLICKED) GET_CHECKED_ELEMENT(dialog, id, TOTAL_CURVE);
        return;
    case IDC_MIX_TOTAL_SWATCH:
        if (code == STN_CLICKED) GET_COLOR(dialog, id, TOTAL_CURVE);
        return;
    case IDC_MIX_VOLWT:
        MIXTURE.MIX_BY_WEIGHT = MIXTURE.MIX_BY_WEIGHT == 1 ? 0 : 1;
        set_text(dialog, IDC_MIX_HEADING, MIXTURE.MIX_BY_WEIGHT == 1 ? "Weight" : "Volume");
        return;
    case IDC_MIX_ADD:
        add_data(dialog);
        return;
    case IDOK:
        ok(dialog);
        return;
    case IDCANCEL:
        cancel(dialog);
        return;
    default:
        return;
    }
}

}  // namespace

// Passes each message to its handler and returns TRUE for those handled. The two colour messages
// return FALSE after their extra work, so Windows still supplies its default colours.
INT_PTR CALLBACK MixtureDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        initialise(dialog);
        return TRUE;
    case WM_COMMAND:
        command(dialog, LOWORD(wparam), HIWORD(wparam));
        return TRUE;
    case WM_CLOSE:
        // Closing the window counts as Cancel, so MIXTURE_RETRY is cleared here too.
        cancel(dialog);
        return TRUE;
    case WM_VSCROLL:
        scroll(dialog, LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
        return TRUE;
    case WM_RBUTTONDOWN:
        right_button(dialog, lparam);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // The swatches keep the colours painted into them whenever the statics are drawn again.
        paint_swatches(dialog);
        return FALSE;
    case WM_CTLCOLORSCROLLBAR:
        // The scroll bar's range is set again before it is drawn, for the next change.
        {
            SCROLLINFO si = {};
            si.cbSize = sizeof si;
            si.fMask = SIF_RANGE;
            si.nMin = 1;
            si.nMax = max3(MIXTURE.NPHASE);
            // The last argument is FALSE so that the bar is not redrawn from within the message
            // that prepares its drawing.
            SetScrollInfo(GetDlgItem(dialog, IDC_MIX_SCROLL), SB_CTL, &si, FALSE);
        }
        return FALSE;
    case WM_HELP:
        CONTEXT_HELP(lparam);
        return TRUE;
    default:
        return FALSE;
    }
}

// PHASE_DELETED is cleared once before the whole series of runs, so a deletion counts even if an
// input error opened the dialog again afterwards or the user ended with Cancel. The frame window
// is then redrawn in full, background included.
void RUN_MIXTURES_DIALOG() {
    PHASE_DELETED = false;
    RUN_VALIDATING_DIALOG(IDD_MIXTURES, MixtureDlgProc);
    if (PHASE_DELETED) PHASES_DELETED();
    UPDATE_DATA_FILES_MENU();
    if (WINDOW_HANDLES.FRAME_WINDOW) InvalidateRect(WINDOW_HANDLES.FRAME_WINDOW, nullptr, TRUE);
}

}  // namespace nolt
