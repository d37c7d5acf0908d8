// The peak labels and the identified-peak marker on the powder program's plot.  Windows only; where
// they stand is computed by dialog_values.h and plots_axis.h.
#pragma once

namespace nolt {

// Writes the indices of every reflection at least `cutoff` strong above its line.
void MARK_PEAKS(float cutoff);
// Marks the line nearest to pixel column `column` (the marker drawn before is taken away) and
// shows it in the status bar; `column` becomes the column of that line.
void NEAREST_PEAK(int& column);

}  // namespace nolt
