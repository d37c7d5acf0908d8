// The Identify Peaks dialog of the powder program: the intensity above which peaks are labelled.
// Windows only.
#include "identify_peaks_win.h"

#include <string>

#include "dialog_boxes_win.h"
#include "dialog_endings_win.h"
#include "dialog_procedure_win.h"
#include "dialog_values.h"
#include "frame_state.h"
#include "peak_marks_win.h"
#include "resource.h"
#include "typed_text.h"

namespace nolt {

namespace {

void identify_peaks_init(HWND dialog) {
    if (PEAK_LABEL_CUTOFF < 0.0f) PEAK_LABEL_CUTOFF = 0.0f;
    set_box(dialog, IDC_PEAK_CUTOFF, DECIMAL_TEXT(PEAK_LABEL_CUTOFF, 2));
}

// OK: the new cut-off, and the labels placed again when they are shown.
void identify_peaks_ok(HWND dialog) {
    double v = 0;
    if (!READ_PLAIN_NUMBER(box_text(dialog, IDC_PEAK_CUTOFF, 9), 9, v)) {
        retry_dialog(dialog, 9);
        return;
    }
    PEAK_LABEL_CUTOFF = static_cast<float>(v);
    if (PEAK_LABELS_ON) MARK_PEAKS(PEAK_LABEL_CUTOFF);
    finish_dialog(dialog, IDOK);
}

bool identify_peaks_command(HWND dialog, int control, int) {
    switch (control) {
    case IDOK:
        identify_peaks_ok(dialog);
        return true;
    case IDCANCEL:
        finish_dialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

}  // namespace

INT_PTR CALLBACK IdentifyPeaksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return dialog_message(dialog, message, wparam, lparam, {identify_peaks_init, identify_peaks_command});
}

}  // namespace nolt
