// 3-vectors, 3x3 matrices and 3x4 affine transforms of the drawing program.  Matrices are stored
// column by column (element (i, j) is value i + 3(j - 1), counted from 1), as the symmetry operators
// and the arguments of the outside libraries are; a 3x4 transform [R | t] maps x to R.x + t.
// Products are summed in double precision and rounded once when stored; the result must be distinct
// from the operands (MATCOMP is the way to update a matrix in place).
#pragma once

namespace common {

inline float& m3(float* a, int i, int j) { return a[(i - 1) + 3 * (j - 1)]; }
inline float m3(const float* a, int i, int j) { return a[(i - 1) + 3 * (j - 1)]; }

void MATVEC(const float* A, const float* v, float* w);
void M3BYM3(const float* A, const float* B, float* C);
void MULTMT(const float* A, const float* B, float* C);
void MATCOMP(float* A, const float* B);
void INV3(const float* A, float* Ainv, float& det);
void SETID34(float* M);
void SETID3(float* A);
void PUT3IN4(const float* A, float* T);
void PUT4IN3(const float* T, float* A);
void TRANSPOSE33(const float* A, float* B);
float CARTL(const float* v);

// The squared cell volume divided by the squared product of the edges, from the cosines of the
// three angles: 1 - cos²α - cos²β - cos²γ + 2 cosα cosβ cosγ.  It is 1 for a rectangular cell and 0
// for a flat one, whatever the edge lengths.
inline double RELATIVE_CELL_VOLUME2(double ca, double cb, double cg) {
    return 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
}
// Below this (a volume under a thousandth of a·b·c) the parameters describe no cell: the plane
// spacings would be a thousandth of the edges and every search over cells would explode.
constexpr double MIN_RELATIVE_VOLUME2 = 1e-6;

}  // namespace common
