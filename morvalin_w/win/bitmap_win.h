// Bitmaps in the drawing program's window: the frame writer that reads the drawing back from
// OpenGL, painting a bitmap file into the main window, and the Save as Bitmap, View Bitmap and Flip
// commands.
#pragma once
#include <windows.h>

#include <string>

namespace morvalin {

// Draws the structure's last view again into the back buffer (without showing it) and writes the
// viewport's pixels as a 24-bit bitmap; true when the file was written.
bool SAVEBITMAP(const std::string& path, const int viewport[4]);
// Paints a bitmap file at the top left of the main window at its own size.  Without skip_test a
// missing file shows "File Not Found"; a file that cannot be read "Could Not Open the Frame"; a
// file that is no usable bitmap "could not create bitmap".  True when the bitmap was painted.
bool VIEWBITMAP(HDC& dc, const std::string& path, bool skip_test);

void SAVE_AS_BITMAP();   // IDM_SAVE_BITMAP
void VIEW_BITMAP();      // IDM_VIEW_BITMAP
void FLIP();             // IDM_FLIP

// Shows the structure's last drawing again (or the empty window when no structure is read).
void SHOW_STRUCTURE_AGAIN();

}  // namespace morvalin
