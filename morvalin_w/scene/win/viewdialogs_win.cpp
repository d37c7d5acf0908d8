#include "viewdialogs_win.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "mainwindow_win.h"
#include "QUELMO_win.h"
#include "formatted_text.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "help.h"
#include "structlimits.h"
#include "parameters.h"
#include "tables.h"
#include "transform.h"
#include "viewdialogs.h"
#include "vrekfeedback.h"

#include "resource.h"

namespace morvalin {

namespace {

// The first `length` characters of an edit field's text.
std::string field_text(DialogRecord& dlg, int id, int length) {
    std::string text(static_cast<size_t>(length), ' ');
    DLGGETCHAR(dlg, id, text.data(), length);
    return text;
}

// A number shown in a field as the dialogs show it: w wide, d decimals, left-justified, in a text
// of `length` characters.
void show_number(DialogRecord& dlg, int id, double v, int w, int d, int length) {
    std::string text = LEFT_FIELD(v, w, d);
    text.resize(static_cast<size_t>(length), ' ');
    DLGSETCHAR(dlg, id, text);
}

// An integer shown in a field: w wide, left-justified like every value the dialogs show, in a text
// of `length` characters.
void show_integer(DialogRecord& dlg, int id, int v, int w, int length) {
    std::string text = ftext::I(v, w);
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    text.resize(static_cast<size_t>(length), ' ');
    DLGSETCHAR(dlg, id, text);
}

bool molecule() { return MOLTEST == MOLECULE_MODE; }

// A limit field: the value typed, or the value the field showed when the text holds no number.
float limit_field(DialogRecord& dlg, int id, int length, float shown) {
    float v = shown;
    return READ_LIMIT(field_text(dlg, id, length), v) ? v : shown;
}

}  // namespace

void ALTER_ROTINC() {
    static DialogRecord dlg;
    if (!DLGINIT(IDD_ROTATION_STEP, dlg)) return;   // no template, or the dialog is open already
    show_number(dlg, IDC_ROTATION_STEP, ANG, 6, 2, 30);
    DLGSETHELP(dlg, ROTINCHELPSUB);
    if (DLGMODAL(dlg) == IDOK) SET_ROTATION_STEP(field_text(dlg, IDC_ROTATION_STEP, 30));
    DLGUNINIT(dlg);
}

void ALTER_SCREENSCALE() {
    static DialogRecord dlg;
    if (!DLGINIT(IDD_SCREEN_SCALE, dlg)) return;   // no template, or the dialog is open already
    show_number(dlg, IDC_SCREEN_SCALE, XMAX - XMIN, 10, 4, 30);
    DLGSETHELP(dlg, SCRSCALEHELPSUB);
    for (;;) {
        const int result = DLGMODAL(dlg);
        if (result == IDOK) {
            if (SET_SCREEN_SCALE(field_text(dlg, IDC_SCREEN_SCALE, 30))) break;
            MESSAGE(29);
            continue;
        }
        if (result == IDC_SCALE_RESET) RESET_SCREEN_SCALE();
        break;
    }
    DLGUNINIT(dlg);
}

void ALTER_IMAGESIZE() {
    static DialogRecord dlg;
    if (!DLGINIT(IDD_WINDOW_SIZE, dlg)) return;   // no template, or the dialog is open already
    show_integer(dlg, IDC_WINDOW_WIDTH, CLIENT_W, 5, 20);
    show_integer(dlg, IDC_WINDOW_HEIGHT, CLIENT_H, 5, 20);
    DLGSETHELP(dlg, IMAGESIZEHELPSUB);
    while (DLGMODAL(dlg) == IDOK) {
        int w = 0, h = 0;
        const WindowSizeCheck check =
            CHECK_WINDOW_SIZE(field_text(dlg, IDC_WINDOW_WIDTH, 20), field_text(dlg, IDC_WINDOW_HEIGHT, 20), w, h);
        if (check == WindowSizeCheck::Unreadable) {
            MESSAGE(28);
            continue;
        }
        if (check == WindowSizeCheck::TooLarge) {
            ERROR_MESSAGE("Invalid Window Size.");
            break;
        }
        // A maximised or minimised window keeps the size of its state (a window manager holds a
        // maximised window to the screen), so it is restored before it is moved and sized.
        if (IsZoomed(ghWndmain) || IsIconic(ghWndmain)) ShowWindow(ghWndmain, SW_RESTORE);
        // The outer size adds the frame, the title bar, the menu bar and the status bar.
        MoveWindow(ghWndmain, 0, 0, w + 8, h + 56, TRUE);
        break;
    }
    DLGUNINIT(dlg);
}

void ATOMSLISTSUB(DialogRecord& dlg, int, int) {
    // Index 1 is the first selected item; the default index of a list box is its item count.
    std::int32_t s = 0;
    DLGGETINT(dlg, IDC_CENTRE_ATOMS, s, 1);
    std::string fields[3];
    if (!CENTRE_LIST_FIELDS(s, fields)) return;
    const int ids[3] = {IDC_CENTRE_X, IDC_CENTRE_Y, IDC_CENTRE_Z};
    for (int k = 0; k < 3; ++k) {
        fields[k].resize(10, ' ');
        DLGSETCHAR(dlg, ids[k], fields[k]);
    }
}

void ALTER_SCREEN_CENTER(int n) {
    if (n >= 1) {
        CENTRE_ON_DRAWN_ATOM(n);
        return;
    }
    static DialogRecord dlg;
    if (!DLGINIT(IDD_SCREEN_CENTRE, dlg)) return;   // no template, or the dialog is open already
    const std::vector<std::string> items = CENTRE_LIST_ITEMS();
    DLGSETINT(dlg, IDC_CENTRE_ATOMS, static_cast<std::int32_t>(items.size()), IDX_ITEM_COUNT);
    for (size_t i = 0; i < items.size(); ++i) DLGSETCHAR(dlg, IDC_CENTRE_ATOMS, items[i], static_cast<int>(i + 1));
    DLGSETSUB(dlg, IDC_CENTRE_ATOMS, ATOMSLISTSUB);
    const int ids[3] = {IDC_CENTRE_X, IDC_CENTRE_Y, IDC_CENTRE_Z};
    for (int k = 0; k < 3; ++k) show_number(dlg, ids[k], CENTRE[k], 8, 4, 10);
    DLGSETHELP(dlg, SCRCENHELPSUB);
    if (DLGMODAL(dlg) == IDOK) {
        std::string fields[3];
        for (int k = 0; k < 3; ++k) fields[k] = field_text(dlg, ids[k], 10);
        SET_CENTRE_FROM_TEXTS(fields);
    }
    DLGUNINIT(dlg);
}

void ALTER_PERS() {
    static DialogRecord dlg;
    if (!DLGINIT(IDD_PERSPECTIVE, dlg)) return;   // no template, or the dialog is open already
    show_number(dlg, IDC_PERSPECTIVE, PERS, 10, 4, 20);
    DLGSETHELP(dlg, PERSHELPSUB);
    // A text without a number keeps the perspective.
    if (DLGMODAL(dlg) == IDOK) SET_PERSPECTIVE(field_text(dlg, IDC_PERSPECTIVE, 20));
    DLGUNINIT(dlg);
}

void ALTERTYPESUB(DialogRecord& dlg, int id, int) {
    LOGICAL checked = LFALSE;
    DLGGETLOG(dlg, id, checked);
    if (!is_true(checked)) return;
    if (id == IDC_BY_LATTICE) ALT1_TYPE = 0;
    else if (id == IDC_BY_DISTANCE) ALT1_TYPE = 1;
    else if (id == IDC_BY_FRACTION) ALT1_TYPE = 2;
}

void ALTER_BY_LATTICE(DialogRecord& dlg) {
    ALT1_VALUE = limit_field(dlg, IDC_LIMITS1_VALUE, 30, std::fabs(ALT1_VALUE));
    LIMITS_BY_LATTICE(ALT1_VALUE);
}

void ALTER_BY_CENTER(DialogRecord& dlg) {
    float v = 0;
    if (!READ_LIMIT(field_text(dlg, IDC_LIMITS1_VALUE, 30), v)) return;
    LIMITS_BY_CENTER(v);
}

void ALTER_BY_ORIGIN(DialogRecord& dlg) {
    float v = 0;
    if (!READ_LIMIT(field_text(dlg, IDC_LIMITS1_VALUE, 30), v)) return;
    ALT1_VALUE = v;
    LIMITS_BY_ORIGIN(v);
}

void ALTER_LIMITS1() {
    static DialogRecord dlg;
    if (!DLGINIT(IDD_LIMITS1, dlg)) return;   // no template, or the dialog is open already
    DLGSETCHAR(dlg, IDC_LIMITS1_VALUE, LIMIT_TEXT(std::fabs(ALT1_VALUE)));
    const int ids[3] = {IDC_BY_LATTICE, IDC_BY_DISTANCE, IDC_BY_FRACTION};
    if (molecule()) {
        // A molecule has no lattice: only the sphere about the centre.
        ALT1_TYPE = 1;
        DLGSETLOG(dlg, IDC_BY_LATTICE, LFALSE, IDX_ENABLED);
        DLGSETLOG(dlg, IDC_BY_FRACTION, LFALSE, IDX_ENABLED);
    } else {
        for (int id : ids) {
            DLGSETLOG(dlg, id, LTRUE, IDX_ENABLED);
            DLGSETLOG(dlg, id, LFALSE);
        }
    }
    if (ALT1_TYPE < 0 || ALT1_TYPE > 2) ALT1_TYPE = 0;
    DLGSETLOG(dlg, ids[ALT1_TYPE], LTRUE);
    for (int id : ids) DLGSETSUB(dlg, id, ALTERTYPESUB);
    DLGSETHELP(dlg, LIMITS_1_HELPSUB);
    if (DLGMODAL(dlg) == IDOK) {
        if (ALT1_TYPE == 0) ALTER_BY_LATTICE(dlg);
        else if (ALT1_TYPE == 1) ALTER_BY_CENTER(dlg);
        else ALTER_BY_ORIGIN(dlg);
        SETDEFAULTS();
    }
    DLGUNINIT(dlg);
}

void ALTER_LIMITS2() {
    if (molecule()) {
        ERROR_MESSAGE(NOT_FOR_MOLECULES);
        return;
    }
    static DialogRecord dlg;
    if (!DLGINIT(IDD_LIMITS2, dlg)) return;   // no template, or the dialog is open already
    DLGSETCHAR(dlg, IDC_LIMITS2_LOWER, LIMIT_TEXT(DRAW_LIMITS(1)));
    DLGSETCHAR(dlg, IDC_LIMITS2_UPPER, LIMIT_TEXT(DRAW_LIMITS(4)));
    DLGSETHELP(dlg, LIMITS_2_HELPSUB);
    if (DLGMODAL(dlg) == IDOK) {
        const float p = limit_field(dlg, IDC_LIMITS2_LOWER, 40, DRAW_LIMITS(1));
        const float q = limit_field(dlg, IDC_LIMITS2_UPPER, 40, DRAW_LIMITS(4));
        ALT1_VALUE = p;
        LIMITS_RANGE(p, q);
    }
    DLGUNINIT(dlg);
}

void ALTER_LIMITS3() {
    if (molecule()) {
        ERROR_MESSAGE(NOT_FOR_MOLECULES);
        return;
    }
    static DialogRecord dlg;
    if (!DLGINIT(IDD_LIMITS3, dlg)) return;   // no template, or the dialog is open already
    const int ids[3] = {IDC_LIMITS3_A, IDC_LIMITS3_B, IDC_LIMITS3_C};
    float shown[3];
    for (int k = 0; k < 3; ++k) {
        shown[k] = std::fabs(DRAW_LIMITS(k + 4) - 1.0f);
        DLGSETCHAR(dlg, ids[k], LIMIT_TEXT(shown[k]));
    }
    DLGSETHELP(dlg, LIMITS_3_HELPSUB);
    if (DLGMODAL(dlg) == IDOK) {
        float x[3];
        for (int k = 0; k < 3; ++k) x[k] = limit_field(dlg, ids[k], 30, shown[k]);
        ALT1_VALUE = x[0];
        LIMITS_WIDEN(x);
    }
    DLGUNINIT(dlg);
}

void ALTER_LIMITS6() {
    if (molecule()) {
        ERROR_MESSAGE(NOT_FOR_MOLECULES);
        return;
    }
    static DialogRecord dlg;
    if (!DLGINIT(IDD_LIMITS6, dlg)) return;   // no template, or the dialog is open already
    // Lower a, upper a, lower b, upper b, lower c, upper c.
    const int ids[6] = {IDC_LIMITS6_LOWER_A, IDC_LIMITS6_UPPER_A, IDC_LIMITS6_LOWER_B,
                        IDC_LIMITS6_UPPER_B, IDC_LIMITS6_LOWER_C, IDC_LIMITS6_UPPER_C};
    float shown[6];
    for (int k = 0; k < 3; ++k) {
        shown[2 * k] = DRAW_LIMITS(k + 1);
        shown[2 * k + 1] = DRAW_LIMITS(k + 4);
    }
    for (int i = 0; i < 6; ++i) DLGSETCHAR(dlg, ids[i], LIMIT_TEXT(shown[i]));
    DLGSETHELP(dlg, LIMITS_6_HELPSUB);
    if (DLGMODAL(dlg) == IDOK) {
        float v[6];
        for (int i = 0; i < 6; ++i) v[i] = limit_field(dlg, ids[i], 10, shown[i]);
        LIMITS_EACH(v);
    }
    DLGUNINIT(dlg);
}

}  // namespace morvalin
