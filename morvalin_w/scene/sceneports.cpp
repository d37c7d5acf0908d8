/*
 * Holds the structure file handle and the installed SceneShell, which callers reach through
 * SCENE_SHELL.
 */
#include "sceneports.h"

#include "port.h"

namespace morvalin {

std::FILE* STRUCTURE_FILE = nullptr;

namespace {
common::Port<SceneShell> scene_shell;
}  // namespace

SceneShell& SCENE_SHELL() { return scene_shell.get(); }
SceneShell* SET_SCENE_SHELL(SceneShell* shell) { return scene_shell.install(shell); }

}  // namespace morvalin
