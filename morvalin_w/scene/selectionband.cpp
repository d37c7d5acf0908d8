/*
 * Tracks the selection rectangle from button press to release of the band. BAND_PRESS has to come
 * first, since it stores the start and arms the band; BAND_DRAG ignores moves until then. Corners
 * are kept in world coordinates as well as the start in pixels.
 */
#include "selectionband.h"

#include <cstdlib>

#include "windowstate.h"
#include "gw_graphicslib.h"
#include "vrekplot.h"

namespace morvalin {

bool BAND_ARMED = false;
bool BAND_SHOWN = false;
int BAND_START[2] = {0, 0};
float BAND_START_WORLD[2] = {0, 0};
float BAND_END_WORLD[2] = {0, 0};

void BAND_PRESS(int x, int y) {
    if (BAND_SHOWN) {
        BAND_SHOWN = false;
        VREKPLOT(0);
    }
    BAND_START[0] = x;
    BAND_START[1] = y;
    BAND_START_WORLD[0] = BAND_END_WORLD[0] = GW_XWORLD(x);
    BAND_START_WORLD[1] = BAND_END_WORLD[1] = GW_YWORLD(y);
    if (FILE_IS_OPEN) {
        BAND_ARMED = true;
        BAND_SHOWN = false;
    }
}

bool BAND_DRAG(bool left_alone, int x, int y) {
    if (!BAND_ARMED) return false;
    if (!left_alone) {
        const bool was_shown = BAND_SHOWN;
        // The flags are cleared for any other button state, so a new press is needed before
        // dragging works again.
        BAND_ARMED = BAND_SHOWN = false;
        if (was_shown && FILE_IS_OPEN) GW().show_kept_frame();
        return false;
    }
    // Within 20 pixels the press stays a click, which picks the atom under it on release.
    if (std::abs(x - BAND_START[0]) <= 20 && std::abs(y - BAND_START[1]) <= 20) return false;
    BAND_END_WORLD[0] = GW_XWORLD(x);
    BAND_END_WORLD[1] = GW_YWORLD(y);
    BAND_SHOWN = true;
    GW().show_band(BAND_START[0], BAND_START[1], x, y);
    return true;
}

void BAND_CLEAR() { BAND_ARMED = BAND_SHOWN = false; }

}  // namespace morvalin
