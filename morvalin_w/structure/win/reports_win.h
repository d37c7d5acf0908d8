// The window side of the chemistry and report commands: the Chemistry dialog, the dialog of the
// on-screen coordinates, and the start of the outside editor.
#pragma once
#include "QUELMO.h"

namespace morvalin {

// Edit > "Chemical Formula": the formula of the database data set in the Chemistry dialog.
void GET_CHEMISTRY();
// The Recalculate button of the Chemistry dialog: the formula for the scale typed.
void RECALCULATE_CHEMISTRY(DialogRecord& dlg, int id, int event);
// Edit > "Coordinates of atoms on screen": asks for the basis and writes that report.
void PRINT_SCREEN_COORDINATES();
// Makes the outside editor start as a process of its own (WinExec, shown maximised).
void INSTALL_EDITOR_PORT();

}  // namespace morvalin
