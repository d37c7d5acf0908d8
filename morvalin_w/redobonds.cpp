/*
 * Keeps the IBOND partner lists of the drawn atoms in step with edits of the atom types. A changed
 * bonding radius is handled in place: pairs are measured in Cartesian space, then linked or
 * unlinked in both atoms' lists, which end at the first 0 or at MAXBONDS. A return to the unit
 * cell regenerates the drawn atoms instead, and also redraws.
 */
#include "redobonds.h"

#include "Genxyz.h"
#include "matrix.h"
#include "shellstate.h"
#include "tables.h"
#include "vrekfeedback.h"
#include "vrekplot.h"
#include "vrekpoly.h"

namespace morvalin {

namespace {

float separation(int a, int b) {
    float diff[3], cart[3];
    for (int k = 0; k < 3; ++k) diff[k] = DXYZ(a, k + 1) - DXYZ(b, k + 1);
    MATVEC(CARTM.data(), diff, cart);
    return CARTL(cart);
}

bool bonded(int a, int b) {
    for (int s = 1; s <= MAXBONDS && IBOND(a, s) != 0; ++s)
        if (IBOND(a, s) == b) return true;
    return false;
}

// Removes b from a's list, closing the gap so that 0 still ends the list.
void unlink_one(int a, int b) {
    int s = 1;
    while (s <= MAXBONDS && IBOND(a, s) != 0 && IBOND(a, s) != b) ++s;
    if (s > MAXBONDS || IBOND(a, s) == 0) return;
    for (; s < MAXBONDS; ++s) IBOND(a, s) = IBOND(a, s + 1);
    IBOND(a, MAXBONDS) = 0;
}

// Appends b to a's list when a slot is free.
void link_one(int a, int b) {
    for (int s = 1; s <= MAXBONDS; ++s)
        if (IBOND(a, s) == 0) {
            IBOND(a, s) = b;
            return;
        }
}

}  // namespace

void REDOBONDRADIUS(int t, float previous) {
    const float r = ATOM(t).bondrad;
    const int last = NDRAWN - CORNER_ENTRIES;   // the cell corners keep their edges
    const bool with_anions = NCAT < NATOM - 1;
    for (int a = 1; a <= last; ++a) {
        if (IDPAR(a) != t) continue;
        if (r < previous) {
            // Runs downwards because unlink_one shifts later partners left; going up would skip
            // the one moved into slot s.
            for (int s = MAXBONDS; s >= 1; --s) {
                const int b = IBOND(a, s);
                if (b == 0 || b > last) continue;
                // The limit itself is out of reach both ways: at r = 1.6 a pair 1.6 apart is
                // dropped here and not added below.
                if (separation(a, b) >= r) {
                    unlink_one(a, b);
                    unlink_one(b, a);
                }
            }
        } else if (r > previous) {
            for (int b = 1; b <= last; ++b) {
                if (b == a || (with_anions && IDPAR(b) <= NCAT) || bonded(a, b)) continue;
                if (!(separation(a, b) < r)) continue;
                // Stops before link_one(b, a), which would otherwise give b a partner that a
                // cannot list.
                if (IBOND(a, MAXBONDS) != 0) break;   // a's list is full
                link_one(a, b);
                link_one(b, a);
            }
        }
    }
    POLY_CACHE_CLEAR();
}

void ALTER_LIMITS0() {
    const bool molecule = MOLTEST == MOLECULE_MODE;
    float limits[6];
    int range[6];
    for (int k = 0; k < 3; ++k) {
        limits[k] = molecule ? -100000.0f : 0.0f;
        limits[k + 3] = molecule ? 100000.0f : 1.0f;
        range[k] = 0;
        range[k + 3] = molecule ? 0 : 1;
    }
    for (int k = 1; k <= 6; ++k) DRAW_LIMITS(k) = limits[k - 1];
    int status = 0;
    GENERATE_DRAWN_ATOMS(limits, range, status);
    // On a status of -1 only UNITCELL is skipped; the visibility reset and the redraw still run.
    if (status == -1) MESSAGE(7);
    else UNITCELL(NATOM);
    HIDEGEN = 0;
    for (int d = 1; d <= NDRAWN; ++d) IVIS(d) = 1;
    POLY_CACHE_CLEAR();
    VREKPLOT(6);
}

}  // namespace morvalin
