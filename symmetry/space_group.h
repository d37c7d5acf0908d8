// What the other libraries may use of the space-group code: a group as its operators and centring
// translations, and the group that SYMMETRY described in the auxiliary blocks it left (see
// symmetry_dll.h), so that a library handed those blocks can rebuild the operators itself.
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "symmetry_dll.h"

namespace sgcore {

using Vec = std::array<double, 3>;

// A symmetry operator x -> R.x + t; R integral, rows first (r[i][j] multiplies x_j in row i).
struct Op {
    int r[3][3];
    Vec t;
};

// A space group as coset representatives modulo the lattice: the operators (identity first, each
// rotation once) and the centring translations ((0,0,0) first), translations in [0, 1).
struct Group {
    std::vector<Op> ops;
    std::vector<Vec> lattice;
};

// The group of a setting as SYMMETRY describes it: the reference setting of space group
// reference_number (1 to 230) chosen by the symbol when it names a setting of that group, else by
// the origin choice (1 or 2, 0 for none) and the axes (1 hexagonal, 2 rhombohedral, 0 for none),
// with the cell deciding the axes of a rhombohedral group that neither names; then, unless [P | p]
// is the identity, transformed into the setting whose axes are the columns of P and whose origin
// is p.  False when no setting is found or the transformation gives no group.
bool group_of_setting(int reference_number, std::string_view symbol, int origin_choice, int axes,
                      const float cellpar[6], const double P[3][3], const Vec& p, Group& g);

}  // namespace sgcore
