// The View Diffraction Data dialog of the powder program: the intensity cut-off of the listing, or
// every d-spacing.  Windows only.
#include "view_data_win.h"

#include <string>

#include "context_help_win.h"
#include "dialog_boxes_win.h"
#include "dialog_endings_win.h"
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

INT_PTR CALLBACK ViewDataDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        set_box(dialog, IDC_VIEW_CUTOFF, g_view_retry ? trimmed_left(g_view_text) : INTENSITY_CUTOFF_TEXT(PLOT_SETTINGS.INTENSITY_CUTOFF));
        check(dialog, IDC_VIEW_ALL, false);
        return TRUE;
    case WM_HELP:
        CONTEXT_HELP(lparam);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDC_VIEW_ALL:
            ALL_D_SPACINGS(dialog);
            return TRUE;
        case IDOK: {
            std::string text = box_text(dialog, IDC_VIEW_CUTOFF, 9);
            g_view_text = text;
            VIEW_ALL = checked(dialog, IDC_VIEW_ALL);
            if (!VIEW_ALL) {
                float cutoff = 0;
                if (!READ_INTENSITY_CUTOFF(text, cutoff)) {
                    g_view_retry = true;
                    retry_dialog(dialog, 8);
                    return TRUE;
                }
                PLOT_SETTINGS.INTENSITY_CUTOFF = cutoff;
                SETDEFAULTS();
            }
            g_view_retry = false;
            finish_dialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            g_view_retry = false;
            finish_dialog(dialog, IDCANCEL);
            return TRUE;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

}  // namespace nolt
