// The menu commands of bitmaps and movies as the main window's command routine dispatches them.  The
// media room defines them on top of the shell; the shell names them here so that it needs nothing of
// the room above it.
#pragma once

namespace morvalin {

void SAVE_AS_BITMAP();   // command 30004
void VIEW_BITMAP();      // command 30005
void FLIP();             // command 30085
void MAKEMOVIE();        // command 30089
void EDITMOVIEPROP();    // command 30091

}  // namespace morvalin
