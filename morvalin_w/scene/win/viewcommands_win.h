// The view dialogs of the drawing program (Windows only): the zone, face-pole and lattice-plane
// dialogs and the ellipsoid size through the dialog layer, and the light-position dialog as a plain
// dialog procedure.  What they read and do is in viewcommands.h.
#pragma once
#include <windows.h>

namespace morvalin {

void ALTER_ZONEVIEW();
void ALTER_FACEVIEW();
void ALTER_LATTICEVIEW();
void ALTER_ELLIPSOIDSIZE();
INT_PTR CALLBACK Alter_LightPosition(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// The light-position picture in a client area: the circle and the marker of the light direction.
void DRAWCIRCLE(HWND window);

// The dialog commands of the View and Display menus by command number, for a structure on screen:
// true when the number is one of them (it has then been carried out).
bool VIEW_DIALOG_COMMAND(int command);

}  // namespace morvalin
