// The Mixtures dialog and the drawing of a mixture's curves.  Windows only; the values behind them
// are in mixture.h.
#pragma once
#include <windows.h>

namespace nolt {

// The Mixtures dialog (resource 165): three phases at a time with their shown flags, names,
// percentages, peak widths and colours, the Total row, Vol/Wt., Add Data, OK and Cancel.
INT_PTR CALLBACK MixtureDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The Mixtures... command: the dialog again and again while an input error leaves DIALOG_RETRY
// set, then the per-phase menus rebuilt.
void RUN_MIXTURES_DIALOG();
// Enables the Mixtures... item once a phase is loaded; grays it when none is.
void UPDATE_MIXTURES_ITEM();

// Draws the curve of every shown phase and the Total curve (when shown) on the common scale, each
// with a pen of the pattern's width in the phase's committed colour.  Returns whether any curve was
// drawn.
bool DRAW_MIXTURES();
void DRAW_COMBINATION_PATTERN(float maximum);

}  // namespace nolt
