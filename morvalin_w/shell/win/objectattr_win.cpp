// The Object Attributes dialog procedure: five track bars over the lighting of spheres or
// polyhedra.  Every move of a track bar, by mouse, keys or dragging, is read at once (objectattr.h).
#include <windows.h>
#include <commctrl.h>

#include "appearance_win.h"

#include "windowstate.h"
#include "help.h"
#include "objectattr.h"
#include "resource.h"
#include "vrekplot.h"

namespace morvalin {

namespace {

constexpr int TRACK_BARS[OBJECT_TRACK_BARS] = {IDC_AMBIENT, IDC_DIFFUSE, IDC_SPECULAR, IDC_SHINE,
                                                  IDC_RESOLUTION};
constexpr int RANGE[OBJECT_TRACK_BARS][3] = {{0, 10, 1}, {0, 10, 1}, {0, 10, 1}, {1, 128, 16}, {3, 25, 1}};

void enable(HWND d, int id, bool on) { EnableWindow(GetDlgItem(d, id), on ? TRUE : FALSE); }

void INITIALIZE_TRACK_BARS(HWND d) {
    const ObjectDialogView v = INITIALIZEOBJECTS();
    for (int id : {IDC_SPECULAR_LABEL, IDC_SPECULAR, IDC_SHINE_LABEL, IDC_SHINE})
        enable(d, id, v.specular_and_shine_enabled);
    for (int id : {IDC_RESOLUTION_GROUP, IDC_RESOLUTION_LABEL, IDC_RESOLUTION}) enable(d, id, v.resolution_enabled);
    for (int i = 0; i < OBJECT_TRACK_BARS; ++i) {
        HWND bar = GetDlgItem(d, TRACK_BARS[i]);
        SendMessageA(bar, TBM_SETRANGE, FALSE, MAKELPARAM(RANGE[i][0], RANGE[i][1]));
        SendMessageA(bar, TBM_SETTICFREQ, static_cast<WPARAM>(RANGE[i][2]), 0);
        SendMessageA(bar, TBM_SETPOS, TRUE, v.position[i]);
    }
    SetWindowTextA(d, v.caption.c_str());
}

void read_track_bars(HWND d) {
    int position[OBJECT_TRACK_BARS];
    for (int i = 0; i < OBJECT_TRACK_BARS; ++i)
        position[i] = static_cast<int>(SendDlgItemMessageA(d, TRACK_BARS[i], TBM_GETPOS, 0, 0));
    UPDATE_PROGRESSBAR(position);
}

}  // namespace

INT_PTR CALLBACK ObjectDlgProc(HWND d, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITDIALOG:
        INITIALIZE_TRACK_BARS(d);
        ShowWindow(d, SW_SHOW);
        return TRUE;
    case WM_HSCROLL:
        read_track_bars(d);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK) {
            OBJECT_DIALOG_OK();
            EndDialog(d, TRUE);
            // Before a structure is read there is no scene: the lighting applies to the first one.
            if (FILE_IS_OPEN && READ_OK) VREKPLOT(1);
            return TRUE;
        }
        if (LOWORD(wparam) == IDCANCEL) {
            OBJECT_DIALOG_CANCEL();
            EndDialog(d, FALSE);
            return TRUE;
        }
        return FALSE;
    case WM_HELP: {
        const HELPINFO* info = reinterpret_cast<const HELPINFO*>(lparam);
        DIALOG_HELP_CHECKED(d, HELP_CMD_CONTEXTPOPUP, OBJECT_DIALOG_HELP_CONTEXT(info->iCtrlId));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

}  // namespace morvalin
