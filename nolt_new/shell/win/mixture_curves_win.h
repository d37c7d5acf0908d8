// The curves of a mixture on the powder program's plot: one per shown phase and their sum, on a
// common scale.  Windows only; the curves are computed by mixture.h.
#pragma once

namespace nolt {

// Draws the curve of every shown phase and the Total curve (when shown) on the common scale, each
// with a pen of the pattern's width in the phase's committed colour, which becomes the pattern pen.
// Returns whether any curve was drawn; when none was, the pattern pen is the one set last.
bool DRAW_MIXTURES();
// Draws the Total curve on the scale whose highest pixel is `maximum`.
void DRAW_COMBINATION_PATTERN(float maximum);

}  // namespace nolt
