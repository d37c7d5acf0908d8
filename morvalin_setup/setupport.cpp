#include "setupport.h"

namespace setup {

namespace {
SetupPort silent_port;
SetupPort* current_port = &silent_port;
}  // namespace

SetupPort& SETUP_PORT() { return *current_port; }

SetupPort* SET_SETUP_PORT(SetupPort* port) {
    SetupPort* old = current_port == &silent_port ? nullptr : current_port;
    current_port = port != nullptr ? port : &silent_port;
    return old;
}

}  // namespace setup
