// The one 3x3 matrix of the programs and libraries, in double precision, with its products,
// transpose, determinant and inverse, and the eigen-decomposition of a symmetric one.  Element
// m[i][j] is row i, column j, counted from 0.  The float and double arrays that cross between the
// programs and the outside libraries are stored column by column (matrix.h, farray.h);
// from_column_major and to_column_major convert at that border.
#pragma once
#include <array>

namespace common {

using Vec3 = std::array<double, 3>;

struct Mat33 {
    double a[3][3];

    double* operator[](int i) { return a[i]; }
    const double* operator[](int i) const { return a[i]; }
    // Rows, for range-for over the elements.
    double (*begin())[3] { return a; }
    double (*end())[3] { return a + 3; }
    const double (*begin() const)[3] { return a; }
    const double (*end() const)[3] { return a + 3; }

    static Mat33 identity() { return Mat33{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

    template <class T>
    static Mat33 from_column_major(const T* m) {
        Mat33 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.a[i][j] = static_cast<double>(m[i + 3 * j]);
        return r;
    }
    template <class T>
    void to_column_major(T* m) const {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i + 3 * j] = static_cast<T>(a[i][j]);
    }

    Mat33 multiply(const Mat33& b) const;
    Vec3 multiply(const Vec3& v) const;
    Mat33 transpose() const;
    double determinant() const;
    // The inverse by cofactors, each divided by the determinant d (determinant()).  The caller
    // decides which determinant is too small for its purpose; for d = 0 the entries are not finite.
    Mat33 inverse(double d) const;
    Mat33 inverse() const { return inverse(determinant()); }
};

// Eigenvalues and eigenvectors of a symmetric matrix by cyclic Jacobi rotations.  vectors holds the
// unit eigenvectors as columns, column k belonging to value[k]; the values come in the order the
// rotations leave them on the diagonal (callers sort when they need an order).  Only the diagonal and the upper triangle are
// read.  converged is false when 50 sweeps did not clear the off-diagonal elements (the last
// approximation is returned then).
struct SymmetricEigen {
    Vec3 value{};
    Mat33 vectors = Mat33::identity();
    bool converged = true;
};
SymmetricEigen eigen_symmetric(const Mat33& m);

}  // namespace common
