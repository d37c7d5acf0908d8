// The window capture that both programs' "Save as Bitmap" commands use: what the screen shows in a
// main window's client area above its status bar, written as a bitmap at the display's depth.
#pragma once
#include <windows.h>

#include <string>

#include "bitmap_fns.h"

// Where the picture is read.  An OpenGL window's pixels are only on the screen.  A window that draws
// with GDI has its picture in its own device context as soon as it has painted it, while the screen
// may show that paint only later (a system that composes the windows puts them on the screen on its
// own schedule), so its picture is read there.
enum class CaptureSource { Screen, Window };

// Copies the client area of `window` from its top down to the top pixel row of `status` and
// writes it to `path` (the layout of the calling program for 8-bit displays).  True only when the
// file was written; nothing is reported.
bool FUNCTION_TOSAVEBITMAP(HWND window, HWND status, const std::string& path, bmp::CaptureLayout layout,
                           CaptureSource source = CaptureSource::Screen);
