// Unit-cell contents: completes the structure tables after a data set was read (Cartesian basis,
// molecule test, colours and radii, coordinates reduced into the cell, the "Unit Cell " pseudo-atom,
// the atoms of one unit cell with their turned displacement tensors) and builds the drawn atoms.
#pragma once

namespace morvalin {

// limits (6 reals) and cellrange (6 integers) are set here for one unit cell (or for the whole
// molecule) and handed to the drawn-atom generation; the caller keeps them as the structure limits.
// ok false after message 7 (too many unit-cell or drawn atoms).
void COMPUTE_UNIT_CELL_CONTENTS(float* limits, int* cellrange, bool& ok);
// Fractional-to-Cartesian matrix of the cell (columns: the cell axes in angstrom, x along b).
void CART(const float* cell, float* M);
// Default colour and sphere radius of ATOM record n, or those of the user's attribute file.
void ATOMCOL(int n);
// b' = R.B.R^T for the six values of a beta tensor (order 11 22 33 12 13 23).
void ROTATEBETA(const float* R, const float* b, float* bout);
void GENATOMS(bool& ok);
void GETUNITCELLATOMS(bool& ok);

}  // namespace morvalin
