// Bond lists of the drawn atoms after an edit of the atom types: rebuilding the bonds of one type
// after its bonding radius changed, and going back to the unit cell after the types were reordered.
#pragma once

namespace morvalin {

// Rebuilds the bond lists of the drawn atoms of type t after its bonding radius changed from
// `previous` to ATOM(t).bondrad: with a smaller radius the longer bonds are dropped (from both
// partners' lists), with a larger one the drawn atoms now within reach are added (anions only when
// the structure has anions; at most MAXBONDS partners).  Does not redraw.
void REDOBONDRADIUS(int t, float previous);

// Structure limits back to one unit cell (the whole molecule in molecule mode): the drawn atoms and
// their bonds regenerated from the unit-cell atoms, every hide step cleared, and a redraw.
void ALTER_LIMITS0();

}  // namespace morvalin
