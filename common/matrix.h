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

}  // namespace common
