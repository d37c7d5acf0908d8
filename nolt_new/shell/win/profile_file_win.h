// The Create Profile File dialog of the powder program.  Windows only.
#pragma once
#include <windows.h>

namespace nolt {

// Create Profile File (dialog 168); the result of the last showing: true when it ended with OK.
INT_PTR CALLBACK ProfileDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
extern bool PROFILE_DIALOG_OK;

}  // namespace nolt
