#include "redobonds.h"

#include "matrix.h"
#include "tables.h"
#include "vrekpoly.h"

namespace morvalin {

namespace {

// The bonding radius as the generation uses it, never beyond the largest any structure has.
float bond_radius(int type) {
    const float r = ATOM(type).bondrad;
    return r > MAX_BONDING_RADIUS ? MAX_BONDING_RADIUS : r;
}

float separation(int a, int b) {
    float diff[3], cart[3];
    for (int k = 0; k < 3; ++k) diff[k] = DXYZ(a, k + 1) - DXYZ(b, k + 1);
    MATVEC(CARTM.data(), diff, cart);
    return CARTL(cart);
}

// Whether drawn atom i of cation type t and drawn atom j bond, by the rule of the generation.
bool bonds(int i, int j, bool with_anions) {
    if (i == j) return false;
    const int tj = IDPAR(j);
    if (tj < 1 || tj >= NATOM) return false;   // the cell corners
    const float d = separation(i, j);
    if (with_anions) return tj > NCAT && d < bond_radius(IDPAR(i));
    return d <= bond_radius(IDPAR(i)) || d <= bond_radius(tj);
}

bool lists(int a, int b) {
    for (int s = 1; s <= MAXBONDS && IBOND(a, s) != 0; ++s)
        if (IBOND(a, s) == b) return true;
    return false;
}

// Removes b from a's list, closing the gap so that 0 still ends the list.
void unlist(int a, int b) {
    int s = 1;
    while (s <= MAXBONDS && IBOND(a, s) != 0 && IBOND(a, s) != b) ++s;
    if (s > MAXBONDS || IBOND(a, s) == 0) return;
    for (; s < MAXBONDS; ++s) IBOND(a, s) = IBOND(a, s + 1);
    IBOND(a, MAXBONDS) = 0;
}

// Appends b to a's list in the first free slot the generation fills (a full list takes no more).
void enlist(int a, int b) {
    for (int s = 1; s <= MAXGENBONDS; ++s)
        if (IBOND(a, s) == 0) {
            IBOND(a, s) = b;
            return;
        }
}

}  // namespace

void REDOBONDRADIUS(int t, float previous) {
    const float r = ATOM(t).bondrad;
    const int last = NDRAWN - 8;   // the cell corners keep their edges
    const bool with_anions = NATOM - 1 != NCAT;
    for (int i = 1; i <= last; ++i) {
        if (IDPAR(i) != t) continue;
        int kept[MAXBONDS];
        int count = 0;
        if (previous > r) {
            for (int s = 1; s <= MAXBONDS && IBOND(i, s) >= 1; ++s)
                if (bonds(i, IBOND(i, s), with_anions)) kept[count++] = IBOND(i, s);
        } else {
            for (int j = 1; j <= last; ++j) {
                if (!bonds(i, j, with_anions)) continue;
                // Beyond the last slot each further partner takes the last slot.
                if (count < MAXBONDS) ++count;
                kept[count - 1] = j;
            }
        }
        for (int s = 1; s <= MAXBONDS; ++s) IBOND(i, s) = s <= count ? kept[s - 1] : 0;
    }
    // The other ends: drawn atoms not of type t list an atom of type t exactly when they bond.
    for (int j = 1; j <= last; ++j) {
        if (IDPAR(j) == t) continue;
        for (int s = MAXBONDS; s >= 1; --s) {
            const int i = IBOND(j, s);
            if (i >= 1 && i <= last && IDPAR(i) == t && !bonds(i, j, with_anions)) unlist(j, i);
        }
    }
    for (int i = 1; i <= last; ++i) {
        if (IDPAR(i) != t) continue;
        for (int s = 1; s <= MAXBONDS && IBOND(i, s) != 0; ++s) {
            const int j = IBOND(i, s);
            if (IDPAR(j) != t && !lists(j, i)) enlist(j, i);
        }
    }
    POLY_CACHE_CLEAR();
}

}  // namespace morvalin
