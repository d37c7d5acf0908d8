// The Change color (dialog 123) and Change linewidth (dialog 122) dialogs of the powder program.
// Windows only.
#pragma once
#include <windows.h>

namespace nolt {

INT_PTR CALLBACK ColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK LinewidthDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace nolt
