// The settings of the reports and the outside editor: lines of the parameter file VREKPARM.INI that
// structure code reads.  The display settings of the drawing are in the scene's drawsettings.h.
// The values in brackets are the ones in force when the program is loaded.
#pragma once
#include "fixedtext.h"
#include "folders.h"

namespace morvalin {

extern FText<PATHLEN> EDITOR_PATH;    // outside text editor ("WRITE.EXE" until the file is read)
extern int NUM_DECIMALS;              // 0 to 6 (4)
extern int SORT_TYPE;                 // 1 by length, 2 by atom number (2)

// Puts every value above back to its load value.
void RESET_REPORT_SETTINGS();

}  // namespace morvalin
