#pragma once

namespace morvalin {

// Connects the scene and the message routines to the shell: the data-set reading, the menu states,
// the display-style switch, the view-direction read-out, and the window services through the port.
void INSTALL_SHELL_PORTS();

}  // namespace morvalin
