// One frame of the scene as recorded by the graphics module: bonds, cell, spheres, polyhedra and
// ellipsoids; the probability factor.
#include <algorithm>
#include <set>
#include <utility>

#include "mainwindowport.h"
#include "viewcommands.h"
#include "objects.h"
#include "scene_fixture.h"
#include "drawsettings.h"
#include "windowstate.h"

namespace mvtest {
namespace {

// Keeps the last status notice of the scene.
struct NoticeWindow : MainWindowPort {
    std::string notice;
    void status_single_part(const std::string& text) override { notice = text; }
};

struct FrameTest : SceneTest {
    // The drawn atoms joined by the recorded cylinders, as (lower, higher) pairs.
    using Bonds = std::vector<std::pair<int, int>>;
    Bonds bonds_drawn() {
        Bonds out;
        for (const GwCall* c : rec.of(GwOp::CYLINDER)) {
            const int a = atom_at(c->p), b = atom_at(c->q);
            EXPECT_TRUE(a && b) << "a cylinder that does not join two atoms";
            out.push_back({std::min(a, b), std::max(a, b)});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::set<int> spheres_drawn() {
        std::set<int> out;
        for (const GwCall* c : rec.of(GwOp::SPHERE)) out.insert(atom_at(c->p));
        return out;
    }
};

// Types: 1 Si (cation), 2 Na (cation), 3 O (anion), 4 the cell pseudo-atom; spheres of 0.3 A.
void three_types() {
    add_atom("Si1", 0, 0, 0);
    add_atom("Na1", 0, 0, 0);
    add_atom("O1", 0, 0, 0);
    add_atom("Unit Cell", 0, 0, 0);
    NCAT = 2;
    for (int t = 1; t <= NATOM; ++t) {
        ATOM(t).shape = SHAPE_SPHERE;
        ATOM(t).radius = 0.3f;
    }
}

// The three types.  Drawn atoms: 1 Si, 2 O, 3 O, 4 Na, 5 O, 6 Si, with the bonds Si1-O2, Si1-O3,
// Si1-Na4, Na4-O5, Si6-O5 (and, when asked, Si1 with a fourth partner O7), then the 8 cell corners.
void small_structure(bool fourth_partner = false) {
    three_types();
    for (int t = 1; t <= NATOM; ++t) ATOM(t).colour[0] = 0.1f * t;
    const float p[6][3] = {{.5f, .5f, .5f}, {.6f, .5f, .5f}, {.5f, .6f, .5f}, {.3f, .3f, .3f}, {.2f, .3f, .3f}, {.1f, .3f, .3f}};
    const int type[6] = {1, 3, 3, 2, 3, 1};
    for (int k = 0; k < 6; ++k) SceneTest::drawn(type[k], p[k][0], p[k][1], p[k][2]);
    SceneTest::bond(1, 2);
    SceneTest::bond(1, 3);
    SceneTest::bond(1, 4);
    SceneTest::bond(4, 1);
    SceneTest::bond(4, 5);
    SceneTest::bond(6, 5);
    SceneTest::bond(2, 1);   // anions list their cations too
    SceneTest::bond(5, 4);
    if (fourth_partner) SceneTest::bond(1, SceneTest::drawn(3, 0.5f, 0.5f, 0.6f));
    SceneTest::corners();
}

TEST_F(FrameTest, BondRulesAgainstTheRecordedFrame) {
    struct Case {
        const char* what;
        void (*change)();
        Bonds want;   // sorted; a cation pair in a structure with anions is drawn from both ends
    };
    const Case cases[] = {
        {"cations draw their bonds, anions none", [] {}, {{1, 2}, {1, 3}, {1, 4}, {1, 4}, {4, 5}, {5, 6}}},
        {"bonds off", [] { BOND = false; }, {}},
        {"a hidden partner", [] { IVIS(3) = -1; }, {{1, 2}, {1, 4}, {1, 4}, {4, 5}, {5, 6}}},
        {"a hidden cation", [] { IVIS(1) = -1; }, {{4, 5}, {5, 6}}},
        // Si1 is a polyhedron (no bonds, and Na4 draws none to it); Si6 has one partner, so the
        // type falls back to spheres and Si6 draws its bond.
        {"polyhedral cation and partner", [] { ATOM(1).shape = SHAPE_POLYHEDRON; }, {{4, 5}, {5, 6}}},
        {"no anion types: each bond once, from the lower number", [] { NCAT = 3; },
         {{1, 2}, {1, 3}, {1, 4}, {4, 5}}},
    };
    for (const auto& c : cases) {
        CLEAR_STRUCTURE_TABLES();
        RESET_DISPLAY_SETTINGS();
        CELL_SHOWN = false;
        cell(10, 10, 10, 90, 90, 90);
        small_structure();
        RESET_VIEW_FOR_NEW_DATASET();
        FILE_IS_OPEN = true;
        c.change();
        rec.reset();
        VREKPLOT(0);
        EXPECT_EQ(bonds_drawn(), c.want) << c.what;
        for (const GwCall* cyl : rec.of(GwOp::CYLINDER)) {
            EXPECT_FLOAT_EQ(cyl->r, BONDRAD);
            EXPECT_EQ(cyl->rgb[1], 1.0f);   // the bond colour
            EXPECT_EQ(cyl->i[0], 20);
            EXPECT_EQ(cyl->i[1], 2);
        }
    }
}

TEST_F(FrameTest, PolyhedralCationsDrawFacesInsteadOfBondsAndHidePartnersBonds) {
    CELL_SHOWN = false;
    cell(10, 10, 10, 90, 90, 90);
    small_structure(true);   // Si1 has four partners: a tetrahedron
    ATOM(1).shape = SHAPE_POLYHEDRON;
    NEDGE = 3;
    open_view();
    // Si draws no bonds, and the bond Na4-Si1 is not drawn from Na either.
    EXPECT_EQ(bonds_drawn(), (Bonds{{4, 5}, {5, 6}}));
    EXPECT_EQ(rec.of(GwOp::BEGIN).size(), 8u);   // 4 triangles, then their 4 outlines
    auto widths = rec.of(GwOp::LINE_WIDTH);
    ASSERT_FALSE(widths.empty());
    EXPECT_EQ(widths[0]->f[0], 3);
    // Outlines in the border colour; triangles counter-clockwise on screen.
    auto verts = rec.of(GwOp::VERTEX);
    ASSERT_EQ(verts.size(), 24u);
    for (size_t k = 0; k < 12; k += 3) {
        const float* a = verts[k]->p;
        const float* b = verts[k + 1]->p;
        const float* c = verts[k + 2]->p;
        EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0);
    }
    for (size_t k = 12; k < 24; ++k) EXPECT_EQ(verts[k]->rgb[0], Bordercolor[0]);
    for (const GwCall* n : rec.of(GwOp::NORMAL)) EXPECT_GE(n->p[2], 0);
    // No spheres for Si (polyhedron) but for the rest.
    EXPECT_EQ(spheres_drawn().count(1), 0u);
    EXPECT_EQ(spheres_drawn().count(4), 1u);

    // Too few partners: the type falls back to spheres with a status notice.
    static NoticeWindow window;
    SET_MAIN_WINDOW_PORT(&window);
    ATOM(2).shape = SHAPE_POLYHEDRON;   // Na: 2 partners
    rec.reset();
    VREKPLOT(1);
    EXPECT_EQ(window.notice, "Not all cations could be rendered as polyhedrons");
    EXPECT_EQ(ATOM(2).shape, SHAPE_SPHERE);
    EXPECT_EQ(spheres_drawn().count(4), 1u);
}

TEST_F(FrameTest, SpheresOutsideTheWorldBoxAreCulledAndPerspectiveScalesThem) {
    CELL_SHOWN = false;
    cell(10, 10, 10, 90, 90, 90);
    small_structure();
    open_view();
    EXPECT_EQ(spheres_drawn(), (std::set<int>{1, 2, 3, 4, 5, 6}));
    for (const GwCall* s : rec.of(GwOp::SPHERE)) {
        EXPECT_FLOAT_EQ(s->r, 0.3f);
        EXPECT_EQ(s->i[0], NOOFSLICES(0.3f));
        EXPECT_EQ(s->i[1], 20);
    }
    // Magnify until only the centre atom's neighbourhood is in the box.
    ZOOM = 0.1f;
    rec.reset();
    VREKPLOT(0);
    EXPECT_EQ(spheres_drawn(), (std::set<int>{1, 2, 3}));
    // Perspective: a nearer atom is drawn larger.
    ZOOM = 1;
    PERS = 0.05f;
    rec.reset();
    VREKPLOT(0);
    for (const GwCall* s : rec.of(GwOp::SPHERE)) EXPECT_NEAR(s->r, 0.3f * (1 + s->p[2] * 0.05f), 1e-6);
}

// What lies wholly outside the world box is left out of the frame; what reaches into it is drawn,
// even when both of its ends lie outside.  Cell 10 A; a long Si-O bond runs through the view centre
// from (0.1, 0.5, 0.5) to (0.9, 0.5, 0.5); a tetrahedron of O around Na sits in the far corner.
TEST_F(FrameTest, BondsAndPolyhedraOutsideTheWorldBoxAreLeftOut) {
    CELL_SHOWN = false;
    cell(10, 10, 10, 90, 90, 90);
    three_types();
    const int si = drawn(1, 0.1f, 0.5f, 0.5f), o_far = drawn(3, 0.9f, 0.5f, 0.5f);
    bond(si, o_far);
    const int na = drawn(2, 0.1f, 0.9f, 0.1f);
    const float around[4][3] = {{0.2f, 0.9f, 0.1f}, {0.1f, 0.8f, 0.1f}, {0.1f, 0.9f, 0.2f}, {0.05f, 0.85f, 0.05f}};
    for (const auto& c : around) bond(na, drawn(3, c[0], c[1], c[2]));
    corners();
    ATOM(2).shape = SHAPE_POLYHEDRON;
    NEDGE = 2;

    open_view();   // everything in view
    EXPECT_EQ(bonds_drawn(), (Bonds{{si, o_far}}));
    EXPECT_EQ(rec.of(GwOp::BEGIN).size(), 8u);   // the tetrahedron's faces and outlines

    // Close up on the cell centre: neither end of the long bond is in view, but the bond crosses it.
    ZOOM = 0.05f;
    rec.reset();
    VREKPLOT(0);
    ASSERT_LT(XMAX, 1.0f);
    for (int d : {si, o_far, na}) EXPECT_TRUE(std::fabs(VXYZ(d, 1)) > XMAX || std::fabs(VXYZ(d, 2)) > YMAX) << d;
    EXPECT_EQ(spheres_drawn(), std::set<int>{});
    EXPECT_EQ(bonds_drawn(), (Bonds{{si, o_far}}));
    EXPECT_TRUE(rec.of(GwOp::BEGIN).empty());
    EXPECT_TRUE(rec.of(GwOp::LINE_WIDTH).empty());

    // Close up on the tetrahedron: its faces and outlines are drawn whole, the long bond is not.
    CENTRE[0] = 0.1f;
    CENTRE[1] = 0.9f;
    CENTRE[2] = 0.1f;
    rec.reset();
    VREKPLOT(0);
    EXPECT_TRUE(bonds_drawn().empty());
    EXPECT_EQ(rec.of(GwOp::BEGIN).size(), 8u);
}

TEST_F(FrameTest, UnitCellEdgesAndCornersWithTheTricolouredOrigin) {
    cell(10, 10, 10, 90, 90, 90);
    small_structure();
    for (int d = 1; d <= 6; ++d) IVIS(d) = 0;
    BOND = false;
    ATOM(NATOM).radius = 0.05f;
    struct Case {
        bool tricolour;
        float fraction;
        size_t cylinders;
    };
    for (const Case c : {Case{true, 0.25f, 15}, Case{true, 0.0f, 12}, Case{false, 0.25f, 12}}) {
        UNITCELL_TRICOLOR = c.tricolour;
        UNITCELL_COLORED_FRACTION = c.fraction;
        open_view();
        for (int d = 1; d <= 6; ++d) IVIS(d) = 0;   // cut away: the cell is still drawn
        rec.reset();
        VREKPLOT(1);
        auto cyl = rec.of(GwOp::CYLINDER);
        EXPECT_EQ(cyl.size(), c.cylinders);
        auto sph = rec.of(GwOp::SPHERE);
        ASSERT_EQ(sph.size(), 8u);
        const bool coloured = c.tricolour && c.fraction > 0;
        EXPECT_EQ(sph[0]->rgb[0], coloured ? 1.0f : 0.5f);   // the origin corner
        for (const GwCall* x : cyl) EXPECT_FLOAT_EQ(x->r, 0.05f);
        if (coloured) {
            // The a edge starts with a quarter in the a colour.
            const GwCall* first = cyl[0];
            EXPECT_EQ(first->rgb[0], 1.0f);
            const float len = std::sqrt((first->q[0] - first->p[0]) * (first->q[0] - first->p[0]) +
                                        (first->q[1] - first->p[1]) * (first->q[1] - first->p[1]) +
                                        (first->q[2] - first->p[2]) * (first->q[2] - first->p[2]));
            EXPECT_NEAR(len, 2.5f, 1e-4);
            EXPECT_EQ(cyl[2]->rgb[1], 1.0f);   // b edge in the b colour
            EXPECT_EQ(cyl[4]->rgb[2], 1.0f);   // c edge in the c colour
        }
    }
    CELL_SHOWN = false;
    rec.reset();
    VREKPLOT(1);
    EXPECT_TRUE(rec.of(GwOp::CYLINDER).empty());
}

TEST_F(FrameTest, ProbabilityFactors) {
    struct Case {
        float p, c, tol;
    };
    for (const Case c : {Case{50, 1.5382f, 0.001f}, Case{99.99999f, 6.0f, 0.05f}, Case{0, 0, 0.02f},
                         Case{99, 3.368f, 0.002f}}) {
        float C = -1;
        PROBABILITY(c.p, C);
        EXPECT_NEAR(C, c.c, c.tol) << c.p;
    }
    // erfc against the library function.
    for (float x : {-2.0f, -0.5f, 0.0f, 0.3f, 1.0f, 2.5f}) EXPECT_NEAR(ERFCC(x), std::erfc(x), 5e-7 * std::fmax(1.0, std::erfc(x))) << x;
}

TEST_F(FrameTest, EllipsoidOfAnIsotropicTensorIsASphereOfTheRmsRadius) {
    // beta = 2 pi^2 U G*: the same U (B = 1.5) in a cubic and in a monoclinic cell.
    const float B = 1.5f;
    for (const auto& p : {std::vector<float>{10, 10, 10, 90, 90, 90}, std::vector<float>{5, 7, 9, 90, 104, 90}}) {
        CLEAR_STRUCTURE_TABLES();
        cell(p[0], p[1], p[2], p[3], p[4], p[5]);
        add_atom("Na1", 0, 0, 0);
        add_atom("Unit Cell", 0, 0, 0);
        drawn(1, 0.5f, 0.5f, 0.5f);
        corners();
        const float f = B / 4;
        const float beta[6] = {f * GSTAR(1, 1), f * GSTAR(2, 2), f * GSTAR(3, 3), f * GSTAR(1, 2), f * GSTAR(1, 3), f * GSTAR(2, 3)};
        for (int k = 1; k <= 6; ++k) BETADR(k, 1) = beta[k - 1];
        const float gstar[9] = {GSTAR(1, 1), GSTAR(2, 1), GSTAR(3, 1), GSTAR(1, 2), GSTAR(2, 2), GSTAR(3, 2), GSTAR(1, 3), GSTAR(2, 3), GSTAR(3, 3)};
        RESET_VIEW_FOR_NEW_DATASET();
        for (int i = 0; i < 9; ++i) VIEWT[i] = CARTM.data()[i];   // the view of the cell as built
        float r[3], A[9];
        ASSERT_TRUE(ELLIPSOID_AXES(1, r, A));
        const float rms = std::sqrt(B / (8 * 3.1415927f * 3.1415927f));
        for (float x : r) EXPECT_NEAR(x, PROBFC * rms, 1e-4);
        // The axes are unit vectors, at right angles.
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                float dot = 0;
                for (int k = 1; k <= 3; ++k) dot += m3(A, k, i) * m3(A, k, j);
                EXPECT_NEAR(dot, i == j ? 1 : 0, 1e-4);
            }
        // GSTAR is given back unchanged.
        for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(GSTAR.data()[i], gstar[i]);
    }
}

TEST_F(FrameTest, EllipsoidsDrawnOrFallingBackToSpheres) {
    CELL_SHOWN = false;
    cell(10, 10, 10, 90, 90, 90);
    small_structure();
    for (int k = 1; k <= 6; ++k) BETADR(1, k) = -1;
    const float u[6] = {0.0025f, 0.004f, 0.001f, 0.0005f, 0, 0};
    for (int k = 1; k <= 6; ++k) BETADR(k, 1) = u[k - 1];
    ATOM(1).shape = SHAPE_ELLIPSOID;   // Si: drawn atom 1 has a tensor, drawn atom 6 none
    static NoticeWindow window;
    SET_MAIN_WINDOW_PORT(&window);
    open_view();
    auto sph = rec.of(GwOp::SPHERE);
    ASSERT_FALSE(sph.empty());
    EXPECT_EQ(sph[0]->i[0], 50);   // the ellipsoid of drawn atom 1
    EXPECT_EQ(sph[0]->i[1], 40);
    EXPECT_EQ(window.notice, "Not all atoms could be rendered as ellipsoids");
    EXPECT_EQ(ATOM(1).shape, SHAPE_SPHERE);
    EXPECT_GT(ATOM(1).ellmin, 0);

    // A probability factor of 0: the unit sphere is scaled by the radii, no 0/0.
    ATOM(1).shape = SHAPE_ELLIPSOID;
    PROBFC = 0;
    rec.reset();
    VREKPLOT(1);
    auto scales = rec.of(GwOp::SCALE);
    ASSERT_FALSE(scales.empty());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(scales[0]->f[k], 0.0);
    EXPECT_EQ(rec.of(GwOp::SPHERE)[0]->f[0], 1.0);
}

TEST_F(FrameTest, SliceCountFollowsTheSphereSizeOnScreen) {
    CLIENT_W = 1000;
    WORLD_W = 20;
    PIXELS_PER_SLICE = 10;
    // r = 1: 50 pixels, s = 150 + 100 = 250, 25 slices; tiny spheres keep at least 10.
    EXPECT_EQ(NOOFSLICES(1), 25);
    EXPECT_EQ(NOOFSLICES(0.001f), 10);
    PIXELS_PER_SLICE = 25;
    EXPECT_EQ(NOOFSLICES(0), 4);
}

TEST_F(FrameTest, OrientationFigureDrawsThreeLabelledAxesAtItsCorner) {
    cell(10, 10, 10, 90, 90, 90);
    small_structure();
    IUCOlogic = true;
    IUCO[0] = 1.5f;   // out of range: back to 0.1
    IUCO[1] = 1.0f;
    CLIENT_W = 640;
    CLIENT_H = 480;
    open_view();
    EXPECT_FLOAT_EQ(IUCO[0], 0.1f);
    EXPECT_FLOAT_EQ(IUCO[1], 1.0f);
    auto texts = rec.of(GwOp::TEXT);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text, "a");
    EXPECT_EQ(texts[2]->text, "c");
    // Looking down c: c is a point at the origin, a and b are 50 pixels long.
    auto v = rec.of(GwOp::VERTEX);
    ASSERT_EQ(v.size(), 6u);
    const float pix = WORLD_W / CLIENT_W;
    EXPECT_NEAR(v[0]->p[0], GW_XWORLD(64), 1e-4);
    EXPECT_NEAR(v[0]->p[1], GW_YWORLD(480), 1e-4);
    auto len = [&](int k) { return std::hypot(v[k + 1]->p[0] - v[k]->p[0], v[k + 1]->p[1] - v[k]->p[1]) / pix; };
    EXPECT_NEAR(len(0), 50, 1.01);
    EXPECT_NEAR(len(2), 50, 1.01);
    EXPECT_NEAR(len(4), 0, 1e-3);
    // A face-pole view labels the reciprocal axes.
    VIEW_KIND = 3;
    rec.reset();
    VREKPLOT(1);
    EXPECT_EQ(rec.of(GwOp::TEXT)[1]->text, "b*");
}

}  // namespace
}  // namespace mvtest
