/*
 * Keeps the current ShellPort pointer, which falls back to a silent default and so is never null.
 */
#include "shellport.h"

namespace morvalin {

namespace {
ShellPort g_silent;
ShellPort* g_port = &g_silent;
}  // namespace

ShellPort& SHELL_PORT() { return *g_port; }

ShellPort* SET_SHELL_PORT(ShellPort* port) {
    ShellPort* old = g_port;
    g_port = port ? port : &g_silent;
    return old == &g_silent ? nullptr : old;
}

}  // namespace morvalin
