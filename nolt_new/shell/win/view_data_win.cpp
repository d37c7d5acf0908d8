// The View Diffraction Data dialog of the powder program: the intensity cut-off of the listing, or
// every d-spacing.  Windows only.
#include "view_data_win.h"

#include <string>

#include "dialog_boxes_win.h"
#include "dialog_endings_win.h"
#include "dialog_procedure_win.h"
#include "dialog_values.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "resource.h"

namespace nolt {

namespace {

bool g_view_retry = false;
std::string g_view_text;

}  // namespace

void ALL_D_SPACINGS(HWND dialog) {
    SendDlgItemMessageA(dialog, IDC_VIEW_CUTOFF, EM_SETREADONLY, checked(dialog, IDC_VIEW_ALL) ? TRUE : FALSE, 0);
}

namespace {

void view_data_init(HWND dialog) {
    set_box(dialog, IDC_VIEW_CUTOFF, g_view_retry ? trimmed_left(g_view_text) : INTENSITY_CUTOFF_TEXT(INTENSITY_CUTOFF));
    check(dialog, IDC_VIEW_ALL, false);
}

// OK: the cut-off is read and stored unless every d-spacing is asked for.
void view_data_ok(HWND dialog) {
    std::string text = box_text(dialog, IDC_VIEW_CUTOFF, 9);
    g_view_text = text;
    VIEW_ALL = checked(dialog, IDC_VIEW_ALL);
    if (!VIEW_ALL) {
        float cutoff = 0;
        if (!READ_INTENSITY_CUTOFF(text, cutoff)) {
            g_view_retry = true;
            retry_dialog(dialog, 8);
            return;
        }
        INTENSITY_CUTOFF = cutoff;
        SETDEFAULTS();
    }
    g_view_retry = false;
    finish_dialog(dialog, IDOK);
}

bool view_data_command(HWND dialog, int control, int) {
    switch (control) {
    case IDC_VIEW_ALL:
        ALL_D_SPACINGS(dialog);
        return true;
    case IDOK:
        view_data_ok(dialog);
        return true;
    case IDCANCEL:
        g_view_retry = false;
        finish_dialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

}  // namespace

INT_PTR CALLBACK ViewDataDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return dialog_message(dialog, message, wparam, lparam, {view_data_init, view_data_command});
}

}  // namespace nolt
