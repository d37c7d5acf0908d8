// The Mixtures dialog.  Windows only; the values behind it are in mixture.h, the drawing of the
// mixture's curves in mixture_curves_win.h.
#pragma once
#include <windows.h>

namespace nolt {

// The Mixtures dialog (resource 165): three phases at a time with their shown flags, names,
// percentages, peak widths and colours, the Total row, Vol/Wt., Add Data, OK and Cancel.
INT_PTR CALLBACK MixtureDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The Mixtures... command: the dialog again and again while an input error leaves DIALOG_RETRY
// set, then the per-phase menus rebuilt.
void RUN_MIXTURES_DIALOG();

}  // namespace nolt
