// The movie dialogs of the drawing program (Movie Properties and Frames, both modeless
// through the dialog layer) and movie playback in the main window.
#pragma once
#include <windows.h>

#include "QUELMO.h"
#include "Movie.h"
#include "media_commands_win.h"

namespace morvalin {

extern DialogRecord MAKE_MOVIE_DLG, GET_MOVIE_DLG, FRAMES_DLG;
extern int FRAME_SOURCE;   // 1 frames from the drawing, 2 the bitmap in FRAME_FILES[0]

// Runs the movie file dialog (mode 0 save, otherwise open); the chosen path goes to MOVIE_FILE,
// which a cancelled dialog leaves as it was.
void GETMOVIELOCATION(int mode, bool& chosen);

// Playback of the current movie in the main window; `dlg` is the Movie Properties dialog whose
// button started it.
void PLAYSUB(DialogRecord& dlg, int id, int event);
void STEPSUB(DialogRecord& dlg, int id, int event);
void MAKEMOVIEPLAYSUB(DialogRecord& dlg, int id, int event);
void MAKEMOVIESTEPSUB(DialogRecord& dlg, int id, int event);

// The Frames dialog, opened from the "Frames..." button of a Movie Properties dialog.
void FRAMESUB(DialogRecord& dlg, int id, int event);
void DISPLAYFRAMELIST(DialogRecord& dlg);

}  // namespace morvalin
