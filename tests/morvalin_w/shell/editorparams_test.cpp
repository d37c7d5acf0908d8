// The Editor Parameters dialog's logic: the decimals kept within 0 to 6 by its buttons, Cancel
// putting the opening values back, and the chosen editor stored in lower case.
#include "EditorParams.h"

#include <gtest/gtest.h>

#include "reportsettings.h"
#include "filestate.h"
#include "drawsettings.h"
#include "shell_fixture.h"

using namespace morvalin;

namespace {

// The base set-up runs before the display settings are reset, since the tests below work on
// globals that outlive a single test.
struct EditorDialogTest : shelltest::ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        RESET_DISPLAY_SETTINGS();
    }
};

TEST_F(EditorDialogTest, DecimalButtonsStayWithinZeroToSix) {
    // The limits only block a step that leads further out; they do not clamp. From 9, up stays at
    // 9 but down gives 8, and from -2, up gives -1.
    const struct { int start; bool up; int result; } cases[] = {
        {4, true, 5}, {6, true, 6}, {0, false, 0}, {1, false, 0}, {9, true, 9}, {9, false, 8}, {-2, true, -1},
    };
    for (auto& c : cases) {
        NUM_DECIMALS = c.start;
        EDITOR_DECIMALS_STEP(c.up);
        EXPECT_EQ(NUM_DECIMALS, c.result) << c.start << " " << c.up;
    }
    NUM_DECIMALS = 4;
    EXPECT_EQ(EDITOR_DECIMALS_TEXT(), "4");
}

TEST_F(EditorDialogTest, CancelRestoresAndOkWrites) {
    EDITOR_PATH = "c:\\windows\\notepad.exe";
    NUM_DECIMALS = 4;
    SORT_TYPE = 3;
    EDITOR_DIALOG_OPEN();
    // Set between opening and choosing, so the check below shows that storing the choice leaves
    // this shared text alone.
    WORK_TEXT = "shared name";
    SET_EDITOR_FROM_CHOICE("C:\\Tools\\MyEdit.EXE");
    EXPECT_EQ(EDITOR_PATH.str(), "c:\\tools\\myedit.exe");
    EXPECT_EQ(WORK_TEXT.str(), "shared name");
    EDITOR_DECIMALS_STEP(true);
    SORT_TYPE = 1;
    EDITOR_DIALOG_CANCEL();
    EXPECT_EQ(EDITOR_PATH.str(), "c:\\windows\\notepad.exe");
    EXPECT_EQ(NUM_DECIMALS, 4);
    EXPECT_EQ(SORT_TYPE, 3);
    EXPECT_TRUE(shelltest::read_lines(dir + "VREKPARM.INI").empty());

    EDITOR_DIALOG_OPEN();
    EDITOR_DIALOG_OK();   // even unchanged
    auto lines = shelltest::read_lines(dir + "VREKPARM.INI");
    // An assertion, not an expectation: it ends the test before lines[29] could be read past the
    // end.
    ASSERT_GE(lines.size(), 30u);
    EXPECT_EQ(lines[27], "Editor Type c:\\windows\\notepad.exe");
    EXPECT_EQ(lines[29], "Sort Type    3");
}

}  // namespace
