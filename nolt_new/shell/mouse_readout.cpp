/*
 * Turns a mouse position into the two read-out texts by way of the plot's pixel-to-world
 * conversion, clamping and rounding before formatting.
 */
#include "mouse_readout.h"

#include <cmath>

#include "formatted_text.h"
#include "nolt_newmod.h"
#include "plots_axis.h"

namespace nolt {

FText<READOUT_LEN> READOUT_POSITION_TEXT;
FText<READOUT_LEN> READOUT_INTENSITY_TEXT;

bool UPDATE_READOUT_TEXTS(int px, int py) {
    float wx = 0, wy = 0;
    bool ok = false;
    CONVERT_PIXELS_TO_WORLD(px, py, wx, wy, ok);
    if (!ok) return false;
    float l = RADIATION_IN_USE.LEFT_LIMIT, r = RADIATION_IN_USE.RIGHT_LIMIT;
    // The limits may be stored in descending order: left 45 and right 0 give lo 0 and hi 45.
    float lo = l < r ? l : r, hi = l < r ? r : l;
    if (wx < lo) wx = lo;
    if (wx > hi) wx = hi;
    // 41.9 becomes 42, while 41.8 is 0.2 away and stays.
    if (std::fabs(wy - static_cast<float>(NINT(wy))) <= 0.12f) wy = static_cast<float>(NINT(wy));
    const char* label = RADIATION_IN_USE.RADIATION_TYPE == Radiation::EnergyDispersive ? "Energy:" : "2-theta:";
    READOUT_POSITION_TEXT = std::string(label) + ftext::F_shortest(wx, 6, 2);
    READOUT_INTENSITY_TEXT = "Intensity:" + ftext::F_shortest(wy, 5, 1);
    return true;
}

}  // namespace nolt
