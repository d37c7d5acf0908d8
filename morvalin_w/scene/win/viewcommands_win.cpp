/*
 * Runs the modal dialogs that change how the drawing is viewed: three for orientation, one for
 * ellipsoid probability and one for light direction. VIEW_DIALOG_COMMAND is the dispatcher and
 * opens a dialog only while a file is open and was read successfully. The orientation dialogs
 * share one routine driven by an OrientDialog record, and like the ellipsoid dialog they collect a
 * value, close the dialog record and only then apply the result. The light dialog works
 * differently: clicks alter the light while it is open, so it saves the old direction first and
 * puts it back on Cancel.
 */
#include "viewcommands_win.h"

#include <windowsx.h>

#include "mainwindow_win.h"
#include "QUELMO.h"
#include "QUELMO_win.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "help.h"
#include "transform.h"
#include "viewcommands.h"
#include "vrekfeedback.h"
#include "vrekplot.h"

#include "resource.h"

namespace morvalin {

namespace {

// One oriented-view dialog: its template, edit boxes, shortcut buttons (0: none) and help routine.
struct OrientDialog {
    OrientKind kind;
    int template_id;
    int fields[3];
    // The three shortcut buttons must have consecutive control ids, because only the first is
    // stored and the others are reached by offset.
    int first_shortcut;
    DlgHelpRoutine help;
};

// One static record serves all three orientation dialogs, so each path after a successful DLGINIT
// must reach DLGUNINIT.
void run_orient_dialog(const OrientDialog& od) {
    static DialogRecord dlg;
    if (!DLGINIT(od.template_id, dlg)) return;   // no template, or the dialog is open already
    // The kind counts whatever the outcome: even a cancelled face-pole dialog switches the
    // orientation figure to the reciprocal axes.
    VIEW_KIND = static_cast<int>(od.kind);
    int current[3];
    CURRENT_INDICES(od.kind, current);
    for (int k = 0; k < 3; ++k) DLGSETCHAR(dlg, od.fields[k], INDEX_FIELD_TEXT(current[k]));
    DLGSETHELP(dlg, od.help);
    float g[3] = {0, 0, 0};
    for (;;) {
        const int result = DLGMODAL(dlg);
        g[0] = g[1] = g[2] = 0;
        if (result == IDOK) {
            DlgText texts[3];
            for (int k = 0; k < 3; ++k) DLGGETCHAR(dlg, od.fields[k], texts[k]);
            const std::string_view views[3] = {texts[0].view(), texts[1].view(), texts[2].view()};
            const int bad = READ_INDEX_FIELDS(views, g);
            if (bad != 0) {
                // The dialog comes back with the texts as typed.
                MESSAGE(INDEX_FIELD_MESSAGE(od.kind, bad));
                continue;
            }
        } else if (od.first_shortcut != 0 && result >= od.first_shortcut && result < od.first_shortcut + 3) {
            // The button's offset becomes a number from 1 to 3: a result of first_shortcut + 2
            // asks for shortcut 3.
            SHORTCUT_INDICES(result - od.first_shortcut + 1, g);
        } else {
            g[0] = g[1] = g[2] = 0;
        }
        break;
    }
    DLGUNINIT(dlg);
    // All three indices 0 (Cancel) leave the orientation as it is, but the drawing is redrawn.
    APPLY_ORIENTED_VIEW(od.kind, g);
}

// The picture's pen and brush.
constexpr int CIRCLE_PEN_WIDTH = 3;
constexpr int MARKER_HALF = 3;
// A marker centred on the rim reaches 3 pixels plus part of its outline beyond the circle; a
// margin of 6 covers that, so refilling the square wipes the previous marker.
constexpr int PICTURE_MARGIN = 6;   // the filled square reaches this far beyond the circle

// Light direction as it was when the light dialog opened, written in WM_INITDIALOG and read back
// on IDCANCEL.
float g_kept_light[3];

void draw_picture(HWND dialog) {
    HDC dc = GetDC(dialog);
    HPEN pen = CreatePen(PS_SOLID, CIRCLE_PEN_WIDTH, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_MENU));
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    const int c = LIGHT_CIRCLE_CENTRE, r = LIGHT_CIRCLE_RADIUS;
    RECT square{c - r - PICTURE_MARGIN, c - r - PICTURE_MARGIN, c + r + PICTURE_MARGIN, c + r + PICTURE_MARGIN};
    FillRect(dc, &square, brush);
    Ellipse(dc, c - r, c - r, c + r, c + r);
    // Client y grows downwards, so LIGHTY is subtracted: a light of (0, 1) puts the marker at (c,
    // c - r), the top of the circle.
    const int mx = static_cast<int>(c + r * LIGHTX), my = static_cast<int>(c - r * LIGHTY);
    Ellipse(dc, mx - MARKER_HALF, my - MARKER_HALF, mx + MARKER_HALF, my + MARKER_HALF);
    // The old objects go back into the device context first, since a pen or brush should not be
    // deleted while still selected.
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(pen);
    DeleteObject(brush);
    ReleaseDC(dialog, dc);
}

}  // namespace

void ALTER_ZONEVIEW() {
    run_orient_dialog(
        {OrientKind::Zone, IDD_ZONE_VIEW, {IDC_ZONE_U, IDC_ZONE_V, IDC_ZONE_W}, IDC_ZONE_A, ZONEVIEWHELPSUB});
}

void ALTER_FACEVIEW() {
    run_orient_dialog(
        {OrientKind::FacePole, IDD_FACE_VIEW, {IDC_FACE_H, IDC_FACE_K, IDC_FACE_L}, IDC_FACE_A, FACEVIEWHELPSUB});
}

void ALTER_LATTICEVIEW() {
    run_orient_dialog(
        {OrientKind::LatticePlane, IDD_LATTICE_VIEW, {IDC_PLANE_H, IDC_PLANE_K, IDC_PLANE_L}, 0, LATTICEVIEWHELPSUB});
}

void ALTER_ELLIPSOIDSIZE() {
    static DialogRecord dlg;
    if (!DLGINIT(IDD_ELLIPSOID_SIZE, dlg)) return;
    DLGSETCHAR(dlg, IDC_PROBABILITY, PROBABILITY_FIELD_TEXT(PROB));
    DLGSETHELP(dlg, ELLIPSOIDSIZEHELPSUB);
    bool ok = false;
    float prob = PROB;
    // Repeats until the text is accepted or the dialog ends with anything but IDOK; in the latter
    // case ok stays false and prob is never applied.
    for (;;) {
        if (DLGMODAL(dlg) != IDOK) break;
        DlgText text;
        DLGGETCHAR(dlg, IDC_PROBABILITY, text);
        if (READ_PROBABILITY_FIELD(text.view(), prob)) {
            ok = true;
            break;
        }
        MESSAGE(18);
    }
    DLGUNINIT(dlg);
    if (ok) APPLY_ELLIPSOID_PROBABILITY(prob);
}

void DRAWCIRCLE(HWND window) { draw_picture(window); }

INT_PTR CALLBACK Alter_LightPosition(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        ShowWindow(dialog, SW_SHOW);
        g_kept_light[0] = LIGHTX;
        g_kept_light[1] = LIGHTY;
        g_kept_light[2] = LIGHTZ;
        DRAWCIRCLE(dialog);
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint comes first because it may erase the background, which would otherwise wipe
        // the picture; the drawing itself uses its own context from GetDC.
        BeginPaint(dialog, &ps);
        DRAWCIRCLE(dialog);
        EndPaint(dialog, &ps);
        break;
    }
    case WM_LBUTTONDOWN:
        // Client coordinates, signed, so that a click left of or above the client area stays there.
        CALCULATELIGHTPOSITION(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        DRAWCIRCLE(dialog);
        break;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDOK:
            // The light reaches the parameter file with its next write.
            EndDialog(dialog, IDOK);
            // EndDialog only marks the dialog for closing, so this call still runs before
            // DialogBoxParamA returns.
            VREKPLOT(0);
            break;
        case IDCANCEL:
            LIGHTX = g_kept_light[0];
            LIGHTY = g_kept_light[1];
            LIGHTZ = g_kept_light[2];
            EndDialog(dialog, IDCANCEL);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 0;
}

bool VIEW_DIALOG_COMMAND(int command) {
    switch (command) {
    case IDM_ZONE_VIEW: case IDM_FACE_VIEW: case IDM_LATTICE_VIEW: case IDM_ELLIPSOID_SIZE: case IDM_LIGHT_POSITION:
        break;
    default:
        return false;
    }
    // Without a readable structure the command still counts as handled, so the caller gets true
    // although no dialog opens.
    if (!(FILE_IS_OPEN && READ_OK)) return true;
    switch (command) {
    case IDM_ZONE_VIEW: ALTER_ZONEVIEW(); break;
    case IDM_FACE_VIEW: ALTER_FACEVIEW(); break;
    case IDM_LATTICE_VIEW: ALTER_LATTICEVIEW(); break;
    case IDM_ELLIPSOID_SIZE: ALTER_ELLIPSOIDSIZE(); break;
    case IDM_LIGHT_POSITION:
        DialogBoxParamA(ghInstance, MAKEINTRESOURCEA(IDD_LIGHT_POSITION), ghWndmain, Alter_LightPosition, 0);
        break;
    default: break;
    }
    return true;
}

}  // namespace morvalin
