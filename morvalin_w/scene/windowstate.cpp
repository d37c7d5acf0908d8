/*
 * Defines the shared window values; RESET_WINDOW_STATE repeats the initial numbers, so a changed
 * initial value must be changed in both places.
 */
#include "windowstate.h"

namespace morvalin {

int CLIENT_W = 640, CLIENT_H = 480;
int WINDOW_MAXW = 0, WINDOW_MAXH = 0;
int MOUSE_PX = 0, MOUSE_PY = 0;
bool FILE_IS_OPEN = false;
bool READ_OK = false;
bool STRUCTURE_SHOWN = false;

void RESET_WINDOW_STATE() {
    CLIENT_W = 640;
    CLIENT_H = 480;
    WINDOW_MAXW = WINDOW_MAXH = 0;
    MOUSE_PX = MOUSE_PY = 0;
    FILE_IS_OPEN = false;
    READ_OK = false;
    STRUCTURE_SHOWN = false;
}

}  // namespace morvalin
