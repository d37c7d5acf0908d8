// The settings of the reports and the outside editor (lines of the parameter file VREKPARM.INI that
// structure code reads) and the state of the structure file shown, which the shell sets and the
// scene and the reports read.  The display settings of the drawing are in the scene's
// drawsettings.h.  The values in brackets are the ones in force when the program is loaded.
#pragma once
#include "fixedtext.h"
#include "shellstate.h"

namespace morvalin {

// ---- Persisted settings of the reports and the outside editor (parameter-file lines) -------------
extern FText<PATHLEN> EDITOR_PATH;    // outside text editor ("WRITE.EXE" until the file is read)
extern int NUM_DECIMALS;              // 0 to 6 (4)
extern int SORT_TYPE;                 // 1 by length, 2 by atom number (2)

// ---- File state (owned by the shell, read by the data-set reading, the scene and the reports) -----
extern FText<PATHLEN> CURRENT_FILE;    // path of the structure file shown
extern char FILE_EXT[4];               // ".vrk" or ".qem"
extern int DATASET_NO;                 // 1-based data set to show

// Puts every value above, and DATASET_TITLE, back to its load value.
void RESET_STRUCTURE_STATE();

}  // namespace morvalin
