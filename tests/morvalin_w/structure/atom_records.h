// Atom records filled by hand, without the readers: for the structure tests and the benchmarks,
// which build their structures the same way.  Needs no test framework.
#pragma once
#include <cstdio>
#include <cstdlib>

#include "fixedtext.h"
#include "tables.h"

namespace mvtest {

// Appends an atom record (cations before the anions, as the readers leave them).  A full table ends
// the run: the Windows trees are built without the tables' bounds assertions, so the record would
// otherwise be written past the end of the table.
inline int add_atom(const char* name, float x, float y, float z, float bondrad = 0.0f) {
    using morvalin::NATOM;
    if (NATOM < 0 || NATOM >= morvalin::MAXATOM) {
        std::fprintf(stderr, "add_atom: no room for atom %s beside %d records\n", name, NATOM);
        std::abort();
    }
    const int n = ++NATOM;
    morvalin::ATOM_REC& r = morvalin::ATOM(n);
    r = morvalin::ATOM_REC{};
    set_fixed(r.name, 10, name);
    r.xyz[0] = x;
    r.xyz[1] = y;
    r.xyz[2] = z;
    r.bondrad = bondrad;
    morvalin::BETA(1, n) = -1.0f;
    return n;
}

// Puts each of the first n atom types once into the unit-cell list, at its own position and without
// a displacement, as the unit-cell code leaves a structure in P1.
inline void each_type_once_in_cell(int n) {
    using morvalin::NUC;
    for (int t = 1; t <= n; ++t) {
        ++NUC;
        morvalin::IUCPAR(NUC) = t;
        for (int k = 1; k <= 3; ++k) morvalin::XUC(NUC, k) = morvalin::ATOM(t).xyz[k - 1];
        morvalin::BETAUC(1, NUC) = -1.0f;
    }
}

}  // namespace mvtest
