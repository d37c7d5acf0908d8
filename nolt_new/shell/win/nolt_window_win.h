// The windows of the powder program as its dialogs and drawing share them: the handles of the frame
// window, its menus and device context, the status bar, and the showing of a validating dialog.
// Windows only; the frame window itself is nolt_frame_win.h.
#pragma once
#include <windows.h>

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

// Sets the parts of the status bar from the horizontal resolution of the frame's device context.
void SET_STATUS_PARTS();
// Text of status-bar part `part` (0-based).
void SET_STATUS_TEXT(int part, const char* text);

// Set while a validating dialog is to be shown again: an input error left it set.
extern bool DIALOG_RETRY;

// Shows a validating dialog: DIALOG_RETRY is set, and the dialog is shown again and again while its
// procedure leaves DIALOG_RETRY set (an input error).  The loop ends when the dialog cannot be
// created at all (-1), which would otherwise repeat for ever.  Returns the last dialog result.
INT_PTR RUN_VALIDATING_DIALOG(int resource, DLGPROC procedure);

}  // namespace nolt
