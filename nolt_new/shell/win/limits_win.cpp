// The Limits and Radiation dialog of the powder program: the plotted range and the radiation of each
// kind, its anode or parameter, and the tick rule of the x axis.  Windows only.
#include "limits_win.h"

#include <string>

#include "char.h"
#include "computepattern.h"
#include "dialog_boxes_win.h"
#include "dialog_endings_win.h"
#include "dialog_procedure_win.h"
#include "dialog_values.h"
#include "formatted_text.h"
#include "frame_state.h"
#include "input_checks.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "nolt_window_win.h"
#include "peak_marks_win.h"
#include "plots_win.h"
#include "plots_axis.h"
#include "resource.h"
#include "typed_text.h"

namespace nolt {

namespace {

// The entries kept when an input error closes the dialog.
struct LimitsDialogState {
    // The texts are kept as typed, even when they are not valid numbers, so that the user can
    // correct them.
    std::string left, right, parameter;
    Radiation kind = Radiation::XRay;
    std::string kalpha = "avg";
    bool default_ticks = true;
    std::string tick, interval;
};
// Outlives the dialog window: GET_TEMP_PARAMS fills it before an input error closes the dialog,
// and limits_init reads it when the dialog is shown again.
LimitsDialogState g_limits_state;
// Set while the dialog puts texts into its own boxes: the edit notifications this causes are not
// the user's typing and must not switch the ticks back to the default rule.
bool g_filling = false;

// Sets g_filling for the length of a scope. It restores the former value, not false, because the
// scopes nest: X_INTERVAL_OPTION inside limits_init must not end the outer one. An edit box
// notifies its dialog while its text is being set, so the scope covers those notifications.
struct Filling {
    bool was;
    Filling() : was(g_filling) { g_filling = true; }
    ~Filling() { g_filling = was; }
};

// The radiation kinds and their radio buttons.
Radiation checked_kind(HWND dialog) {
    // X-ray is the answer when neither of the other two buttons is checked.
    if (checked(dialog, IDC_RADIO_ENERGY)) return Radiation::EnergyDispersive;
    if (checked(dialog, IDC_RADIO_NEUTRON)) return Radiation::Neutron;
    return Radiation::XRay;
}
int radio_of(Radiation kind) {
    switch (kind) {
    case Radiation::Neutron: return IDC_RADIO_NEUTRON;
    case Radiation::EnergyDispersive: return IDC_RADIO_ENERGY;
    case Radiation::XRay: break;
    }
    return IDC_RADIO_XRAY;
}

// Shows either the anode list or the parameter box, and enables the two K-alpha boxes for X-rays
// only.
void show_parameter_box(HWND dialog, bool xray) {
    ShowWindow(GetDlgItem(dialog, IDC_ANODE_COMBO), xray ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_RADIATION_PARAM), xray ? SW_HIDE : SW_SHOW);
    EnableWindow(GetDlgItem(dialog, IDC_KA_AVG), xray);
    EnableWindow(GetDlgItem(dialog, IDC_KA_PAIR), xray);
}

void LIMITS_RADIO_XRAY(HWND dialog) {
    Filling f;
    const RadiationSettings& s = RADIATION_SETTINGS;
    show_parameter_box(dialog, true);
    set_box(dialog, IDC_LEFT_LIMIT, trimmed_left(s.XRAY_LEFT_TEXT.view()));
    set_box(dialog, IDC_RIGHT_LIMIT, trimmed_left(s.XRAY_RIGHT_TEXT.view()));
    HWND combo = GetDlgItem(dialog, IDC_ANODE_COMBO);
    // The list is filled at each change to X-ray, so the old entries must go first or they would
    // appear twice.
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // The sorted rows are read from 1 to NANODES, hence the extra slot.
    AnodeRow sorted[NANODES + 1];
    SORT_ELEMENTS(sorted);
    for (int i = 1; i <= NANODES; ++i) {
        std::string symbol = trimmed(sorted[i].symbol, 2);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(symbol.c_str()));
    }
    // Comes after the filling because CB_RESETCONTENT also clears the combo's edit text.
    SetWindowTextA(combo, trimmed_left(s.XRAY_TARGET_TEXT.view()).c_str());
}

// Serves both kinds without an anode: `energy` true takes the energy-dispersive texts with the
// angle, false the neutron texts with the wavelength.
void LIMITS_RADIO_OTHER(HWND dialog, bool energy) {
    Filling f;
    const RadiationSettings& s = RADIATION_SETTINGS;
    show_parameter_box(dialog, false);
    set_box(dialog, IDC_LEFT_LIMIT, trimmed_left(energy ? s.ENERGY_LEFT_TEXT.view() : s.NEUTRON_LEFT_TEXT.view()));
    set_box(dialog, IDC_RIGHT_LIMIT, trimmed_left(energy ? s.ENERGY_RIGHT_TEXT.view() : s.NEUTRON_RIGHT_TEXT.view()));
    set_box(dialog, IDC_RADIATION_PARAM, trimmed_left(energy ? s.ENERGY_ANGLE_TEXT.view() : s.NEUTRON_WAVELENGTH_TEXT.view()));
}

// Switches the tick boxes between the default rule, where they are read-only, and the user's own
// values, where they can be edited. Both cases show what PLOT_SETTINGS holds.
void X_INTERVAL_OPTION(HWND dialog, bool by_default) {
    Filling f;
    PlotSettings& p = PLOT_SETTINGS;
    check(dialog, IDC_TICKS_DEFAULT, by_default);
    check(dialog, IDC_TICKS_CUSTOM, !by_default);
    if (by_default) {
        set_box(dialog, IDC_TICK_START, DECIMAL_TEXT(p.TICK_START, 2));
        SendDlgItemMessageA(dialog, IDC_TICK_START, EM_SETREADONLY, TRUE, 0);
        // Called before the interval box is filled, so that the box shows the value X_INTERVAL has
        // afterwards.
        CALCULATE_X_INTERVAL(0, nullptr);
        set_box(dialog, IDC_X_INTERVAL, DECIMAL_TEXT(p.X_INTERVAL, 2));
        SendDlgItemMessageA(dialog, IDC_X_INTERVAL, EM_SETREADONLY, TRUE, 0);
    } else {
        SendDlgItemMessageA(dialog, IDC_TICK_START, EM_SETREADONLY, FALSE, 0);
        SendDlgItemMessageA(dialog, IDC_X_INTERVAL, EM_SETREADONLY, FALSE, 0);
        set_box(dialog, IDC_TICK_START, DECIMAL_TEXT(p.TICK_START, 2));
        set_box(dialog, IDC_X_INTERVAL, DECIMAL_TEXT(p.X_INTERVAL, 2));
    }
}

// Returns the ticks to the default rule when a limit really changes. The typed text is compared
// with the stored one for the checked radiation: with "10" stored, "100" switches to the default,
// while typing "10" again has no such effect.
void MAKE_INTERVAL_DEFAULT(HWND dialog, int control) {
    if (g_filling) return;
    const RadiationSettings& s = RADIATION_SETTINGS;
    const bool left = control == IDC_LEFT_LIMIT;
    std::string typed = CLEAN_BOX_TEXT(box_text(dialog, control, 9), 10);
    std::string_view stored;
    switch (checked_kind(dialog)) {
    case Radiation::EnergyDispersive: stored = left ? s.ENERGY_LEFT_TEXT.view() : s.ENERGY_RIGHT_TEXT.view(); break;
    case Radiation::Neutron: stored = left ? s.NEUTRON_LEFT_TEXT.view() : s.NEUTRON_RIGHT_TEXT.view(); break;
    case Radiation::XRay: stored = left ? s.XRAY_LEFT_TEXT.view() : s.XRAY_RIGHT_TEXT.view(); break;
    }
    // The stored text may carry padding blanks, which the cleaned text does not have.
    if (typed != rtrim(stored)) X_INTERVAL_OPTION(dialog, true);
}

// Keeps the two boxes opposite, so exactly one of them is checked.
void set_kalpha_boxes(HWND dialog, bool average) {
    check(dialog, IDC_KA_AVG, average);
    check(dialog, IDC_KA_PAIR, !average);
}

// Must run while the dialog still exists, since it reads the boxes themselves.
void GET_TEMP_PARAMS(HWND dialog) {
    LimitsDialogState& st = g_limits_state;
    st.left = box_text(dialog, IDC_LEFT_LIMIT, 10);
    st.right = box_text(dialog, IDC_RIGHT_LIMIT, 10);
    st.kind = checked_kind(dialog);
    const bool xray = st.kind == Radiation::XRay;
    // Up to 80 characters are kept, more than limits_ok checks, so that a text that is too long
    // also comes back.
    st.parameter = xray ? box_text(dialog, IDC_ANODE_COMBO, 80) : box_text(dialog, IDC_RADIATION_PARAM, 80);
    // For the other kinds the earlier choice stays, and limits_init shows it again.
    if (xray) st.kalpha = checked(dialog, IDC_KA_AVG) ? "avg" : "Ka1";
    st.default_ticks = checked(dialog, IDC_TICKS_DEFAULT);
    st.tick = box_text(dialog, IDC_TICK_START, 10);
    st.interval = box_text(dialog, IDC_X_INTERVAL, 10);
}

// Puts the kept entries over the stored settings, so it has to follow the routines that fill the
// boxes from those settings.
void SET_TEMP_PARAMS(HWND dialog) {
    Filling f;
    const LimitsDialogState& st = g_limits_state;
    set_box(dialog, IDC_LEFT_LIMIT, trimmed_left(st.left));
    set_box(dialog, IDC_RIGHT_LIMIT, trimmed_left(st.right));
    if (st.kind == Radiation::XRay) {
        SetWindowTextA(GetDlgItem(dialog, IDC_ANODE_COMBO), trimmed_left(st.parameter).c_str());
        set_kalpha_boxes(dialog, st.kalpha == "avg");
    } else {
        set_box(dialog, IDC_RADIATION_PARAM, trimmed_left(st.parameter));
    }
    CheckRadioButton(dialog, IDC_RADIO_XRAY, IDC_RADIO_ENERGY, radio_of(st.kind));
    // Under the default rule the typed ticks are not restored; the interval is worked out again.
    if (st.default_ticks) {
        check(dialog, IDC_TICKS_DEFAULT, true);
        check(dialog, IDC_TICKS_CUSTOM, false);
        CALCULATE_X_INTERVAL(0, nullptr);
        set_box(dialog, IDC_X_INTERVAL, DECIMAL_TEXT(PLOT_SETTINGS.X_INTERVAL, 2));
    } else {
        check(dialog, IDC_TICKS_DEFAULT, false);
        check(dialog, IDC_TICKS_CUSTOM, true);
        set_box(dialog, IDC_TICK_START, trimmed_left(st.tick));
        set_box(dialog, IDC_X_INTERVAL, trimmed_left(st.interval));
    }
}

// Fills the boxes in one of two ways. The first opening shows the stored settings; a later showing
// sets up the controls for the kept radiation kind and then restores the typed entries.
void limits_init(HWND dialog) {
    // Held for the whole filling, so that setting a limit box does not change the tick choice.
    Filling f;
    const RadiationSettings& s = RADIATION_SETTINGS;
    if (LIMITS_FIRST_OPEN) {
        LIMITS_FIRST_OPEN = false;
        // The stored modes are padded with blanks, "D " and "avg ", unlike the "avg" in
        // g_limits_state.
        X_INTERVAL_OPTION(dialog, PLOT_SETTINGS.X_INTERVAL_MODE == "D ");
        set_kalpha_boxes(dialog, s.KALPHA_MODE == "avg ");
        CheckRadioButton(dialog, IDC_RADIO_XRAY, IDC_RADIO_ENERGY, radio_of(s.RADIATION_CHOICE));
        if (s.RADIATION_CHOICE == Radiation::XRay) LIMITS_RADIO_XRAY(dialog);
        else LIMITS_RADIO_OTHER(dialog, s.RADIATION_CHOICE == Radiation::EnergyDispersive);
        return;
    }
    const LimitsDialogState& st = g_limits_state;
    X_INTERVAL_OPTION(dialog, st.default_ticks);
    if (st.kind == Radiation::XRay) {
        LIMITS_RADIO_XRAY(dialog);
    } else {
        show_parameter_box(dialog, false);
        set_kalpha_boxes(dialog, st.kalpha == "avg");
        LIMITS_RADIO_OTHER(dialog, st.kind == Radiation::EnergyDispersive);
    }
    // Comes last because the LIMITS_RADIO routines have just written the stored texts into the
    // same boxes.
    SET_TEMP_PARAMS(dialog);
}

// OK: the checks, then the entries stored.  False after an input error.
bool limits_ok(HWND dialog) {
    // The entries are collected and checked as a whole before anything is stored, so an input
    // error leaves the settings as they were.
    LimitsEntries e;
    e.left = box_text(dialog, IDC_LEFT_LIMIT, 9);
    e.right = box_text(dialog, IDC_RIGHT_LIMIT, 9);
    e.tick = box_text(dialog, IDC_TICK_START, 9);
    e.interval = box_text(dialog, IDC_X_INTERVAL, 9);
    e.kind = checked_kind(dialog);
    e.parameter = e.kind == Radiation::XRay ? box_text(dialog, IDC_ANODE_COMBO, 9) : box_text(dialog, IDC_RADIATION_PARAM, 14);
    e.default_ticks = checked(dialog, IDC_TICKS_DEFAULT);
    // Zero means that the entries are good; any other value is the number of the message to show.
    const int error = CHECK_LIMITS_ENTRIES(e);
    if (error != 0) {
        // The entries are saved before retry_dialog ends the dialog and its boxes with it.
        GET_TEMP_PARAMS(dialog);
        retry_dialog(dialog, error);
        return false;
    }
    RadiationSettings& s = RADIATION_SETTINGS;
    // Stored in cleaned form, which is the form MAKE_INTERVAL_DEFAULT compares typed limits with.
    const std::string left = CLEAN_BOX_TEXT(e.left, 9), right = CLEAN_BOX_TEXT(e.right, 9);
    s.RADIATION_CHOICE = e.kind;
    // Only the texts of the chosen kind are replaced; the other kinds keep theirs and show them
    // when their button is pressed.
    if (e.kind == Radiation::XRay) {
        char target[10];
        set_fixed(target, 10, CLEAN_BOX_TEXT(e.parameter, 9));
        bool found = false;
        // The buffer is handed over twice, so the anode text stored below is what the element
        // check leaves in it.
        CHK_FOR_ELEMENT(target, target, found);
        s.XRAY_TARGET_TEXT = trimmed_view(target, 10);
        s.XRAY_LEFT_TEXT = left;
        s.XRAY_RIGHT_TEXT = right;
        s.KALPHA_MODE = checked(dialog, IDC_KA_AVG) ? "avg " : "Ka1 ";
    } else if (e.kind == Radiation::EnergyDispersive) {
        s.ENERGY_ANGLE_TEXT = CLEAN_BOX_TEXT(e.parameter, 14);
        s.ENERGY_LEFT_TEXT = left;
        s.ENERGY_RIGHT_TEXT = right;
    } else {
        s.NEUTRON_WAVELENGTH_TEXT = CLEAN_BOX_TEXT(e.parameter, 14);
        s.NEUTRON_LEFT_TEXT = left;
        s.NEUTRON_RIGHT_TEXT = right;
    }
    PlotSettings& p = PLOT_SETTINGS;
    p.X_INTERVAL_MODE = e.default_ticks ? "D " : "C ";
    double v = 0;
    // A text that does not read as a number leaves the former value in place.
    if (ftext::read_real(CLEAN_BOX_TEXT(e.tick, 9), v)) p.TICK_START = static_cast<float>(v);
    if (ftext::read_real(CLEAN_BOX_TEXT(e.interval, 9), v)) p.X_INTERVAL = static_cast<float>(v);
    // The radiation in use, and with it the scattering of every atom, is derived again from these
    // settings when the pattern is recomputed at the next paint.
    PATTERN_STALE = true;
    CLEAR_PEAK_MARKER();
    SET_STATUS_PARTS();
    SET_STATUS_TEXT(2, "");
    // Follows the last change to the settings, so that the file receives all of them.
    SETDEFAULTS();
    // The paint requested here is the one that recomputes the stale pattern.
    InvalidateRect(WINDOW_HANDLES.FRAME_WINDOW, nullptr, TRUE);
    finish_dialog(dialog, IDOK);
    return true;
}

bool limits_command(HWND dialog, int control, int notification) {
    switch (control) {
    case IDC_RADIO_XRAY:
        LIMITS_RADIO_XRAY(dialog);
        return true;
    case IDC_RADIO_NEUTRON:
        LIMITS_RADIO_OTHER(dialog, false);
        return true;
    case IDC_RADIO_ENERGY:
        LIMITS_RADIO_OTHER(dialog, true);
        return true;
    case IDC_TICKS_DEFAULT:
        X_INTERVAL_OPTION(dialog, true);
        return true;
    case IDC_TICKS_CUSTOM:
        X_INTERVAL_OPTION(dialog, false);
        return true;
    case IDC_LEFT_LIMIT:
    case IDC_RIGHT_LIMIT:
        // Other notifications, such as a change of focus, leave the tick choice alone.
        if (notification == EN_CHANGE) MAKE_INTERVAL_DEFAULT(dialog, control);
        return true;
    case IDC_KA_AVG:
        set_kalpha_boxes(dialog, true);
        return true;
    case IDC_KA_PAIR:
        set_kalpha_boxes(dialog, false);
        return true;
    case IDOK:
        // The result is not needed, as limits_ok has ended the dialog either way: for good, or to
        // be shown again.
        limits_ok(dialog);
        return true;
    case IDCANCEL:
        finish_dialog(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

}  // namespace

INT_PTR CALLBACK LimitsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // The close box ends the dialog as Cancel does.
    if (message == WM_CLOSE) {
        finish_dialog(dialog, IDCANCEL);
        return TRUE;
    }
    return dialog_message(dialog, message, wparam, lparam, {limits_init, limits_command});
}

}  // namespace nolt
