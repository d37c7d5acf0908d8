// The main window's state as the scene and the window side share it: the client size, the last
// mouse position, whether a structure is read and shown, and how the next paint is handled.  The
// main window's procedure writes most of it; the scene reads it to size the view, pick and draw.
// The values in brackets are the ones in force when the program is loaded.
#pragma once

namespace morvalin {

extern int CLIENT_W, CLIENT_H;         // client size of the main window in pixels (640, 480)
extern int WINDOW_MAXW, WINDOW_MAXH;   // outer size after the first maximised display (0, 0)
extern int MOUSE_PX, MOUSE_PY;         // client pixels of the last mouse-button message (0, 0)
// A structure file is open (false).  (Not FILE_OPEN: the Windows headers define that name as a
// constant.)
extern bool FILE_IS_OPEN;
extern bool READ_OK;                   // the last data-set read succeeded (false)
extern bool STRUCTURE_SHOWN;           // the window shows the structure, not a bitmap (false)
extern int PAINT_MODE;                 // how the next paint is handled, one of the values below (PAINT_NORMAL)
// The values of PAINT_MODE.  A file dialog leaves the window to be repainted under it: right after a
// file was chosen one paint is skipped, and after some dialogs the last frame is shown again rather
// than the scene rebuilt.  Every command sets PAINT_NORMAL.
constexpr int PAINT_NORMAL = 0;              // draw the scene
constexpr int PAINT_SKIP_ONCE = 1;           // a file was chosen: skip this paint, then PAINT_LAST_FRAME
constexpr int PAINT_LAST_FRAME = 2;          // show the last frame again (after the bitmap save dialog)
constexpr int PAINT_AFTER_EXE_CANCEL = 3;    // the executable choice was cancelled: draw the scene
constexpr int PAINT_AFTER_FILE_CANCEL = 4;   // a data-file or bitmap dialog was cancelled: the last frame

// Puts every value above back to its load value.
void RESET_WINDOW_STATE();

}  // namespace morvalin
