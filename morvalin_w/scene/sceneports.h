// What the scene (data-set opening and redraw driver) asks of the shell of the drawing program.
//
// The scene is portable code; the shell owns the main window, the menus, the status bar and the
// parameter file.  It reaches them through two interfaces, each with a do-nothing default that is in
// force until the shell (or a test) installs its own once at start-up:
//  - SceneShell, the shell's routines (data-set reading, menu states, display-style switch,
//    view-direction read-out), installed by the portable shell (INSTALL_SHELL_PORTS);
//  - SceneWindow, the window services (title, repaint, cursor, status bar, input drain), installed
//    by the window side for the window the scene draws into.
// The defaults are what the native tests start from: READ_DATA_FILE then reports a failed read.
//
// The structure file: MORVALIN opens CURRENT_FILE for shared reading into STRUCTURE_FILE; the
// shell's READ_DATA_FILE and the readers it calls take their lines from it, and READ_DATA_FILE
// closes it (fclose, then STRUCTURE_FILE = nullptr).
#pragma once
#include <cstdio>

#include "tables.h"

namespace morvalin {

extern std::FILE* STRUCTURE_FILE;

class SceneShell {
public:
    virtual ~SceneShell() = default;
    // Reads data set DATASET_NO of STRUCTURE_FILE into the structure tables, the titles into
    // titles (MAXTITLE lines of len characters), closes the file; ok: every data set up to
    // DATASET_NO was read.  Shows the reader's message and may lower DATASET_NO.
    virtual void READ_DATA_FILE(bool& ok, char (*titles)[TITLELEN], int len) {}
    virtual void APPSTATUSONFILEOPEN() {}   // enables the structure commands
    virtual void APPSTATUSONBADFILE() {}    // grays the structure commands
    // Sets the shape codes for display mode 1 spheres, 2 polyhedra, 3 ellipsoids, saves the settings.
    virtual void UPDATE_ATOM_ATTRIBUTES(int mode) {}
    // Writes FINDZONE and FINDFACE into status-bar parts 2 and 3 after every redraw.
    virtual void DISPLAY_VIEW_DIRECTION() {}
};

// Window services of the redraw driver and the data-set opening.
class SceneWindow {
public:
    virtual ~SceneWindow() = default;
    virtual void SET_MAIN_TITLE(const char* text) {}     // main window title
    virtual void INVALIDATE_MAIN() {}                    // whole client area, to be erased
    virtual void SET_WAIT_CURSOR(bool wait) {}           // wait cursor on / arrow cursor back
    // Status bar as one part spanning its width, showing text (the scene's fallback notices).
    virtual void STATUS_SINGLE_PART(const char* text) {}
    // Removes queued messages without dispatching them until the queue is empty or a paint
    // message was removed (input given while a frame was drawn has no effect).
    virtual void DRAIN_INPUT() {}
};

SceneShell& SCENE_SHELL();
SceneWindow& SCENE_WINDOW();
// Install an implementation (nullptr: the do-nothing default); each returns the previous one
// (nullptr for the default).  The object must live as long as it is installed.
SceneShell* SET_SCENE_SHELL(SceneShell* shell);
SceneWindow* SET_SCENE_WINDOW(SceneWindow* window);

}  // namespace morvalin
