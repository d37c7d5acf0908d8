/*
 * Keeps the shell port in use, a default object until another is set, and connects the scene's
 * hooks to the shell.
 */
#include "shellport.h"

#include "Initialstatus.h"
#include "edit.h"
#include "readfiles.h"
#include "scenehooks.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {
ShellPort g_silent;
ShellPort* g_port = &g_silent;
}  // namespace

ShellPort& SHELL_PORT() { return *g_port; }

// Null selects the default port, and a null result means the default was in use, so the result can
// be passed back later to restore the earlier port.
ShellPort* SET_SHELL_PORT(ShellPort* port) {
    ShellPort* old = g_port;
    g_port = port ? port : &g_silent;
    return old == &g_silent ? nullptr : old;
}

void INSTALL_SHELL_HOOKS() {
    SceneHooks h;
    h.READ_DATA_FILE = READ_DATA_FILE;
    h.APPSTATUSONFILEOPEN = APPSTATUSONFILEOPEN;
    h.APPSTATUSONBADFILE = APPSTATUSONBADFILE;
    h.UPDATE_ATOM_ATTRIBUTES = UPDATE_ATOM_ATTRIBUTES;
    h.DISPLAY_VIEW_DIRECTION = DISPLAY_VIEW_DIRECTION;
    h.SET_MAIN_TITLE = [](const char* text) { SHELL_PORT().set_title(text); };
    h.INVALIDATE_MAIN = [] { SHELL_PORT().invalidate(); };
    SET_SCENE_HOOKS(h);
    SET_MESSAGE_HOOKS(EDIT_DATA_FILE, BAD_FILE_STATE_AFTER_MESSAGE);
}

}  // namespace morvalin
