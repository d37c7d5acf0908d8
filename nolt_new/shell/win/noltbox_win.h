// The validating dialogs of the powder program's Edit and Image menus: View Diffraction Data, Select
// Text Editor, Create Profile File, Alter Peak Width, Identify Peaks, Limits and Radiation.  Windows
// only; the values they check and compute come from dialog_values.h.
#pragma once
#include <windows.h>

namespace nolt {

// View Diffraction Data (dialog 151) and Select Text Editor (dialog 162).
INT_PTR CALLBACK ViewDataDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK EditorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void ALL_D_SPACINGS(HWND dialog);
void GETNEWEDITOR(HWND dialog);

// Create Profile File (dialog 168); the result of the last showing: true when it ended with OK.
INT_PTR CALLBACK ProfileDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
extern bool PROFILE_DIALOG_OK;

// Alter Peak Width (143) and Identify Peaks (144).
INT_PTR CALLBACK PeakwidthDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK IdentifyPeaksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Limits and Radiation (146).
INT_PTR CALLBACK LimitsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace nolt
