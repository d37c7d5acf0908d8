// The Alter Peak Width dialog of the powder program.  Windows only.
#pragma once
#include <windows.h>

namespace nolt {

// Alter Peak Width (dialog 143).
INT_PTR CALLBACK PeakwidthDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace nolt
