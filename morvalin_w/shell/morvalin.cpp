#include "morvalin.h"

#include <cstdio>
#include <string>

#include "displaysettings.h"
#include "gw_graphicslib.h"
#include "sceneports.h"
#include "shellport.h"
#include "tables.h"
#include "transform.h"
#include "viewcommands.h"
#include "vrekfeedback.h"
#include "vrekplot.h"
#include "vrekpoly.h"
#include "vrekreaddata.h"

namespace morvalin {

namespace {
// The no-file state: structure commands grayed, plain title, nothing drawn at the next paint.
void bad_file_state() {
    SCENE_SHELL().APPSTATUSONBADFILE();
    SHELL_PORT().set_title("MORVALIN");
    FILE_IS_OPEN = false;
    PAINT_MODE = PAINT_NORMAL;
    SHELL_PORT().invalidate();
}
}  // namespace

void MORVALIN() {
    const std::string path = CURRENT_FILE.str();
    // fopen shares the file for reading with other programs (no lock).
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        ERROR_MESSAGE(path + " : File not Found.");
        return;
    }
    if (STRUCTURE_FILE) std::fclose(STRUCTURE_FILE);
    STRUCTURE_FILE = f;
    SHELL_PORT().invalidate();

    char titles[MAXTITLE][TITLELEN];
    for (auto& line : titles) blank_fixed(line, TITLELEN);
    bool ok = false;
    SCENE_SHELL().READ_DATA_FILE(ok, titles, TITLELEN);
    if (STRUCTURE_FILE) {   // the reader closes it; the default reader leaves it to us
        std::fclose(STRUCTURE_FILE);
        STRUCTURE_FILE = nullptr;
    }
    READ_OK = ok;
    if (DATASET_NO == 0) {
        bad_file_state();
        return;
    }
    READ_OK = true;
    if (!ok) return;   // stepped past the last data set: the previous drawing stays

    SCENE_SHELL().APPSTATUSONFILEOPEN();
    for (int i = 0; i < MAXTITLE; ++i) set_fixed(TITLES[i], TITLELEN, std::string_view(titles[i], TITLELEN));
    const float limits[6] = {0, 0, 0, 1, 1, 1};
    for (int k = 1; k <= 6; ++k) DRAW_LIMITS(k) = limits[k - 1];
    for (int t = 1; t <= MAXATOM; ++t) ATOM(t).coordination = 0;
    int range[6];
    bool ok2 = false;
    COMPUTE_UNIT_CELL_CONTENTS(DRAW_LIMITS.data(), range, ok2);
    if (!ok2) {
        // Too many atoms (message 7 was shown): a failed read, so that nothing half-built is drawn.
        NDRAWN = 0;
        READ_OK = false;
        bad_file_state();
        return;
    }
    POLY_CACHE_CLEAR();
    RESET_VIEW_FOR_NEW_DATASET();
    if (MOLTEST == MOLECULE_MODE) SET_UNIT_CELL_SHOWN(false);   // no unit cell for a molecule
    int mode = 1;
    if (ELLIPSOIDS) mode = 3;
    if (NGON) mode = 2;
    SCENE_SHELL().UPDATE_ATOM_ATTRIBUTES(mode);
    // A data set opened before the window exists (the file named on the command line) is drawn by
    // the window's first paint, which draws a new frame for the window's first size in any case.
    if (FILE_IS_OPEN && GW_CAN_DRAW()) VREKPLOT(0);
}

}  // namespace morvalin
