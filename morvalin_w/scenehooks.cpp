/*
 * Keeps one current hook set; SET_SCENE_HOOKS returns the previous one, so a caller can put it
 * back.
 */
#include "scenehooks.h"

namespace morvalin {

std::FILE* STRUCTURE_FILE = nullptr;

namespace {
SceneHooks current_hooks;
}

SceneHooks SET_SCENE_HOOKS(const SceneHooks& hooks) {
    SceneHooks previous = current_hooks;
    current_hooks = hooks;
    return previous;
}

const SceneHooks& SCENE_HOOKS() { return current_hooks; }

}  // namespace morvalin
