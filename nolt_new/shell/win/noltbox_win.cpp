// The validating dialogs of the powder program (View Diffraction Data, Select Text Editor, Create
// Profile File, Alter Peak Width, Identify Peaks, Limits and Radiation).  Windows only.
#include "noltbox_win.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "char.h"
#include "context_help_win.h"
#include "computepattern.h"
#include "dialog_endings_win.h"
#include "dialog_values.h"
#include "formatted_text.h"
#include "frame_state.h"
#include "input_checks.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "nolt_window_win.h"
#include "openfilestuff_win.h"
#include "peak_marks_win.h"
#include "plots_win.h"
#include "plots_axis.h"
#include "resource.h"
#include "typed_text.h"

namespace nolt {

namespace {

void set_box(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// Makes a blank-padded setting fit for an edit box: blanks are taken off both ends, those inside
// stay. A text of blanks alone gives an empty string, because no first character is found.
std::string trimmed_left(std::string_view s) {
    s = rtrim(s);
    size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// View Diffraction Data and Select Text Editor.

namespace {

// True between a refused cutoff and the next showing, which then starts from g_view_text, the
// refused entry, instead of the stored cutoff. OK with a good entry and Cancel both clear it, so a
// later opening starts from the setting again.
bool g_view_retry = false;
std::string g_view_text;

}  // namespace

// While every spacing is asked for, the cutoff box is read-only, in step with the OK branch of
// ViewDataDlgProc, which does not read a cutoff from it in that case.
void ALL_D_SPACINGS(HWND dialog) {
    SendDlgItemMessageA(dialog, IDC_VIEW_CUTOFF, EM_SETREADONLY, checked(dialog, IDC_VIEW_ALL) ? TRUE : FALSE, 0);
}

INT_PTR CALLBACK ViewDataDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        set_box(dialog, IDC_VIEW_CUTOFF, g_view_retry ? trimmed_left(g_view_text) : INTENSITY_CUTOFF_TEXT(PLOT_SETTINGS.INTENSITY_CUTOFF));
        // Starting unchecked also suits a showing after an error: the cutoff is checked only when
        // this box is off, so a refused entry implies that it was off.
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
            // view_phase reads VIEW_ALL after the dialog has closed to choose between the two
            // listing routines, so it is stored before the cutoff is looked at.
            VIEW_ALL = checked(dialog, IDC_VIEW_ALL);
            if (!VIEW_ALL) {
                float cutoff = 0;
                if (!READ_INTENSITY_CUTOFF(text, cutoff)) {
                    g_view_retry = true;
                    retry_dialog(dialog, 8);
                    return TRUE;
                }
                // The setting changes only after the text has been read successfully. With
                // VIEW_ALL on, this block is skipped and the earlier cutoff stays for the next
                // opening.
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

namespace {

std::string g_chosen_editor;

}  // namespace

// Lets the user pick an editor program and puts its path into the dialog's box. Nothing is stored
// in the settings here: EditorDlgProc does that on OK, from whatever the box then holds, so Cancel
// after Browse leaves the old editor in place.
void GETNEWEDITOR(HWND dialog) {
    char file[PATHLEN + 1] = {};
    std::string current = PLOT_SETTINGS.EDITOR_PATH.str();
    // The copy stops at PATHLEN characters and the array has one more, already zero, so the text
    // is terminated even when the current path fills all PATHLEN places.
    std::strncpy(file, current.c_str(), PATHLEN);
    // Owned by the Select Text Editor dialog, which stays disabled under it: Browse cannot open a
    // second file dialog, and OK cannot leave this one behind.
    const FileDialogOwner owner(dialog);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = FILE_DIALOG_OWNER_WINDOW();
    // The filter is a list of zero-terminated pairs ended by an empty string. The written \0 ends
    // the pattern and the literal's own terminator ends the list, so the last \0 must stay.
    ofn.lpstrFilter = "Exe Files (*.exe)\0*.exe\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = PATHLEN;
    ofn.lpstrTitle = "TextEditor File";
    ofn.lpstrDefExt = "exe";
    ofn.Flags = OFN_HIDEREADONLY;
    // The call returns zero for Cancel as well as for an error. Both leave the box and WORK_TEXT
    // as they were.
    if (!GetOpenFileNameA(&ofn)) return;
    // PROCESSFILENAME hands its result over in WORK_TEXT, which other routines use too (INITIALIZE
    // puts the command-line path there). Its content is therefore saved before the call and put
    // back once the result has been copied out.
    const FText<PATHLEN> saved = WORK_TEXT;
    std::string chosen(file);
    chosen.resize(PATHLEN, ' ');
    PROCESSFILENAME(chosen.data(), PATHLEN);
    g_chosen_editor = WORK_TEXT.str();
    WORK_TEXT = saved;
    set_box(dialog, IDC_EDITOR_PATH, g_chosen_editor);
}

// Unlike the other dialogs here, this one is shown once by the menu command, outside the
// DIALOG_RETRY loop, and has no entry check. That is why it ends with EndDialog directly.
INT_PTR CALLBACK EditorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        g_chosen_editor.clear();
        set_box(dialog, IDC_EDITOR_PATH, trimmed_left(PLOT_SETTINGS.EDITOR_PATH.view()));
        return TRUE;
    case WM_HELP:
        CONTEXT_HELP(lparam);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDC_EDITOR_BROWSE:
            GETNEWEDITOR(dialog);
            return TRUE;
        case IDOK: {
            std::string text = box_text(dialog, IDC_EDITOR_PATH, 254);
            // The path is brought to exactly PATHLEN characters, padded with blanks or cut,
            // because PROCESSFILENAME is given that length with the buffer. The result comes back
            // in WORK_TEXT, which is saved and restored around the call as in GETNEWEDITOR.
            text.resize(PATHLEN, ' ');
            const FText<PATHLEN> saved = WORK_TEXT;
            PROCESSFILENAME(text.data(), PATHLEN);
            PLOT_SETTINGS.EDITOR_PATH = WORK_TEXT.trim();
            WORK_TEXT = saved;
            SETDEFAULTS();
            g_chosen_editor.clear();
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            g_chosen_editor.clear();
            EndDialog(dialog, IDCANCEL);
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

// ---------------------------------------------------------------------------------------------
// Create Profile File.

bool PROFILE_DIALOG_OK = false;

namespace {

bool g_profile_retry = false;
std::string g_profile_texts[4];   // x increment, number of points, background, scale

// Switches between sampling by x increment and by number of points. The two check boxes are set to
// opposite states and only the edit box of the chosen way is enabled. The choice goes into
// PROFILE_REQUEST at once, not at OK, so it survives both Cancel and a showing after an error.
void set_sampling(HWND dialog, bool by_increment) {
    PROFILE_REQUEST.PROFILE_BY_INCREMENT = by_increment ? 1 : 0;
    check(dialog, IDC_PROFILE_BY_XSTEP, by_increment);
    check(dialog, IDC_PROFILE_BY_NPIX, !by_increment);
    EnableWindow(GetDlgItem(dialog, IDC_PROFILE_XSTEP), by_increment);
    EnableWindow(GetDlgItem(dialog, IDC_PROFILE_NPIX), !by_increment);
}

// Applies a plus or minus button to a number box. The box is rewritten only when STEP_BOX_VALUE
// succeeds; otherwise the typed text stays. The callers pass 0.0 as floor for the background and
// 1.0 for the scale.
void step_box(HWND dialog, int box, bool up, double floor) {
    std::string out;
    double value = 0;
    if (STEP_BOX_VALUE(box_text(dialog, box, 9), up, true, floor, out, value)) set_box(dialog, box, out);
}

}  // namespace

// Edits PROFILE_REQUEST for create_profile, which shows this dialog through RUN_VALIDATING_DIALOG.
// After a refused entry the dialog is built anew, so the four texts travel to the next showing in
// g_profile_texts, while the sampling choice is already in the request.
INT_PTR CALLBACK ProfileDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    ProfileRequest& r = PROFILE_REQUEST;
    switch (message) {
    case WM_INITDIALOG:
        set_sampling(dialog, r.PROFILE_BY_INCREMENT != 0);
        if (g_profile_retry) {
            set_box(dialog, IDC_PROFILE_XSTEP, trimmed_left(g_profile_texts[0]));
            set_box(dialog, IDC_PROFILE_NPIX, trimmed_left(g_profile_texts[1]));
            set_box(dialog, IDC_BACKGROUND, trimmed_left(g_profile_texts[2]));
            set_box(dialog, IDC_SCALE, trimmed_left(g_profile_texts[3]));
        } else {
            // On an ordinary opening the sampling is proposed from the present plot width and the
            // limits in use, so it follows a resized window. The call has to come before the two
            // boxes are filled, as they show the request's values. Background and scale are taken
            // from the request as they stand.
            PROPOSE_PROFILE_SAMPLING(PLOT_GEOMETRY.PLOT_WIDTH, RADIATION_IN_USE.LEFT_LIMIT, RADIATION_IN_USE.RIGHT_LIMIT,
                                     r.PROFILE_NPIX, r.PROFILE_XSTEP);
            set_box(dialog, IDC_PROFILE_NPIX, std::to_string(r.PROFILE_NPIX));
            set_box(dialog, IDC_PROFILE_XSTEP, DECIMAL_TEXT(r.PROFILE_XSTEP, 3));
            set_box(dialog, IDC_BACKGROUND, DECIMAL_TEXT(r.PROFILE_BACKGROUND, 3));
            set_box(dialog, IDC_SCALE, DECIMAL_TEXT(r.PROFILE_SCALE, 3));
        }
        return TRUE;
    case WM_HELP:
        CONTEXT_HELP(lparam);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDC_PROFILE_BY_XSTEP:
            // The state is read back from the clicked box. If it is now off, sampling by number of
            // points is chosen instead, so one of the two boxes is on at any time. The other box
            // works the same way with the sense reversed.
            set_sampling(dialog, checked(dialog, IDC_PROFILE_BY_XSTEP));
            return TRUE;
        case IDC_PROFILE_BY_NPIX:
            set_sampling(dialog, !checked(dialog, IDC_PROFILE_BY_NPIX));
            return TRUE;
        case IDC_BACKGROUND_PLUS:
        case IDC_BACKGROUND_MINUS:
            step_box(dialog, IDC_BACKGROUND, LOWORD(wparam) == IDC_BACKGROUND_PLUS, 0.0);
            return TRUE;
        case IDC_SCALE_PLUS:
        case IDC_SCALE_MINUS:
            step_box(dialog, IDC_SCALE, LOWORD(wparam) == IDC_SCALE_PLUS, 1.0);
            return TRUE;
        case IDC_PROFILE_DEFAULT:
            set_box(dialog, IDC_BACKGROUND, "0.0");
            set_box(dialog, IDC_SCALE, "1.0");
            return TRUE;
        case IDOK: {
            ProfileEntries e;
            e.xstep = box_text(dialog, IDC_PROFILE_XSTEP, 14);
            e.npix = box_text(dialog, IDC_PROFILE_NPIX, 14);
            e.background = box_text(dialog, IDC_BACKGROUND, 9);
            e.scale = box_text(dialog, IDC_SCALE, 9);
            // Taken from the request instead of the check boxes; set_sampling keeps the two in
            // agreement.
            e.by_increment = r.PROFILE_BY_INCREMENT != 0;
            const std::string* texts[4] = {&e.xstep, &e.npix, &e.background, &e.scale};
            // The texts are kept before the check, because a refused entry is shown again from
            // here. The order must match the indexes used in WM_INITDIALOG: 0 increment, 1 points,
            // 2 background, 3 scale.
            for (int i = 0; i < 4; ++i) g_profile_texts[i] = texts[i]->substr(0, 10);
            int error = CHECK_PROFILE_ENTRIES(e);
            if (error != 0) {
                g_profile_retry = true;
                PROFILE_DIALOG_OK = false;
                retry_dialog(dialog, error);
                return TRUE;
            }
            SETDEFAULTS();
            g_profile_retry = false;
            // create_profile looks at this flag after the dialog loop to decide whether to show
            // the profile file, so each way out of the dialog sets it: true here, false on an
            // error or Cancel.
            PROFILE_DIALOG_OK = true;
            finish_dialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            g_profile_retry = false;
            PROFILE_DIALOG_OK = false;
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

// ---------------------------------------------------------------------------------------------
// Peak width and peak labels.

INT_PTR CALLBACK PeakwidthDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // The box starts from PEAK_WIDTH on every showing. A refused text is not kept: the next
    // showing has the width in use again.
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
            // On failure the handler leaves before any width is stored and before the pattern is
            // marked stale, so the plot stays as it is.
            if (!READ_PLAIN_NUMBER(box_text(dialog, IDC_PEAK_WIDTH, 9), 9, v)) {
                retry_dialog(dialog, 10);
                return TRUE;
            }
            r.USER_PEAK_WIDTH = static_cast<float>(v);
            r.PEAK_WIDTH = static_cast<float>(v);
            // Nothing is computed here. The menu command invalidates the frame after the dialog,
            // and paint recomputes the pattern when it finds this flag set.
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

INT_PTR CALLBACK IdentifyPeaksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        // A negative cutoff is raised to 0 before it is shown. The menu command does the same
        // before the dialog, and again when labels are switched on.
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
            // With labels off only the number is stored; it takes effect when the labels are
            // switched on, as that command and each later paint pass PEAK_LABEL_CUTOFF to
            // MARK_PEAKS.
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

// ---------------------------------------------------------------------------------------------
// Limits and Radiation.

namespace {

// The entries kept when an input error closes the dialog.
struct LimitsDialogState {
    // Texts as typed, not yet cleaned or checked. The parameter is the anode for X-rays and the
    // content of the plain parameter box for the other two kinds.
    std::string left, right, parameter;
    // The letters of checked_kind: X for X-rays, E for energy, N for neutrons.
    char kind = 'X';
    // Either "avg" or "Ka1", without the trailing blank that limits_ok writes into KALPHA_MODE.
    // The two forms should not be mixed in comparisons.
    std::string kalpha = "avg";
    bool default_ticks = true;
    std::string tick, interval;
};
LimitsDialogState g_limits_state;
// Set while the dialog puts texts into its own boxes: the edit notifications this causes are not
// the user's typing and must not switch the ticks back to the default rule.
bool g_filling = false;

// Sets g_filling for the length of a scope. The earlier value is restored, not plain false,
// because scopes nest: limits_init holds one while X_INTERVAL_OPTION opens and closes its own, and
// the flag must still be true for the boxes limits_init fills afterwards. It works because an edit
// box sends EN_CHANGE while its text is being set, before the call returns.
struct Filling {
    bool was;
    Filling() : was(g_filling) { g_filling = true; }
    ~Filling() { g_filling = was; }
};

char checked_kind(HWND dialog) {
    if (checked(dialog, IDC_RADIO_ENERGY)) return 'E';
    if (checked(dialog, IDC_RADIO_NEUTRON)) return 'N';
    return 'X';
}

// The anode list and the plain parameter box take turns: one is shown, the other hidden. The two
// K-alpha buttons are enabled for X-rays only.
void show_parameter_box(HWND dialog, bool xray) {
    ShowWindow(GetDlgItem(dialog, IDC_ANODE_COMBO), xray ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_RADIATION_PARAM), xray ? SW_HIDE : SW_SHOW);
    EnableWindow(GetDlgItem(dialog, IDC_KA_AVG), xray);
    EnableWindow(GetDlgItem(dialog, IDC_KA_PAIR), xray);
}

// Fills the dialog from the stored X-ray settings. Pressing the radio button runs this too, so
// limits typed for another kind and not yet accepted by OK are replaced.
void LIMITS_RADIO_XRAY(HWND dialog) {
    Filling f;
    const RadiationSettings& s = RADIATION_SETTINGS;
    show_parameter_box(dialog, true);
    set_box(dialog, IDC_LEFT_LIMIT, trimmed_left(s.XRAY_LEFT_TEXT.view()));
    set_box(dialog, IDC_RIGHT_LIMIT, trimmed_left(s.XRAY_RIGHT_TEXT.view()));
    HWND combo = GetDlgItem(dialog, IDC_ANODE_COMBO);
    // The list is emptied first, since each press of the radio button would otherwise add all
    // symbols again. This also clears the combo's edit field, so the stored target has to be
    // written after the list is filled.
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // The loop below uses elements 1 to NANODES, hence the one extra row; element 0 is not read.
    AnodeRow sorted[NANODES + 1];
    SORT_ELEMENTS(sorted);
    for (int i = 1; i <= NANODES; ++i) {
        std::string symbol = trimmed(sorted[i].symbol, 2);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(symbol.c_str()));
    }
    SetWindowTextA(combo, trimmed_left(s.XRAY_TARGET_TEXT.view()).c_str());
}

// The same for the two kinds without an anode. The shared parameter box shows the angle for energy
// and the wavelength for neutrons, each from its own setting.
void LIMITS_RADIO_OTHER(HWND dialog, bool energy) {
    Filling f;
    const RadiationSettings& s = RADIATION_SETTINGS;
    show_parameter_box(dialog, false);
    set_box(dialog, IDC_LEFT_LIMIT, trimmed_left(energy ? s.ENERGY_LEFT_TEXT.view() : s.NEUTRON_LEFT_TEXT.view()));
    set_box(dialog, IDC_RIGHT_LIMIT, trimmed_left(energy ? s.ENERGY_RIGHT_TEXT.view() : s.NEUTRON_RIGHT_TEXT.view()));
    set_box(dialog, IDC_RADIATION_PARAM, trimmed_left(energy ? s.ENERGY_ANGLE_TEXT.view() : s.NEUTRON_WAVELENGTH_TEXT.view()));
}

// Shows the tick start and interval under the default or the custom rule. Default makes both boxes
// read-only and shows a newly calculated interval; custom opens them for typing, starting from the
// values now in PLOT_SETTINGS.
void X_INTERVAL_OPTION(HWND dialog, bool by_default) {
    Filling f;
    PlotSettings& p = PLOT_SETTINGS;
    check(dialog, IDC_TICKS_DEFAULT, by_default);
    check(dialog, IDC_TICKS_CUSTOM, !by_default);
    if (by_default) {
        set_box(dialog, IDC_TICK_START, DECIMAL_TEXT(p.TICK_START, 2));
        SendDlgItemMessageA(dialog, IDC_TICK_START, EM_SETREADONLY, TRUE, 0);
        // Must run before the next line, which shows the X_INTERVAL that results from it.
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

// Runs at each change of a limit box. Once the text differs from the stored limit of the checked
// radiation, the ticks go back to the default rule, as custom ticks were chosen for the old range.
// With "10" stored, typing "100" switches to default; deleting the last 0 matches again and does
// nothing, so the ticks stay on default.
void MAKE_INTERVAL_DEFAULT(HWND dialog, int control) {
    if (g_filling) return;
    const RadiationSettings& s = RADIATION_SETTINGS;
    const bool left = control == IDC_LEFT_LIMIT;
    std::string typed = CLEAN_BOX_TEXT(box_text(dialog, control, 9), 10);
    std::string_view stored;
    switch (checked_kind(dialog)) {
    case 'E': stored = left ? s.ENERGY_LEFT_TEXT.view() : s.ENERGY_RIGHT_TEXT.view(); break;
    case 'N': stored = left ? s.NEUTRON_LEFT_TEXT.view() : s.NEUTRON_RIGHT_TEXT.view(); break;
    default: stored = left ? s.XRAY_LEFT_TEXT.view() : s.XRAY_RIGHT_TEXT.view(); break;
    }
    if (typed != rtrim(stored)) X_INTERVAL_OPTION(dialog, true);
}

void set_kalpha_boxes(HWND dialog, bool average) {
    check(dialog, IDC_KA_AVG, average);
    check(dialog, IDC_KA_PAIR, !average);
}

// Saves what the controls hold after a refused OK, for SET_TEMP_PARAMS to put back in the next
// showing. The K-alpha choice is taken for X-rays only; for the other kinds its buttons are
// disabled and the earlier value stays.
void GET_TEMP_PARAMS(HWND dialog) {
    LimitsDialogState& st = g_limits_state;
    st.left = box_text(dialog, IDC_LEFT_LIMIT, 10);
    st.right = box_text(dialog, IDC_RIGHT_LIMIT, 10);
    st.kind = checked_kind(dialog);
    st.parameter = st.kind == 'X' ? box_text(dialog, IDC_ANODE_COMBO, 80) : box_text(dialog, IDC_RADIATION_PARAM, 80);
    if (st.kind == 'X') st.kalpha = checked(dialog, IDC_KA_AVG) ? "avg" : "Ka1";
    st.default_ticks = checked(dialog, IDC_TICKS_DEFAULT);
    st.tick = box_text(dialog, IDC_TICK_START, 10);
    st.interval = box_text(dialog, IDC_X_INTERVAL, 10);
}

void SET_TEMP_PARAMS(HWND dialog) {
    Filling f;
    const LimitsDialogState& st = g_limits_state;
    set_box(dialog, IDC_LEFT_LIMIT, trimmed_left(st.left));
    set_box(dialog, IDC_RIGHT_LIMIT, trimmed_left(st.right));
    if (st.kind == 'X') {
        SetWindowTextA(GetDlgItem(dialog, IDC_ANODE_COMBO), trimmed_left(st.parameter).c_str());
        set_kalpha_boxes(dialog, st.kalpha == "avg");
    } else {
        set_box(dialog, IDC_RADIATION_PARAM, trimmed_left(st.parameter));
    }
    // The call clears every button whose id lies between the first and the last given, so the
    // neutron button's id has to stay between those of X-ray and energy.
    CheckRadioButton(dialog, IDC_RADIO_XRAY, IDC_RADIO_ENERGY,
                     st.kind == 'X' ? IDC_RADIO_XRAY : st.kind == 'E' ? IDC_RADIO_ENERGY : IDC_RADIO_NEUTRON);
    // Under the default rule only the interval is calculated and shown again; the tick start was
    // already set by X_INTERVAL_OPTION in limits_init. Custom ticks get the typed texts back, even
    // when they are the entries that were refused.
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

void limits_init(HWND dialog) {
    Filling f;
    const RadiationSettings& s = RADIATION_SETTINGS;
    if (LIMITS_FIRST_OPEN) {
        // The menu command sets this flag before the dialog loop. Cleared here, it makes any
        // further showing in the same loop take the other branch, which restores the typed
        // entries.
        LIMITS_FIRST_OPEN = false;
        // The mode texts are compared with their trailing blank, the same form in which limits_ok
        // stores them.
        X_INTERVAL_OPTION(dialog, PLOT_SETTINGS.X_INTERVAL_MODE == "D ");
        set_kalpha_boxes(dialog, s.KALPHA_MODE == "avg ");
        if (s.RADIATION_CHOICE == "E ") {
            CheckRadioButton(dialog, IDC_RADIO_XRAY, IDC_RADIO_ENERGY, IDC_RADIO_ENERGY);
            LIMITS_RADIO_OTHER(dialog, true);
        } else if (s.RADIATION_CHOICE == "N ") {
            CheckRadioButton(dialog, IDC_RADIO_XRAY, IDC_RADIO_ENERGY, IDC_RADIO_NEUTRON);
            LIMITS_RADIO_OTHER(dialog, false);
        } else {
            CheckRadioButton(dialog, IDC_RADIO_XRAY, IDC_RADIO_ENERGY, IDC_RADIO_XRAY);
            LIMITS_RADIO_XRAY(dialog);
        }
        return;
    }
    const LimitsDialogState& st = g_limits_state;
    X_INTERVAL_OPTION(dialog, st.default_ticks);
    if (st.kind == 'X') {
        LIMITS_RADIO_XRAY(dialog);
    } else {
        show_parameter_box(dialog, false);
        set_kalpha_boxes(dialog, st.kalpha == "avg");
        LIMITS_RADIO_OTHER(dialog, st.kind == 'E');
    }
    // This must come last: the routines above fill the limit and parameter boxes from the stored
    // settings, and the user's refused entries have to replace those. It also checks the radio
    // button, which this branch has not done yet.
    SET_TEMP_PARAMS(dialog);
}

// OK: the checks, then the entries stored.  False after an input error.
bool limits_ok(HWND dialog) {
    LimitsEntries e;
    e.left = box_text(dialog, IDC_LEFT_LIMIT, 9);
    e.right = box_text(dialog, IDC_RIGHT_LIMIT, 9);
    e.tick = box_text(dialog, IDC_TICK_START, 9);
    e.interval = box_text(dialog, IDC_X_INTERVAL, 9);
    e.kind = checked_kind(dialog);
    e.parameter = e.kind == 'X' ? box_text(dialog, IDC_ANODE_COMBO, 9) : box_text(dialog, IDC_RADIATION_PARAM, 14);
    e.default_ticks = checked(dialog, IDC_TICKS_DEFAULT);
    // All entries are checked together before the first one is stored, so a refused OK leaves the
    // radiation settings and ticks below untouched.
    const int error = CHECK_LIMITS_ENTRIES(e);
    if (error != 0) {
        // The entries are read from the controls before the dialog is left; the next showing has
        // new controls and only g_limits_state to fill them from.
        GET_TEMP_PARAMS(dialog);
        retry_dialog(dialog, error);
        return false;
    }
    RadiationSettings& s = RADIATION_SETTINGS;
    const std::string left = CLEAN_BOX_TEXT(e.left, 9), right = CLEAN_BOX_TEXT(e.right, 9);
    // Only the texts of the chosen radiation are written. The other two kinds keep their own
    // limits and parameter, which come back when their radio button is pressed.
    if (e.kind == 'X') {
        s.RADIATION_CHOICE = "X ";
        char target[10];
        set_fixed(target, 10, CLEAN_BOX_TEXT(e.parameter, 9));
        bool found = false;
        // The same array is passed for both text arguments, and the target stored is what the call
        // leaves in it. The result in found is not used here.
        CHK_FOR_ELEMENT(target, target, found);
        s.XRAY_TARGET_TEXT = trimmed_view(target, 10);
        s.XRAY_LEFT_TEXT = left;
        s.XRAY_RIGHT_TEXT = right;
        s.KALPHA_MODE = checked(dialog, IDC_KA_AVG) ? "avg " : "Ka1 ";
    } else if (e.kind == 'E') {
        s.RADIATION_CHOICE = "E ";
        s.ENERGY_ANGLE_TEXT = CLEAN_BOX_TEXT(e.parameter, 14);
        s.ENERGY_LEFT_TEXT = left;
        s.ENERGY_RIGHT_TEXT = right;
    } else {
        s.RADIATION_CHOICE = "N ";
        s.NEUTRON_WAVELENGTH_TEXT = CLEAN_BOX_TEXT(e.parameter, 14);
        s.NEUTRON_LEFT_TEXT = left;
        s.NEUTRON_RIGHT_TEXT = right;
    }
    PlotSettings& p = PLOT_SETTINGS;
    p.X_INTERVAL_MODE = e.default_ticks ? "D " : "C ";
    double v = 0;
    // A text that cannot be read as a number leaves the earlier value in place. Both values are
    // stored under the default rule too.
    if (ftext::read_real(CLEAN_BOX_TEXT(e.tick, 9), v)) p.TICK_START = static_cast<float>(v);
    if (ftext::read_real(CLEAN_BOX_TEXT(e.interval, 9), v)) p.X_INTERVAL = static_cast<float>(v);
    // The radiation in use, and with it the scattering of every atom, is derived again from these
    // settings when the pattern is recomputed at the next paint.
    PATTERN_STALE = true;
    // The marker and its status text belong to a peak found under the old limits. They are cleared
    // before the frame is invalidated, since paint draws a marker again as long as
    // PEAK_MARKER.drawn is set.
    CLEAR_PEAK_MARKER();
    SET_STATUS_PARTS();
    SET_STATUS_TEXT(2, "");
    SETDEFAULTS();
    InvalidateRect(WINDOW_HANDLES.FRAME_WINDOW, nullptr, TRUE);
    finish_dialog(dialog, IDOK);
    return true;
}

}  // namespace

INT_PTR CALLBACK LimitsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        limits_init(dialog);
        return TRUE;
    case WM_HELP:
        CONTEXT_HELP(lparam);
        return TRUE;
    // Closing the window ends the dialog in the same way as Cancel, without storing the entries.
    case WM_CLOSE:
        finish_dialog(dialog, IDCANCEL);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDC_RADIO_XRAY:
            LIMITS_RADIO_XRAY(dialog);
            return TRUE;
        case IDC_RADIO_NEUTRON:
            LIMITS_RADIO_OTHER(dialog, false);
            return TRUE;
        case IDC_RADIO_ENERGY:
            LIMITS_RADIO_OTHER(dialog, true);
            return TRUE;
        case IDC_TICKS_DEFAULT:
            X_INTERVAL_OPTION(dialog, true);
            return TRUE;
        case IDC_TICKS_CUSTOM:
            X_INTERVAL_OPTION(dialog, false);
            return TRUE;
        case IDC_LEFT_LIMIT:
        case IDC_RIGHT_LIMIT:
            // Edit boxes send other notifications under the same id, such as gaining or losing the
            // focus. Only a change of text may touch the tick rule.
            if (HIWORD(wparam) == EN_CHANGE) MAKE_INTERVAL_DEFAULT(dialog, LOWORD(wparam));
            return TRUE;
        case IDC_KA_AVG:
            set_kalpha_boxes(dialog, true);
            return TRUE;
        case IDC_KA_PAIR:
            set_kalpha_boxes(dialog, false);
            return TRUE;
        case IDOK:
            // The result is not needed: after an error limits_ok has already called retry_dialog,
            // and after success finish_dialog.
            limits_ok(dialog);
            return TRUE;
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
