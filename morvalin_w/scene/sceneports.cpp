#include "sceneports.h"

namespace morvalin {

std::FILE* STRUCTURE_FILE = nullptr;

namespace {
SceneShell silent_shell;
SceneWindow silent_window;
SceneShell* current_shell = &silent_shell;
SceneWindow* current_window = &silent_window;
}  // namespace

SceneShell& SCENE_SHELL() { return *current_shell; }
SceneWindow& SCENE_WINDOW() { return *current_window; }

SceneShell* SET_SCENE_SHELL(SceneShell* shell) {
    SceneShell* old = current_shell;
    current_shell = shell ? shell : &silent_shell;
    return old == &silent_shell ? nullptr : old;
}

SceneWindow* SET_SCENE_WINDOW(SceneWindow* window) {
    SceneWindow* old = current_window;
    current_window = window ? window : &silent_window;
    return old == &silent_window ? nullptr : old;
}

}  // namespace morvalin
