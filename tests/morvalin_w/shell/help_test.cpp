// Context help of the dialogs: the topic of each control by dialog (the ends of every id range and
// the defaults), the pop-up request the help routines make, and the missing help file.
#include "help.h"

#include <gtest/gtest.h>

#include "QUELMO.h"
#include "shell_fixture.h"

using namespace morvalin;

namespace {

struct Request {
    void* owner;
    std::string file;
    unsigned command;
    int context;
};

// Stands in for the help viewer: each request is kept in call order and nothing is opened, so
// tests can check owner, file, command and context.
struct RecordingHelp : HelpPort {
    std::vector<Request> requests;
    void winhelp(void* owner, const std::string& file, unsigned command, int context) override {
        requests.push_back({owner, file, command, context});
    }
};

struct HelpTest : shelltest::ShellTest {
    RecordingHelp help;
    void SetUp() override {
        ShellTest::SetUp();
        SET_HELP_PORT(&help);
    }
    void TearDown() override {
        // The port is a pointer to a member of this fixture, so it must be cleared before the
        // fixture is destroyed, or it would dangle into the next test.
        SET_HELP_PORT(nullptr);
        ShellTest::TearDown();
    }
};

TEST(HelpContexts, BoundDialogsByControlRangeAndDefault) {
    // Rows come in pairs around the ends of a range. In dialog 108, control 1047 gives the default
    // 1017, 1048 and 1050 give 67, and 1051 is back at 1017. Moving a range by one control
    // therefore fails a row.
    const struct { int dialog, control, context; } cases[] = {
        {107, 1, 49}, {107, 1050, 49},
        {108, 1047, 1017}, {108, 1048, 67}, {108, 1050, 67}, {108, 1051, 1017}, {108, 1058, 70}, {108, 1060, 70}, {108, 1061, 1017},
        {109, 1050, 37}, {109, 1052, 37}, {109, 1053, 1006}, {109, 1059, 40}, {109, 1061, 40}, {109, 1, 1006},
        {111, 1049, 1008}, {111, 1050, 45}, {111, 1052, 45}, {111, 1059, 1008},
        {112, 1050, 54},
        {113, 1060, 1007}, {113, 1061, 43}, {113, 1062, 44}, {113, 1063, 1007},
        {114, 1061, 1011}, {114, 1062, 51}, {114, 1064, 51}, {114, 1065, 1011}, {114, 1122, 50},
        {115, 2, 48},
        {117, 1087, 55}, {117, 1088, 101}, {117, 1089, 102}, {117, 1090, 103}, {117, 1091, 55},
        {118, 1088, 56}, {119, 1088, 58}, {120, 1088, 61},
        {144, 1128, 36}, {144, 1127, 1005},
        {152, 1151, 47}, {152, 1138, 47}, {153, 1, 106},
        {110, 1, 0},   // a dialog without a help table
    };
    for (auto& c : cases)
        EXPECT_EQ(BOUND_DIALOG_HELP_CONTEXT(c.dialog, c.control), c.context) << c.dialog << "/" << c.control;
}

TEST(HelpContexts, AppearanceDialogs) {
    // The same control can have two topics: 1039 gives 32 with the cell flag off and 46 with it
    // on. The last row, a control without its own topic, also changes the command from pop-up to
    // plain context.
    const struct { int control; bool cell; int context; unsigned command; } atom[] = {
        {1040, false, 30, HELP_CMD_CONTEXTPOPUP}, {1070, true, 31, HELP_CMD_CONTEXTPOPUP},
        {1039, false, 32, HELP_CMD_CONTEXTPOPUP}, {1039, true, 46, HELP_CMD_CONTEXTPOPUP},
        {1072, false, 33, HELP_CMD_CONTEXTPOPUP}, {1072, true, 39, HELP_CMD_CONTEXTPOPUP},
        {1149, false, 34, HELP_CMD_CONTEXTPOPUP}, {1149, true, 39, HELP_CMD_CONTEXTPOPUP},
        {1041, false, 35, HELP_CMD_CONTEXTPOPUP}, {1088, false, 38, HELP_CMD_CONTEXTPOPUP},
        {1089, true, 39, HELP_CMD_CONTEXTPOPUP}, {1, false, 105, HELP_CMD_CONTEXT},
    };
    for (auto& c : atom) {
        // Declared afresh for each row, so a command left by the previous row cannot satisfy the
        // check.
        unsigned command = 0;
        EXPECT_EQ(ATOM_DIALOG_HELP_CONTEXT(c.control, c.cell, command), c.context) << c.control;
        EXPECT_EQ(command, c.command) << c.control;
    }
    const int object[][2] = {{1091, 73}, {1093, 74}, {1094, 75}, {1098, 76}, {1123, 77}, {1, 1018}, {1115, 1018}};
    for (auto& c : object) EXPECT_EQ(OBJECT_DIALOG_HELP_CONTEXT(c[0]), c[1]) << c[0];
    const int editor[][2] = {{1088, 29}, {1089, 29}, {1116, 26}, {1117, 27}, {1118, 28}, {1120, 28}, {1121, 1003}, {2, 1003}};
    for (auto& c : editor) EXPECT_EQ(EDITOR_DIALOG_HELP_CONTEXT(c[0]), c[1]) << c[0];
}

TEST_F(HelpTest, HelpRoutinesAskForThePopUpOwnedByTheDialogWithoutCheckingTheFile) {
    DialogRecord dlg;
    // Only the address matters: it gives the dialog a distinct owner to compare with the recorded
    // one.
    int window_stand_in = 0;
    dlg.window = &window_stand_in;
    // The three calls should yield the contexts that the table test expects for 109/1059, 117/1090
    // and 152/1151, namely 40, 103 and 47.
    FACEVIEWHELPSUB(dlg, 1059, 10, 20);
    LIMITS_1_HELPSUB(dlg, 1090, 0, 0);
    BROWSE_FOR_NOLT_HELPSUB(dlg, 1151, 0, 0);
    ASSERT_EQ(help.requests.size(), 3u);
    EXPECT_EQ(help.requests[0].owner, &window_stand_in);
    EXPECT_EQ(help.requests[0].file, dir + "Morvalin.hlp");
    EXPECT_EQ(help.requests[0].command, HELP_CMD_CONTEXTPOPUP);
    EXPECT_EQ(help.requests[0].context, 40);
    EXPECT_EQ(help.requests[1].context, 103);
    EXPECT_EQ(help.requests[2].context, 47);
    // This test creates no help file, so the absence of a box shows that these routines pass the
    // request on unchecked.
    EXPECT_TRUE(shelltest::boxes().empty());
}

TEST_F(HelpTest, CheckedHelpReportsAMissingFile) {
    DIALOG_HELP_CHECKED(nullptr, HELP_CMD_CONTEXTPOPUP, 73);
    ASSERT_EQ(shelltest::boxes().size(), 1u);
    EXPECT_EQ(shelltest::boxes()[0].text, "Could Not Find the Help File: " + dir + "Morvalin.hlp");
    EXPECT_TRUE(help.requests.empty());
    // The text is not real help content; the file only has to be there for the second request to
    // go through.
    shelltest::write_file(dir + "Morvalin.hlp", "help");
    DIALOG_HELP_CHECKED(nullptr, HELP_CMD_CONTEXT, 105);
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].context, 105);
}

}  // namespace
