// The line source the structure readers of the powder program read from.
#pragma once
#include "linefile.h"

namespace nolt {

// The structure readers read from the shared line source (whole lines as fixed-length texts, with
// step-back).
using DataFile = ::LineFile;

}  // namespace nolt
