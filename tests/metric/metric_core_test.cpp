// The computations of the metric library: coordination polyhedra against known and independently
// computed figures, displacement tensors against tensors built from known axes, and the rigid-body
// fit against T, L and S put in by construction.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "metric_core.h"

using namespace metric;

namespace {

constexpr double PI = 3.14159265358979323846;

struct IdealCase {
    const char* name;
    std::vector<Vec3> ligands;   // about the origin, at distance l
    double l;
    double volume;
    std::vector<double> angles;  // the distinct ligand-centre-ligand angles
};

TEST(Polyhedra, RegularTetrahedronAndOctahedronHaveTheirKnownFigures) {
    const double l = 2.0;
    const double t = l / std::sqrt(3.0);
    const IdealCase cases[] = {
        {"octahedron", {{l, 0, 0}, {-l, 0, 0}, {0, l, 0}, {0, -l, 0}, {0, 0, l}, {0, 0, -l}}, l, 4.0 / 3.0 * l * l * l, {90, 180}},
        {"tetrahedron", {{t, t, t}, {t, -t, -t}, {-t, t, -t}, {-t, -t, t}}, l, 8.0 * l * l * l / (9.0 * std::sqrt(3.0)),
         {std::acos(-1.0 / 3.0) * 180 / PI}},
    };
    for (const IdealCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Anywhere in space: the centre moved off the origin.
        const Vec3 centre{1.5, -0.25, 3.0};
        std::vector<Vec3> lig;
        for (const Vec3& v : c.ligands) lig.push_back({v[0] + centre[0], v[1] + centre[1], v[2] + centre[2]});
        Polyhedron p = polyhedron(centre, lig);
        EXPECT_EQ(p.n, static_cast<int>(lig.size()));
        EXPECT_NEAR(p.mean_distance, c.l, 1e-12);
        EXPECT_NEAR(p.volume, c.volume, 1e-9);
        ASSERT_TRUE(p.regular_reference);
        EXPECT_NEAR(p.quadratic_elongation, 1.0, 1e-12);
        EXPECT_NEAR(p.angle_variance, 0.0, 1e-9);
        EXPECT_NEAR(p.distortion_index, 0.0, 1e-12);
        for (size_t i = 0; i < lig.size(); ++i)
            for (size_t j = i + 1; j < lig.size(); ++j) {
                double a = angle_deg(centre, lig[i], lig[j]);
                bool known = false;
                for (double k : c.angles) known = known || std::fabs(a - k) < 1e-9;
                EXPECT_TRUE(known) << a;
            }
    }
}

TEST(Polyhedra, DistortedShapesMatchTheIndependentReference) {
    std::ifstream f(MV_TEST_DATA "/metric/polyhedra_reference.tsv");
    ASSERT_TRUE(f) << "reference file";
    std::string line, name;
    Vec3 centre{};
    std::vector<Vec3> lig;
    int checked = 0;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "polyhedron") {
            in >> name;
            lig.clear();
        } else if (kind == "centre") {
            in >> centre[0] >> centre[1] >> centre[2];
        } else if (kind == "ligand") {
            Vec3 v;
            in >> v[0] >> v[1] >> v[2];
            lig.push_back(v);
        } else if (kind == "figures") {
            SCOPED_TRACE(name);
            int n;
            double mean, vol, elong, var, di;
            in >> n >> mean >> vol >> elong >> var >> di;
            Polyhedron p = polyhedron(centre, lig);
            EXPECT_EQ(p.n, n);
            EXPECT_NEAR(p.mean_distance, mean, 1e-9);
            EXPECT_NEAR(p.volume, vol, 1e-8);
            EXPECT_NEAR(p.quadratic_elongation, elong, 1e-9);
            EXPECT_NEAR(p.angle_variance, var, 1e-7);
            EXPECT_NEAR(p.distortion_index, di, 1e-9);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}

TEST(Polyhedra, HullVolumeOfShapesWithSquareFacesAndOfFlatSets) {
    // A cube (six faces of four points each), a square pyramid, and sets that span no solid.
    std::vector<Vec3> cube;
    for (int i = 0; i < 8; ++i) cube.push_back({i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
    EXPECT_NEAR(hull_volume(cube), 8.0, 1e-12);
    std::vector<Vec3> pyramid{{1, 1, 0}, {1, -1, 0}, {-1, 1, 0}, {-1, -1, 0}, {0, 0, 3}};
    EXPECT_NEAR(hull_volume(pyramid), 4.0, 1e-12);
    // Points inside the hull do not count.
    cube.push_back({0.2, 0.1, -0.3});
    EXPECT_NEAR(hull_volume(cube), 8.0, 1e-12);
    EXPECT_EQ(hull_volume({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 0.0);
    EXPECT_EQ(hull_volume({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}), 0.0);
    // A five-coordinated centre has no regular reference, but its volume and distortion index.
    Polyhedron p = polyhedron({0, 0, 1}, pyramid);
    EXPECT_FALSE(p.regular_reference);
    EXPECT_NEAR(p.volume, 4.0, 1e-12);
    EXPECT_GT(p.distortion_index, 0.0);
}

TEST(CellGeometry, OrthogonalisationKeepsLengthsAndAngles) {
    const double cell[6] = {5.1, 6.2, 7.3, 80, 95, 110};
    Mat3 A;
    ASSERT_TRUE(orthogonalisation(cell, A));
    Vec3 a{A[0][0], A[1][0], A[2][0]}, b{A[0][1], A[1][1], A[2][1]}, c{A[0][2], A[1][2], A[2][2]};
    EXPECT_NEAR(norm(a), 5.1, 1e-12);
    EXPECT_NEAR(norm(b), 6.2, 1e-12);
    EXPECT_NEAR(norm(c), 7.3, 1e-12);
    EXPECT_NEAR(angle_deg({0, 0, 0}, b, c), 80, 1e-10);
    EXPECT_NEAR(angle_deg({0, 0, 0}, a, c), 95, 1e-10);
    EXPECT_NEAR(angle_deg({0, 0, 0}, a, b), 110, 1e-10);
    EXPECT_EQ(A[1][0], 0.0);   // a along x
    EXPECT_EQ(A[2][1], 0.0);   // b in the x,y plane
    const double flat[6] = {5, 5, 5, 90, 90, 180};
    EXPECT_FALSE(orthogonalisation(flat, A));
}

TEST(CellGeometry, ReducedLatticeIsABasisOfTheSameLatticeShortestFirst) {
    // A cell whose a and b close to 0.06 degrees: the lattice's shortest translation is a - b
    // (0.001 A), which no cell axis is; a flat cell keeps its axes, its thin one first.
    struct Case {
        const char* name;
        double cell[6];
        double shortest;
    } cases[] = {
        {"a and b nearly parallel", {1, 1, 1, 90, 90, 0.0572958}, 2 * std::sin(0.0572958 / 2 * PI / 180)},
        {"flat", {180, 180, 1e-6, 90, 90, 90}, 1e-6},
        {"oblique and thin", {6000, 6000, 1e-3, 70, 60, 90}, 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mat3 A;
        ASSERT_TRUE(orthogonalisation(c.cell, A));
        ReducedLattice L;
        ASSERT_TRUE(reduce_lattice(A, L));
        // Whole-number coefficients of determinant +-1: the same lattice.
        for (const auto& row : L.U)
            for (int j = 0; j < 3; ++j) EXPECT_EQ(row[j], std::round(row[j]));
        EXPECT_NEAR(std::fabs(L.U.determinant()), 1.0, 1e-9);
        // R is the basis A U in the orthonormal frame Q.
        const Mat3 B = A.multiply(L.U), QB = L.Q.multiply(B);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                EXPECT_NEAR(QB[i][j], L.R[i][j], 1e-9 * (1 + std::fabs(L.R[i][j])));
                if (i > j) EXPECT_EQ(L.R[i][j], 0.0);
            }
        EXPECT_NEAR(L.R[0][0], c.shortest, 1e-6 * c.shortest);
    }
    Mat3 A = Mat3::identity(), bad = Mat3::identity();
    bad[0][0] = NAN;
    ReducedLattice L;
    EXPECT_FALSE(reduce_lattice(bad, L));
    A[2][2] = 0;
    EXPECT_FALSE(reduce_lattice(A, L));
}

// A rotation by angle t about the unit axis n.
Mat3 rotation(Vec3 n, double t) {
    double c = std::cos(t), s = std::sin(t), k = 1 - c;
    return Mat3{{{c + n[0] * n[0] * k, n[0] * n[1] * k - n[2] * s, n[0] * n[2] * k + n[1] * s},
                 {n[1] * n[0] * k + n[2] * s, c + n[1] * n[1] * k, n[1] * n[2] * k - n[0] * s},
                 {n[2] * n[0] * k - n[1] * s, n[2] * n[1] * k + n[0] * s, c + n[2] * n[2] * k}}};
}

TEST(Displacements, TensorFromKnownAxesGivesItsAmplitudesAxesAndUeq) {
    // U built in Cartesian axes from three amplitudes along known perpendicular directions, turned
    // into beta for a monoclinic cell the way a file gives it, and read back.
    const double cell[6] = {9.7, 8.9, 5.25, 90, 105.8, 90};
    Mat3 A;
    ASSERT_TRUE(orthogonalisation(cell, A));
    Vec3 n{1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)};
    Mat3 R = rotation(n, 0.7);
    const double amp[3] = {0.16, 0.12, 0.07};   // r.m.s. amplitudes in angstrom
    Mat3 D{{{amp[0] * amp[0], 0, 0}, {0, amp[1] * amp[1], 0}, {0, 0, amp[2] * amp[2]}}};
    Mat3 U = R.multiply(D).multiply(R.transpose());
    Mat3 Ainv;
    ASSERT_TRUE(invert(A, Ainv));
    // beta = 2 pi^2 B^T U B with B = A^-T.
    Mat3 b = Ainv.multiply(U).multiply(Ainv.transpose());
    float beta[6] = {static_cast<float>(2 * PI * PI * b[0][0]), static_cast<float>(2 * PI * PI * b[1][1]),
                     static_cast<float>(2 * PI * PI * b[2][2]), static_cast<float>(2 * PI * PI * b[0][1]),
                     static_cast<float>(2 * PI * PI * b[0][2]), static_cast<float>(2 * PI * PI * b[1][2])};
    Mat3 back = u_from_beta(beta, A);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(back[i][j], U[i][j], 1e-7);
    EXPECT_NEAR((back[0][0] + back[1][1] + back[2][2]) / 3, (amp[0] * amp[0] + amp[1] * amp[1] + amp[2] * amp[2]) / 3, 1e-7);
    double u_iso;
    EXPECT_FALSE(isotropic(back, u_iso));

    Principal p = principal_axes(back);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(std::sqrt(p.value[k]), amp[k], 1e-5);
        Vec3 known{R[0][k], R[1][k], R[2][k]};   // column k of R: the axis of amplitude k
        EXPECT_NEAR(std::fabs(dot(p.axis[k], known)), 1.0, 1e-6) << "axis " << k;
    }
}

TEST(Displacements, IsotropicTensorsAreRecognisedInAnyCell) {
    const double cell[6] = {5.0, 7.0, 9.0, 70, 80, 100};
    Mat3 A, Ainv;
    ASSERT_TRUE(orthogonalisation(cell, A));
    ASSERT_TRUE(invert(A, Ainv));
    // beta = B/4 G*, with G* = B^T B = Ainv Ainv^T.
    Mat3 gstar = Ainv.multiply(Ainv.transpose());
    const double Biso = 0.8;
    float beta[6] = {static_cast<float>(Biso / 4 * gstar[0][0]), static_cast<float>(Biso / 4 * gstar[1][1]),
                     static_cast<float>(Biso / 4 * gstar[2][2]), static_cast<float>(Biso / 4 * gstar[0][1]),
                     static_cast<float>(Biso / 4 * gstar[0][2]), static_cast<float>(Biso / 4 * gstar[1][2])};
    double u_iso = 0;
    EXPECT_TRUE(isotropic(u_from_beta(beta, A), u_iso));
    EXPECT_NEAR(u_iso, Biso / (8 * PI * PI), 1e-7);
}

Mat3 sym(double a, double b, double c, double d, double e, double f) {
    return Mat3{{{a, d, e}, {d, b, f}, {e, f, c}}};
}

void expect_matrix(const Mat3& got, const Mat3& want, double tol, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(got[i][j], want[i][j], tol) << what << "(" << i + 1 << "," << j + 1 << ")";
}

TEST(RigidBody, FitRecoversTLSAndTheCentreOfReactionPutInByConstruction) {
    // T, L and a symmetric S of trace 0 about a known centre; U of each atom from the model.
    const Mat3 T = sym(0.020, 0.015, 0.025, 0.002, -0.001, 0.003);
    const Mat3 L = sym(0.0030, 0.0020, 0.0040, 0.0005, -0.0003, 0.0002);
    const Mat3 S = sym(0.0004, -0.0001, -0.0003, 0.0002, 0.0001, -0.0002);
    const Vec3 centre{1.2, -0.7, 2.5};
    const std::vector<Vec3> r{{0, 0, 0},       {1.4, 0, 0.1},   {2.1, 1.2, -0.2}, {1.4, 2.4, 0.3},
                              {0.0, 2.4, 1.6}, {-0.7, 1.2, 2.0}, {0.5, -1.0, 3.1}, {2.9, -0.4, 1.1}};
    std::vector<Mat3> U;
    for (const Vec3& x : r) U.push_back(tls_u(T, L, S, sub(x, centre)));

    TlsFit fit = fit_tls(r, U);
    ASSERT_TRUE(fit.ok);
    ASSERT_TRUE(fit.centred);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(fit.origin[k], centre[k], 1e-8);
    expect_matrix(fit.T, T, 1e-10, "T");
    expect_matrix(fit.L, L, 1e-10, "L");
    expect_matrix(fit.S, S, 1e-10, "S");
    EXPECT_NEAR(fit.r_value, 0.0, 1e-8);
    ASSERT_EQ(fit.fitted.size(), r.size());
    expect_matrix(fit.fitted[3], U[3], 1e-10, "U");

    // Observations off the model: the fit stays, the R-value tells the misfit.
    std::vector<Mat3> noisy = U;
    noisy[2][0][0] += 0.003;
    noisy[5][1][2] += 0.002;
    noisy[5][2][1] += 0.002;
    TlsFit off = fit_tls(r, noisy);
    ASSERT_TRUE(off.ok);
    EXPECT_GT(off.r_value, 0.01);
    EXPECT_LT(off.r_value, 0.2);
}

TEST(RigidBody, ShiftingTheOriginKeepsEveryAtomsTensor) {
    const Mat3 T = sym(0.02, 0.01, 0.03, 0.001, 0.002, -0.001);
    const Mat3 L = sym(0.004, 0.002, 0.001, 0.0003, 0.0001, -0.0002);
    const Mat3 S{{{0.0002, 0.0004, -0.0001}, {-0.0003, 0.0001, 0.0002}, {0.0005, -0.0002, -0.0003}}};
    const Vec3 rho{0.4, -1.1, 0.8}, x{1.7, 0.3, -2.2};
    Mat3 T2 = T, S2 = S;
    tls_shift(T2, S2, L, rho);
    expect_matrix(tls_u(T2, L, S2, sub(x, rho)), tls_u(T, L, S, x), 1e-12, "U");
    // The centre of reaction makes S symmetric.
    Vec3 c;
    ASSERT_TRUE(centre_of_reaction(L, S, c));
    Mat3 T3 = T, S3 = S;
    tls_shift(T3, S3, L, c);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(S3[i][j], S3[j][i], 1e-12);
}

TEST(RigidBody, TooFewOrCollinearAtomsDoNotDetermineTheFit) {
    const Mat3 U = sym(0.01, 0.01, 0.01, 0, 0, 0);
    EXPECT_FALSE(fit_tls({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {U, U, U}).ok);
    EXPECT_FALSE(fit_tls({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, {U, U, U, U, U}).ok);
}

}  // namespace
