// Bond lists of the drawn atoms after the bonding radius of one cation type was edited.
#pragma once
#include "structlimits.h"   // ALTER_LIMITS0, which the atom dialog calls after reordering the types

namespace morvalin {

// Brings the bonds of the drawn atoms of type t up to date after its bonding radius changed from
// `previous` to ATOM(t).bondrad, without generating the drawn atoms again.  A bond passes the test
// of the drawn-atom generation: with anion types, cation to anion closer than the cation's radius;
// without them, any two drawn atoms at most the larger of their radii apart.  A smaller radius
// drops the partners that fail it (keeping the order of the rest); a larger one builds the lists of
// type t again from all drawn atoms in increasing number (at most MAXBONDS partners, the last found
// in the last slot).  The partners' lists follow: an atom that now bonds to an atom of type t lists
// it too (when it has room), one that no longer does loses it.  The cell corners take no part.
// Does not redraw.
void REDOBONDRADIUS(int t, float previous);

}  // namespace morvalin
