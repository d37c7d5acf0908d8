// The space-group operators of the cell block in the symbolic form crystallographers read: each
// lattice translation as three fractions, each operator as the images of x, y, z (such as -y, x-y
// and z+1/3), and each operator's action on reflection indices h, k, l.  The unit-cell report ends
// with these sections.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace morvalin {

// The 18-character text of lattice translation L: three 6-character parts.
std::string ALPLAT(int L);
// The three 15-character component texts of operator S.
std::array<std::string, 3> ALPXYZ(int S);
// The three 12-character reciprocal component texts of operator S (before column alignment).
std::array<std::string, 3> ALPHAHKL(int S);

// The report lines of the sections "Symmetry Transformations" (with the lattice vectors) and
// "Direct Symmetry Generators" (GENXYZ), and "Reciprocal Symmetry Generators" (RLV).
void GENXYZ(std::vector<std::string>& lines);
void RLV(std::vector<std::string>& lines);
void WRITE_SYMMETRY_OPERATIONS(std::vector<std::string>& lines);

}  // namespace morvalin
