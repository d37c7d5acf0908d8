// Atom records filled by hand, without the readers: for the structure tests and the benchmarks,
// which build their structures the same way.  Needs no test framework.
#pragma once
#include "fixedtext.h"
#include "tables.h"

namespace mvtest {

// Appends an atom record (cations before the anions, as the readers leave them).
inline int add_atom(const char* name, float x, float y, float z, float bondrad = 0.0f) {
    using morvalin::NATOM;
    ++NATOM;
    morvalin::ATOM_REC& r = morvalin::ATOM(NATOM);
    r = morvalin::ATOM_REC{};
    set_fixed(r.name, 10, name);
    r.xyz[0] = x;
    r.xyz[1] = y;
    r.xyz[2] = z;
    r.bondrad = bondrad;
    morvalin::BETA(1, NATOM) = -1.0f;
    return NATOM;
}

}  // namespace mvtest
