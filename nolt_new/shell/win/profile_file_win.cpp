// The Create Profile File dialog of the powder program: the sampling, background and scale of the
// profile file.  Windows only.
#include "profile_file_win.h"

#include <string>

#include "dialog_boxes_win.h"
#include "dialog_endings_win.h"
#include "dialog_procedure_win.h"
#include "dialog_values.h"
#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "resource.h"

namespace nolt {

bool PROFILE_DIALOG_OK = false;

namespace {

// Set when OK meets an input error, so that the next profile_init puts the typed texts back; an
// accepted OK or Cancel clears it.
bool g_profile_retry = false;
std::string g_profile_texts[4];   // x increment, number of points, background, scale

void set_sampling(HWND dialog, bool by_increment) {
    // The choice is stored at once, not at OK, so it outlasts a Cancel. The buttons and the
    // enabled box are set from the same flag, which leaves exactly one of the two boxes open for
    // typing.
    PROFILE_REQUEST.PROFILE_BY_INCREMENT = by_increment ? 1 : 0;
    check(dialog, IDC_PROFILE_BY_XSTEP, by_increment);
    check(dialog, IDC_PROFILE_BY_NPIX, !by_increment);
    EnableWindow(GetDlgItem(dialog, IDC_PROFILE_XSTEP), by_increment);
    EnableWindow(GetDlgItem(dialog, IDC_PROFILE_NPIX), !by_increment);
}

void step_box(HWND dialog, int box, bool up, double floor) {
    std::string out;
    double value = 0;
    // The box keeps its text when STEP_BOX_VALUE returns false.
    if (STEP_BOX_VALUE(box_text(dialog, box, 9), up, true, floor, out, value)) set_box(dialog, box, out);
}

// The boxes with the proposed sampling and the stored background and scale, or after an input
// error with the texts typed.
void profile_init(HWND dialog) {
    ProfileRequest& r = PROFILE_REQUEST;
    set_sampling(dialog, r.PROFILE_BY_INCREMENT != 0);
    if (g_profile_retry) {
        set_box(dialog, IDC_PROFILE_XSTEP, trimmed_left(g_profile_texts[0]));
        set_box(dialog, IDC_PROFILE_NPIX, trimmed_left(g_profile_texts[1]));
        set_box(dialog, IDC_BACKGROUND, trimmed_left(g_profile_texts[2]));
        set_box(dialog, IDC_SCALE, trimmed_left(g_profile_texts[3]));
    } else {
        // A fresh showing works out the sampling from the present plot width and limits, while
        // background and scale come from the stored request. After an error this is skipped, as it
        // would replace what the user typed.
        PROPOSE_PROFILE_SAMPLING(PLOT_GEOMETRY.PLOT_WIDTH, RADIATION_IN_USE.LEFT_LIMIT, RADIATION_IN_USE.RIGHT_LIMIT,
                                 r.PROFILE_NPIX, r.PROFILE_XSTEP);
        set_box(dialog, IDC_PROFILE_NPIX, std::to_string(r.PROFILE_NPIX));
        set_box(dialog, IDC_PROFILE_XSTEP, DECIMAL_TEXT(r.PROFILE_XSTEP, 3));
        set_box(dialog, IDC_BACKGROUND, DECIMAL_TEXT(r.PROFILE_BACKGROUND, 3));
        set_box(dialog, IDC_SCALE, DECIMAL_TEXT(r.PROFILE_SCALE, 3));
    }
}

// OK: the entries checked in their order; the texts are kept for the dialog shown again after an
// input error.
void profile_ok(HWND dialog) {
    ProfileEntries e;
    e.xstep = box_text(dialog, IDC_PROFILE_XSTEP, 14);
    e.npix = box_text(dialog, IDC_PROFILE_NPIX, 14);
    e.background = box_text(dialog, IDC_BACKGROUND, 9);
    e.scale = box_text(dialog, IDC_SCALE, 9);
    // The stored flag can stand for the buttons because set_sampling changes both together.
    e.by_increment = PROFILE_REQUEST.PROFILE_BY_INCREMENT != 0;
    const std::string* texts[4] = {&e.xstep, &e.npix, &e.background, &e.scale};
    // Kept before the check, since a failed check needs them; the order must match the indexes
    // profile_init reads.
    for (int i = 0; i < 4; ++i) g_profile_texts[i] = texts[i]->substr(0, 10);
    // 0 means the entries were accepted; another value is the error number handed to retry_dialog.
    int error = CHECK_PROFILE_ENTRIES(e);
    if (error != 0) {
        g_profile_retry = true;
        PROFILE_DIALOG_OK = false;
        retry_dialog(dialog, error);
        return;
    }
    SETDEFAULTS();
    g_profile_retry = false;
    PROFILE_DIALOG_OK = true;
    finish_dialog(dialog, IDOK);
}

bool profile_command(HWND dialog, int control, int) {
    switch (control) {
    case IDC_PROFILE_BY_XSTEP:
        set_sampling(dialog, checked(dialog, IDC_PROFILE_BY_XSTEP));
        return true;
    case IDC_PROFILE_BY_NPIX:
        // Both buttons are turned into the one question "by increment?", hence the negation: the
        // number-of-points button checked gives false.
        set_sampling(dialog, !checked(dialog, IDC_PROFILE_BY_NPIX));
        return true;
    case IDC_BACKGROUND_PLUS:
    case IDC_BACKGROUND_MINUS:
        // The last argument is the limit for stepping: 0 for the background, 1 for the scale.
        step_box(dialog, IDC_BACKGROUND, control == IDC_BACKGROUND_PLUS, 0.0);
        return true;
    case IDC_SCALE_PLUS:
    case IDC_SCALE_MINUS:
        step_box(dialog, IDC_SCALE, control == IDC_SCALE_PLUS, 1.0);
        return true;
    case IDC_PROFILE_DEFAULT:
        // Only the boxes change here; the request is not touched before OK.
        set_box(dialog, IDC_BACKGROUND, "0.0");
        set_box(dialog, IDC_SCALE, "1.0");
        return true;
    case IDOK:
        profile_ok(dialog);
        return true;
    case IDCANCEL:
        // Without this the next showing would bring back the texts of the cancelled attempt.
        g_profile_retry = false;
        PROFILE_DIALOG_OK = false;
        finish_dialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

}  // namespace

INT_PTR CALLBACK ProfileDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    return dialog_message(dialog, message, wparam, lparam, {profile_init, profile_command});
}

}  // namespace nolt
