// The scene of a data set just read: the unit-cell contents and the drawn atoms are built, the view
// is put at its start and the first frame is drawn.
#pragma once

#include "tables.h"

namespace morvalin {

// Shows the data set whose tables were just read, with its title lines (MAXTITLE lines of TITLELEN
// characters).  False when its unit-cell contents cannot be built (the message was shown): then
// nothing is drawn and the drawn-atom table is empty.
bool SHOW_NEW_DATA_SET(const char (*titles)[TITLELEN]);

}  // namespace morvalin
