#pragma once

namespace morvalin {

// Connects the scene and the message routines to the shell: the data-set reading from the structure
// file, the menu states, the display-style switch and the view-direction read-out.
void INSTALL_SHELL_PORTS();

}  // namespace morvalin
