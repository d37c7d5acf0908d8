// The main window's state as the scene and the window side share it: the client size, the last
// mouse position, and whether a structure is read and shown.  The main window's procedure writes
// most of it; the scene reads it to size the view, pick and draw.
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

// Puts every value above back to its load value.
void RESET_WINDOW_STATE();

}  // namespace morvalin
