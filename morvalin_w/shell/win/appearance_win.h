// The drawing program's appearance dialogs as plain dialog procedures (Atom Attributes, Object
// Attributes, Editor Parameters), and the window side of the powder program's start.  Windows only;
// their logic is in atomattr.h, objectattr.h, EditorParams.h and launchnolt.h.
#pragma once
#include <windows.h>

namespace morvalin {

inline const char* const OBJECT_DIALOG_NAME = "OBJECTDLG";

INT_PTR CALLBACK AtomDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK ObjectDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK EditorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Installs WinExec with the IDD_NOLT_NOT_FOUND dialog behind the launch.
void INSTALL_APPEARANCE_PORTS();

}  // namespace morvalin
