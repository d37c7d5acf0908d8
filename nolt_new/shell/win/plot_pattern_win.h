// The powder program's plot as the paint draws it: the frame, then the pattern of the single phase
// or the curves of a mixture.  Windows only.
#pragma once

namespace nolt {

void PLOT_PATTERN();

}  // namespace nolt
