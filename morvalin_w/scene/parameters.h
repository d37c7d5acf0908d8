// The parameter file VREKPARM.INI: every display setting on a line of its own, in fixed columns.
// Lines are known by their position; a line that cannot be read ends the reading, and it and every
// later line take their built-in defaults.
#pragma once
#include <string>
#include <vector>

#include "shellstate.h"

namespace morvalin {

extern PathText PARM_FILE;   // OUTPUT_FOLDER + "VREKPARM.INI"

// Reads the parameter file at start-up (after the folders and the main menu exist) and sets the
// menu check marks of the display settings.
void GETDEFAULTS();
// Rewrites the whole parameter file from the settings in memory; silently does nothing when the
// file cannot be written.
void SETDEFAULTS();

// The lines SETDEFAULTS writes (header included), for tests and the writer itself.
std::vector<std::string> PARAMETER_LINES();

}  // namespace morvalin
