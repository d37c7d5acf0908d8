// Drawn atoms and bonds: from the unit-cell atoms, the atoms inside the structure limits with the
// anions bonded to them, and the eight corners of the unit cell.
#pragma once

namespace morvalin {

// The drawn-atom table keeps this many entries free for the cell corners.
constexpr int CORNER_ENTRIES = 8;

// The status of a generation.
constexpr int DRAWN_ATOMS_BUILT = 0;
constexpr int DRAWN_TABLE_FULL = -1;   // the table was too small; what was built before the stop stays

// Builds the drawn atoms and bonds for the limits (lower x, y, z, upper x, y, z) and the range of
// whole cells (lowest x, y, z index, then highest); status DRAWN_ATOMS_BUILT or DRAWN_TABLE_FULL (no
// corners either way).
void GENERATE_DRAWN_ATOMS(const float* limits, const int* cellrange, int& status);
// Appends the 8 cell corners as drawn atoms of type p and the 12 cell edges as their bonds.
void UNITCELL(int p);
// Records a bond between drawn atoms a and b (slots 1 to 24 of each; a full list takes no more).
void UPDATE_COORD(int a, int b);
// Bonds between all drawn atoms of a structure without anions.
void GET_BONDING_WHEN_NO_ANIONS();
// The generation in molecule mode: every atom once, Cartesian coordinates, no limits.
void GENERATE_DRAWN_ATOMS_FOR_MOLECULES(int& status);

}  // namespace morvalin
