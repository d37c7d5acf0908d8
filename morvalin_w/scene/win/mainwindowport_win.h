// The window port of the portable code (mainwindowport.h) on the main window: its menu items, title,
// status bar and file dialogs, and the message boxes of the numbered messages.
#pragma once

namespace morvalin {

// Installs the port and the message boxes; WinMain calls it before the main window exists.
void INSTALL_WINDOWS_MAIN_WINDOW_PORT();

}  // namespace morvalin
