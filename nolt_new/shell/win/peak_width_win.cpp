// The Alter Peak Width dialog of the powder program.  Windows only.
#include "peak_width_win.h"

#include <string>

#include "dialog_boxes_win.h"
#include "dialog_endings_win.h"
#include "dialog_procedure_win.h"
#include "dialog_values.h"
#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "resource.h"
#include "typed_text.h"

namespace nolt {

namespace {

void peak_width_init(HWND dialog) {
    set_box(dialog, IDC_PEAK_WIDTH, DECIMAL_TEXT(RADIATION_IN_USE.PEAK_WIDTH, 3));
}

// "+" and "-": the width in the box one step up or down.
void step_peak_width(HWND dialog, bool up) {
    std::string out;
    double value = 0;
    if (STEP_BOX_VALUE(box_text(dialog, IDC_PEAK_WIDTH, 9), up, false, 0.0, out, value))
        set_box(dialog, IDC_PEAK_WIDTH, out);
}

// OK: the width typed becomes the width of every peak, and the pattern is computed again.
void peak_width_ok(HWND dialog) {
    RadiationInUse& r = RADIATION_IN_USE;
    double v = 0;
    if (!READ_PLAIN_NUMBER(box_text(dialog, IDC_PEAK_WIDTH, 9), 9, v)) {
        retry_dialog(dialog, 10);
        return;
    }
    r.USER_PEAK_WIDTH = static_cast<float>(v);
    r.PEAK_WIDTH = static_cast<float>(v);
    PATTERN_STALE = true;
    SETDEFAULTS();
    finish_dialog(dialog, IDOK);
}

bool peak_width_command(HWND dialog, int control, int) {
    switch (control) {
    case IDC_PEAK_WIDTH_PLUS:
    case IDC_PEAK_WIDTH_MINUS:
        step_peak_width(dialog, control == IDC_PEAK_WIDTH_PLUS);
        return true;
    case IDC_PEAK_WIDTH_DEFAULT:
        set_box(dialog, IDC_PEAK_WIDTH, "0.13");
        RADIATION_IN_USE.USER_PEAK_WIDTH = 0.13f;
        return true;
    case IDOK:
        peak_width_ok(dialog);
        return true;
    case IDCANCEL:
        finish_dialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

}  // namespace

INT_PTR CALLBACK PeakwidthDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return dialog_message(dialog, message, wparam, lparam, {peak_width_init, peak_width_command});
}

}  // namespace nolt
