// The OpenGL side of the graphics module (Windows build only): the backend that draws into the main
// window's rendering context, and the window services of the scene (title, cursor, status bar,
// input drain) for the main window and its status bar.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "at_rest_win.h"
#include "mainwindowport.h"

namespace morvalin {

// Installs the OpenGL backend drawing into hwnd's current rendering context (the context must be
// current on this thread whenever the scene draws), and makes hwnd and its status bar (status may
// be null) the window of the scene's window services below.  Call it again after a new rendering
// context was made current.  A context made by CREATE_SCENE_CONTEXT to draw off the screen goes on
// doing so; any other starts by drawing into hwnd's buffers.
void INSTALL_SCENE_WINDOW(HWND hwnd, HWND status);

// The scene's window services on the window and status bar given to INSTALL_SCENE_WINDOW: title,
// repaint, wait cursor, the status bar as one part, and the input drain.  The shell's window port
// builds on it; a test or benchmark that draws into a window of its own installs one as the main
// window's port (SET_MAIN_WINDOW_PORT).
class SceneWindowPort : public MainWindowPort {
public:
    void set_title(const std::string& title) override;
    void invalidate() override;
    void status_single_part(const std::string& text) override;
    void set_wait_cursor(bool wait) override;
    void drain_input() override;
};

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
// Makes no rendering context current on this thread: the main window is going away.
void RELEASE_SCENE_CONTEXT();
// Selects the buffer the scene draws into as the one glReadPixels reads.
void SCENE_READ_BUFFER();
// The viewport in force: x, y, width and height in pixels.
void SCENE_VIEWPORT(int viewport[4]);
// Reads the w x h pixels at (x, y) (bottom left) of the buffer the scene draws into, once all
// drawing has finished, as rows of 24-bit red-green-blue pixels, bottom row first, each row padded
// to a multiple of 4 bytes: the rows of a 24-bit bitmap file in red-green-blue order.
void SCENE_READ_PIXELS(int x, int y, int w, int h, void* rgb_rows);
// Puts w x h pixels of 32 bits (blue, green, red, unused; bottom row first) with their top-left
// corner at the main window's top left: with the GDI when frames are drawn off the screen, else
// into the front buffer of the window's OpenGL surface (which lies over its client area, so the
// front buffer is what the screen shows), the scene's own state left as it was.  False when the
// picture could not be drawn.
bool SCENE_SHOW_IMAGE(int w, int h, const void* pixels);
// Whether the window's thread is at rest (THREAD_AT_REST): no frame is being finished (its input
// drain removes what arrives meanwhile), no movie plays and input given now is handled, not
// drained.  The main window's answer to the registered message MORVALIN_W_AT_REST.
bool SCENE_SETTLED();
// What the movie player shows and waits for: the player keeps it up to date while it runs.
PlayerState& MOVIE_PLAYER();
// The main window's answer to the registered message MORVALIN_W_PLAYER: the player's state, waiting
// only while no key is queued for it.
std::uint32_t SCENE_PLAYER_ANSWER();

}  // namespace morvalin
