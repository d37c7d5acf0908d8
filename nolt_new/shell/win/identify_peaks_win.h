// The Identify Peaks dialog of the powder program.  Windows only.
#pragma once
#include <windows.h>

namespace nolt {

// Identify Peaks (dialog 144).
INT_PTR CALLBACK IdentifyPeaksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace nolt
