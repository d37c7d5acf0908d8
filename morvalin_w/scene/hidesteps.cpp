/*
 * Numbers each hide step with the counter HIDEGEN, so that an undo finds the atoms of the latest
 * step by their mark.
 */
#include "hidesteps.h"

#include "tables.h"

namespace morvalin {

void DELETE_ATOM_STEP(int drawn) {
    if (drawn < 1 || drawn > NDRAWN - 8) return;   // no atom picked, or a cell corner
    ++HIDEGEN;
    IVIS(drawn) = -HIDEGEN;
}

bool UNDO_HIDE_STEP() {
    if (HIDEGEN <= 0) return false;
    // The last eight entries are cell corners and stay untouched.
    int last = NDRAWN - 8;
    for (int d = 1; d <= last; ++d)
        if (IVIS(d) == -HIDEGEN) IVIS(d) = 1;
    --HIDEGEN;
    if (HIDEGEN == 0)
        for (int d = 1; d <= last; ++d)
            if (IVIS(d) < 0) IVIS(d) = 1;
    return true;
}

}  // namespace morvalin
