// What the scene (data-set opening and redraw driver) asks of the shell of the drawing program.
//
// The scene is portable code; the shell owns the main window, the menus, the status bar and the
// parameter file.  It reaches the shell's routines (data-set reading, menu states, display-style
// switch, view-direction read-out) through SceneShell, installed by the portable shell
// (INSTALL_SHELL_PORTS), and the window services (title, repaint, cursor, status bar, input drain)
// through the shell's window port (SHELL_PORT, shellport.h).  Each has a do-nothing default that
// is in force until the shell (or a test) installs its own.  The defaults are what the native tests
// start from: READ_DATA_FILE then reports a failed read.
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

SceneShell& SCENE_SHELL();
// Installs an implementation (nullptr: the do-nothing default); returns the previous one (nullptr
// for the default).  The object must live as long as it is installed.
SceneShell* SET_SCENE_SHELL(SceneShell* shell);

}  // namespace morvalin
