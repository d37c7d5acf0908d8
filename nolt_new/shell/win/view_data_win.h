// The View Diffraction Data dialog of the powder program.  Windows only.
#pragma once
#include <windows.h>

namespace nolt {

// View Diffraction Data (dialog 151).
INT_PTR CALLBACK ViewDataDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void ALL_D_SPACINGS(HWND dialog);

}  // namespace nolt
