#include "shellport.h"

#include "port.h"

namespace morvalin {

namespace {
common::Port<ShellPort> shell_port;
}  // namespace

ShellPort& SHELL_PORT() { return shell_port.get(); }
ShellPort* SET_SHELL_PORT(ShellPort* port) { return shell_port.install(port); }

}  // namespace morvalin
