#include "mat33.h"

#include <cmath>

namespace common {

Mat33 Mat33::multiply(const Mat33& b) const {
    Mat33 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c.a[i][j] += a[i][k] * b.a[k][j];
    return c;
}

Vec3 Mat33::multiply(const Vec3& v) const {
    Vec3 r{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) r[i] += a[i][k] * v[k];
    return r;
}

Mat33 Mat33::transpose() const {
    Mat33 t;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t.a[i][j] = a[j][i];
    return t;
}

double Mat33::determinant() const {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

Mat33 Mat33::inverse(double d) const {
    Mat33 inv;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cofactor of element (j, i): rows and columns taken cyclically, so that no sign is needed.
            const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            inv.a[i][j] = (a[i1][j1] * a[i2][j2] - a[i1][j2] * a[i2][j1]) / d;
        }
    return inv;
}

SymmetricEigen eigen_symmetric(const Mat33& m) {
    constexpr int n = 3;
    constexpr int MAX_SWEEPS = 50;
    SymmetricEigen e;
    Mat33 a = m;
    Mat33& v = e.vectors;
    double* d = e.value.data();
    // b holds the diagonal at the start of the sweep and z the changes made to it during the sweep,
    // so that the diagonal is brought up to date from the sum of the changes, not their running
    // total, which keeps the rounding of many small rotations out of the eigenvalues.
    double b[n], z[n];
    for (int p = 0; p < n; ++p) {
        b[p] = d[p] = a.a[p][p];
        z[p] = 0;
    }
    for (int sweep = 1; sweep <= MAX_SWEEPS; ++sweep) {
        double sm = 0;
        for (int p = 0; p < n - 1; ++p)
            for (int q = p + 1; q < n; ++q) sm += std::fabs(a.a[p][q]);
        if (sm == 0) return e;
        // The first sweeps rotate only the larger elements; later ones every element that still
        // counts beside the diagonal, and an element too small to change it is set to zero.
        const double tresh = sweep < 4 ? 0.2 * sm / (n * n) : 0.0;
        for (int p = 0; p < n - 1; ++p)
            for (int q = p + 1; q < n; ++q) {
                double& apq = a.a[p][q];
                const double g = 100.0 * std::fabs(apq);
                const double dp = std::fabs(d[p]), dq = std::fabs(d[q]);
                if (sweep > 4 && dp + g == dp && dq + g == dq) {
                    apq = 0;
                } else if (std::fabs(apq) > tresh) {
                    double h = d[q] - d[p];
                    double t;   // tangent of the rotation angle, the smaller root
                    if (std::fabs(h) + g == std::fabs(h)) {
                        t = apq / h;
                    } else {
                        const double theta = 0.5 * h / apq;
                        t = 1.0 / (std::fabs(theta) + std::sqrt(1.0 + theta * theta));
                        if (theta < 0) t = -t;
                    }
                    const double c = 1.0 / std::sqrt(1 + t * t), s = t * c, tau = s / (1.0 + c);
                    h = t * apq;
                    z[p] -= h;
                    z[q] += h;
                    d[p] -= h;
                    d[q] += h;
                    apq = 0;
                    auto rot = [&](double& x, double& y) {
                        const double gg = x, hh = y;
                        x = gg - s * (hh + gg * tau);
                        y = hh + s * (gg - hh * tau);
                    };
                    for (int j = 0; j < p; ++j) rot(a.a[j][p], a.a[j][q]);
                    for (int j = p + 1; j < q; ++j) rot(a.a[p][j], a.a[j][q]);
                    for (int j = q + 1; j < n; ++j) rot(a.a[p][j], a.a[q][j]);
                    for (int j = 0; j < n; ++j) rot(v.a[j][p], v.a[j][q]);
                }
            }
        for (int p = 0; p < n; ++p) {
            b[p] += z[p];
            d[p] = b[p];
            z[p] = 0;
        }
    }
    e.converged = false;
    return e;
}

}  // namespace common
