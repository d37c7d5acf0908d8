// The window capture that both programs' "Save as Bitmap" commands use: what the screen shows in a
// main window's client area above its status bar, written as a bitmap at the display's depth.
#pragma once
#include <windows.h>

#include <string>

#include "bitmap_fns.h"

// Copies the client area of `window` from its top down to the top pixel row of `status` and
// writes it to `path` (the layout of the calling program for 8-bit displays).  True only when the
// file was written; nothing is reported.
bool FUNCTION_TOSAVEBITMAP(HWND window, HWND status, const std::string& path, bmp::CaptureLayout layout);
