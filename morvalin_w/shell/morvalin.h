// Opening a data set: data set DATASET_NO of CURRENT_FILE is read, the menus are set for a good or a
// bad file, and the scene builds and draws what was read.  Next and Previous Data Set step through
// the file, reading it again from its start each time.
#pragma once

#include "readfiles.h"

namespace morvalin {

void MORVALIN();
// The same opening with the data sets taken from source instead of the file's own readers
// (CURRENT_FILE is still opened and closed as for a real reading).
void MORVALIN(DataSetSource& source);

void VIEW_NEXT_SET();
void VIEW_PREV_SET();

}  // namespace morvalin
