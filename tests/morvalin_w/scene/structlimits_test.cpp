// The structure-limits commands: the limits each kind sets, the cells generated for them, the
// atoms each kind hides, and what a regeneration resets.
#include "structlimits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "picking.h"
#include "scene_fixture.h"
#include "drawsettings.h"

using namespace morvalin;

namespace {

// A cubic cell (a = 10) with one cation at the cell centre and one anion 2 angstrom from it.
struct Limits : mvtest::SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        build(10, 10, 10, 90, 90, 90);
    }
    void build(float a, float b, float c, float al, float be, float ga) {
        NATOM = NCAT = NUC = 0;
        cell(a, b, c, al, be, ga);
        mvtest::add_atom("Ca", 0.5f, 0.5f, 0.5f, 2.5f);
        mvtest::add_atom("O", 0.7f, 0.5f, 0.5f);
        mvtest::add_atom("Unit Cell", 0, 0, 0);
        NCAT = 1;
        mvtest::each_type_once_in_cell(2);
        ALTER_LIMITS0();
        open_view();
    }
    static std::vector<float> limits() {
        std::vector<float> v;
        for (int k = 1; k <= 6; ++k) v.push_back(DRAW_LIMITS(k));
        return v;
    }
    static int count_of(int t) {
        int n = 0;
        for (int d = 1; d <= NDRAWN; ++d)
            if (IDPAR(d) == t) ++n;
        return n;
    }
    static int hidden() {
        int n = 0;
        for (int d = 1; d <= NDRAWN; ++d)
            if (IVIS(d) != 1) ++n;
        return n;
    }
};

TEST_F(Limits, EachKindSetsItsLimitsAndGeneratesTheirCells) {
    struct Case {
        const char* what;
        void (*command)();
        std::vector<float> limits;
        int cations;
    };
    const Case cases[] = {
        {"lattice 1", [] { LIMITS_BY_LATTICE(1); }, {-1, -1, -1, 2, 2, 2}, 27},
        {"lattice -1", [] { LIMITS_BY_LATTICE(-1); }, {-1, -1, -1, 2, 2, 2}, 27},
        {"range swapped", [] { LIMITS_RANGE(1, 0); }, {0, 0, 0, 1, 1, 1}, 1},
        {"range equal", [] { LIMITS_RANGE(0.5f, 0.5f); }, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1},
        {"widen a", [] { const float x[3] = {0.5f, 0, 0}; LIMITS_WIDEN(x); }, {-0.5f, 0, 0, 1.5f, 1, 1}, 3},
        {"widen negative", [] { const float x[3] = {-1, 0, 0}; LIMITS_WIDEN(x); }, {-1, 0, 0, 2, 1, 1}, 3},
        {"each swapped", [] { const float v[6] = {1.5f, -0.5f, 0, 1, 2, 0}; LIMITS_EACH(v); },
         {-0.5f, 0, 0, 1.5f, 1, 2}, 6},
        {"back to the cell", [] { ALTER_LIMITS0(); }, {0, 0, 0, 1, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        c.command();
        EXPECT_EQ(limits(), c.limits) << c.what;
        EXPECT_EQ(count_of(1), c.cations) << c.what;
        EXPECT_EQ(count_of(3), 8) << c.what;   // the cell corners
    }
}

TEST_F(Limits, ANewRegenerationShowsEveryAtomAndForgetsHideStepsAndPicks) {
    IVIS(1) = -1;
    IVIS(2) = 0;
    HIDEGEN = 1;
    PICKED[0] = 2;
    PICKED[1] = 1;
    LIMITS_RANGE(0, 1);
    EXPECT_EQ(hidden(), 0);
    EXPECT_EQ(HIDEGEN, 0);
    EXPECT_EQ(PICKED[0], 0);
    EXPECT_EQ(PICKED[1], 0);
}

TEST_F(Limits, LimitsTooLargeForTheTableFallBackToOneCellWithAMessage) {
    LIMITS_BY_LATTICE(30);
    EXPECT_EQ(limits(), (std::vector<float>{0, 0, 0, 1, 1, 1}));
    ASSERT_EQ(mvtest::box_texts().size(), 1u);
    EXPECT_EQ(mvtest::box_texts()[0], "The number of atoms exceeds the allocated memory.");
    // What was made before the stop is kept; there are no corners.
    EXPECT_EQ(count_of(3), 0);
    EXPECT_GT(NDRAWN, 9000);
}

TEST_F(Limits, CellsOfLimitsRoundLowerDownAndUpperTowardsZero) {
    // a -0.5 .. 1.5: cells -1 .. 1 reach the cation images at -0.5, 0.5 and 1.5.  b -0.5 .. -0.5:
    // cells -1 .. 0 reach the image at -0.5 of cell -1.
    const float v[6] = {-0.5f, 1.5f, -0.5f, -0.5f, 0, 1};
    LIMITS_EACH(v);
    EXPECT_EQ(count_of(1), 3);
    const float w[6] = {-0.5f, 1.5f, -0.5f, 0.5f, 0, 1};
    LIMITS_EACH(w);
    EXPECT_EQ(count_of(1), 3 * 2);
}

TEST_F(Limits, LimitsFarBeyondEitherSideGiveAtMostOneCellAndNoAtoms) {
    // Typed limits of any size, both ends far below or far above the cell: the cells generated
    // stay within range and none holds an atom inside the limits.
    const float far = 1.0e30f;
    const float cases[][6] = {
        {-far, -far, 0, 1, 0, 1},
        {far, far, 0, 1, 0, 1},
        {0, 1, -far, -far, far, far},
    };
    for (const auto& v : cases) {
        LIMITS_EACH(v);
        EXPECT_EQ(count_of(1), 0) << v[0] << " " << v[2] << " " << v[4];
        EXPECT_EQ(count_of(2), 0) << v[0] << " " << v[2] << " " << v[4];
        EXPECT_TRUE(mvtest::box_texts().empty());
    }
}

TEST_F(Limits, SlabsOfMillionsOfCellsGiveWhatTheyHold) {
    // Slabs a few million cells wide: one that holds no atom gives the corners alone; one that holds
    // atoms fills the table from its lowest cells on and falls back to the cell with the message.
    const float far = 1.0e30f;
    struct Case {
        const char* what;
        float v[6];
        int full_of;   // the type that fills the table, 0 when it does not fill
        float first[3];   // the first drawn atom when the table fills
    };
    const Case cases[] = {
        {"empty slab", {-far, far, 0.6f, 0.61f, -far, far}, 0, {}},
        {"empty slab of 10000 cells", {-10000, 10000, 0.6f, 0.61f, -10000, 10000}, 0, {}},
        {"slab through the cation", {-far, far, 0.5f, 0.5f, -far, far}, 1, {-999999.5f, 0.5f, -999999.5f}},
        {"slab through the anion alone", {0.65f, 0.75f, -far, far, -far, far}, 2, {0.7f, -999999.5f, -999999.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mvtest::shown_boxes().clear();
        LIMITS_EACH(c.v);
        if (c.full_of == 0) {
            EXPECT_EQ(limits(), (std::vector<float>{c.v[0], c.v[2], c.v[4], c.v[1], c.v[3], c.v[5]}));
            EXPECT_EQ(NDRAWN, 8);
            EXPECT_EQ(count_of(3), 8);
            EXPECT_TRUE(mvtest::box_texts().empty());
        } else {
            EXPECT_EQ(limits(), (std::vector<float>{0, 0, 0, 1, 1, 1}));
            ASSERT_EQ(mvtest::box_texts().size(), 1u);
            EXPECT_EQ(mvtest::box_texts()[0], "The number of atoms exceeds the allocated memory.");
            EXPECT_EQ(NDRAWN, MAXDRAWN - CORNER_ENTRIES);
            EXPECT_EQ(count_of(c.full_of), NDRAWN);
            for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(DXYZ(1, k), c.first[k - 1]) << k;
        }
    }
}

TEST_F(Limits, DistanceFromOriginHidesTheAtomsOutsideTheSphereAboutTheCentre) {
    // A sphere of 5 angstrom about the cell centre of a cubic cell of 10 needs the one cell.
    LIMITS_BY_CENTER(5);
    const std::vector<float> one_cell{0, 0, 0, 1, 1, 1};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(limits()[k], one_cell[k], 1e-5f);
    EXPECT_EQ(hidden(), 0);
    // 1.5 angstrom keeps the cation at the centre and hides its anion 2 angstrom away.
    LIMITS_BY_CENTER(-1.5f);
    EXPECT_EQ(ALT1_VALUE, 1.5f);
    EXPECT_NEAR(DRAW_LIMITS(1), 0.35f, 1e-5f);
    EXPECT_NEAR(DRAW_LIMITS(4), 0.65f, 1e-5f);
    ASSERT_EQ(NDRAWN, 2 + 8);
    EXPECT_EQ(IVIS(1), 1);
    EXPECT_EQ(IVIS(2), 0);
    // Corners take no part.
    for (int d = NDRAWN - 7; d <= NDRAWN; ++d) EXPECT_EQ(IVIS(d), 1);
}

TEST_F(Limits, DistanceFromOriginOnAMonoclinicCellTakesTheBoxOfCellsThatHoldsTheSphere) {
    build(10, 10, 10, 90, 120, 90);
    LIMITS_BY_CENTER(5);
    // d(a) = V / (b c sin beta) = a sin beta; the b spacing is b itself.
    const float sa = 5.0f / (10.0f * std::sin(120.0f * 3.1415927f / 180.0f));
    EXPECT_NEAR(DRAW_LIMITS(1), 0.5f - sa, 1e-4f);
    EXPECT_NEAR(DRAW_LIMITS(4), 0.5f + sa, 1e-4f);
    EXPECT_NEAR(DRAW_LIMITS(2), 0.0f, 1e-4f);
    EXPECT_NEAR(DRAW_LIMITS(6), 0.5f + sa, 1e-4f);
}

TEST_F(Limits, FractionalAFromOriginLooksDownCWithinACylinder) {
    build(4, 4, 6, 90, 90, 120);
    for (float v : {1.0f, -1.0f}) {
        LIMITS_BY_ORIGIN(v);
        EXPECT_EQ(limits(), (std::vector<float>{-1, -1, 0, 1, 1, 1})) << v;
        EXPECT_EQ(CENTRE[0], 0.0f);
        EXPECT_EQ(CENTRE[2], 0.5f);
        // The c axis runs towards the viewer.
        EXPECT_NEAR(VIEWT[6], 0.0f, 1e-5f);
        EXPECT_NEAR(VIEWT[7], 0.0f, 1e-5f);
        EXPECT_NEAR(VIEWT[8], 6.0f, 1e-5f);
        // Hidden exactly the atoms (corners included) farther than a from the c axis, which is
        // the screen distance from the centre.
        int shown = 0;
        for (int d = 1; d <= NDRAWN; ++d) {
            const float r = std::hypot(VXYZ(d, 1), VXYZ(d, 2));
            EXPECT_EQ(IVIS(d), r > 4.0f + 1e-4f ? 0 : 1) << d;
            shown += IVIS(d);
        }
        EXPECT_GT(shown, 0);
    }
}

TEST(LimitTexts, NumbersAreShownEightWideLeftJustifiedAndReadFreely) {
    EXPECT_EQ(LIMIT_TEXT(-0.5f), "-0.50   ");
    EXPECT_EQ(LIMIT_TEXT(12.0f), "12.00   ");
    EXPECT_EQ(LIMIT_TEXT(-0.0f), "0.00    ");
    float v = 7;
    EXPECT_TRUE(READ_LIMIT("  1.5  ", v));
    EXPECT_EQ(v, 1.5f);
    EXPECT_FALSE(READ_LIMIT("    ", v));
    EXPECT_FALSE(READ_LIMIT("abc", v));
    EXPECT_EQ(v, 1.5f);
}

}  // namespace
