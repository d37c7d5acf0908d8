#include "metric_core.h"

#include <algorithm>
#include <cmath>

#include "mathconst.h"
#include "matrix.h"

namespace metric {

namespace {
using common::PI;
constexpr double DEG = PI / 180.0;
}  // namespace

bool invert(const Mat3& a, Mat3& inv) {
    const double det = a.determinant();
    if (std::fabs(det) < 1e-12) {
        inv = Mat3::identity();
        return false;
    }
    inv = a.inverse(det);
    return true;
}

Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(const Vec3& a) { return std::sqrt(dot(a, a)); }

namespace {
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
}  // namespace

bool orthogonalisation(const double cellpar[6], Mat3& A) {
    const double a = cellpar[0], b = cellpar[1], c = cellpar[2];
    const double ca = std::cos(cellpar[3] * DEG), cb = std::cos(cellpar[4] * DEG), cg = std::cos(cellpar[5] * DEG);
    const double sg = std::sin(cellpar[5] * DEG);
    const double v2 = common::RELATIVE_CELL_VOLUME2(ca, cb, cg);
    A = Mat3::identity();
    if (!(a > 0 && b > 0 && c > 0) || !(v2 > 1e-12) || std::fabs(sg) < 1e-9) return false;
    // a along x; b in the x,y plane; c completes the cell, so that z runs along c*.
    A = Mat3{{{a, b * cg, c * cb}, {0, b * sg, c * (ca - cb * cg) / sg}, {0, 0, c * std::sqrt(v2) / sg}}};
    return true;
}

bool reduce_lattice(const Mat3& A, ReducedLattice& out) {
    for (const auto& row : A)
        for (int j = 0; j < 3; ++j)
            if (!std::isfinite(row[j])) return false;
    // The basis as coefficients of the cell axes (whole numbers held in doubles); the vectors are
    // always recomputed from them, so that rounding never accumulates in the basis.  A reduction
    // step whose coefficients would grow past 2^30 is left out: the basis stays a basis of the
    // lattice, only less reduced, and translations stay exact in double precision.
    constexpr double MAX_COEFFICIENT = 1073741824.0;
    std::array<Vec3, 3> u{Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
    std::array<Vec3, 3> b{}, bs{};
    double len2[3] = {}, mu[3][3] = {};
    auto gram_schmidt = [&] {
        for (int i = 0; i < 3; ++i) {
            b[i] = A.multiply(u[i]);
            bs[i] = b[i];
            for (int j = 0; j < i; ++j) {
                mu[i][j] = len2[j] > 0 ? dot(b[i], bs[j]) / len2[j] : 0;
                for (int k = 0; k < 3; ++k) bs[i][k] -= mu[i][j] * bs[j][k];
            }
            len2[i] = dot(bs[i], bs[i]);
        }
    };
    gram_schmidt();
    if (!(len2[0] > 0 && len2[1] > 0 && len2[2] > 0)) return false;
    // Each pass either moves on or swaps two vectors; a swap shrinks the product of the leading
    // Gram-Schmidt lengths by a fixed factor, so few passes end it, and the cap guards rounding.
    int k = 1;
    for (int pass = 0; k < 3 && pass < 1000; ++pass) {
        for (int j = k - 1; j >= 0; --j) {
            const double q = std::round(mu[k][j]);
            if (q == 0 || !(std::fabs(q) <= MAX_COEFFICIENT)) continue;
            Vec3 v{};
            bool fits = true;
            for (int i = 0; i < 3; ++i) {
                v[i] = u[k][i] - q * u[j][i];
                fits = fits && std::fabs(v[i]) <= MAX_COEFFICIENT;
            }
            if (!fits) continue;
            u[k] = v;
            gram_schmidt();
        }
        if (len2[k] >= (0.99 - mu[k][k - 1] * mu[k][k - 1]) * len2[k - 1]) {
            ++k;
        } else {
            std::swap(u[k], u[k - 1]);
            gram_schmidt();
            k = std::max(k - 1, 1);
        }
    }
    // The frame: q1 along b1, q2 in the plane of b1 and b2, q3 completing it.
    Mat3 Q{}, R{};
    for (int i = 0; i < 3; ++i) {
        const double n = std::sqrt(len2[i]);
        if (!(n > 0) || !std::isfinite(n)) return false;
        for (int k2 = 0; k2 < 3; ++k2) Q[i][k2] = bs[i][k2] / n;
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) R[i][j] = i <= j ? dot(Vec3{Q[i][0], Q[i][1], Q[i][2]}, b[j]) : 0;
    out.U = Mat3{{{u[0][0], u[1][0], u[2][0]}, {u[0][1], u[1][1], u[2][1]}, {u[0][2], u[1][2], u[2][2]}}};
    out.Q = Q;
    out.R = R;
    return R[0][0] > 0 && R[1][1] > 0 && R[2][2] > 0;
}

double angle_deg(const Vec3& centre, const Vec3& a, const Vec3& b) {
    Vec3 u = sub(a, centre), v = sub(b, centre);
    double nu = norm(u), nv = norm(v);
    if (nu <= 0 || nv <= 0) return 0;
    double c = std::clamp(dot(u, v) / (nu * nv), -1.0, 1.0);
    return std::acos(c) / DEG;
}

double hull_volume(const std::vector<Vec3>& pts) {
    const size_t n = pts.size();
    if (n < 4) return 0;
    double size = 0;
    Vec3 inner{0, 0, 0};
    for (const Vec3& p : pts)
        for (int k = 0; k < 3; ++k) inner[k] += p[k] / static_cast<double>(n);
    for (const Vec3& p : pts) size = std::max(size, norm(sub(p, inner)));
    if (size <= 0) return 0;
    const double eps = 1e-7 * size;
    // Every supporting plane through three of the points is a face: the points on it form a convex
    // polygon whose area, times its distance from an inner point over 3, is the volume of one pyramid.
    struct Face { Vec3 normal; double offset; };
    std::vector<Face> faces;
    double volume = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                Vec3 nrm = cross(sub(pts[j], pts[i]), sub(pts[k], pts[i]));
                double len = norm(nrm);
                if (len < 1e-9 * size * size) continue;
                for (double& x : nrm) x /= len;
                double off = dot(nrm, pts[i]);
                if (dot(nrm, inner) > off) {
                    for (double& x : nrm) x = -x;
                    off = -off;
                }
                bool support = true;
                for (size_t m = 0; m < n && support; ++m) support = dot(nrm, pts[m]) - off <= eps;
                if (!support) continue;
                bool known = false;
                for (const Face& f : faces)
                    known = known || (dot(f.normal, nrm) > 1 - 1e-9 && std::fabs(f.offset - off) <= eps);
                if (known) continue;
                faces.push_back({nrm, off});
                std::vector<Vec3> on;
                for (const Vec3& p : pts)
                    if (std::fabs(dot(nrm, p) - off) <= eps) on.push_back(p);
                Vec3 mid{0, 0, 0};
                for (const Vec3& p : on)
                    for (int c = 0; c < 3; ++c) mid[c] += p[c] / static_cast<double>(on.size());
                // Order the polygon's corners by their angle about its middle, in the face plane.
                Vec3 e1 = sub(on[0], mid);
                double l1 = norm(e1);
                for (double& x : e1) x /= l1;
                Vec3 e2 = cross(nrm, e1);
                std::sort(on.begin(), on.end(), [&](const Vec3& p, const Vec3& q) {
                    Vec3 dp = sub(p, mid), dq = sub(q, mid);
                    return std::atan2(dot(dp, e2), dot(dp, e1)) < std::atan2(dot(dq, e2), dot(dq, e1));
                });
                double area = 0;
                for (size_t m = 0; m < on.size(); ++m) {
                    Vec3 c = cross(sub(on[m], mid), sub(on[(m + 1) % on.size()], mid));
                    area += dot(c, nrm) / 2;
                }
                volume += std::fabs(area) * (off - dot(nrm, inner)) / 3;
            }
    return volume;
}

Polyhedron polyhedron(const Vec3& centre, const std::vector<Vec3>& ligands) {
    Polyhedron p;
    p.n = static_cast<int>(ligands.size());
    if (p.n == 0) return p;
    std::vector<double> d;
    for (const Vec3& l : ligands) d.push_back(norm(sub(l, centre)));
    for (double x : d) p.mean_distance += x / p.n;
    if (p.mean_distance > 0)
        for (double x : d) p.distortion_index += std::fabs(x - p.mean_distance) / p.mean_distance / p.n;
    p.volume = hull_volume(ligands);
    if ((p.n != 4 && p.n != 6) || p.volume <= 0) return p;
    p.regular_reference = true;
    // Centre-to-vertex distance of the regular polyhedron of the same volume:
    // tetrahedron V = 8 l^3 / (9 sqrt 3), octahedron V = 4 l^3 / 3.
    const double l0 = p.n == 4 ? std::cbrt(9 * std::sqrt(3.0) * p.volume / 8) : std::cbrt(3 * p.volume / 4);
    for (double x : d) p.quadratic_elongation += (x / l0) * (x / l0) / p.n;
    std::vector<double> angles;
    for (int i = 0; i < p.n; ++i)
        for (int j = i + 1; j < p.n; ++j) angles.push_back(angle_deg(centre, ligands[i], ligands[j]));
    std::sort(angles.begin(), angles.end());
    const int m = p.n == 4 ? 6 : 12;
    const double theta0 = p.n == 4 ? std::acos(-1.0 / 3.0) / DEG : 90.0;
    for (int k = 0; k < m; ++k) p.angle_variance += (angles[k] - theta0) * (angles[k] - theta0) / (m - 1);
    return p;
}

Mat3 u_from_beta(const float beta[6], const Mat3& A) {
    Mat3 b{{{beta[0], beta[3], beta[4]}, {beta[3], beta[1], beta[5]}, {beta[4], beta[5], beta[2]}}};
    Mat3 u = A.multiply(b).multiply(A.transpose());
    for (auto& row : u)
        for (double& x : row) x /= 2 * PI * PI;
    return u;
}

bool isotropic(const Mat3& U, double& u_iso) {
    u_iso = (U[0][0] + U[1][1] + U[2][2]) / 3;
    double dev = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) dev = std::max(dev, std::fabs(U[i][j] - (i == j ? u_iso : 0)));
    return dev <= 1e-3 * std::fabs(u_iso);
}

Principal principal_axes(const Mat3& m) {
    const common::SymmetricEigen e = common::eigen_symmetric(m);
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int x, int y) { return e.value[x] > e.value[y]; });
    Principal p;
    for (int k = 0; k < 3; ++k) {
        p.value[k] = e.value[order[k]];
        for (int i = 0; i < 3; ++i) p.axis[k][i] = e.vectors[i][order[k]];
    }
    return p;
}

namespace {
// A(r) lambda = lambda x r.
Mat3 screw(const Vec3& r) { return Mat3{{{0, r[2], -r[1]}, {-r[2], 0, r[0]}, {r[1], -r[0], 0}}}; }
Mat3 add(const Mat3& a, const Mat3& b) {
    Mat3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = a[i][j] + b[i][j];
    return c;
}
}  // namespace

Mat3 tls_u(const Mat3& T, const Mat3& L, const Mat3& S, const Vec3& r) {
    Mat3 A = screw(r), At = A.transpose();
    Mat3 AS = A.multiply(S);
    return add(add(T, A.multiply(L).multiply(At)), add(AS, AS.transpose()));
}

void tls_shift(Mat3& T, Mat3& S, const Mat3& L, const Vec3& rho) {
    // Rotations about the old origin are rotations about rho plus the translation lambda x rho.
    Mat3 A = screw(rho), At = A.transpose();
    Mat3 AS = A.multiply(S);
    T = add(add(T, A.multiply(L).multiply(At)), add(AS, AS.transpose()));
    S = add(S, L.multiply(At));
}

bool centre_of_reaction(const Mat3& L, const Mat3& S, Vec3& rho) {
    // The antisymmetric part of S + L A(rho)^T, linear in rho: f(rho) = f0 + M rho.
    auto skew = [&](const Vec3& r) {
        Mat3 s = add(S, L.multiply(screw(r).transpose()));
        return Vec3{s[1][2] - s[2][1], s[2][0] - s[0][2], s[0][1] - s[1][0]};
    };
    Vec3 f0 = skew({0, 0, 0});
    Mat3 M{};
    for (int k = 0; k < 3; ++k) {
        Vec3 e{0, 0, 0};
        e[k] = 1;
        Vec3 f = skew(e);
        for (int i = 0; i < 3; ++i) M[i][k] = f[i] - f0[i];
    }
    double scale = 0;
    for (auto& row : M)
        for (double x : row) scale = std::max(scale, std::fabs(x));
    rho = {0, 0, 0};
    if (scale <= 0) return false;
    Mat3 Ms = M;
    for (auto& row : Ms)
        for (double& x : row) x /= scale;
    Mat3 inv;
    if (!invert(Ms, inv)) return false;
    Vec3 r = inv.multiply(f0);
    for (int k = 0; k < 3; ++k) rho[k] = -r[k] / scale;
    return true;
}

namespace {
constexpr int NPAR = 20;
// The model with parameter vector p: T (6), L (6), S without S33 (8), S33 = -S11 - S22.
void unpack(const double* p, Mat3& T, Mat3& L, Mat3& S) {
    T = Mat3{{{p[0], p[3], p[4]}, {p[3], p[1], p[5]}, {p[4], p[5], p[2]}}};
    L = Mat3{{{p[6], p[9], p[10]}, {p[9], p[7], p[11]}, {p[10], p[11], p[8]}}};
    S = Mat3{{{p[12], p[14], p[15]}, {p[16], p[13], p[17]}, {p[18], p[19], -p[12] - p[13]}}};
}
void six(const Mat3& U, double* out) {
    out[0] = U[0][0]; out[1] = U[1][1]; out[2] = U[2][2];
    out[3] = U[0][1]; out[4] = U[0][2]; out[5] = U[1][2];
}
}  // namespace

TlsFit fit_tls(const std::vector<Vec3>& r, const std::vector<Mat3>& U) {
    TlsFit fit;
    const size_t n = std::min(r.size(), U.size());
    if (n < 4) return fit;
    Vec3 centroid{0, 0, 0};
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) centroid[k] += r[i][k] / static_cast<double>(n);
    // Normal equations of the linear model; column k of the design is the model of unit parameter k.
    double N[NPAR][NPAR] = {}, y[NPAR] = {};
    for (size_t i = 0; i < n; ++i) {
        Vec3 ri = sub(r[i], centroid);
        double col[NPAR][6], obs[6];
        for (int k = 0; k < NPAR; ++k) {
            double p[NPAR] = {};
            p[k] = 1;
            Mat3 T, L, S;
            unpack(p, T, L, S);
            six(tls_u(T, L, S, ri), col[k]);
        }
        six(U[i], obs);
        for (int a = 0; a < NPAR; ++a) {
            for (int b = 0; b < NPAR; ++b)
                for (int c = 0; c < 6; ++c) N[a][b] += col[a][c] * col[b][c];
            for (int c = 0; c < 6; ++c) y[a] += col[a][c] * obs[c];
        }
    }
    // Gauss-Jordan elimination with partial pivoting; a vanishing pivot means the atoms leave some
    // parameter undetermined (too few atoms, or all on one line).
    double big = 0;
    for (int a = 0; a < NPAR; ++a) big = std::max(big, std::fabs(N[a][a]));
    if (big <= 0) return fit;
    for (int c = 0; c < NPAR; ++c) {
        int piv = c;
        for (int a = c + 1; a < NPAR; ++a)
            if (std::fabs(N[a][c]) > std::fabs(N[piv][c])) piv = a;
        if (std::fabs(N[piv][c]) < 1e-10 * big) return fit;
        if (piv != c) {
            for (int b = 0; b < NPAR; ++b) std::swap(N[c][b], N[piv][b]);
            std::swap(y[c], y[piv]);
        }
        for (int a = 0; a < NPAR; ++a) {
            if (a == c) continue;
            double f = N[a][c] / N[c][c];
            if (f == 0) continue;
            for (int b = c; b < NPAR; ++b) N[a][b] -= f * N[c][b];
            y[a] -= f * y[c];
        }
    }
    double p[NPAR];
    for (int a = 0; a < NPAR; ++a) p[a] = y[a] / N[a][a];
    unpack(p, fit.T, fit.L, fit.S);
    fit.ok = true;
    fit.origin = centroid;
    Vec3 rho;
    if (centre_of_reaction(fit.L, fit.S, rho)) {
        tls_shift(fit.T, fit.S, fit.L, rho);
        for (int k = 0; k < 3; ++k) fit.origin[k] += rho[k];
        fit.centred = true;
    }
    double num = 0, den = 0;
    for (size_t i = 0; i < n; ++i) {
        Mat3 f = tls_u(fit.T, fit.L, fit.S, sub(r[i], fit.origin));
        fit.fitted.push_back(f);
        double a[6], b[6];
        six(U[i], a);
        six(f, b);
        for (int c = 0; c < 6; ++c) {
            num += (a[c] - b[c]) * (a[c] - b[c]);
            den += a[c] * a[c];
        }
    }
    fit.r_value = den > 0 ? std::sqrt(num / den) : 0;
    return fit;
}

}  // namespace metric
