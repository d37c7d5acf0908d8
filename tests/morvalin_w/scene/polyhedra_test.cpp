// Coordination polyhedra: faces of the convex hull of a cation's neighbours and the shape codes of
// the polyhedron mode.
#include <algorithm>
#include <set>

#include "scene_fixture.h"

namespace mvtest {
namespace {

struct PolyhedraTest : SceneTest {
    // A centre atom (drawn atom 1) bonded to the given points; CARTM the identity, so the points are
    // Cartesian.
    void centre_with(const std::vector<std::vector<float>>& pts) {
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) CARTM(i, j) = i == j ? 1.0f : 0.0f;
        add_atom("Si1", 0, 0, 0);
        add_atom("O1", 0, 0, 0);
        NCAT = 1;
        drawn(1, 0, 0, 0);
        for (const auto& p : pts) bond(1, drawn(2, p[0], p[1], p[2]));
    }
    std::vector<std::vector<int>> faces() {
        FaceTable f;
        f.fill(0);
        int n = 0, err = 0;
        POLYDET(1, f, n, err);
        EXPECT_EQ(err, 0);
        std::vector<std::vector<int>> out;
        for (int i = 1; i <= n; ++i) {
            std::vector<int> face;
            for (int c = 1; c <= MAXCORNERS && f(i, c) != 0; ++c) face.push_back(f(i, c));
            out.push_back(face);
        }
        return out;
    }
};

TEST_F(PolyhedraTest, RegularPolyhedraGiveTheirFaces) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> pts;
        size_t faces;
        size_t corners;
    };
    const Case cases[] = {
        {"triangle", {{1, 0, 0}, {0, 1, 0}, {-1, -1, 0}}, 1, 3},
        {"tetrahedron", {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}}, 4, 3},
        {"octahedron", {{2, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, -2, 0}, {0, 0, 2}, {0, 0, -2}}, 8, 3},
        {"cube",
         {{1, 1, 1}, {1, 1, -1}, {1, -1, 1}, {1, -1, -1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}},
         6,
         4},
        {"square plane", {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, 1, 4},
    };
    for (const auto& c : cases) {
        CLEAR_STRUCTURE_TABLES();
        centre_with(c.pts);
        const auto f = faces();
        ASSERT_EQ(f.size(), c.faces) << c.name;
        for (const auto& face : f) EXPECT_EQ(face.size(), c.corners) << c.name;
        // Every corner of every face is a bond partner and each face lists it once.
        for (const auto& face : f) {
            EXPECT_EQ(std::set<int>(face.begin(), face.end()).size(), face.size()) << c.name;
            for (int d : face) EXPECT_TRUE(d >= 2 && d <= NDRAWN) << c.name;
        }
    }
}

// Adjacent corners of a polygon face are joined by an edge: the angle about the face centre steps
// by one corner each time, all the same way round.
void expect_boundary_order(const std::vector<int>& face, float cx, float cy) {
    const int n = static_cast<int>(face.size());
    std::vector<double> ang;
    for (int d : face) ang.push_back(std::atan2(DXYZ(d, 2) - cy, DXYZ(d, 1) - cx));
    const double step = 2 * 3.14159265358979 / n;
    int sense = 0;
    for (int k = 0; k < n; ++k) {
        double d = ang[(k + 1) % n] - ang[k];
        while (d > 3.14159265358979) d -= 2 * 3.14159265358979;
        while (d < -3.14159265358979) d += 2 * 3.14159265358979;
        EXPECT_NEAR(std::fabs(d), step, 1e-3) << "corner " << k;
        const int s = d > 0 ? 1 : -1;
        if (sense == 0) sense = s;
        EXPECT_EQ(s, sense);
    }
}

TEST_F(PolyhedraTest, PentagonWithItsCentreDropsTheCentreAndWalksTheBoundary) {
    // The centre is the first partner, so it is corner I of every plane and the in-plane origin;
    // it is not a vertex, and the walk must start from the first corner that remains.
    std::vector<std::vector<float>> pts = {{0, 0, 0}};
    const int order[5] = {0, 2, 4, 1, 3};   // listed out of boundary order
    for (int k : order) {
        const double a = 2 * 3.14159265358979 * k / 5;
        pts.push_back({static_cast<float>(2 * std::cos(a)), static_cast<float>(2 * std::sin(a)), 0});
    }
    centre_with(pts);
    const auto f = faces();
    ASSERT_EQ(f.size(), 1u);
    ASSERT_EQ(f[0].size(), 5u);
    EXPECT_EQ(std::count(f[0].begin(), f[0].end(), 2), 0);   // the centre point is gone
    expect_boundary_order(f[0], 0, 0);
}

TEST_F(PolyhedraTest, PointInsideASquareFaceIsDroppedFromThatFace) {
    // A square pyramid whose base has a fifth point at its middle.
    centre_with({{1, 1, 0}, {1, -1, 0}, {0, 0, 0}, {-1, -1, 0}, {-1, 1, 0}, {0, 0, 1.5f}});
    const auto f = faces();
    ASSERT_EQ(f.size(), 5u);
    int squares = 0;
    for (const auto& face : f)
        if (face.size() == 4) {
            ++squares;
            EXPECT_EQ(std::count(face.begin(), face.end(), 4), 0);
            expect_boundary_order(face, 0, 0);
        }
    EXPECT_EQ(squares, 1);
}

TEST_F(PolyhedraTest, TooFewPartnersOrCollinearCornersAreAnError) {
    FaceTable f;
    f.fill(7);
    int n = 3, err = 0;
    centre_with({{1, 0, 0}, {-1, 0, 0}});
    POLYDET(1, f, n, err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(n, 3);        // left as it was
    EXPECT_EQ(f(1, 1), 7);

    CLEAR_STRUCTURE_TABLES();
    centre_with({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {-1, 0, 0}});
    POLYDET(1, f, n, err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(f(1, 1), 0);

    // Slots after the first 0 are not partners.
    CLEAR_STRUCTURE_TABLES();
    centre_with({{1, 0, 0}, {0, 1, 0}});
    IBOND(1, 4) = drawn(2, 0, 0, 1);
    POLYDET(1, f, n, err);
    EXPECT_EQ(err, 1);
}

TEST_F(PolyhedraTest, KeptFacesAreBuiltAgainWhenThePartnersChange) {
    centre_with({{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}});
    FaceTable f;
    int n = 0, err = 0;
    POLYFACES(1, f, n, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(n, 4);
    // A fifth partner (after a bond-radius change) changes the hull.
    bond(1, drawn(2, 0, 0, -3));
    POLYFACES(1, f, n, err);
    FaceTable g;
    int m = 0;
    POLYDET(1, g, m, err);
    EXPECT_EQ(n, m);
    for (int i = 1; i <= m; ++i)
        for (int c = 1; c <= MAXCORNERS; ++c) EXPECT_EQ(f(i, c), g(i, c));
    // A moved partner (new limits or cell) too.
    DXYZ(6, 3) = -0.5f;   // now inside the tetrahedron
    POLYFACES(1, f, n, err);
    EXPECT_EQ(n, 4);
}

TEST_F(PolyhedraTest, SwitchingToPolyhedraHidesTheCornerAnionsOfCationsWithMoreThanTwoBonds) {
    cell(10, 10, 10, 90, 90, 90);
    add_atom("Si1", 0, 0, 0);
    add_atom("Ca1", 0, 0, 0);
    add_atom("O1", 0, 0, 0);
    add_atom("O2", 0, 0, 0);
    add_atom("F1", 0, 0, 0);
    add_atom("Unit Cell", 0, 0, 0);
    NCAT = 2;
    for (int t = 1; t <= NATOM; ++t) ATOM(t).shape = SHAPE_SPHERE;
    const int si = drawn(1, 0.5f, 0.5f, 0.5f);
    const int ca = drawn(2, 0.1f, 0.1f, 0.1f);
    for (int k = 0; k < 4; ++k) bond(si, drawn(3, 0.5f + 0.1f * k, 0.4f, 0.5f));
    bond(ca, drawn(4, 0.2f, 0.1f, 0.1f));
    bond(ca, drawn(4, 0.0f, 0.1f, 0.1f));
    ATOM(1).coordination = 4;
    ATOM(2).coordination = 2;
    int no_anions = -1;
    SWITCHPOLY(no_anions);
    EXPECT_EQ(no_anions, 0);
    EXPECT_EQ(ATOM(1).shape, SHAPE_POLYHEDRON);
    EXPECT_EQ(ATOM(2).shape, SHAPE_SPHERE);            // two bonds: stays
    EXPECT_EQ(ATOM(3).shape, SHAPE_HIDDEN_CORNER);
    EXPECT_EQ(ATOM(4).shape, SHAPE_SPHERE);            // bonded only to the two-bond cation
    EXPECT_EQ(ATOM(5).shape, SHAPE_SPHERE);

    NCAT = NATOM - 1;   // no anion types: nothing changes
    ATOM(1).shape = SHAPE_SPHERE;
    SWITCHPOLY(no_anions);
    EXPECT_EQ(no_anions, 1);
    EXPECT_EQ(ATOM(1).shape, SHAPE_SPHERE);
}

TEST_F(PolyhedraTest, InsideTestCountsEdgesAndVerticesAsOutside) {
    const int square[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const int reversed[4][2] = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{5, 5, true}, {1, 9, true}, {5, 0, false}, {10, 5, false}, {0, 0, false},
                          {10, 10, false}, {15, 5, false}, {-1, -1, false}, {5, 11, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(GW_INSIDE(square, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(GW_INSIDE(reversed, 4, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    const int tri[3][2] = {{0, 0}, {20, 0}, {0, 20}};
    EXPECT_TRUE(GW_INSIDE(tri, 3, 5, 5));
    EXPECT_FALSE(GW_INSIDE(tri, 3, 10, 10));   // on the hypotenuse
    EXPECT_FALSE(GW_INSIDE(tri, 3, 11, 11));
    EXPECT_TRUE(GW_INSIDE(tri, 0, 3, 3));      // no corners: inside
}

}  // namespace
}  // namespace mvtest
