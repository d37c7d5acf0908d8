// The menu commands of bitmaps and movies as the main window's command routine dispatches them.  The
// media room defines them on top of the shell; the shell names them here so that it needs nothing of
// the room above it.
#pragma once

namespace morvalin {

void SAVE_AS_BITMAP();   // IDM_SAVE_BITMAP
void VIEW_BITMAP();      // IDM_VIEW_BITMAP
void FLIP();             // IDM_FLIP
void MAKEMOVIE();        // IDM_MAKE_MOVIE
void EDITMOVIEPROP();    // IDM_GET_MOVIE

}  // namespace morvalin
