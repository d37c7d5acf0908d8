// The Change color and Change linewidth dialogs of the powder program: each works on a copy of the
// plot settings and makes it permanent on OK (pens made again, settings file rewritten, plot
// redrawn).  Windows only.
#include "color_win.h"

#include <commdlg.h>
#include <colordlg.h>

#include <string>
#include <vector>

#include "dialog_procedure_win.h"
#include "fixedtext.h"
#include "frame_state.h"
#include "mixture.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "nolt_window_win.h"
#include "plots_win.h"
#include "resource.h"

namespace nolt {

namespace {

// List index i, row i of WORKING_COLORS and item i + 1 of COLOR_TABLE belong together, so the
// names must stay in table order.
constexpr const char* COLOR_ITEMS[6] = {"Text", "Bounding Rectangle", "Diffraction Pattern",
                                        "Position Line", "Background-In", "Background-Out"};
// The same rule for the widths: list index i is WORKING_WIDTHS[i] and PEN_WIDTHS(i + 1).
constexpr const char* WIDTH_ITEMS[3] = {"Bounding rectangle", "Diffraction Pattern", "Position Line"};

int WORKING_COLORS[6][3];
int WORKING_WIDTHS[3];
// List indexes from 0, shared by both dialogs and kept between messages. The first one supplies
// the colour or width shown; a change goes to each of them.
std::vector<int> SELECTED_ITEMS;
COLORREF CUSTOM_COLORS[16];
// The sample rectangle last drawn and its pen width. CHANGE_LINE_WIDTH needs both exactly as drawn
// to erase it.
RECT LINE_SAMPLE_RECT = {0, 0, 0, 0};
int LINE_SAMPLE_WIDTH = 1;

// `item` counts from 1. The masks keep each channel within a byte, so a stored 300 would show as
// 44.
COLORREF working_color(int item) {
    const int* c = WORKING_COLORS[item - 1];
    return RGB(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF);
}

void invalidate_frame() {
    if (WINDOW_HANDLES.FRAME_WINDOW) InvalidateRect(WINDOW_HANDLES.FRAME_WINDOW, nullptr, TRUE);
}

// Reads the list box's selection into SELECTED_ITEMS; false when nothing is selected.
bool read_selection(HWND list) {
    LRESULT n = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    // LB_GETSELCOUNT gives -1 on an error, which counts as nothing selected here.
    if (n <= 0) {
        SELECTED_ITEMS.clear();
        return false;
    }
    // The vector gets its size first because LB_GETSELITEMS writes straight into its memory.
    SELECTED_ITEMS.assign(static_cast<size_t>(n), 0);
    SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(SELECTED_ITEMS.data()));
    return true;
}

// Paints straight onto the swatch, outside its own painting, so the colour is lost when the
// control redraws itself; ColorDlgProc calls this again for that reason.
void SAMPLECOLOR(HWND dialog, int item) {
    HWND swatch = GetDlgItem(dialog, IDC_COLOR_SWATCH);
    RECT rc;
    GetClientRect(swatch, &rc);
    HDC dc = GetDC(swatch);
    HBRUSH brush = CreateSolidBrush(working_color(item));
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    ReleaseDC(swatch, dc);
}

// With nothing selected the swatch keeps its last colour.
void LISTSUB(HWND dialog) {
    if (!read_selection(GetDlgItem(dialog, IDC_COLOR_LIST))) return;
    SAMPLECOLOR(dialog, SELECTED_ITEMS[0] + 1);
}

void INITLISTBOX(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_COLOR_LIST);
    SendMessageA(list, LB_INITSTORAGE, 6, 6 * 24);
    for (const char* name : COLOR_ITEMS) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // LB_SETSEL sends no selection notification, so LISTSUB is called by hand to fill
    // SELECTED_ITEMS and paint the swatch.
    SendMessageA(list, LB_SETSEL, TRUE, 0);
    LISTSUB(dialog);
}

// The chooser's button that adds the current colour to the custom colours stays disabled.
UINT_PTR CALLBACK ChooseColorHookProc(HWND window, UINT, WPARAM, LPARAM) {
    EnableWindow(GetDlgItem(window, COLOR_ADD), FALSE);
    return 0;
}

void CHOOSENEWCOLOR(HWND dialog) {
    // The first six of the 16 custom slots show the working colours and the other ten are black.
    // They are filled anew at each opening, so custom colours from an earlier one are not kept.
    for (COLORREF& c : CUSTOM_COLORS) c = RGB(0, 0, 0);
    for (int item = 1; item <= 6; ++item) CUSTOM_COLORS[item - 1] = working_color(item);
    CHOOSECOLORA cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = dialog;
    cc.rgbResult = working_color(SELECTED_ITEMS[0] + 1);
    cc.lpCustColors = CUSTOM_COLORS;
    // CC_RGBINIT makes the chooser start on rgbResult, and CC_ENABLEHOOK is needed for the hook to
    // be called.
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    cc.lpfnHook = ChooseColorHookProc;
    // On Cancel or a failure the working colours stay as they were.
    if (!ChooseColorA(&cc)) return;
    for (int index : SELECTED_ITEMS) {
        WORKING_COLORS[index][0] = GetRValue(cc.rgbResult);
        WORKING_COLORS[index][1] = GetGValue(cc.rgbResult);
        WORKING_COLORS[index][2] = GetBValue(cc.rgbResult);
    }
    SAMPLECOLOR(dialog, SELECTED_ITEMS[0] + 1);
}

void EDITCOLOR(HWND dialog) {
    if (SendDlgItemMessageA(dialog, IDC_COLOR_LIST, LB_GETSELCOUNT, 0, 0) <= 0) return;
    // CHOOSENEWCOLOR takes SELECTED_ITEMS[0] without a check, so the selection must be read and
    // found non-empty first.
    if (!read_selection(GetDlgItem(dialog, IDC_COLOR_LIST))) return;
    CHOOSENEWCOLOR(dialog);
}

// ---------------------------------------------------------------------------------------------

void outline(HDC dc, const RECT& r) {
    // Draws four separate lines because Rectangle would also fill the inside with the current
    // brush.
    MoveToEx(dc, r.left, r.top, nullptr);
    LineTo(dc, r.left, r.bottom);
    LineTo(dc, r.right, r.bottom);
    LineTo(dc, r.right, r.top);
    LineTo(dc, r.left, r.top);
}

// Erases the old sample by drawing it a second time: R2_NOTXORPEN with a black pen inverts the
// pixels, so the same outline with the same pen width restores them. The new sample is then drawn
// the same way.
void CHANGE_LINE_WIDTH(HWND dialog, int width) {
    HDC dc = GetDC(dialog);
    RECT edit;
    GetWindowRect(GetDlgItem(dialog, IDC_WIDTH_EDIT), &edit);
    // The sample is placed relative to the edit box, 80 pixels wide and `width` high: width 3 runs
    // from 20 to 17 pixels above the box's bottom edge.
    POINT a = {edit.right + 40, edit.bottom - 20}, b = {edit.right + 120, edit.bottom - 20 + width};
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    RECT fresh = {a.x, a.y, b.x, b.y};
    int rop = SetROP2(dc, R2_NOTXORPEN);
    HPEN old_pen = CreatePen(PS_SOLID, LINE_SAMPLE_WIDTH, RGB(0, 0, 0));
    HGDIOBJ previous = SelectObject(dc, old_pen);
    outline(dc, LINE_SAMPLE_RECT);
    HPEN new_pen = CreatePen(PS_SOLID, width, RGB(0, 0, 0));
    SelectObject(dc, new_pen);
    outline(dc, fresh);
    // A pen must not be deleted while it is selected, so the former pen goes back into the device
    // context first.
    SelectObject(dc, previous);
    DeleteObject(old_pen);
    DeleteObject(new_pen);
    SetROP2(dc, rop);
    LINE_SAMPLE_WIDTH = width;
    LINE_SAMPLE_RECT = fresh;
    ReleaseDC(dialog, dc);
}

void show_width(HWND dialog, int width) {
    std::string text = std::to_string(width);   // a right-aligned 2-column integer without its leading blank
    SetDlgItemTextA(dialog, IDC_WIDTH_EDIT, text.c_str());
}

void SELECT_THE_LINEWIDTH_ITEM(HWND dialog) {
    if (!read_selection(GetDlgItem(dialog, IDC_WIDTH_LIST))) {
        SetDlgItemTextA(dialog, IDC_WIDTH_EDIT, " ");
        return;
    }
    // The selected items may have different widths; the first one's is shown.
    int w = WORKING_WIDTHS[SELECTED_ITEMS[0]];
    show_width(dialog, w);
    CHANGE_LINE_WIDTH(dialog, w);
}

void ALTER_THE_LINEWIDTH_ITEM(HWND dialog, int button) {
    if (SELECTED_ITEMS.empty()) return;
    // The step starts from the first item's width and the result goes to all selected items:
    // widths 1 and 4 both become 2 on plus. The range is held to 1 to 10.
    int w = WORKING_WIDTHS[SELECTED_ITEMS[0]] + (button == IDC_WIDTH_PLUS ? 1 : -1);
    if (w < 1) w = 1;
    if (w > 10) w = 10;
    show_width(dialog, w);
    for (int index : SELECTED_ITEMS) WORKING_WIDTHS[index] = w;
    CHANGE_LINE_WIDTH(dialog, w);
}

// Callers store their new colours or widths in PLOT_SETTINGS first, so that the new pens and the
// settings file can take them up.
void remake_plot() {
    DELETEPENS();
    CREATEPENS();
    SETDEFAULTS();
    invalidate_frame();
}

// Change color: the working copy of the colour table, with the first item selected.
void color_init(HWND dialog) {
    const PlotSettings& p = PLOT_SETTINGS;
    for (int item = 1; item <= 6; ++item)
        for (int c = 1; c <= 3; ++c) WORKING_COLORS[item - 1][c - 1] = p.COLOR_TABLE(item, c);
    INITLISTBOX(dialog);
}

// OK: the working colours become the plot's, the text colour with them.
void color_ok(HWND dialog) {
    PlotSettings& p = PLOT_SETTINGS;
    // With the selection empty, ColorDlgProc no longer paints the swatch while the dialog closes.
    SELECTED_ITEMS.clear();
    for (int item = 1; item <= 6; ++item)
        for (int c = 1; c <= 3; ++c) p.COLOR_TABLE(item, c) = WORKING_COLORS[item - 1][c - 1];
    // Taken after the loop because item 1, the text colour, may just have changed.
    p.TEXT_COLOR = static_cast<int>(COLOR_VALUE(1));
    PATTERN_COLOR_CHANGED();
    remake_plot();
    EndDialog(dialog, IDOK);
}

bool color_command(HWND dialog, int control, int notification) {
    switch (control) {
    case IDC_COLOR_LIST:
        LISTSUB(dialog);
        return true;
    case IDC_COLOR_SWATCH:
        if (notification == STN_CLICKED) EDITCOLOR(dialog);
        return true;
    case IDOK:
        color_ok(dialog);
        return true;
    case IDCANCEL:
        // Nothing has to be undone: the edits went only into WORKING_COLORS, which color_init
        // fills again.
        EndDialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

// Change linewidth: the working copy of the pen widths, nothing selected yet.
void linewidth_init(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_WIDTH_LIST);
    SendMessageA(list, LB_INITSTORAGE, 3, 3 * 24);
    // A new dialog window holds no sample yet. Erasing a remembered rectangle by inversion would
    // draw it instead, so it is reduced to nothing.
    LINE_SAMPLE_RECT = {0, 0, 0, 0};
    SELECTED_ITEMS.clear();
    for (const char* name : WIDTH_ITEMS) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    for (int k = 1; k <= 3; ++k) WORKING_WIDTHS[k - 1] = PLOT_SETTINGS.PEN_WIDTHS(k);
}

bool linewidth_command(HWND dialog, int control, int) {
    switch (control) {
    case IDC_WIDTH_LIST:
        SELECT_THE_LINEWIDTH_ITEM(dialog);
        return true;
    case IDC_WIDTH_PLUS:
    case IDC_WIDTH_MINUS:
        ALTER_THE_LINEWIDTH_ITEM(dialog, control);
        return true;
    case IDOK:
        for (int k = 1; k <= 3; ++k) PLOT_SETTINGS.PEN_WIDTHS(k) = WORKING_WIDTHS[k - 1];
        SELECTED_ITEMS.clear();
        remake_plot();
        EndDialog(dialog, IDOK);
        return true;
    case IDCANCEL:
        LINE_SAMPLE_RECT = {0, 0, 0, 0};
        SELECTED_ITEMS.clear();
        EndDialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

}  // namespace

INT_PTR CALLBACK ColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CTLCOLORSTATIC) {
        // The swatch is painted again whenever the dialog draws its statics; the statics themselves
        // are left to the system.
        if (!SELECTED_ITEMS.empty()) SAMPLECOLOR(dialog, SELECTED_ITEMS[0] + 1);
        return FALSE;
    }
    return dialog_message(dialog, message, wparam, lparam, {color_init, color_command});
}

INT_PTR CALLBACK LinewidthDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return dialog_message(dialog, message, wparam, lparam, {linewidth_init, linewidth_command});
}

}  // namespace nolt
