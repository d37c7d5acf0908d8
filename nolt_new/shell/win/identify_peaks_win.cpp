// The Identify Peaks dialog of the powder program: the intensity above which peaks are labelled.
// Windows only.
#include "identify_peaks_win.h"

#include <string>

#include "context_help_win.h"
#include "dialog_boxes_win.h"
#include "dialog_endings_win.h"
#include "dialog_values.h"
#include "frame_state.h"
#include "peak_marks_win.h"
#include "resource.h"
#include "typed_text.h"

namespace nolt {

INT_PTR CALLBACK IdentifyPeaksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        if (PEAK_LABEL_CUTOFF < 0.0f) PEAK_LABEL_CUTOFF = 0.0f;
        set_box(dialog, IDC_PEAK_CUTOFF, DECIMAL_TEXT(PEAK_LABEL_CUTOFF, 2));
        return TRUE;
    case WM_HELP:
        CONTEXT_HELP(lparam);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDOK: {
            double v = 0;
            if (!READ_PLAIN_NUMBER(box_text(dialog, IDC_PEAK_CUTOFF, 9), 9, v)) {
                retry_dialog(dialog, 9);
                return TRUE;
            }
            PEAK_LABEL_CUTOFF = static_cast<float>(v);
            if (PEAK_LABELS_ON) MARK_PEAKS(PEAK_LABEL_CUTOFF);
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
