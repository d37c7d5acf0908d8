// Structures for the scene benchmarks: rock salt (a = 5.64 angstrom, F-centred, Na bonded to its
// six Cl neighbours) drawn over n x n x n cells, either as spheres with bonds or with Na as
// octahedra.  n = 2 gives a typical structure of a few hundred drawn atoms; n = 10 fills the whole
// drawn-atom table (10000 with the cell corners).
#pragma once
#include <cstdio>

#include "Genxyz.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "fixedtext.h"
#include "matrix.h"
#include "tables.h"
#include "transform.h"
#include "vrekpoly.h"
#include "vrekreaddata.h"

namespace morvalin {

inline void build_rock_salt(int n, bool polyhedra) {
    CLEAR_STRUCTURE_TABLES();
    POLY_CACHE_CLEAR();
    const float a = 5.64f;
    const float p[6] = {a, a, a, 90, 90, 90};
    for (int k = 1; k <= 6; ++k) CELLPAR(k) = p[k - 1];
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            GMET(i, j) = i == j ? a * a : 0.0f;
            GSTAR(i, j) = i == j ? 1.0f / (a * a) : 0.0f;
        }
    NSYM = 1;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j) SYMOP(i, j, 1) = i == j ? 1.0f : 0.0f;
    const float f[4][3] = {{0, 0, 0}, {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}};
    NLAT = 4;
    for (int l = 1; l <= 4; ++l)
        for (int k = 1; k <= 3; ++k) LATVEC(l, k) = f[l - 1][k - 1];
    NSG = 225;
    NATOM = 2;
    NCAT = 1;
    set_fixed(ATOM(1).name, 10, "Na1");
    set_fixed(ATOM(2).name, 10, "Cl1");
    ATOM(1).xyz[0] = ATOM(1).xyz[1] = ATOM(1).xyz[2] = 0;
    ATOM(2).xyz[0] = 0.5f;
    ATOM(2).xyz[1] = ATOM(2).xyz[2] = 0;
    float limits[6];
    int range[6];
    bool ok = false;
    COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
    ATOM(1).bondrad = 3.0f;
    for (int k = 0; k < 3; ++k) {
        limits[k] = 0;
        limits[k + 3] = static_cast<float>(n);
        range[k] = 0;
        range[k + 3] = n;
    }
    int status = 0;
    GENERATE_DRAWN_ATOMS(limits, range, status);
    UNITCELL(NATOM);
    // Coordination numbers as the generation leaves them for the representative atom of each type.
    for (int d = 1; d <= NDRAWN; ++d)
        if (IDPAR(d) == 1) {
            int s = 0;
            while (s < MAXBONDS && IBOND(d, s + 1) != 0) ++s;
            ATOM(1).coordination = static_cast<std::int8_t>(s);
            break;
        }
    if (polyhedra) {
        int no_anions = 0;
        NGON = true;
        SWITCHPOLY(no_anions);
    }
    RESET_VIEW_FOR_NEW_DATASET();
    FILE_IS_OPEN = true;
}

}  // namespace morvalin
