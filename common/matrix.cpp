/*
 * Multiplies, inverts, transposes and converts column-major float matrices, and measures vector
 * length. Sums are accumulated in double and narrowed to float when stored. Results are written
 * while operands are still being read, so most outputs must not overlap their inputs.
 */
#include "matrix.h"

#include <cmath>

#include "mat33.h"

namespace common {

void MATVEC(const float* A, const float* v, float* w) {
    for (int i = 1; i <= 3; ++i) {
        double s = 0;
        for (int k = 1; k <= 3; ++k) s += static_cast<double>(m3(A, i, k)) * v[k - 1];
        w[i - 1] = static_cast<float>(s);
    }
}

void M3BYM3(const float* A, const float* B, float* C) {
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
            double s = 0;
            for (int k = 1; k <= 3; ++k) s += static_cast<double>(m3(A, i, k)) * m3(B, k, j);
            m3(C, i, j) = static_cast<float>(s);
        }
}

void MULTMT(const float* A, const float* B, float* C) {
    for (int j = 1; j <= 4; ++j)
        for (int i = 1; i <= 3; ++i) {
            double s = 0;
            for (int k = 1; k <= 3; ++k) s += static_cast<double>(A[(i - 1) + 3 * (k - 1)]) * B[(k - 1) + 3 * (j - 1)];
            // Column 4 is the translation: C = A∘B applies B first, so its shift is A.R·B.t + A.t.
            if (j == 4) s += A[(i - 1) + 9];
            C[(i - 1) + 3 * (j - 1)] = static_cast<float>(s);
        }
}

// A becomes B·A, so B acts after what A already held; C keeps A intact until the product is
// complete.
void MATCOMP(float* A, const float* B) {
    float C[9];
    M3BYM3(B, A, C);
    for (int i = 0; i < 9; ++i) A[i] = C[i];
}

void INV3(const float* A, float* Ainv, float& det) {
    const Mat33 a = Mat33::from_column_major(A);
    const double d = a.determinant();
    // Divides by the unrounded double d, not the float det.
    det = static_cast<float>(d);
    // The caller tests the determinant; a singular matrix gives non-finite entries here.
    a.inverse(d).to_column_major(Ainv);
}

void SETID34(float* M) {
    for (int i = 0; i < 12; ++i) M[i] = 0.0f;
    M[0] = M[4] = M[8] = 1.0f;
}

void SETID3(float* A) {
    for (int i = 0; i < 9; ++i) A[i] = 0.0f;
    A[0] = A[4] = A[8] = 1.0f;
}

// Fills only the rotation part; the translation T[9..11] keeps its old values.
void PUT3IN4(const float* A, float* T) {
    for (int i = 0; i < 9; ++i) T[i] = A[i];
}

void PUT4IN3(const float* T, float* A) {
    for (int i = 0; i < 9; ++i) A[i] = T[i];
}

void TRANSPOSE33(const float* A, float* B) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) m3(B, j, i) = m3(A, i, j);
}

// Squaring in double keeps a component such as 1e30f from overflowing, since 1e60 exceeds the
// float range.
float CARTL(const float* v) {
    return static_cast<float>(std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                                        static_cast<double>(v[2]) * v[2]));
}

}  // namespace common
