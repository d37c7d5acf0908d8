#include "mixture_curves_win.h"

#include <windows.h>

#include <cstdint>

#include "computepattern.h"
#include "frame_state.h"
#include "mixture.h"
#include "nolt_newmod.h"
#include "plots_win.h"

namespace nolt {

namespace {

// Draws PIXEL_INTENSITY with a pen of the pattern's width in `colour`, which stays the pattern pen:
// a later plot whose curves are all hidden draws the profile in memory with the pen of the
// curve drawn last, and a new single file makes the plot pens again.
void draw_curve(std::uint32_t colour) {
    SET_PATTERN_PEN(CreatePen(PS_SOLID, PLOT_SETTINGS.PEN_WIDTHS(2), static_cast<COLORREF>(colour)));
    MAKEPLOTS();
}

}  // namespace

void DRAW_COMBINATION_PATTERN(float maximum) {
    MIXTURE_CURVE(TOTAL_CURVE, maximum);
    draw_curve(MIXTURE.PHASE_COLOR(TOTAL_CURVE));
}

bool DRAW_MIXTURES() {
    const Mixture& m = MIXTURE;
    const float maximum = FIND_MAX_INTENSITY_VALUE();
    // The curves pass through the pixel profile; the profile of the last computation (the last
    // phase's own, or that of the phase listed last) is kept, so that a plot whose curves are later
    // all hidden shows it, whatever was drawn before.
    const PixelProfile own = PIXEL_PROFILE;
    bool drawn = false;
    for (int k = 1; k <= m.NPHASE && k <= MAXPHASE; ++k) {
        if (!m.PHASE_SHOWN_EDIT(k)) continue;
        MIXTURE_CURVE(k, maximum);
        draw_curve(m.PHASE_COLOR(k));
        drawn = true;
    }
    if (m.PHASE_SHOWN_EDIT(TOTAL_CURVE)) {
        DRAW_COMBINATION_PATTERN(maximum);
        drawn = true;
    }
    PIXEL_PROFILE = own;
    return drawn;
}

}  // namespace nolt
