#include "matrix.h"

#include <gtest/gtest.h>

#include "farray.h"

using namespace common;

namespace {

// A non-symmetric matrix given row by row, stored column by column.
void from_rows(const float rows[3][3], float* a) {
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
    MATVEC(a, v, w);          // first column
    EXPECT_EQ(w[0], 1.0f);
    EXPECT_EQ(w[1], 0.0f);
    EXPECT_EQ(w[2], 5.0f);
}

TEST(Matrix, InverseOfNonSymmetricMatrix) {
    const float rows[3][3] = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
    float a[9], ai[9], p[9], q[9], det = 0;
    from_rows(rows, a);
    INV3(a, ai, det);
    EXPECT_FLOAT_EQ(det, 1.0f);
    // Known inverse: [[-24, 18, 5], [20, -15, -4], [-5, 4, 1]].
    EXPECT_FLOAT_EQ(m3(ai, 1, 1), -24.0f);
    EXPECT_FLOAT_EQ(m3(ai, 1, 2), 18.0f);
    EXPECT_FLOAT_EQ(m3(ai, 3, 1), -5.0f);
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
    MATCOMP(a, s);             // a := s.r
    M3BYM3(s, r, expect);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(a[k], expect[k]);
    SETID3(b);
    MATCOMP(a, b);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(a[k], expect[k]);

    TRANSPOSE33(s, b);
    EXPECT_EQ(m3(b, 2, 1), 2.0f);
    float back[9];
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

}  // namespace
