#include "plot_pattern_win.h"

#include "computepattern.h"
#include "mixture_curves_win.h"
#include "nolt_newmod.h"
#include "plots_win.h"

namespace nolt {

void PLOT_PATTERN() {
    RECT_DRAW(0, nullptr);
    // A mixture shows the curves of its phases and their sum as the Mixtures dialog chose them.
    // With every curve hidden the plot is not left empty: it shows the profile the last computation
    // left (the last phase's own) with the pattern pen as the mixture drawing last set it: the pen
    // of the curve drawn last.
    if (MIXTURE.NPHASE > 1 && DRAW_MIXTURES()) return;
    if (REFLECTION_LIST.NREFL > 0) MAKEPLOTS();
}

}  // namespace nolt
