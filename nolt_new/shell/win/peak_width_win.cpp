// The Alter Peak Width dialog of the powder program.  Windows only.
#include "peak_width_win.h"

#include <string>

#include "context_help_win.h"
#include "dialog_boxes_win.h"
#include "dialog_endings_win.h"
#include "dialog_values.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "resource.h"
#include "typed_text.h"

namespace nolt {

INT_PTR CALLBACK PeakwidthDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    RadiationInUse& r = RADIATION_IN_USE;
    switch (message) {
    case WM_INITDIALOG:
        set_box(dialog, IDC_PEAK_WIDTH, DECIMAL_TEXT(r.PEAK_WIDTH, 3));
        return TRUE;
    case WM_HELP:
        CONTEXT_HELP(lparam);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDC_PEAK_WIDTH_PLUS:
        case IDC_PEAK_WIDTH_MINUS: {
            std::string out;
            double value = 0;
            if (STEP_BOX_VALUE(box_text(dialog, IDC_PEAK_WIDTH, 9), LOWORD(wparam) == IDC_PEAK_WIDTH_PLUS, false, 0.0, out, value))
                set_box(dialog, IDC_PEAK_WIDTH, out);
            return TRUE;
        }
        case IDC_PEAK_WIDTH_DEFAULT:
            set_box(dialog, IDC_PEAK_WIDTH, "0.13");
            r.USER_PEAK_WIDTH = 0.13f;
            return TRUE;
        case IDOK: {
            double v = 0;
            if (!READ_PLAIN_NUMBER(box_text(dialog, IDC_PEAK_WIDTH, 9), 9, v)) {
                retry_dialog(dialog, 10);
                return TRUE;
            }
            r.USER_PEAK_WIDTH = static_cast<float>(v);
            r.PEAK_WIDTH = static_cast<float>(v);
            PATTERN_STALE = true;
            SETDEFAULTS();
            finish_dialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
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
