// The OpenGL side of the graphics module (Windows build only): the backend that draws into the main
// window's rendering context, and the window services of the scene (title, cursor, status bar,
// input drain) for the main window and its status bar.
#pragma once
#include <windows.h>

namespace morvalin {

// Installs the OpenGL backend drawing into hwnd's current rendering context (the context must be
// current on this thread whenever the scene draws) and the scene's window services for hwnd and
// its status bar (status may be null).  The scene's shell routines already installed are kept.  Call
// it again after a new rendering context was made current.
void INSTALL_SCENE_WINDOW(HWND hwnd, HWND status);

}  // namespace morvalin
