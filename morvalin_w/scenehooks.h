// What the scene (data-set opening and redraw driver) asks of the shell of the drawing program.
//
// The scene is portable code; the shell owns the main window, the menus, the status bar and the
// parameter file.  The shell installs its routines here once at start-up (SET_SCENE_HOOKS); every
// hook left empty does nothing (READ_DATA_FILE then reports a failed read), which is what the native
// tests start from before they install their own recorders.
//
// The structure file: MORVALIN opens CURRENT_FILE for shared reading into STRUCTURE_FILE; the
// shell's READ_DATA_FILE and the readers it calls take their lines from it, and READ_DATA_FILE
// closes it (fclose, then STRUCTURE_FILE = nullptr).
#pragma once
#include <cstdio>

#include "tables.h"

namespace morvalin {

extern std::FILE* STRUCTURE_FILE;

struct SceneHooks {
    // Reads data set DATASET_NO of STRUCTURE_FILE into the structure tables, the titles into
    // titles (MAXTITLE lines of len characters), closes the file; ok: every data set up to
    // DATASET_NO was read.  Shows the reader's message and may lower DATASET_NO.
    void (*READ_DATA_FILE)(bool& ok, char (*titles)[TITLELEN], int len) = nullptr;
    void (*APPSTATUSONFILEOPEN)() = nullptr;   // enables the structure commands
    void (*APPSTATUSONBADFILE)() = nullptr;    // grays the structure commands
    // Sets the shape codes for display mode 1 spheres, 2 polyhedra, 3 ellipsoids, saves the settings.
    void (*UPDATE_ATOM_ATTRIBUTES)(int mode) = nullptr;
    // Writes FINDZONE and FINDFACE into status-bar parts 2 and 3 after every redraw.
    void (*DISPLAY_VIEW_DIRECTION)() = nullptr;

    // Window services of the redraw driver and the data-set opening.
    void (*SET_MAIN_TITLE)(const char* text) = nullptr;     // main window title
    void (*INVALIDATE_MAIN)() = nullptr;                    // whole client area, to be erased
    void (*SET_WAIT_CURSOR)(bool wait) = nullptr;           // wait cursor on / arrow cursor back
    // Status bar as one part spanning its width, showing text (the scene's fallback notices).
    void (*STATUS_SINGLE_PART)(const char* text) = nullptr;
    // Removes queued messages without dispatching them until the queue is empty or a paint
    // message was removed (input given while a frame was drawn has no effect).
    void (*DRAIN_INPUT)() = nullptr;
};

// Installs the shell's routines (a copy is kept); returns the previous set.
SceneHooks SET_SCENE_HOOKS(const SceneHooks& hooks);
const SceneHooks& SCENE_HOOKS();

}  // namespace morvalin
