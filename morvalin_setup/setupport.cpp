/*
 * Holds the one installed SetupPort that the dialog routines reach through SETUP_PORT().
 */
#include "setupport.h"

#include "port.h"

namespace setup {

namespace {
common::Port<SetupPort> setup_port;
}  // namespace

SetupPort& SETUP_PORT() { return setup_port.get(); }
SetupPort* SET_SETUP_PORT(SetupPort* port) { return setup_port.install(port); }

}  // namespace setup
