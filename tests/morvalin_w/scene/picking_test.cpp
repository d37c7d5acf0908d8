// Picking with the mouse, the distance and angle read-outs of the pick history, CARTANGLE, and the
// Cut and Crop hide steps of a screen rectangle.
#include "picking.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gw_graphicslib.h"
#include "scene_fixture.h"
#include "mainwindowport.h"
#include "windowstate.h"

using namespace morvalin;

namespace {

struct StatusPort : MainWindowPort {
    std::map<int, std::string> status;
    void set_status_text(int part, const std::string& text) override { status[part] = text; }
};

// A 20 x 20 angstrom world box over 200 x 200 pixels: 10 pixels per angstrom, the view origin at
// pixel (100, 100).  Drawn atoms are placed directly in view space.
struct Picking : mvtest::SceneTest {
    StatusPort port;
    MainWindowPort* old_port = nullptr;

    void SetUp() override {
        SceneTest::SetUp();
        old_port = SET_MAIN_WINDOW_PORT(&port);
        CLIENT_W = CLIENT_H = 200;
        XMIN = YMIN = -10;
        XMAX = YMAX = 10;
        CLEAR_PICKS();
        HIDEGEN = 0;
    }
    void TearDown() override {
        SET_MAIN_WINDOW_PORT(old_port);
        SceneTest::TearDown();
    }
    static int type(const char* name, Shape shape, float radius) {
        const int t = mvtest::add_atom(name, 0, 0, 0);
        ATOM(t).shape = shape;
        ATOM(t).radius = radius;
        return t;
    }
    // A drawn atom at view point (x, y, z) with fractional coordinates f.
    static int at(int t, float x, float y, float z, float fx = 0, float fy = 0, float fz = 0) {
        const int d = drawn(t, fx, fy, fz);
        VXYZ(d, 1) = x;
        VXYZ(d, 2) = y;
        VXYZ(d, 3) = z;
        return d;
    }
    // Closes the drawn atoms with the eight cell corners (never picked).
    static void close_table() {
        const int corner = mvtest::add_atom("Unit Cell", 0, 0, 0);
        for (int k = 0; k < 8; ++k) at(corner, 0, 0, 9);
    }
    int pick_world(float x, float y) {
        MOUSE_PX = WORLD_TO_SCREEN_X(x);
        MOUSE_PY = WORLD_TO_SCREEN_Y(y);
        char label[10];
        int t = -1, kind = -1, atom = -1;
        IDATOM(label, t, kind, atom);
        last_kind = kind;
        last_label = std::string(label, 10);
        return atom;
    }
    int pick(int d) { return pick_world(VXYZ(d, 1), VXYZ(d, 2)); }
    int last_kind = 0;
    std::string last_label;
};

TEST_F(Picking, TheSphereWhoseFrontIsNearestTheViewerWins) {
    const int t = type("Na", SHAPE_SPHERE, 1.0f);
    const int under = at(t, 0, 0, 0);          // front at depth 1
    const int beside = at(t, 0.8f, 0, 0.5f);   // its centre further from the mouse, front at 1.1
    close_table();
    EXPECT_EQ(pick_world(0, 0), beside);
    EXPECT_EQ(last_kind, 1);
    EXPECT_EQ(last_label, "Na        ");
    (void)under;
}

TEST_F(Picking, AClickOnTheOutlinePicksAndAHiddenAtomIsPassedOver) {
    const int t = type("Na", SHAPE_SPHERE, 1.0f);
    const int a = at(t, 2, 0, 0);
    const int hidden = at(t, 1, 0, 3);
    close_table();
    IVIS(hidden) = -1;
    EXPECT_EQ(pick_world(1, 0), a);   // exactly on the outline of a
    EXPECT_EQ(MOUSE_WX, 1.0f);
}

TEST_F(Picking, EllipsoidsArePickedWithTheirSmallestRadius) {
    const int t = type("U", SHAPE_ELLIPSOID, 5.0f);
    ATOM(t).ellmin = 0.5f;
    const int a = at(t, 0, 0, 0);
    close_table();
    EXPECT_EQ(pick_world(0.4f, 0), a);
    EXPECT_EQ(pick_world(0.7f, 0), 0);
}

TEST_F(Picking, NothingHitClearsTheHistoryAndKeepsTheAtomText) {
    const int t = type("Na", SHAPE_SPHERE, 1.0f);
    const int a = at(t, 0, 0, 0, 0.5f, 0.5f, 0.5f);
    close_table();
    pick(a);
    const std::string atom_text = port.status[0];
    char label[10];
    int ty = 0, kind = 0, atom = 0;
    EXPECT_EQ(pick_world(5, 5), 0);
    IDATOM(label, ty, kind, atom);
    EXPECT_EQ(std::string(label, 10), "          ");
    EXPECT_EQ(ty, 0);
    EXPECT_EQ(port.status[0], atom_text);
    EXPECT_EQ(port.status[1], "Length & Angle");
    EXPECT_EQ(PICKED[0], 0);
}

TEST_F(Picking, StatusTextsOfPickSequences) {
    const int na = type("Na", SHAPE_SPHERE, 0.5f);
    const int cl = type("Cl", SHAPE_SPHERE, 0.5f);
    const int o = type("O", SHAPE_SPHERE, 0.5f);
    const int A = at(na, 0, 0, 0, 0.5f, 0.5f, 0.5f);
    const int B = at(cl, 2.5f, 0, 0, 0.75f, 0.5f, 0.5f);
    const int C = at(o, 0, 4, 0, 0.5f, 0.9f, 0.5f);
    close_table();
    struct Case {
        std::vector<int> picks;
        std::string part1;
    };
    const Case cases[] = {
        {{A, B, B}, " Separation Cl - Na is:    2.500"},
        {{A, B, A}, " Separation Cl - Na is:    2.500"},
        {{A, B, C, C}, "Angle between Cl,O,Na is:    32.01"},
        {{A, B, C, A}, "Angle between Cl,Na,O is:    90.00"},
        {{A, A}, "Length & Angle"},
        {{A, B, C}, "Length & Angle"},
    };
    for (const Case& c : cases) {
        CLEAR_PICKS();
        for (int d : c.picks) EXPECT_EQ(pick(d), d);
        EXPECT_EQ(port.status[1], c.part1) << c.picks.size();
    }
    // After a measurement the history starts afresh: three new picks measure nothing.
    CLEAR_PICKS();
    for (int d : {A, B, B, A, C, B}) pick(d);
    EXPECT_EQ(port.status[1], "Length & Angle");
    EXPECT_EQ(PICKED[0], B);
    EXPECT_EQ(PICKED[1], C);
    EXPECT_EQ(PICKED[2], A);
    EXPECT_EQ(port.status[0], "Atom #   2     Cl       (xyz)=   0.7500,   0.5000,   0.5000");
}

TEST_F(Picking, TheAtomTextOverwritesALongNameFromColumn25) {
    const int t = type("Abcdefghij", SHAPE_SPHERE, 1.0f);
    at(t, 0, 0, 0, -0.25f, 1.0f, 12.5f);
    close_table();
    EXPECT_EQ(PICK_ATOM_TEXT(1), "Atom #   1     Abcdefghi(xyz)=  -0.2500,   1.0000,  12.5000");
}

TEST_F(Picking, APolyhedronIsRankedByTheDepthOfItsCentralAtom) {
    // The view is the identity, so fractional, Cartesian and view coordinates agree.
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 3; ++j) CARTM(k, j) = k == j ? 1.0f : 0.0f;
    const int ti = type("Ti", SHAPE_POLYHEDRON, 0.3f);
    const int ball = type("Ba", SHAPE_SPHERE, 1.0f);
    const int ox = type("O", SHAPE_SPHERE, 0.1f);
    NCAT = 2;
    const int centre = at(ti, 0, 0, 0, 0, 0, 0);
    const float corners[6][3] = {{2, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, -2, 0}, {0, 0, 2}, {0, 0, -2}};
    for (const auto& c : corners) bond(centre, at(ox, c[0], c[1], c[2], c[0], c[1], c[2]));
    const int sphere = at(ball, 0.5f, 0.5f, -1.5f, 0.5f, 0.5f, -1.5f);   // front at -0.5 + ...
    close_table();
    // Under the point the sphere's front is at -1.5 + sqrt(1 - 0.02) < 0: the polyhedron wins.
    EXPECT_EQ(pick_world(0.6f, 0.6f), centre);
    EXPECT_EQ(last_kind, 3);
    // Brought forward so that its front passes the central atom's depth, the sphere wins.
    VXYZ(sphere, 3) = -0.5f;
    EXPECT_EQ(pick_world(0.6f, 0.6f), sphere);
    EXPECT_EQ(last_kind, 1);
}

TEST(CartAngle, AnglesAndDegenerateArms) {
    struct Case {
        float p1[3], p2[3], p3[3], angle;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, 90.0f},
        {{1, 1, 1}, {2, 1, 1}, {0, 1, 1}, 180.0f},
        {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0.0f},
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, 45.0f},
        {{0, 0, 0}, {0.00005f, 0, 0}, {1, 1, 0}, 1000.0f},
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 1000.0f},
    };
    for (const Case& c : cases) {
        float angle = -1;
        CARTANGLE(c.p1, c.p2, c.p3, angle);
        EXPECT_NEAR(angle, c.angle, 2e-3f);
    }
}

// Five atoms on a row at view x = 0, 1, 2, 3, 4 (y = 0) and the cell corners.
struct BoxAtom : Picking {
    void SetUp() override {
        Picking::SetUp();
        const int t = type("Na", SHAPE_SPHERE, 0.1f);
        for (int i = 0; i < 5; ++i) at(t, static_cast<float>(i), 0, 0);
        close_table();
        for (int k = 1; k <= 8; ++k) VXYZ(5 + k, 1) = 2;   // the corners inside every rectangle below
    }
    std::vector<int> vis() const {
        std::vector<int> v;
        for (int d = 1; d <= NDRAWN; ++d) v.push_back(IVIS(d));
        return v;
    }
};

TEST_F(BoxAtom, CutHidesTheAtomsInsideWithTheLeftAndBottomEdgesIncluded) {
    BOXATOM(true, 3, 1, 1, 0);   // corners in any order: x 1 .. 3, y 0 .. 1
    EXPECT_EQ(HIDEGEN, 1);
    EXPECT_EQ(vis(), (std::vector<int>{1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // A second cut of an atom hidden already and of the atom on the right edge of the first makes
    // a second step of the right edge's atom only.
    BOXATOM(true, 2, -1, 4, 0.5f);
    EXPECT_EQ(HIDEGEN, 2);
    EXPECT_EQ(vis(), (std::vector<int>{1, -1, -1, -2, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(BoxAtom, CropHidesTheAtomsOutsideAndARectangleThatHidesNothingMakesNoStep) {
    BOXATOM(false, 1, -1, 3, 1);
    EXPECT_EQ(HIDEGEN, 1);
    EXPECT_EQ(vis(), (std::vector<int>{-1, 1, 1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1}));
    BOXATOM(true, 5, 5, 6, 6);     // cut of an empty rectangle
    BOXATOM(false, -1, -1, 5, 1);  // crop keeping every visible atom
    EXPECT_EQ(HIDEGEN, 1);
    EXPECT_EQ(vis(), (std::vector<int>{-1, 1, 1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

}  // namespace
