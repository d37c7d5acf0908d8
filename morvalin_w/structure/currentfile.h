// The structure file shown, which the shell sets and the data-set reading, the scene and the reports
// read.  The values in brackets are the ones in force when the program is loaded.
#pragma once
#include "fixedtext.h"
#include "shellstate.h"

namespace morvalin {

extern FText<PATHLEN> CURRENT_FILE;    // path of the structure file shown (blank)
extern char FILE_EXT[4];               // ".vrk" or ".qem" (".vrk")
extern int DATASET_NO;                 // 1-based data set to show (1)

// Puts every value above, and DATASET_TITLE, back to its load value.
void RESET_CURRENT_FILE();

}  // namespace morvalin
