// The Limits and Radiation dialog of the powder program's Image menu.  Windows only; the values it
// checks and computes come from dialog_values.h.
#pragma once
#include <windows.h>

namespace nolt {

// Limits and Radiation (dialog 146).
INT_PTR CALLBACK LimitsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace nolt
