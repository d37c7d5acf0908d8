// The cell-line routines with SYMMETRY bound directly to the space-group code, as both programs use
// them: the drawing program on the global cell block, the powder program on a block of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linked_symmetry.h"
#include "box_recorder.h"
#include "sgcore.h"
#include "symmetry.h"
#include "tables.h"
#include "vrekfeedback.h"

using namespace morvalin;

namespace {

using testsupport::box_texts;

struct CoreBound : ::testing::Test {
    void SetUp() override {
        CLEAR_STRUCTURE_TABLES();
        SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
    }
    void TearDown() override {
        SET_SYMMETRY_BINDING(nullptr);
    }
    testsupport::RecordBoxes recorded_boxes_;
};

struct Line {
    char c[100];
    explicit Line(const std::string& s) { set_fixed(c, 100, s); }
};

TEST_F(CoreBound, DrawingProgramCellLineFillsTheGlobalBlock) {
    LineFile f({"Si 0.125 0.125 0.125"});
    Line l("5.4307 5.4307 5.4307 90 90 90 Fd-3m");
    bool failed = true, is_cell = false;
    GET_SYMMETRY(failed, l.c, 100, is_cell, f);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(is_cell);
    EXPECT_EQ(NSG, 227);
    EXPECT_EQ(NSYM, 48);
    EXPECT_EQ(NLAT, 4);
    EXPECT_EQ(LATT[0], 'F');
    EXPECT_EQ(std::string(SPGR, 10), "Fd-3m     ");
    EXPECT_EQ(f.position(), 0u);   // no line read after a plain symbol
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(CoreBound, PowderProgramUsesItsOwnBlockAndMessages) {
    static std::vector<int> messages;
    messages.clear();
    struct Powder : SymFeedback {
        void message(int n) const override { messages.push_back(n); }
        void error(std::string_view text) const override { ERROR_MESSAGE(text); }
    } nolt;
    CellBlock phase{};
    SYMLINES lines;
    // A rhombohedral cell: R-3c on rhombohedral axes, no centring.
    LineFile f({"Al 0.3523 0.3523 0.3523"});
    Line l("5.128 5.128 5.128 55.28 55.28 55.28 R-3c");
    bool failed = true, is_cell = false;
    GET_SYMMETRY(failed, l.c, 100, is_cell, f, phase, lines, "", nolt);
    EXPECT_FALSE(failed);
    EXPECT_EQ(phase.NSG, 167);
    EXPECT_EQ(phase.NSYM, 12);
    EXPECT_EQ(phase.NLAT, 1);
    EXPECT_EQ(NSYM, 0);   // the drawing program's block is untouched

    // A negative number with three setting lines; the atom line after them is read again.
    LineFile g({"0 1 0", "0 0 1", "1 0 0", "O 0.1 0.2 0.3"});
    Line m("5 10 6 90 90 90 -62");
    GET_SYMMETRY(failed, m.c, 100, is_cell, g, phase, lines, "", nolt);
    EXPECT_FALSE(failed);
    EXPECT_EQ(phase.NSG, -62);
    EXPECT_EQ(phase.NSYM, 8);
    std::string next;
    g.read(next);
    EXPECT_EQ(next, "O 0.1 0.2 0.3");

    // The generator block of P 1 21/c 1.
    LineFile h({"2", "-1 0 0 0", "0 1 0 1/2", "0 0 -1 1/2", "-1 0 0 0", "0 -1 0 0", "0 0 -1 0", "0 0 0", "C 0 0 0"});
    Line n("5 6 7 90 100 90 0");
    GET_SYMMETRY(failed, n.c, 100, is_cell, h, phase, lines, "", nolt);
    EXPECT_FALSE(failed);
    EXPECT_EQ(phase.NSG, 0);
    EXPECT_EQ(phase.NSYM, 4);
    EXPECT_EQ(phase.NLAT, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(CoreBound, DatabaseTextWithSettingLines) {
    char sg[80];
    set_fixed(sg, 80, "*P2_1/c");
    for (auto& l : SYMTXT) blank_fixed(l, 100);
    set_fixed(SYMTXT[0], 100, "  0.50000000  0.00000000  0.00000000");
    bool failed = true;
    int status = -1;
    GET_QEM_SYMMETRY(sg, 80, failed, false, SYMTXT, &status);
    EXPECT_FALSE(failed);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(NSG, 14);
    EXPECT_EQ(NSYM, 4);
    EXPECT_EQ(LATT[0], '*');
    // With the origin moved by a/2 the translations are reduced again into [0, 1).
    for (int s = 1; s <= NSYM; ++s)
        for (int i = 1; i <= 3; ++i) {
            EXPECT_GE(SYMOP(i, 4, s), 0.0f);
            EXPECT_LT(SYMOP(i, 4, s), 1.0f);
        }
    EXPECT_FLOAT_EQ(SGAUX3(1), 0.5f);
}

TEST_F(CoreBound, UnreadableSpaceGroupFailsTheDataSetAndLeavesP1) {
    NSYM = 12;
    LineFile f;
    Line l("5 5 5 90 90 90 Pq3");
    bool failed = false, is_cell = false;
    GET_SYMMETRY(failed, l.c, 100, is_cell, f);
    EXPECT_TRUE(failed);
    EXPECT_EQ(NSYM, 1);
    EXPECT_EQ(NLAT, 1);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Unable to interpret the space group \"Pq3\"");
}

}  // namespace
