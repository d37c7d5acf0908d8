// The crystallographic computations of metric.dll: cell geometry, coordination polyhedra,
// displacement tensors and their principal axes, and the rigid-body (T, L, S) fit.  Plain data in,
// plain data out, in double precision; the report writers (metric_reports.h) put them together.
//
// Cartesian frame used throughout: x along a, y in the a,b plane, z along c* (ångström).
#pragma once
#include <array>
#include <vector>

#include "mat33.h"

namespace metric {

using Vec3 = common::Vec3;
using Mat3 = common::Mat33;   // m[i][j]: row i, column j

// Inverse; false (and the identity) when the determinant is below 1e-12 in size.
bool invert(const Mat3& a, Mat3& inv);
Vec3 sub(const Vec3& a, const Vec3& b);
double dot(const Vec3& a, const Vec3& b);
double norm(const Vec3& a);

// The columns are the cell axes a, b, c in the Cartesian frame (cell lengths in ångström, angles in
// degrees); false when the cell has no volume.
bool orthogonalisation(const double cellpar[6], Mat3& A);

// The lattice of cell translations in a reduced basis (Lenstra-Lenstra-Lovasz, nearly shortest
// vector first) and its Gram-Schmidt frame.  The lattice point of the whole numbers m is the cell
// translation U m; in the orthonormal frame whose rows are Q it lies at R m, R upper triangular.
// Searches for lattice points near a point run over m with bounds taken from R: in a reduced basis
// the rows of points they examine stay close in number to the points they find, whatever the shape
// of the cell, and the innermost row runs along the shortest translation.
struct ReducedLattice {
    Mat3 U{};   // columns: the basis vectors in cell translations (whole numbers)
    Mat3 Q{};   // rows: the orthonormal frame, its first row along the first basis vector
    Mat3 R{};   // the basis vectors in that frame (columns), upper triangular
};
// False when the cell matrix is not finite or has no volume.
bool reduce_lattice(const Mat3& A, ReducedLattice& out);

// The angle a-centre-b in degrees.
double angle_deg(const Vec3& centre, const Vec3& a, const Vec3& b);

// Volume of the convex hull of the points; 0 when they do not span a solid (fewer than 4, or all in
// one plane).
double hull_volume(const std::vector<Vec3>& pts);

// Figures of one coordination polyhedron: the central atom and its ligands in Cartesian ångström.
//  - mean distance and distortion index D = (1/n) sum |l_i - l_mean| / l_mean (Baur 1974);
//  - polyhedron volume (the hull of the ligands);
//  - for tetrahedra (n = 4) and octahedra (n = 6) the quadratic elongation <lambda> =
//    (1/n) sum (l_i / l_0)^2, l_0 the centre-to-vertex distance of the regular polyhedron of the
//    same volume, and the bond-angle variance sigma^2 = sum (theta_i - theta_0)^2 / (m - 1) over the
//    m = 6 angles of a tetrahedron (theta_0 = 109.47°) or the m = 12 angles between cis ligands of an
//    octahedron (theta_0 = 90°; the 12 smallest of its 15 angles) (Robinson, Gibbs and Ribbe 1971).
struct Polyhedron {
    int n = 0;
    double mean_distance = 0;
    double distortion_index = 0;
    double volume = 0;                // 0 when the ligands span no solid
    bool regular_reference = false;   // n is 4 or 6 and the volume is not 0
    double quadratic_elongation = 0;
    double angle_variance = 0;
};
Polyhedron polyhedron(const Vec3& centre, const std::vector<Vec3>& ligands);

// The Cartesian displacement tensor U (Å²) of a beta tensor (b11 b22 b33 b12 b13 b23, exponent
// -(sum b_ii h_i^2 + 2 sum b_ij h_i h_j)): U = A beta A^T / (2 pi^2).
Mat3 u_from_beta(const float beta[6], const Mat3& A);
// True when the beta tensor is that of an isotropic displacement (beta = B/4 G*), within 0.1 % of
// its size; u_iso is then its U (trace of U over 3).
bool isotropic(const Mat3& U, double& u_iso);

// Eigenvalues (descending) and unit eigenvectors of a symmetric matrix.
struct Principal {
    Vec3 value;
    std::array<Vec3, 3> axis;
};
Principal principal_axes(const Mat3& m);

// The rigid-body model U(r) = T + A L A^T + A S + S^T A^T, with A(r) the matrix for which
// A(r) lambda = lambda x r (Schomaker and Trueblood 1968); T in Å², L in rad², S in Å·rad,
// r relative to the origin of T, L and S.
Mat3 tls_u(const Mat3& T, const Mat3& L, const Mat3& S, const Vec3& r);
// T, L and S about a new origin rho (in the coordinates of the old one); the U they give is the same.
void tls_shift(Mat3& T, Mat3& S, const Mat3& L, const Vec3& rho);
// The point about which S is symmetric; false when L does not determine it.
bool centre_of_reaction(const Mat3& L, const Mat3& S, Vec3& rho);

struct TlsFit {
    bool ok = false;           // false when the atoms do not determine T, L and S
    bool centred = false;      // the origin is the centre of reaction (else the centroid)
    Vec3 origin{};             // Cartesian ångström
    Mat3 T{}, L{}, S{};        // about origin; trace of S set to 0
    std::vector<Mat3> fitted;  // U of the model at each atom
    double r_value = 0;        // [sum (U_obs - U_fit)^2 / sum U_obs^2]^(1/2) over the six components
};
// Least-squares fit of T, L, S to the tensors U of atoms at the positions r (Cartesian).
TlsFit fit_tls(const std::vector<Vec3>& r, const std::vector<Mat3>& U);

}  // namespace metric
