// The Select Text Editor dialog of the powder program.  Windows only.
#pragma once
#include <windows.h>

namespace nolt {

// Select Text Editor (dialog 162).
INT_PTR CALLBACK EditorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void GETNEWEDITOR(HWND dialog);

}  // namespace nolt
