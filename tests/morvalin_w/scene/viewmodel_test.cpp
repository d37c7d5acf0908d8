// The view model: world box, pixel conversions, user home and the lattice directions of a view.
#include "scene_fixture.h"
#include "drawsettings.h"
#include "windowstate.h"

namespace mvtest {
namespace {

struct ViewModelTest : SceneTest {};

double body_diagonal(const float* p, double sa, double sb, double sc) {
    // |sa.a + sb.b + sc.c| from the cell parameters alone.
    const double r = 3.14159265358979 / 180.0;
    const double a = p[0], b = p[1], c = p[2];
    const double ca = std::cos(p[3] * r), cb = std::cos(p[4] * r), cg = std::cos(p[5] * r);
    return std::sqrt(sa * sa * a * a + sb * sb * b * b + sc * sc * c * c + 2 * sa * sb * a * b * cg +
                     2 * sa * sc * a * c * cb + 2 * sb * sc * b * c * ca);
}

TEST_F(ViewModelTest, WorldBoxOfCrystalCellsUsesTheLongerOfTwoBodyDiagonals) {
    struct Case {
        float p[6];
        bool second;   // the -a+b+c diagonal is the longer one
    };
    const Case cases[] = {
        {{10, 10, 10, 90, 90, 90}, false},
        {{5, 6, 7, 80, 85, 75}, false},      // acute triclinic
        {{5, 6, 7, 95, 110, 120}, true},     // obtuse triclinic
    };
    for (const auto& c : cases) {
        cell(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]);
        const double d1 = body_diagonal(c.p, 1, 1, 1), d2 = body_diagonal(c.p, -1, 1, 1);
        EXPECT_EQ(d2 > d1, c.second);
        ZOOM = 0.5f;
        LAYOUT(-1, 1);
        EXPECT_NEAR(WORLD_W, 0.5 * 1.5 * std::max(d1, d2), 1e-4);
        EXPECT_FLOAT_EQ(XMAX, WORLD_W / 2);
        EXPECT_FLOAT_EQ(XMIN, -WORLD_W / 2);
        // Square pixels: (CLIENT_H - 1) / (CLIENT_W - 1) = 480 / 640.
        EXPECT_NEAR(WORLD_H, WORLD_W * 0.75, 1e-5);
        EXPECT_FLOAT_EQ(YMIN, -YMAX);
    }
    // A fixed screen scale ignores the cell; the zoom still multiplies it.
    SCALE = 20;
    ZOOM = 0.9f;
    LAYOUT(-1, 1);
    EXPECT_FLOAT_EQ(WORLD_W, 18);
}

TEST_F(ViewModelTest, WorldBoxOfAMoleculeAndOfAOneAtomMolecule) {
    MOLTEST = MOLECULE_MODE;
    cell(1, 1, 1, 90, 90, 90);
    add_atom("C1", 0, 0, 0);
    drawn(1, 1, 2, 3);
    drawn(1, 1, 2, 7);   // 2 from the centre (1, 2, 5)
    drawn(1, 1, 3.5f, 5);
    corners();
    RESET_VIEW_FOR_NEW_DATASET();
    EXPECT_FLOAT_EQ(MOLCENT[2], 5.0f);
    EXPECT_FLOAT_EQ(CENTRE[1], 2.5f);
    LAYOUT(-1, 1);
    // The farthest atom from the centre (1, 2.5, 5) is at sqrt(0.25 + 4) from it.
    EXPECT_NEAR(WORLD_W, std::sqrt(4.25) * 3.4641016, 1e-4);

    // One atom: the box keeps a width, and Magnify and Shrink scale it.
    CLEAR_STRUCTURE_TABLES();
    MOLTEST = MOLECULE_MODE;
    cell(1, 1, 1, 90, 90, 90);
    add_atom("C1", 0, 0, 0);
    drawn(1, 4, 4, 4);
    corners();
    RESET_VIEW_FOR_NEW_DATASET();
    LAYOUT(-1, 1);
    EXPECT_FLOAT_EQ(WORLD_W, MIN_MOLECULE_WIDTH);
    ZOOM = 0.9f;
    LAYOUT(-1, 1);
    EXPECT_FLOAT_EQ(WORLD_W, 0.9f * MIN_MOLECULE_WIDTH);
    EXPECT_GT(WORLD_H, 0);
}

TEST_F(ViewModelTest, PixelsAndWorldPointsConvertBothWays) {
    cell(10, 10, 10, 90, 90, 90);
    LAYOUT(-1, 1);
    EXPECT_FLOAT_EQ(GW_XWORLD(0), XMIN);
    EXPECT_FLOAT_EQ(GW_YWORLD(0), YMAX);   // rows count downwards
    EXPECT_NEAR(GW_XWORLD(CLIENT_W), XMAX, 1e-4);
    EXPECT_NEAR(GW_YWORLD(CLIENT_H), YMIN, 1e-4);
    const float px = WORLD_W / CLIENT_W;
    for (int p : {0, 1, 17, 320, 480, 639, 640}) {
        EXPECT_EQ(WORLD_TO_SCREEN_X(GW_XWORLD(p) + px / 2), p);
        EXPECT_EQ(WORLD_TO_SCREEN_Y(GW_YWORLD(p) - px / 2), p);
    }
    EXPECT_EQ(WORLD_TO_SCREEN_X(0), 320);   // the view centre, truncated
    // A box of no width gives 0 on that axis.
    XMIN = XMAX = 0;
    EXPECT_EQ(GW_XWORLD(100), 0);
    EXPECT_EQ(WORLD_TO_SCREEN_X(3), 0);
}

TEST_F(ViewModelTest, ProjectionKeepsTheGivenDepthsAndResetsTheModelview) {
    cell(10, 10, 10, 90, 90, 90);
    LAYOUT(-7, 3);
    auto vp = rec.of(GwOp::VIEWPORT);
    ASSERT_EQ(vp.size(), 1u);
    EXPECT_EQ(vp[0]->i[2], CLIENT_W);
    EXPECT_EQ(vp[0]->i[3], CLIENT_H);
    auto ortho = rec.of(GwOp::ORTHO);
    ASSERT_EQ(ortho.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(ortho[0]->f[0]), XMIN);
    EXPECT_FLOAT_EQ(static_cast<float>(ortho[0]->f[3]), YMAX);
    EXPECT_EQ(ortho[0]->f[4], -3);   // near = -zmax
    EXPECT_EQ(ortho[0]->f[5], 7);    // far = -zmin
    // A window one pixel wide keeps the previous box.
    const float w = WORLD_W;
    CLIENT_W = 1;
    ZOOM = 2;
    LAYOUT(-1, 1);
    EXPECT_EQ(WORLD_W, w);
}

// The rotation that carries the unit vector t onto +z, as the oriented views build it.
void onto_z(const float* w, float* R) {
    const float l = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    const float t[3] = {w[0] / l, w[1] / l, w[2] / l};
    const float theta = std::acos(std::fmax(-1.0f, std::fmin(1.0f, t[2]))) * 180.0f / 3.1415927f;
    GCART(t[1], -t[0], 0, std::sqrt(t[0] * t[0] + t[1] * t[1]), theta, R);
}

void view_with(const float* R) {
    float T[12] = {};
    M3BYM3(R, CARTM.data(), T);
    for (int i = 0; i < 12; ++i) VIEWT[i] = T[i];
}

TEST_F(ViewModelTest, ZonesAndFacesFoundAgainAfterTurningToThem) {
    const float cells[][6] = {
        {7, 7, 7, 90, 90, 90}, {3, 3, 5, 90, 90, 120}, {5, 6, 7, 90, 105, 90}, {5, 6, 7, 80, 95, 110}};
    const int indices[][3] = {{1, 0, 0}, {0, 0, 1}, {1, 1, 0}, {-1, 2, 0}, {1, 1, 1}, {2, -1, 3}, {0, -1, 0}, {1, 2, 4}};
    for (const auto& c : cells) {
        cell(c[0], c[1], c[2], c[3], c[4], c[5]);
        for (const auto& g : indices) {
            const float gf[3] = {float(g[0]), float(g[1]), float(g[2])};
            float w[3], R[9];
            MATVEC(CARTM.data(), gf, w);
            onto_z(w, R);
            view_with(R);
            int uvw[3];
            FINDZONE(uvw);
            EXPECT_EQ(uvw[0], g[0]) << c[3] << " " << c[4] << " " << c[5];
            EXPECT_EQ(uvw[1], g[1]);
            EXPECT_EQ(uvw[2], g[2]);
            // The pole of face g: the plane normal (CARTM^T)^-1 g brought onto +z.
            float t[9], ti[9], det;
            TRANSPOSE33(CARTM.data(), t);
            INV3(t, ti, det);
            MATVEC(ti, gf, w);
            onto_z(w, R);
            view_with(R);
            int hkl[3];
            FINDFACE(hkl);
            EXPECT_EQ(hkl[0], g[0]) << c[3] << " " << c[4] << " " << c[5];
            EXPECT_EQ(hkl[1], g[1]);
            EXPECT_EQ(hkl[2], g[2]);
        }
    }
}

TEST_F(ViewModelTest, NearestIndicesTakeTheSmallestFittingMultiplier) {
    struct Case {
        float d[3];
        int want[3];
    };
    const Case cases[] = {
        {{0.5f, 0.3333f, 1}, {3, 2, 6}},
        {{-2, 1, 0.5f}, {-4, 2, 1}},
        {{0, 0, -3}, {0, 0, -1}},
        {{0.5f, 0.5f, 0.5f}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        int out[3];
        NEAREST_INDICES(c.d, out);
        EXPECT_EQ(out[0], c.want[0]);
        EXPECT_EQ(out[1], c.want[1]);
        EXPECT_EQ(out[2], c.want[2]);
    }
    // The cell as built, not turned: the face facing the viewer is (0 0 1) for every cell, and the
    // view runs down [0 0 1] when alpha and beta are 90 degrees.
    cell(5, 6, 7, 80, 95, 110);
    view_with(std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}.data());
    int hkl[3];
    FINDFACE(hkl);
    EXPECT_EQ(hkl[2], 1);
    EXPECT_EQ(hkl[0] * hkl[0] + hkl[1] * hkl[1], 0);
    cell(5, 6, 7, 90, 90, 110);
    view_with(std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}.data());
    int uvw[3];
    FINDZONE(uvw);
    EXPECT_EQ(uvw[0], 0);
    EXPECT_EQ(uvw[1], 0);
    EXPECT_EQ(uvw[2], 1);
}

TEST_F(ViewModelTest, UserHomeTurnsTheCellSoTheZoneRunsDownTheViewAndThePlaneNormalPointsUp) {
    cell(5, 6, 7, 90, 110, 90);
    const float before[9] = {CARTM.data()[0], CARTM.data()[1], CARTM.data()[2], CARTM.data()[3], CARTM.data()[4],
                             CARTM.data()[5], CARTM.data()[6], CARTM.data()[7], CARTM.data()[8]};
    USERHOME();   // no home set: nothing changes
    for (int i = 0; i < 9; ++i) EXPECT_EQ(CARTM.data()[i], before[i]);

    HOME_SET = true;
    const float zone[3] = {1, 0, 1}, plane[3] = {0, 1, 0};
    for (int k = 0; k < 3; ++k) {
        HOME_ZONE[k] = zone[k];
        HOME_PLANE[k] = plane[k];
    }
    USERHOME();
    float v[3];
    MATVEC(CARTM.data(), zone, v);
    EXPECT_NEAR(v[0], 0, 1e-4);
    EXPECT_NEAR(v[1], 0, 1e-4);
    EXPECT_GT(v[2], 0);
    float t[9], ti[9], det, n[3];
    TRANSPOSE33(CARTM.data(), t);
    INV3(t, ti, det);
    MATVEC(ti, plane, n);
    EXPECT_NEAR(n[0], 0, 1e-5);
    EXPECT_GT(n[1], 0);
    // A turn: the axis lengths are kept.
    for (int j = 1; j <= 3; ++j) {
        const float col[3] = {CARTM(1, j), CARTM(2, j), CARTM(3, j)};
        EXPECT_NEAR(CARTL(col), CELLPAR(j), 1e-4);
    }
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(PENDROT[i] == (i % 4 == 0 ? 1.0f : 0.0f));

    // The redraw that re-centres shows it: the status-bar directions are the home ones.
    drawn(1, 0.5f, 0.5f, 0.5f);
    add_atom("Na1", 0.5f, 0.5f, 0.5f);
    FILE_IS_OPEN = true;
    VREKPLOT(0);
    int uvw[3], hkl[3];
    FINDZONE(uvw);
    FINDLATTICEPLANE(hkl);
    EXPECT_EQ(uvw[0], 1);
    EXPECT_EQ(uvw[1], 0);
    EXPECT_EQ(uvw[2], 1);
    EXPECT_EQ(hkl[0], 0);
    EXPECT_EQ(hkl[1], 1);
    EXPECT_EQ(hkl[2], 0);
}

TEST_F(ViewModelTest, RotationsFoldFromTheLeftAndOnlyTheRotatingModesApplyThem) {
    cell(10, 10, 10, 90, 90, 90);
    add_atom("Na1", 0, 0, 0);
    add_atom("Unit Cell", 0, 0, 0);
    drawn(1, 0.5f, 0.5f, 1);   // c/2 from the centre: towards the viewer
    corners();
    open_view();
    const auto start = view_of(1);
    EXPECT_NEAR(start[2], 5, 1e-4);
    float R[9];
    GCART(0, 1, 0, 1, 90, R);
    for (int i = 0; i < 9; ++i) PENDROT[i] = R[i];
    VREKPLOT(1);   // appearance only: the pending turn waits
    EXPECT_EQ(view_of(1), start);
    VREKPLOT(5);
    const auto turned = view_of(1);
    // A quarter turn about y takes (x, y, z) to (z, y, -x).
    EXPECT_NEAR(turned[0], start[2], 1e-4);
    EXPECT_NEAR(turned[1], start[1], 1e-4);
    EXPECT_NEAR(turned[2], -start[0], 1e-4);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(PENDROT[i] == (i % 4 == 0 ? 1.0f : 0.0f));
    EXPECT_EQ(ACCROT[9], 0);
    EXPECT_NEAR(VCENTRE[0], 0, 1e-5);
    // Mode 6 transforms again without folding; mode 3 re-centres on a new centre.
    CENTRE[0] = 1;
    VREKPLOT(6);
    EXPECT_NEAR(VCENTRE[1], -5, 1e-4);   // a/2 lies along -y and the turn about y keeps it
    VREKPLOT(3);
    EXPECT_NEAR(VCENTRE[1], 0, 1e-4);
}

TEST_F(ViewModelTest, PerspectiveIsCappedByTheLongestAxisAndEnlargesNearerAtoms) {
    float pers = 0.5f;
    const float c1[6] = {4, 20, 8, 90, 90, 90};
    CHECKPERS(c1, pers);
    EXPECT_FLOAT_EQ(pers, 0.05f);
    const float c2[6] = {0.5f, 0.5f, 0.5f, 90, 90, 90};
    pers = 3;
    CHECKPERS(c2, pers);
    EXPECT_FLOAT_EQ(pers, 1.0f);
    EXPECT_FLOAT_EQ(PERSRAD(2, 0, 5, 0.05f), 2.5f);
    EXPECT_FLOAT_EQ(PERSRAD(2, 0, -5, 0.05f), 1.5f);
}

}  // namespace
}  // namespace mvtest
