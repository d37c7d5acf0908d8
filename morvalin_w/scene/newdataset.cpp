#include "newdataset.h"

#include <string_view>

#include "structlimits.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "gw_graphicslib.h"
#include "transform.h"
#include "viewcommands.h"
#include "vrekfeedback.h"
#include "vrekplot.h"
#include "vrekpoly.h"
#include "vrekreaddata.h"

namespace morvalin {

bool SHOW_NEW_DATA_SET(const char (*titles)[TITLELEN]) {
    for (int i = 0; i < MAXTITLE; ++i) set_fixed(TITLES[i], TITLELEN, std::string_view(titles[i], TITLELEN));
    const float limits[6] = {0, 0, 0, 1, 1, 1};
    for (int k = 1; k <= 6; ++k) DRAW_LIMITS(k) = limits[k - 1];
    for (int t = 1; t <= MAXATOM; ++t) ATOM(t).coordination = 0;
    int range[6];
    bool built = false;
    COMPUTE_UNIT_CELL_CONTENTS(DRAW_LIMITS.data(), range, built);
    if (!built) {
        // Too many atoms (message 7 was shown): nothing half-built is drawn.
        NDRAWN = 0;
        return false;
    }
    POLY_CACHE_CLEAR();
    RESET_VIEW_FOR_NEW_DATASET();
    if (MOLTEST == MOLECULE_MODE) SET_UNIT_CELL_SHOWN(false);   // no unit cell for a molecule
    int mode = 1;
    if (ELLIPSOIDS) mode = 3;
    if (NGON) mode = 2;
    UPDATE_ATOM_ATTRIBUTES(mode);
    // A data set opened before the window exists (the file named on the command line) is drawn by
    // the window's first paint, which draws a new frame for the window's first size in any case.
    if (FILE_IS_OPEN && GW_CAN_DRAW()) VREKPLOT(0);
    return true;
}

}  // namespace morvalin
