// Opening a data set: reads data set DATASET_NO of CURRENT_FILE through the shell, builds the
// unit-cell contents and the drawn atoms, puts the view at its start and draws the first frame.
#pragma once

namespace morvalin {

void MORVALIN();

}  // namespace morvalin
