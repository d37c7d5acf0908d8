// Hide steps and Undo, the status-bar read-out of the view direction, and the display style switch.
#include "hidesteps.h"

#include <gtest/gtest.h>

#include "parameters.h"
#include "drawsettings.h"
#include "filenames.h"
#include "shell_fixture.h"
#include "tables.h"
#include "vrekfeedback.h"

using namespace morvalin;

namespace {

struct HideSteps : ::testing::Test {
    void SetUp() override {
        NDRAWN = 6 + 8;   // six atoms and the eight cell corners
        for (int d = 1; d <= NDRAWN; ++d) IVIS(d) = 1;
        IVIS(6) = 0;      // hidden by the structure limits
        HIDEGEN = 0;
    }
    std::vector<int> vis() const {
        std::vector<int> v;
        for (int d = 1; d <= 6; ++d) v.push_back(IVIS(d));
        return v;
    }
};

TEST_F(HideSteps, UndoTakesBackDeleteCutDeleteInReverse) {
    DELETE_ATOM_STEP(1);
    ++HIDEGEN;            // a cut of atoms 2 and 3 is one step
    IVIS(2) = IVIS(3) = -HIDEGEN;
    DELETE_ATOM_STEP(4);
    EXPECT_EQ(vis(), (std::vector<int>{-1, -2, -2, -3, 1, 0}));
    EXPECT_TRUE(UNDO_HIDE_STEP());
    EXPECT_EQ(vis(), (std::vector<int>{-1, -2, -2, 1, 1, 0}));
    EXPECT_TRUE(UNDO_HIDE_STEP());
    EXPECT_EQ(vis(), (std::vector<int>{-1, 1, 1, 1, 1, 0}));
    EXPECT_TRUE(UNDO_HIDE_STEP());
    EXPECT_EQ(vis(), (std::vector<int>{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(HIDEGEN, 0);
    // With no step left, Undo changes nothing: atoms outside the limits stay hidden.
    EXPECT_FALSE(UNDO_HIDE_STEP());
    EXPECT_EQ(vis(), (std::vector<int>{1, 1, 1, 1, 1, 0}));
}

TEST_F(HideSteps, LastStepUndoneShowsEveryStepHiddenAtom) {
    // A stale negative mark below the last step (left by an earlier run of steps) is cleared
    // when the last step goes.
    IVIS(5) = -7;
    DELETE_ATOM_STEP(2);
    EXPECT_TRUE(UNDO_HIDE_STEP());
    EXPECT_EQ(vis(), (std::vector<int>{1, 1, 1, 1, 1, 0}));
}

TEST_F(HideSteps, CellCornersAndNoPickAreNeverHidden) {
    DELETE_ATOM_STEP(0);
    DELETE_ATOM_STEP(NDRAWN);
    EXPECT_EQ(HIDEGEN, 0);
    EXPECT_EQ(IVIS(NDRAWN), 1);
}

TEST(ViewDirection, StatusTextsHaveThreeFiveColumnFields) {
    const int down_c[3] = {0, 0, 1}, odd[3] = {-12, 345, 1};
    EXPECT_EQ(VIEW_DIRECTION_TEXT("[u v w]", down_c), "[u v w]    0    0    1");
    EXPECT_EQ(VIEW_DIRECTION_TEXT("(h k l)", odd), "(h k l)  -12  345    1");
}

struct AtomStyles : shelltest::ShellTest {};

TEST_F(AtomStyles, SpheresAndEllipsoidsSetEveryTypeButTheCellAndSave) {
    NATOM = 3;
    for (int n = 1; n <= 3; ++n) ATOM(n).shape = SHAPE_POLYHEDRON;
    ATOM(3).shape = SHAPE_NONE;
    NGON = true;
    UPDATE_ATOM_ATTRIBUTES(3);
    EXPECT_EQ(ATOM(1).shape, SHAPE_ELLIPSOID);
    EXPECT_EQ(ATOM(2).shape, SHAPE_ELLIPSOID);
    EXPECT_EQ(ATOM(3).shape, SHAPE_NONE);
    EXPECT_TRUE(ELLIPSOIDS);
    EXPECT_FALSE(NGON);
    ASSERT_TRUE(FILE_EXISTS(PARM_FILE.view()));
    EXPECT_EQ(shelltest::read_lines(PARM_FILE.str())[10], "ELLIPSOIDS             T");
    UPDATE_ATOM_ATTRIBUTES(1);
    EXPECT_EQ(ATOM(2).shape, SHAPE_SPHERE);
    EXPECT_EQ(ATOM(3).shape, SHAPE_NONE);
    EXPECT_FALSE(ELLIPSOIDS);
    EXPECT_EQ(shelltest::read_lines(PARM_FILE.str())[10], "ELLIPSOIDS             F");
}

TEST_F(AtomStyles, PolyhedraOfAStructureWithoutAnionsChangeNothing) {
    NATOM = 3;          // two cation types and the pseudo-atom
    NCAT = 2;
    ATOM(1).shape = ATOM(2).shape = SHAPE_ELLIPSOID;
    ELLIPSOIDS = true;
    NGON = false;
    UPDATE_ATOM_ATTRIBUTES(2);
    EXPECT_FALSE(NGON);   // the saved mode keeps matching what is drawn
    EXPECT_EQ(ATOM(1).shape, SHAPE_ELLIPSOID);
    EXPECT_EQ(ATOM(2).shape, SHAPE_ELLIPSOID);
    EXPECT_TRUE(ELLIPSOIDS);
    EXPECT_FALSE(FILE_EXISTS(PARM_FILE.view()));   // the parameter file is not rewritten
}

}  // namespace
