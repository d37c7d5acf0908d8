// The help requests of the dialogs (help.h) on the Windows help engine.
#pragma once

namespace morvalin {

// Puts WinHelpA behind the help requests.
void INSTALL_HELP_PORT();

}  // namespace morvalin
