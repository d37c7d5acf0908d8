// The frame window of the powder program: its window procedure, the About box, the start-up routine
// and the installing of the window calls of the portable routines.  Windows only.
#pragma once
#include <windows.h>

namespace nolt {

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Start-up before the frame window exists: the program folder, the settings and the recent list,
// and the data file named on the command line.
void INITIALIZE();
// Installs the message-box handler, the batch run's title setter, the loading of symmetry.dll and
// the window calls of the portable routines (FRAME_PORT).
void INSTALL_SHELL_PORTS();

}  // namespace nolt
