// The texts of the cursor read-out: the horizontal value (2-theta, or energy for energy-dispersive
// radiation) and the intensity under the cursor, shown in the first two status-bar parts.
// Portable: the mouse handling of the frame window (win/mouse_movement_win.cpp) sends them.
#pragma once
#include "fixedtext.h"

namespace nolt {

constexpr int READOUT_LEN = 255;
// The two texts, blank padded, kept from one mouse move to the next; empty at start.
extern FText<READOUT_LEN> READOUT_POSITION_TEXT;
extern FText<READOUT_LEN> READOUT_INTENSITY_TEXT;

// Converts the pixel position and, when that succeeds, rewrites both texts: the x value clamped to
// the limits ("2-theta:" or "Energy:" and 6 columns with 2 decimals), the intensity snapped to a
// whole value within 0.12 and not clamped ("Intensity:" and 5 columns with 1 decimal).  When the
// conversion fails the texts stay as they were.  Returns whether they were rewritten.
bool UPDATE_READOUT_TEXTS(int px, int py);

}  // namespace nolt
