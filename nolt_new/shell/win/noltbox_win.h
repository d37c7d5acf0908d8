// The dialogs of the powder program's Edit and Image menus, the outside editor, the peak labels and
// marker, and printing.  Windows only; the values they check and compute come from
// dialog_values.h and print_page.h.
#pragma once
#include <windows.h>

#include <string>

namespace nolt {

// View Diffraction Data (dialog 151) and Select Text Editor (dialog 162).
INT_PTR CALLBACK ViewDataDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK EditorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void ALL_D_SPACINGS(HWND dialog);
void GETNEWEDITOR(HWND dialog);
// Starts the editor on DATA_FILE_NAME.
void EDIT_DATAFILE();
// Starts the editor on a file (maximised or with default window settings), with Notepad when the
// editor cannot be started.  A command line too long for the system is refused with a message.
void START_EDITOR(const std::string& file, bool maximised);

// Create Profile File (dialog 168); the result of the last showing: true when it ended with OK.
INT_PTR CALLBACK ProfileDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
extern bool PROFILE_DIALOG_OK;
// Starts Notepad on profile.txt of the program folder.
void SHOW_PROFILE_FILE();

// Alter Peak Width (143) and Identify Peaks (144).
INT_PTR CALLBACK PeakwidthDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK IdentifyPeaksDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void MARK_PEAKS(float cutoff);
void NEAREST_PEAK(int& column);

// Limits and Radiation (146).
INT_PTR CALLBACK LimitsDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Colours (123), line widths (122) and the font chooser.
INT_PTR CALLBACK ColorDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK LinewidthDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
bool CHOOSENEWFONT(HWND owner);

// Printing: PRINT_WINDOW asks for the printer and prints one page; PRINT_PAGE draws the page into
// any device context (a printer's, or a metafile's) of the given size in its pixels.
void PRINT_WINDOW(HDC frame_dc);
void PRINT_PAGE(HDC dc, HDC frame_dc, float page_width, float page_height);
extern int PRINT_ORIENTATION;

// Opens "Contexthelp.hlp" of the program folder as a pop-up for a control's help request.
void CONTEXT_HELP(LPARAM help_info);

}  // namespace nolt
