// The view-direction read-out of the status bar and the display style of the atom types.
#include "drawsettings.h"
#include "formatted_text.h"
#include "parameters.h"
#include "transform.h"
#include "vrekpoly.h"
#include "mainwindowport.h"
#include "tables.h"
#include "vrekfeedback.h"

namespace morvalin {

std::string VIEW_DIRECTION_TEXT(std::string_view label, const int v[3]) {
    std::string s(label);
    for (int k = 0; k < 3; ++k) s += ftext::I(v[k], 5);
    return s;
}

void DISPLAY_VIEW_DIRECTION() {
    int zone[3], face[3];
    FINDZONE(zone);
    FINDFACE(face);
    MAIN_WINDOW_PORT().set_status_text(2, VIEW_DIRECTION_TEXT("[u v w]", zone));
    MAIN_WINDOW_PORT().set_status_text(3, VIEW_DIRECTION_TEXT("(h k l)", face));
}

void UPDATE_ATOM_ATTRIBUTES(int mode) {
    // Atom types 1 to NATOM - 1; the last one, the pseudo-atom "Unit Cell ", keeps its shape.
    auto set_shapes = [](std::int8_t shape) {
        for (int n = 1; n <= NATOM - 1 && n <= MAXATOM; ++n) ATOM(n).shape = shape;
    };
    switch (mode) {
    case 1:
        set_shapes(SHAPE_SPHERE);
        NGON = false;
        ELLIPSOIDS = false;
        break;
    case 2: {
        int status = 0;
        SWITCHPOLY(status);
        // No polyhedra can be made (no anion types): the display mode stays as it was, so that the
        // mode saved and the menu check marks keep agreeing with what is drawn.
        if (status == 1) return;
        NGON = true;
        ELLIPSOIDS = false;
        break;
    }
    case 3:
        ELLIPSOIDS = true;
        set_shapes(SHAPE_ELLIPSOID);
        NGON = false;
        break;
    default:
        break;
    }
    SETDEFAULTS();
}

}  // namespace morvalin
