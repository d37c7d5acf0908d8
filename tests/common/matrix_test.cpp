/*
 * Checks two sets of matrix routines: the single-precision ones on flat arrays stored column by
 * column, and the double-precision Mat33, indexed by row and column from 0, with its symmetric
 * eigenvalue solver. from_rows lets the tests write a matrix as it looks on paper and still get
 * column storage. Most inputs are non-symmetric, so that exchanged rows and columns or a product
 * taken in the wrong order change the result. Exact comparison is used where the arithmetic has no
 * rounding, a tolerance elsewhere.
 */
#include "matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mat33.h"

#include "farray.h"

using namespace common;

namespace {

// A non-symmetric matrix given row by row, stored column by column.
void from_rows(const float rows[3][3], float* a) {
    // Element (i,j), counted from 1, goes to (i-1) + 3(j-1): the 2 in row 1, column 2 lands in
    // a[3].
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) a[(i - 1) + 3 * (j - 1)] = rows[i - 1][j - 1];
}

TEST(Matrix, StorageIsColumnByColumn) {
    const float rows[3][3] = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
    float a[9];
    from_rows(rows, a);
    EXPECT_EQ(a[1], 0.0f);   // element (2,1)
    EXPECT_EQ(a[3], 2.0f);   // element (1,2)
    float v[3] = {1, 0, 0}, w[3];
    // A unit vector along x picks out the first column, (1, 0, 5); with rows and columns exchanged
    // it would give (1, 2, 3).
    MATVEC(a, v, w);          // first column
    EXPECT_EQ(w[0], 1.0f);
    EXPECT_EQ(w[1], 0.0f);
    EXPECT_EQ(w[2], 5.0f);
}

TEST(Matrix, InverseOfNonSymmetricMatrix) {
    const float rows[3][3] = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
    float a[9], ai[9], p[9], q[9], det = 0;
    from_rows(rows, a);
    // The determinant is 1(0-24) - 2(0-20) + 3(0-5) = 1, so the inverse is integral as well.
    INV3(a, ai, det);
    EXPECT_FLOAT_EQ(det, 1.0f);
    // Known inverse: [[-24, 18, 5], [20, -15, -4], [-5, 4, 1]].
    EXPECT_FLOAT_EQ(m3(ai, 1, 1), -24.0f);
    EXPECT_FLOAT_EQ(m3(ai, 1, 2), 18.0f);
    EXPECT_FLOAT_EQ(m3(ai, 3, 1), -5.0f);
    // Multiplied from both sides, since the products are formed separately and each must give the
    // identity.
    M3BYM3(a, ai, p);
    M3BYM3(ai, a, q);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(m3(p, i, j), i == j ? 1.0f : 0.0f, 1e-5);
            EXPECT_NEAR(m3(q, i, j), i == j ? 1.0f : 0.0f, 1e-5);
        }
    float id[9], idi[9];
    SETID3(id);
    INV3(id, idi, det);
    EXPECT_EQ(det, 1.0f);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(idi[k], id[k]);
}

TEST(Matrix, ProductsAndTransforms) {
    const float rows[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};  // 90 degrees about z
    // The 12 numbers of t and c are the 3x3 part in 0 to 8, column by column, and the translation
    // in 9 to 11.
    float r[9], t[12], id[12], c[12];
    from_rows(rows, r);
    SETID34(t);
    PUT3IN4(r, t);
    t[9] = 0.5f; t[10] = 0.25f; t[11] = 0.0f;
    SETID34(id);
    MULTMT(t, id, c);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(c[k], t[k]);
    MULTMT(id, t, c);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(c[k], t[k]);
    // t after t: rotation by 180 degrees, translation R.t + t = (-0.25, 0.5) + (0.5, 0.25).
    MULTMT(t, t, c);
    EXPECT_FLOAT_EQ(c[0], -1.0f);
    EXPECT_FLOAT_EQ(c[9], 0.25f);
    EXPECT_FLOAT_EQ(c[10], 0.75f);

    const float srows[3][3] = {{1, 2, 0}, {0, 1, 0}, {0, 0, 1}};
    float s[9], a[9], b[9], expect[9];
    from_rows(srows, s);
    for (int k = 0; k < 9; ++k) a[k] = r[k];
    // The first argument is both input and result. The order matters here: s.r has first row (2,
    // -1, 0), whereas r.s would have (0, -1, 0).
    MATCOMP(a, s);             // a := s.r
    M3BYM3(s, r, expect);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(a[k], expect[k]);
    SETID3(b);
    MATCOMP(a, b);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(a[k], expect[k]);

    TRANSPOSE33(s, b);
    EXPECT_EQ(m3(b, 2, 1), 2.0f);
    float back[9];
    // t was only an input to the products above, so its 3x3 part must still be r.
    PUT4IN3(t, back);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(back[k], r[k]);
    const float v[3] = {3, 4, 12};
    EXPECT_FLOAT_EQ(CARTL(v), 13.0f);
}

TEST(Matrix, UnitCubeMetricHasDeterminantOne) {
    float g[9], gi[9], det = 0;
    SETID3(g);
    INV3(g, gi, det);
    EXPECT_EQ(det, 1.0f);
}

// ---- The double-precision matrix ------------------------------------------------------------------

Mat33 rotation(const Vec3& axis, double angle) {
    // The axis is scaled to unit length, so callers may give one of any length except zero, which
    // would divide by zero.
    const double n = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    const double x = axis[0] / n, y = axis[1] / n, z = axis[2] / n, c = std::cos(angle), s = std::sin(angle);
    // Rotation by angle (radians) about the unit axis. For the z axis it reduces to first row (c,
    // -s, 0) and second row (s, c, 0).
    return Mat33{{{c + x * x * (1 - c), x * y * (1 - c) - z * s, x * z * (1 - c) + y * s},
                  {y * x * (1 - c) + z * s, c + y * y * (1 - c), y * z * (1 - c) - x * s},
                  {z * x * (1 - c) - y * s, z * y * (1 - c) + x * s, c + z * z * (1 - c)}}};
}

// A tol of 0 demands exact equality.
void expect_identity(const Mat33& m, double tol, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], i == j ? 1.0 : 0.0, tol) << what << " (" << i << "," << j << ")";
}

TEST(Mat33, ColumnMajorArraysKeepRowsAndColumns) {
    const float rows[3][3] = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
    float a[9];
    from_rows(rows, a);
    const Mat33 m = Mat33::from_column_major(a);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(m[i - 1][j - 1], m3(a, i, j));
    double back[9];
    m.to_column_major(back);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(back[k], a[k]);
    EXPECT_EQ(m.transpose()[0][2], 5.0);
    const Vec3 w = m.multiply(Vec3{1, 0, 0});   // the first column
    EXPECT_EQ(w[2], 5.0);
}

TEST(Mat33, InverseAndDeterminant) {
    struct Case {
        const char* what;
        Mat33 m;
        double det;
    };
    // Cell angles in radians; with edges 5, 7 and 9 they make up the metric below, whose
    // determinant is the squared cell volume.
    const double ca = std::cos(1.2), cb = std::cos(1.4), cg = std::cos(1.9);
    const std::vector<Case> cases = {
        {"integral", Mat33{{{1, 2, 3}, {0, 1, 4}, {5, 6, 0}}}, 1.0},
        {"rotation", rotation({1, 2, 3}, 0.8), 1.0},
        {"triclinic metric", Mat33{{{25, 5 * 7 * cg, 5 * 9 * cb}, {5 * 7 * cg, 49, 7 * 9 * ca}, {5 * 9 * cb, 7 * 9 * ca, 81}}},
         25.0 * 49 * 81 * (1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg)},
        {"setting with a half", Mat33{{{0.5, -0.5, 0}, {0.5, 0.5, 0}, {0, 0, 1}}}, 0.5},
    };
    for (const Case& c : cases) {
        // The tolerance is relative because the determinants run from 0.5 to many thousands.
        EXPECT_NEAR(c.m.determinant(), c.det, 1e-9 * std::fabs(c.det)) << c.what;
        const Mat33 inv = c.m.inverse();
        expect_identity(c.m.multiply(inv), 1e-12, c.what);
        expect_identity(inv.multiply(c.m), 1e-12, c.what);
    }
    // The known inverse of the integral matrix, exactly.
    const Mat33 inv = cases[0].m.inverse();
    EXPECT_EQ(inv[0][0], -24.0);
    EXPECT_EQ(inv[0][1], 18.0);
    EXPECT_EQ(inv[2][0], -5.0);
}

// Symmetric matrices with known eigenvalues: R diag(values) R^T.
TEST(Mat33, SymmetricEigenvaluesAndAxes) {
    struct Case {
        const char* what;
        Vec3 values;
        Mat33 axes;
    };
    const std::vector<Case> cases = {
        {"diagonal", {3, 1, 2}, Mat33::identity()},
        {"ellipsoid", {0.0256, 0.0144, 0.0049}, rotation({1, 1, 1}, 0.7)},
        {"two equal", {2, 2, 5}, rotation({0.3, -1, 2}, 1.1)},
        {"not positive definite", {4, -1, 0.5}, rotation({2, 0, 1}, 2.5)},
        {"nearly equal", {1, 1 + 1e-9, 3}, rotation({1, 0, 0}, 0.4)},
    };
    for (const Case& c : cases) {
        // Column k of axes becomes the eigenvector for values[k], since m = R.d.R^T.
        Mat33 d{};
        for (int k = 0; k < 3; ++k) d[k][k] = c.values[k];
        const Mat33 m = c.axes.multiply(d).multiply(c.axes.transpose());
        const SymmetricEigen e = eigen_symmetric(m);
        EXPECT_TRUE(e.converged) << c.what;
        // Sorted copies, because the order in which the solver returns the values is not part of
        // this check.
        Vec3 got = e.value, want = c.values;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-13) << c.what;
        expect_identity(e.vectors.transpose().multiply(e.vectors), 1e-13, c.what);
        for (int k = 0; k < 3; ++k) {
            // Eigenvectors are the columns. They are tested through m.v = value.v rather than
            // against axes, because their sign is free and, for two equal values, so is their
            // direction within a plane.
            const Vec3 v{e.vectors[0][k], e.vectors[1][k], e.vectors[2][k]};
            const Vec3 mv = m.multiply(v);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(mv[i], e.value[k] * v[i], 1e-12) << c.what << " vector " << k;
        }
    }
    // A diagonal matrix needs no rotation: the values stay in their places, the axes are the
    // coordinate axes.
    const SymmetricEigen diag = eigen_symmetric(Mat33{{{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}});
    EXPECT_EQ(diag.value, (Vec3{3, 1, 2}));
    expect_identity(diag.vectors, 0, "diagonal axes");
}

TEST(Mat33, EigenSolverReadsTheUpperTriangleOnly) {
    // A product such as Q^T B Q is symmetric only to rounding; the solver must not mix the two
    // triangles, so that a matrix gives the same axes whatever its lower triangle holds.
    const Mat33 upper{{{4, 1, -2}, {1, 3, 0.5}, {-2, 0.5, 6}}};
    // Only elements below the diagonal are changed, so the two results must agree to the last bit.
    Mat33 spoiled = upper;
    spoiled[1][0] = 100;
    spoiled[2][0] = -7;
    spoiled[2][1] = 1e-3;
    const SymmetricEigen a = eigen_symmetric(upper), b = eigen_symmetric(spoiled);
    EXPECT_EQ(a.value, b.value);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(a.vectors[i][j], b.vectors[i][j]);
}

}  // namespace
