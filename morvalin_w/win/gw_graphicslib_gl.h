// The OpenGL side of the graphics module (Windows build only): the backend that draws into the main
// window's rendering context, and the window services of the scene (title, cursor, status bar,
// input drain) for the main window and its status bar.
#pragma once
#include <windows.h>

namespace morvalin {

// Installs the OpenGL backend drawing into hwnd's current rendering context (the context must be
// current on this thread whenever the scene draws) and the scene's window services for hwnd and
// its status bar (status may be null).  The scene's shell routines already installed are kept.  Call
// it again after a new rendering context was made current.  A context made by CREATE_SCENE_CONTEXT to
// draw off the screen goes on doing so; any other starts by drawing into hwnd's buffers.
void INSTALL_SCENE_WINDOW(HWND hwnd, HWND status);

// Makes the main window's rendering context and makes it current.  Where the OpenGL has
// framebuffer objects, the context is made on a hidden window of its own and every frame is drawn
// off the screen, then put into the main window with the GDI, so that the window's child windows
// (the status bar) stay visible whatever the OpenGL does with window surfaces (under Wine an OpenGL
// surface lies over the whole client area).  Otherwise the context is made on main_dc and frames
// are shown by swapping its buffers.  set_format chooses and sets the pixel format of a device
// context and reports its failures.
HGLRC CREATE_SCENE_CONTEXT(HWND main, HDC main_dc, void (*set_format)(HDC));
// Draws the frames off the screen in the current context from here on; false when it has no
// framebuffer objects (frames then go on by swapping buffers).
bool USE_OFFSCREEN_FRAMES();
// Whether frames are drawn off the screen.
bool SCENE_OFFSCREEN();
// Selects the buffer the scene draws into as the one glReadPixels reads.
void SCENE_READ_BUFFER();
// Puts w x h pixels of 32 bits (blue, green, red, unused; bottom row first) at the top left of the
// main window with the GDI when frames are drawn off the screen; false otherwise (the caller draws
// them with OpenGL into the window's buffer).
bool SCENE_SHOW_IMAGE(int w, int h, const void* pixels);
// Whether the window's thread is at rest: no frame is being finished (its input drain removes what
// arrives meanwhile) and THREAD_AT_REST.  Input given now is handled, not drained.  The main window's
// answer to the registered message MORVALIN_W_AT_REST.
bool SCENE_SETTLED();

}  // namespace morvalin
