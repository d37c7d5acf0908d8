// The frame window of the powder program and the window routines around the portable shell.
// Windows only.
#pragma once
#include <windows.h>

#include <string>

namespace nolt {

// Handles of the program's windows, menus and its device context.
struct WindowHandles {
    HINSTANCE INSTANCE = nullptr;
    HWND FRAME_WINDOW = nullptr;     // zero until the window exists
    HMENU MAIN_MENU = nullptr;
    HACCEL ACCEL_TABLE = nullptr;
    HWND MDI_CLIENT = nullptr;
    HWND STATUS_BAR = nullptr;
    int STATUS_PARTS[3] = {0, 0, -1};
    HDC FRAME_DC = nullptr;          // the window's own device context, fetched once at creation
};
extern WindowHandles WINDOW_HANDLES;

// Height of the status bar along the frame's bottom edge; the plot area is the client area above it.
constexpr int STATUS_BAR_HEIGHT = 26;

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void INITIALIZE();
// Installs the message-box handlers and the window calls of the portable routines (FRAME_PORT).
void INSTALL_SHELL_PORTS();

// Rebuilds the recent-file items 30031 to 30035 of the File menu, inserted before "E&xit", from
// RECENT_FILES (the shared routine of shell_win.h with the powder program's numbers).
void UPDATE_COLUMN1();
// The common open (kind 0) and save-bitmap (kind 2) dialogs; result in DIALOG_FILE and FILE_CHOSEN.
void GETAFILENAME(int kind);
// The modal dialog that opens a file dialog while it is up (null: the frame window owns them).
extern HWND FILE_DIALOG_OWNER;

// The Edit menu's data-file items per phase.
void UPDATE_DATA_FILES_MENU();
void DELETE_DATA_FILES_MENU();
void DATA_FILEMENU();

// Mouse handling of the frame window: read-out, cursor and position lines.
void MOUSE_MOVE(int x, int y);
void MOUSE_MOVEMENT(int x, int y);
void H_LINE(POINT now, POINT old);
void V_LINE(POINT now, POINT old);
// The position lines as the paint leaves them (paint step 4).
void PAINT_POSITION_LINES();

// Sets the parts of the status bar from the horizontal resolution of the frame's device context.
void SET_STATUS_PARTS();
// Text of status-bar part `part` (0-based).
void SET_STATUS_TEXT(int part, const char* text);

// Shows a validating dialog: DIALOG_RETRY is set, and the dialog is shown again and again while its
// procedure leaves DIALOG_RETRY set (an input error).  The loop ends when the dialog cannot be
// created at all (-1), which would otherwise repeat for ever.  Returns the last dialog result.
INT_PTR RUN_VALIDATING_DIALOG(int resource, DLGPROC procedure);

}  // namespace nolt
