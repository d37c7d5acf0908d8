// The view commands: fixed-step and quarter-turn rotations, zoom limits, Home and Set Home, the
// display switches with their check marks and saved settings, the oriented views over cells of
// every shape, and what the zone, face, lattice-plane, ellipsoid-size and light dialogs read.
#include <array>

#include "filenames.h"
#include "parameters.h"
#include "resource.h"
#include "scene_fixture.h"
#include "shell_fixture.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "viewcommands.h"

namespace mvtest {
namespace {

struct ViewCommandTest : SceneTest {
    shelltest::RecordingPort port;
    std::string dir = temp.path();

    void SetUp() override {
        SceneTest::SetUp();
        SET_MAIN_WINDOW_PORT(&port);
        PARM_FILE = dir + "VREKPARM.INI";
        READ_OK = true;
        FILE_IS_OPEN = true;
    }
    void TearDown() override {
        SET_MAIN_WINDOW_PORT(nullptr);
        PARM_FILE.clear();
        READ_OK = false;
        FILE_IS_OPEN = false;
        SceneTest::TearDown();
    }

    // A sodium octahedron of rock salt (chlorine at the face centres of the cell) with the cell
    // corners: a structure with an anion, whose cation can be drawn as a polyhedron.
    void rock_salt(float a, float b, float c, float al, float be, float ga) {
        cell(a, b, c, al, be, ga);
        add_atom("Na1", 0, 0, 0);
        add_atom("Cl1", 0.5f, 0.5f, 0.5f);
        add_atom("Unit Cell", 0, 0, 0);
        NCAT = 1;
        for (int t = 1; t <= 3; ++t) {
            ATOM(t).shape = SHAPE_SPHERE;
            ATOM(t).radius = t == 3 ? 0.05f : 1.0f;
        }
        const int na = drawn(1, 0.5f, 0.5f, 0.5f);
        const float faces[6][3] = {{0, .5f, .5f}, {1, .5f, .5f}, {.5f, 0, .5f}, {.5f, 1, .5f}, {.5f, .5f, 0}, {.5f, .5f, 1}};
        for (const auto& f : faces) bond(na, drawn(2, f[0], f[1], f[2]));
        ATOM(1).coordination = 6;
        // Isotropic displacements, so that every atom can be drawn as an ellipsoid.
        for (int d = 1; d <= NDRAWN; ++d)
            for (int k = 1; k <= 6; ++k) BETADR(k, d) = k <= 3 ? 0.01f : 0.0f;
        corners();
        open_view();
    }

    int swaps() const { return static_cast<int>(rec.of(GwOp::SWAP).size()); }
    std::string parameter_line(int n) const {
        auto lines = shelltest::read_lines(PARM_FILE.str());
        return n <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(n - 1)] : "<missing>";
    }
};

// The view-space image of fractional direction g (the linear part of VIEWT applied to it).
std::array<float, 3> view_direction(const float g[3]) {
    float v3[9], w[3];
    PUT4IN3(VIEWT, v3);
    MATVEC(v3, g, w);
    return {w[0], w[1], w[2]};
}
// The view-space normal of the lattice plane g: (V3 transposed)^-1 g.
std::array<float, 3> view_normal(const float g[3]) {
    float v3[9], t[9], ti[9], det, w[3];
    PUT4IN3(VIEWT, v3);
    TRANSPOSE33(v3, t);
    INV3(t, ti, det);
    MATVEC(ti, g, w);
    return {w[0], w[1], w[2]};
}
std::array<float, 3> unit(std::array<float, 3> v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / l, v[1] / l, v[2] / l};
}
std::array<float, 9> viewt3() {
    std::array<float, 9> m;
    PUT4IN3(VIEWT, m.data());
    return m;
}
void expect_same_matrix(const std::array<float, 9>& a, const std::array<float, 9>& b, float tol) {
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(a[i], b[i], tol) << "element " << i;
}

// ---- Rotation ------------------------------------------------------------------------------------

TEST(Rotation, EachKeyTurnsAboutItsScreenAxisInItsSense) {
    struct Case {
        int key;
        int axis;      // 0 x, 1 y, 2 z
        float sign;    // +1: right-handed by +angle
    };
    const Case cases[] = {{KEY_RIGHT, 1, 1}, {KEY_LEFT, 1, -1}, {KEY_UP, 0, -1},
                          {KEY_DOWN, 0, 1},  {KEY_PAGE_UP, 2, 1}, {KEY_PAGE_DOWN, 2, -1},
                          {12, 0, 1}};   // any other key: about x by +angle
    for (const auto& c : cases) {
        float angle = 30;
        float R[9];
        ROTATION(c.key, R, angle);
        EXPECT_EQ(angle, 30) << "the caller's angle is never changed";
        float expected[9];
        const float ax[3] = {c.axis == 0 ? 1.0f : 0.0f, c.axis == 1 ? 1.0f : 0.0f, c.axis == 2 ? 1.0f : 0.0f};
        GCART(ax[0], ax[1], ax[2], 1, c.sign * 30, expected);
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(R[i], expected[i], 1e-6) << "key " << c.key;
    }
    // The near side moves the way the command says: Right carries +z towards +x, Up towards +y,
    // counter-clockwise carries +x towards +y.
    float R[9], w[3];
    const float z[3] = {0, 0, 1}, x[3] = {1, 0, 0};
    ROTATION(KEY_RIGHT, R, 90);
    MATVEC(R, z, w);
    EXPECT_NEAR(w[0], 1, 1e-6);
    ROTATION(KEY_UP, R, 90);
    MATVEC(R, z, w);
    EXPECT_NEAR(w[1], 1, 1e-6);
    ROTATION(KEY_PAGE_UP, R, 90);
    MATVEC(R, x, w);
    EXPECT_NEAR(w[1], 1, 1e-6);
}

TEST_F(ViewCommandTest, FourQuarterTurnsBringBackTheViewWhateverTheStep) {
    rock_salt(5.6f, 6.1f, 7.3f, 82, 97, 113);
    ROTATE_RIGHT();   // start from some view other than home
    ROTATE_UP();
    const auto start = viewt3();
    ANG = 17;
    struct Case { int command; int partner; };   // the Alt key and the Ctrl key of one quarter turn
    const Case cases[] = {{IDM_ROTATE_UP90, IDM_ROTATE_UP90_CTRL},     {IDM_ROTATE_DOWN90, IDM_ROTATE_DOWN90_CTRL},
                          {IDM_ROTATE_CW90, IDM_ROTATE_CW90_CTRL},     {IDM_ROTATE_CCW90, IDM_ROTATE_CCW90_CTRL},
                          {IDM_ROTATE_LEFT90, IDM_ROTATE_LEFT90_CTRL}, {IDM_ROTATE_RIGHT90, IDM_ROTATE_RIGHT90_CTRL}};
    for (const auto& c : cases) {
        ASSERT_TRUE(VIEW_COMMAND(c.command));
        const auto once = viewt3();
        // The Ctrl key does what the Alt key does.
        ASSERT_TRUE(VIEW_COMMAND(c.command));
        ASSERT_TRUE(VIEW_COMMAND(c.command));
        ASSERT_TRUE(VIEW_COMMAND(c.command));
        expect_same_matrix(viewt3(), start, 2e-4f);
        ASSERT_TRUE(VIEW_COMMAND(c.partner));
        expect_same_matrix(viewt3(), once, 2e-4f);
        for (int i = 0; i < 3; ++i) VIEW_COMMAND(c.partner);
        expect_same_matrix(viewt3(), start, 2e-4f);
    }
    EXPECT_EQ(ANG, 17);
}

TEST_F(ViewCommandTest, StepRotationsTurnByTheStepAndUndoEachOther) {
    rock_salt(5.64f, 5.64f, 5.64f, 90, 90, 90);
    const auto start = viewt3();
    ANG = 30;
    struct Case { int command, inverse; };
    const Case cases[] = {
        {IDM_ROTATE_RIGHT, IDM_ROTATE_LEFT}, {IDM_ROTATE_UP, IDM_ROTATE_DOWN}, {IDM_ROTATE_CCW, IDM_ROTATE_CW}};
    for (const auto& c : cases) {
        PICKED[0] = 5;
        PICKED[1] = 6;
        ASSERT_TRUE(VIEW_COMMAND(c.command));
        EXPECT_EQ(PICKED[0], 0) << "a rotation forgets the picks";
        EXPECT_EQ(PICKED[1], 0);
        // A 30-degree turn: the trace of the accumulated rotation is 1 + 2 cos 30.
        EXPECT_NEAR(ACCROT[0] + ACCROT[4] + ACCROT[8], 1 + 2 * std::cos(3.14159265f / 6), 1e-5);
        ASSERT_TRUE(VIEW_COMMAND(c.inverse));
        expect_same_matrix(viewt3(), start, 1e-4f);
    }
    // A step of 0 redraws without turning.
    ANG = 0;
    rec.reset();
    ROTATE_LEFT();
    EXPECT_EQ(swaps(), 1);
    expect_same_matrix(viewt3(), start, 1e-4f);
}

TEST_F(ViewCommandTest, QuarterTurnsCarryTheNearSideUpAndRight) {
    // At home b lies along the screen x axis, a points down the screen and c at the viewer.
    rock_salt(5.64f, 5.64f, 5.64f, 90, 90, 90);
    int zone[3];
    FINDZONE(zone);
    EXPECT_EQ(std::vector<int>(zone, zone + 3), (std::vector<int>{0, 0, 1}));
    VIEW_COMMAND(IDM_ROTATE_UP90);   // up: c goes up, a comes to the viewer
    FINDZONE(zone);
    EXPECT_EQ(std::vector<int>(zone, zone + 3), (std::vector<int>{1, 0, 0}));
    VIEW_COMMAND(IDM_ROTATE_RIGHT90);   // right: a goes right, -b comes to the viewer
    FINDZONE(zone);
    EXPECT_EQ(std::vector<int>(zone, zone + 3), (std::vector<int>{0, -1, 0}));
    VIEW_COMMAND(IDM_ROTATE_CCW90);   // counter-clockwise: the view axis stays
    FINDZONE(zone);
    EXPECT_EQ(std::vector<int>(zone, zone + 3), (std::vector<int>{0, -1, 0}));
}

// ---- Zoom and Home -------------------------------------------------------------------------------

TEST_F(ViewCommandTest, MagnifyAndShrinkStopAtTheirVisibleHeights) {
    rock_salt(5.64f, 5.64f, 5.64f, 90, 90, 90);
    // A client area whose height is half its width: a world width of 1 shows a height of 0.5.
    CLIENT_W = 641;
    CLIENT_H = 321;
    SCALE = 1;
    VREKPLOT(0);
    ASSERT_EQ(YMAX - YMIN, 0.5f);
    rec.reset();
    MAGNIFY();   // exactly at the limit: still magnifies
    EXPECT_FLOAT_EQ(ZOOM, 0.9f);
    EXPECT_NEAR(YMAX - YMIN, 0.45f, 1e-6);
    EXPECT_EQ(swaps(), 1);
    MAGNIFY();   // below it: nothing, not even a redraw
    EXPECT_FLOAT_EQ(ZOOM, 0.9f);
    EXPECT_EQ(swaps(), 1);

    SCALE = 2000;
    ZOOM = 1;
    VREKPLOT(0);
    ASSERT_EQ(YMAX - YMIN, 1000.0f);
    rec.reset();
    SHRINK();   // exactly at the limit: still shrinks
    EXPECT_FLOAT_EQ(ZOOM, 1 / 0.9f);
    EXPECT_EQ(swaps(), 1);
    SHRINK();
    EXPECT_FLOAT_EQ(ZOOM, 1 / 0.9f);
    EXPECT_EQ(swaps(), 1);
    SCALE = 0;
}

TEST_F(ViewCommandTest, HomeResetsRotationZoomAndCentreAndTheLatticeViewKind) {
    rock_salt(5.6f, 6.1f, 7.3f, 82, 97, 113);
    const auto home = viewt3();
    ROTATE_RIGHT90();
    ROTATE_CW();
    MAGNIFY();
    CENTRE[0] = 0.1f;
    struct Case { int kind_before, kind_after; };
    for (const Case c : {Case{4, 2}, Case{3, 3}, Case{2, 2}}) {
        VIEW_KIND = c.kind_before;
        GO_HOME();
        EXPECT_EQ(VIEW_KIND, c.kind_after);
    }
    EXPECT_EQ(ZOOM, 1);
    EXPECT_EQ(CENTRE[0], 0.5f);
    expect_same_matrix(viewt3(), home, 1e-5f);
    EXPECT_NEAR(VCENTRE[0], 0, 1e-5);
}

TEST_F(ViewCommandTest, HomeOfAMoleculeCentresOnItsAtoms) {
    MOLTEST = MOLECULE_MODE;
    cell(1, 1, 1, 90, 90, 90);
    add_atom("C1", 0, 0, 0);
    add_atom("Unit Cell", 0, 0, 0);
    drawn(1, 1, 2, 3);
    drawn(1, 3, 2, 5);
    corners();
    open_view();
    CENTRE[0] = CENTRE[1] = CENTRE[2] = 0;
    GO_HOME();
    EXPECT_FLOAT_EQ(CENTRE[0], 2);
    EXPECT_FLOAT_EQ(CENTRE[2], 4);
    EXPECT_FLOAT_EQ(MOLCENT[1], 2);
}

TEST_F(ViewCommandTest, SetHomeMakesTheCurrentZoneTheHomeViewOfLaterOpenings) {
    rock_salt(5.6f, 6.1f, 7.3f, 82, 97, 113);
    const float zone[3] = {1, 1, 0};
    ORIENTZONE(zone);
    VREKPLOT(5);
    SET_HOME();
    EXPECT_TRUE(HOME_SET);
    EXPECT_EQ(HOME_ZONE[0], 1);
    EXPECT_EQ(HOME_ZONE[1], 1);
    EXPECT_EQ(HOME_ZONE[2], 0);
    ROTATE_UP();
    ROTATE_LEFT90();
    GO_HOME();
    int found[3];
    FINDZONE(found);
    EXPECT_EQ(std::vector<int>(found, found + 3), (std::vector<int>{1, 1, 0}));
    // The home applies to a structure opened afterwards too.
    CART(CELLPAR.data(), CARTM.data());
    open_view();
    FINDZONE(found);
    EXPECT_EQ(std::vector<int>(found, found + 3), (std::vector<int>{1, 1, 0}));
    RESET_DISPLAY_SETTINGS();
}

TEST_F(ViewCommandTest, SetHomeKeepsThePictureAndTheFrameOfTheOrientedViewsTogether) {
    // A triclinic cell looked at down [1 1 0], that view made the home, then a zone view down c:
    // the zone view is taken from the frame the picture shows.
    const float zone[3] = {1, 1, 0}, down_c[3] = {0, 0, 1};
    rock_salt(5.6f, 6.1f, 7.3f, 82, 97, 113);
    APPLY_ORIENTED_VIEW(OrientKind::Zone, zone);
    auto before = viewt3();
    SET_HOME();
    expect_same_matrix(viewt3(), before, 1e-4f);
    APPLY_ORIENTED_VIEW(OrientKind::Zone, down_c);
    int found[3];
    FINDZONE(found);
    EXPECT_EQ(std::vector<int>(found, found + 3), (std::vector<int>{0, 0, 1}));
    EXPECT_NEAR(unit(view_direction(down_c))[2], 1, 1e-5);
    RESET_DISPLAY_SETTINGS();

    // Two turns, Set Home, then a redraw that re-centres: the view stays where the turns left it,
    // and Home shows that view.
    rock_salt(5.6f, 6.1f, 7.3f, 82, 97, 113);
    ROTATE_RIGHT();
    ROTATE_RIGHT();
    before = viewt3();
    SET_HOME();
    MAGNIFY();
    expect_same_matrix(viewt3(), before, 1e-4f);
    FINDZONE(found);
    int home[3];
    GO_HOME();
    FINDZONE(home);
    EXPECT_EQ(std::vector<int>(home, home + 3), std::vector<int>(found, found + 3));
    RESET_DISPLAY_SETTINGS();
}

// ---- Oriented views ------------------------------------------------------------------------------

struct CellShape {
    const char* name;
    float p[6];
};
const CellShape CELLS[] = {
    {"cubic", {5.64f, 5.64f, 5.64f, 90, 90, 90}},
    {"hexagonal", {4.91f, 4.91f, 5.40f, 90, 90, 120}},
    {"monoclinic", {9.75f, 8.90f, 5.25f, 90, 105.6f, 90}},
    {"triclinic", {5.6f, 6.1f, 7.3f, 82, 97, 113}},
};
const float INDICES[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -2, 3}, {-2, 1, 1}, {0, 0, -1}};

TEST_F(ViewCommandTest, OrientedViewsBringTheirDirectionToItsScreenAxisAndFindTheIndicesAgain) {
    // Each kind of oriented view turns its direction onto a screen axis, whatever view it starts
    // from: a zone axis [uvw] (a direct-lattice vector) and a face pole (hkl) (a plane normal) point
    // at the viewer, a lattice plane (hkl) lies edge-on with its normal up the screen.  The matching
    // search then reads the same indices back from the view.
    struct Case {
        const char* name;
        OrientKind kind;
        void (*turn_first)();
        std::array<float, 3> (*direction)(const float g[3]);
        int screen_axis;   // 1 up the screen, 2 towards the viewer
        void (*find)(int indices[3]);
    };
    const Case kinds[] = {
        {"zone", OrientKind::Zone, ROTATE_RIGHT, view_direction, 2, FINDZONE},
        {"face pole", OrientKind::FacePole, ROTATE_DOWN, view_normal, 2, FINDFACE},
        {"lattice plane", OrientKind::LatticePlane, ROTATE_CCW, view_normal, 1, FINDLATTICEPLANE},
    };
    for (const auto& k : kinds) {
        for (const auto& c : CELLS) {
            for (const auto& g : INDICES) {
                SCOPED_TRACE(testing::Message() << k.name << ", " << c.name << ", " << g[0] << " " << g[1] << " " << g[2]);
                rock_salt(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5]);
                k.turn_first();
                APPLY_ORIENTED_VIEW(k.kind, g);
                EXPECT_NEAR(unit(k.direction(g))[static_cast<size_t>(k.screen_axis)], 1, 1e-5);
                int found[3];
                k.find(found);
                EXPECT_EQ(std::vector<float>(found, found + 3), std::vector<float>(g, g + 3));
                CLEAR_STRUCTURE_TABLES();
            }
        }
    }
}

TEST_F(ViewCommandTest, OrientedViewsAlignTheCellAndMeasureFromTheHomeFrame) {
    rock_salt(5.64f, 5.64f, 5.64f, 90, 90, 90);
    const auto home = viewt3();
    // Down a: the c axis is turned to point up the screen.
    const float a[3] = {1, 0, 0}, c_axis[3] = {0, 0, 1}, minus_c[3] = {0, 0, -1};
    APPLY_ORIENTED_VIEW(OrientKind::Zone, a);
    auto cv = unit(view_direction(c_axis));
    EXPECT_NEAR(cv[1], 1, 1e-5);
    // [0 0 1] is the home frame's own view: PENDROT stays the identity, but the accumulated
    // rotation is reset whatever the view was.
    ROTATE_UP90();
    APPLY_ORIENTED_VIEW(OrientKind::Zone, c_axis);
    expect_same_matrix(viewt3(), home, 1e-5f);
    // Down -c: a half turn, then b (along the view axis no longer) is turned to point down.
    APPLY_ORIENTED_VIEW(OrientKind::Zone, minus_c);
    const auto m = viewt3();
    EXPECT_NEAR(m[0], 5.64f, 1e-4);    // a along +x
    EXPECT_NEAR(m[4], -5.64f, 1e-4);   // b along -y
    EXPECT_NEAR(m[8], -5.64f, 1e-4);   // c away from the viewer
    // No indices: no change at all (the accumulated rotation is kept).
    ROTATE_RIGHT();
    const auto turned = viewt3();
    const float none[3] = {0, 0, 0};
    for (auto kind : {OrientKind::Zone, OrientKind::FacePole, OrientKind::LatticePlane}) {
        APPLY_ORIENTED_VIEW(kind, none);
        expect_same_matrix(viewt3(), turned, 1e-6f);
    }
}

// ---- Display switches ----------------------------------------------------------------------------

TEST_F(ViewCommandTest, BondCellAndFigureSwitchesFlipCheckSaveAndRedrawOnce) {
    rock_salt(5.64f, 5.64f, 5.64f, 90, 90, 90);
    struct Case {
        int command;
        bool* value;
        int check;
        int line;          // its line in the parameter file
        const char* key;
    };
    const Case cases[] = {{IDM_BONDS, &BOND, IDM_BONDS, 13, "BOND"},
                          {IDM_UNIT_CELL, &CELL_SHOWN, IDM_UNIT_CELL, 12, "CELL"},
                          {IDM_ORIENTATION_FIGURE, &IUCOlogic, IDM_ORIENTATION_FIGURE, 14, "IUCOlogic"}};
    for (const auto& c : cases) {
        for (int round = 0; round < 2; ++round) {
            const bool before = *c.value;
            rec.reset();
            ASSERT_TRUE(VIEW_COMMAND(c.command));
            EXPECT_EQ(*c.value, !before) << c.key;
            EXPECT_EQ(port.checked.at(c.check), !before) << c.key;
            EXPECT_EQ(parameter_line(c.line).substr(0, std::string(c.key).size()), c.key);
            EXPECT_EQ(parameter_line(c.line).back(), before ? 'F' : 'T') << c.key;
            EXPECT_EQ(swaps(), 1) << c.key << ": one whole frame, one swap";
        }
    }
}

TEST_F(ViewCommandTest, TheFigureSwitchDrawsTheFigureIntoTheFrameItShows) {
    rock_salt(5.64f, 5.64f, 5.64f, 90, 90, 90);
    IUCOlogic = false;
    rec.reset();
    TOGGLE_UCOF();
    // The labels come before the one swap, in the same frame as the scene.
    const auto& calls = rec.calls;
    size_t swap_at = 0, labels = 0, spheres = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == GwOp::SWAP) swap_at = i;
        if (calls[i].op == GwOp::TEXT) ++labels;
        if (calls[i].op == GwOp::SPHERE) ++spheres;
    }
    EXPECT_EQ(labels, 3u);
    EXPECT_GT(spheres, 0u);
    EXPECT_EQ(swap_at, calls.size() - 2);   // the swap, then the flush
    rec.reset();
    TOGGLE_UCOF();
    EXPECT_TRUE(rec.of(GwOp::TEXT).empty());
    EXPECT_EQ(swaps(), 1);
}

TEST_F(ViewCommandTest, ShapeModesFormARadioGroupOfCheckMarks) {
    rock_salt(5.64f, 5.64f, 5.64f, 90, 90, 90);
    struct Case {
        int command;
        int checked;
        std::int8_t na_shape;
        bool ngon, ellipsoids;
        int object_kind;
    };
    const Case cases[] = {{IDM_POLYGONS, IDM_POLYGONS, SHAPE_POLYHEDRON, true, false, 3},
                          {IDM_ELLIPSOID, IDM_ELLIPSOID, SHAPE_ELLIPSOID, false, true, 2},
                          {IDM_SPHERES, IDM_SPHERES, SHAPE_SPHERE, false, false, 1}};
    for (const auto& c : cases) {
        port.checked.clear();
        ASSERT_TRUE(VIEW_COMMAND(c.command));
        for (int item : {IDM_SPHERES, IDM_POLYGONS, IDM_ELLIPSOID})
            EXPECT_EQ(port.checked.at(item), item == c.checked) << c.command << " item " << item;
        EXPECT_EQ(ATOM(1).shape, c.na_shape);
        EXPECT_EQ(ATOM(3).shape, SHAPE_SPHERE) << "the cell keeps its shape";
        EXPECT_EQ(NGON, c.ngon);
        EXPECT_EQ(ELLIPSOIDS, c.ellipsoids);
        EXPECT_EQ(OBJECT_KIND, c.object_kind);
        EXPECT_EQ(parameter_line(10), std::string("NGON                   ") + (c.ngon ? "T" : "F"));
    }
    // Choosing Ellipsoid again recomputes the scale factor from the probability.
    PROB = 50;
    PROBFC = 0;
    VIEW_COMMAND(IDM_ELLIPSOID);
    float expected = 0;
    PROBABILITY(50, expected);
    EXPECT_FLOAT_EQ(PROBFC, expected);
    EXPECT_TRUE(port.checked.at(IDM_ELLIPSOID));
}

TEST_F(ViewCommandTest, PolyhedraOfAStructureWithoutAnionsChangeNeitherModeNorChecks) {
    cell(5, 5, 5, 90, 90, 90);
    add_atom("Fe1", 0, 0, 0);
    add_atom("Unit Cell", 0, 0, 0);
    NCAT = 1;
    ATOM(1).shape = ATOM(2).shape = SHAPE_SPHERE;
    drawn(1, 0.5f, 0.5f, 0.5f);
    corners();
    open_view();
    NGON = false;
    OBJECT_KIND = 1;
    rec.reset();
    ASSERT_TRUE(VIEW_COMMAND(IDM_POLYGONS));
    EXPECT_FALSE(NGON);
    EXPECT_TRUE(port.checked.empty());
    EXPECT_EQ(OBJECT_KIND, 1);
    EXPECT_EQ(ATOM(1).shape, SHAPE_SPHERE);
    EXPECT_FALSE(FILE_EXISTS(PARM_FILE.view()));
}

TEST_F(ViewCommandTest, ViewCommandsNeedAStructureOnScreen) {
    rock_salt(5.64f, 5.64f, 5.64f, 90, 90, 90);
    READ_OK = false;
    const auto before = viewt3();
    rec.reset();
    for (int command :
         {IDM_MAGNIFY, IDM_SHRINK, IDM_ROTATE_RIGHT, IDM_HOME, IDM_BONDS, IDM_ROTATE_UP90, IDM_ROTATE_CCW90_CTRL})
        EXPECT_TRUE(VIEW_COMMAND(command));
    EXPECT_TRUE(rec.calls.empty());
    expect_same_matrix(viewt3(), before, 0);
    EXPECT_TRUE(BOND);
    // Numbers of other commands are not taken.
    for (int command :
         {IDM_ATOM_ATTRIBUTES, IDM_ZONE_VIEW, IDM_ELLIPSOID_SIZE, IDM_LIGHT_POSITION, IDM_CHEMICAL_FORMULA})
        EXPECT_FALSE(VIEW_COMMAND(command));
}

// ---- What the dialogs read -----------------------------------------------------------------------

TEST(OrientedViewDialogs, IndexFieldsReadBlanksAsZeroAndStopAtTheFirstBadField) {
    struct Case {
        std::array<const char*, 3> texts;
        int bad;                       // 0: all read
        std::array<float, 3> g;        // what was stored
    };
    const Case cases[] = {
        {{"1", "-2", "3"}, 0, {1, -2, 3}},
        {{"   ", "", "0.5"}, 0, {0, 0, 0.5f}},
        {{"1 2", "2,7", " 1.5E0 x"}, 0, {1, 2, 1.5f}},   // the first number of each text
        {{"2", "v", "w"}, 2, {2, 9, 9}},                  // field 1 stored, the rest untouched
        {{"a", "1", "1"}, 1, {9, 9, 9}},
        {{"1", "1", "1/2"}, 3, {1, 1, 9}},
    };
    for (const auto& c : cases) {
        std::string_view texts[3] = {c.texts[0], c.texts[1], c.texts[2]};
        float g[3] = {9, 9, 9};
        EXPECT_EQ(READ_INDEX_FIELDS(texts, g), c.bad) << c.texts[0] << "|" << c.texts[1] << "|" << c.texts[2];
        for (int k = 0; k < 3; ++k) EXPECT_EQ(g[k], c.g[k]) << c.texts[0] << "|" << c.texts[1] << "|" << c.texts[2];
    }
    EXPECT_EQ(INDEX_FIELD_MESSAGE(OrientKind::Zone, 1), 25);
    EXPECT_EQ(INDEX_FIELD_MESSAGE(OrientKind::Zone, 3), 27);
    EXPECT_EQ(INDEX_FIELD_MESSAGE(OrientKind::FacePole, 2), 23);
    EXPECT_EQ(INDEX_FIELD_MESSAGE(OrientKind::LatticePlane, 3), 24);
    EXPECT_EQ(MESSAGE_TABLE_TEXT(26), "Unacceptable character in v field!");
    float g[3];
    SHORTCUT_INDICES(3, g);
    EXPECT_EQ(std::vector<float>(g, g + 3), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(INDEX_FIELD_TEXT(-12), "-12");
}

TEST(EllipsoidSizeDialog, ProbabilityFieldIsLimitedTo0To100AndRefusesLetters) {
    EXPECT_EQ(PROBABILITY_FIELD_TEXT(99.99999f), "99.99999");
    EXPECT_EQ(PROBABILITY_FIELD_TEXT(50), "50.00000");
    EXPECT_EQ(PROBABILITY_FIELD_TEXT(0), "0.00000");
    struct Case { const char* text; bool ok; float prob; };
    const Case cases[] = {{"50", true, 50},   {"150", true, 100}, {"100", true, 100}, {"0.001", true, 0.001f},
                          {" 75 80", true, 75}, {"0", true, 0},    {"-5", true, 0},    {"abc", false, 7},
                          {"", false, 7}};
    for (const auto& c : cases) {
        float p = 7;
        EXPECT_EQ(READ_PROBABILITY_FIELD(c.text, p), c.ok) << c.text;
        EXPECT_FLOAT_EQ(p, c.prob) << c.text;
    }
}

TEST_F(ViewCommandTest, EllipsoidProbabilityRecomputesTheFactorSavesAndRedrawsWithoutTurning) {
    rock_salt(5.64f, 5.64f, 5.64f, 90, 90, 90);
    PENDROT[1] = 0.5f;   // a pending turn that mode 6 must not apply
    rec.reset();
    APPLY_ELLIPSOID_PROBABILITY(50);
    EXPECT_EQ(PROB, 50);
    float expected = 0;
    PROBABILITY(50, expected);
    EXPECT_FLOAT_EQ(PROBFC, expected);
    EXPECT_LT(PROBFC, 2);
    EXPECT_EQ(parameter_line(4).substr(0, 4), "PROB");
    EXPECT_EQ(swaps(), 1);
    EXPECT_EQ(PENDROT[1], 0.5f);
    SETID3(PENDROT);
    // Probability 0: every ellipsoid shrinks to a point.
    APPLY_ELLIPSOID_PROBABILITY(0);
    EXPECT_EQ(PROB, 0);
    EXPECT_EQ(PROBFC, 0);
}

TEST(LightPosition, ClicksInsideOnAndJustOutsideTheCircle) {
    struct Case { int px, py; bool taken; float x, y, z; };
    const Case cases[] = {
        {75, 75, true, 0, 0, 1},        // the centre: straight from the viewer
        {125, 75, true, 1, 0, 0},       // on the circle
        {75, 25, true, 0, 1, 0},        // the top of the circle is up
        {127, 75, true, 1, 0, 0},       // just outside: onto the rim
        {75, 127, true, 0, -1, 0},
        {105, 35, true, 0.6f, 0.8f, 0}, // r2 = 1 exactly
        {130, 75, false, 9, 9, 9},      // r2 = 1.21: ignored
    };
    for (const auto& c : cases) {
        LIGHTX = LIGHTY = LIGHTZ = 9;
        EXPECT_EQ(CALCULATELIGHTPOSITION(c.px, c.py), c.taken) << c.px << "," << c.py;
        EXPECT_NEAR(LIGHTX, c.x, 1e-6) << c.px << "," << c.py;
        EXPECT_NEAR(LIGHTY, c.y, 1e-6) << c.px << "," << c.py;
        EXPECT_NEAR(LIGHTZ, c.z, 1e-6) << c.px << "," << c.py;
    }
    // Inside: a unit vector towards the viewer.
    CALCULATELIGHTPOSITION(95, 60);
    EXPECT_NEAR(LIGHTX * LIGHTX + LIGHTY * LIGHTY + LIGHTZ * LIGHTZ, 1, 1e-6);
    EXPECT_GT(LIGHTZ, 0);
    RESET_DISPLAY_SETTINGS();
}

}  // namespace
}  // namespace mvtest
