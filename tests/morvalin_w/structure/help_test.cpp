// Context help of the dialogs: the topic of each control by dialog (the ends of every id range and
// the defaults), the pop-up request the help routines make, and the missing help file.
#include "help.h"

#include <gtest/gtest.h>

#include "QUELMO.h"
#include "resource.h"
#include "fixedtext.h"
#include "folders.h"
#include "structure_fixture.h"

using namespace morvalin;

namespace {

// One recorded help call. The recorder fills it by position from a braced list, so the field order
// has to stay owner, file, command, context.
struct Request {
    void* owner;
    std::string file;
    unsigned command;
    int context;
};

// Takes the place of the real help port: a call opens nothing and is appended to the list, so
// requests[0] is the earliest call of the test.
struct RecordingHelp : HelpPort {
    std::vector<Request> requests;
    void winhelp(void* owner, const std::string& file, unsigned command, int context) override {
        requests.push_back({owner, file, command, context});
    }
};

// The help file is looked for in the program folder, a temporary folder of the test's own.
struct HelpTest : mvtest::StructureTest {
    // The port is given the address of this member, so it has to be unset before the fixture is
    // destroyed; TearDown does that first.
    RecordingHelp help;
    // Initialised after the base class, which owns temp. The tests append the file name to this
    // string directly, with no separator in between.
    std::string dir = temp.path();
    // Copies the whole fixed-length buffer, padding included, while the fixture is being
    // constructed. That is before SetUp overwrites the folder, so it holds the value to put back.
    std::string kept_folder{PROGRAM_FOLDER, PATHLEN};
    void SetUp() override {
        StructureTest::SetUp();
        set_fixed(PROGRAM_FOLDER, PATHLEN, dir);
        SET_HELP_PORT(&help);
    }
    // Undoes SetUp in reverse order, with the base class last. The copy writes back all PATHLEN
    // characters and adds no terminator, which leaves the buffer exactly as it was found.
    void TearDown() override {
        SET_HELP_PORT(nullptr);
        kept_folder.copy(PROGRAM_FOLDER, PATHLEN);
        StructureTest::TearDown();
    }
};

// Each range is pinned by its two ends and, for many, by the ids just outside. In the zone dialog
// IDC_ZONE_U and IDC_ZONE_W give 67, while the ids one below and one above give the dialog's
// default, 1017.
TEST(HelpContexts, BoundDialogsByControlRangeAndDefault) {
    const struct { int dialog, control, context; } cases[] = {
        {IDD_ROTATION_STEP, 1, 49}, {IDD_ROTATION_STEP, IDC_ROTATION_STEP, 49},
        {IDD_ZONE_VIEW, IDC_ZONE_U - 1, 1017}, {IDD_ZONE_VIEW, IDC_ZONE_U, 67}, {IDD_ZONE_VIEW, IDC_ZONE_W, 67},
        {IDD_ZONE_VIEW, IDC_ZONE_W + 1, 1017}, {IDD_ZONE_VIEW, IDC_ZONE_A, 70}, {IDD_ZONE_VIEW, IDC_ZONE_C, 70},
        {IDD_ZONE_VIEW, IDC_ZONE_C + 1, 1017},
        {IDD_FACE_VIEW, IDC_FACE_H, 37}, {IDD_FACE_VIEW, IDC_FACE_L, 37}, {IDD_FACE_VIEW, IDC_FACE_L + 1, 1006},
        {IDD_FACE_VIEW, IDC_FACE_A, 40}, {IDD_FACE_VIEW, IDC_FACE_C, 40}, {IDD_FACE_VIEW, 1, 1006},
        {IDD_LATTICE_VIEW, IDC_PLANE_H - 1, 1008}, {IDD_LATTICE_VIEW, IDC_PLANE_H, 45},
        {IDD_LATTICE_VIEW, IDC_PLANE_L, 45}, {IDD_LATTICE_VIEW, IDC_FACE_A, 1008},
        {IDD_SCREEN_SCALE, IDC_SCREEN_SCALE, 54},
        {IDD_WINDOW_SIZE, IDC_WINDOW_WIDTH - 1, 1007}, {IDD_WINDOW_SIZE, IDC_WINDOW_WIDTH, 43},
        {IDD_WINDOW_SIZE, IDC_WINDOW_HEIGHT, 44}, {IDD_WINDOW_SIZE, IDC_WINDOW_HEIGHT + 1, 1007},
        {IDD_SCREEN_CENTRE, IDC_CENTRE_X - 1, 1011}, {IDD_SCREEN_CENTRE, IDC_CENTRE_X, 51},
        {IDD_SCREEN_CENTRE, IDC_CENTRE_Z, 51}, {IDD_SCREEN_CENTRE, IDC_CENTRE_Z + 1, 1011},
        {IDD_SCREEN_CENTRE, IDC_CENTRE_ATOMS, 50},
        {IDD_PERSPECTIVE, 2, 48},
        {IDD_LIMITS1, IDC_BY_LATTICE - 1, 55}, {IDD_LIMITS1, IDC_BY_LATTICE, 101},
        {IDD_LIMITS1, IDC_BY_DISTANCE, 102}, {IDD_LIMITS1, IDC_BY_FRACTION, 103},
        {IDD_LIMITS1, IDC_BY_FRACTION + 1, 55},
        {IDD_LIMITS2, IDC_BY_LATTICE, 56}, {IDD_LIMITS3, IDC_BY_LATTICE, 58}, {IDD_LIMITS6, IDC_BY_LATTICE, 61},
        {IDD_ELLIPSOID_SIZE, IDC_PROBABILITY, 36}, {IDD_ELLIPSOID_SIZE, IDC_PROBABILITY_LABEL, 1005},
        {IDD_NOLT_NOT_FOUND, IDC_NOLT_PATH, 47}, {IDD_NOLT_NOT_FOUND, IDC_NOLT_BROWSE, 47}, {IDD_CHEMISTRY, 1, 106},
        {110, 1, 0},   // a dialog without a help table
    };
    for (auto& c : cases)
        EXPECT_EQ(BOUND_DIALOG_HELP_CONTEXT(c.dialog, c.control), c.context) << c.dialog << "/" << c.control;
}

// The cell flag changes the topic of the same control: IDC_ATOM_SHAPE gives 32 without it and 46
// with it. Only the fallback row, control 1, expects the plain context command instead of the
// pop-up.
TEST(HelpContexts, AppearanceDialogs) {
    const struct { int control; bool cell; int context; unsigned command; } atom[] = {
        {IDC_ATOM_LIST, false, 30, HELP_CMD_CONTEXTPOPUP}, {IDC_ATOM_SIZE, true, 31, HELP_CMD_CONTEXTPOPUP},
        {IDC_ATOM_SHAPE, false, 32, HELP_CMD_CONTEXTPOPUP}, {IDC_ATOM_SHAPE, true, 46, HELP_CMD_CONTEXTPOPUP},
        {IDC_BOND_RADIUS, false, 33, HELP_CMD_CONTEXTPOPUP}, {IDC_BOND_RADIUS, true, 39, HELP_CMD_CONTEXTPOPUP},
        {IDC_ATOM_SWATCH, false, 34, HELP_CMD_CONTEXTPOPUP}, {IDC_ATOM_SWATCH, true, 39, HELP_CMD_CONTEXTPOPUP},
        {IDC_ATOM_SAVE, false, 35, HELP_CMD_CONTEXTPOPUP}, {IDC_CATION, false, 38, HELP_CMD_CONTEXTPOPUP},
        {IDC_ANION, true, 39, HELP_CMD_CONTEXTPOPUP}, {1, false, 105, HELP_CMD_CONTEXT},
    };
    for (auto& c : atom) {
        // Reset for each row, so that a command left over from the row before cannot satisfy the
        // check.
        unsigned command = 0;
        EXPECT_EQ(ATOM_DIALOG_HELP_CONTEXT(c.control, c.cell, command), c.context) << c.control;
        EXPECT_EQ(command, c.command) << c.control;
    }
    // Pairs of control and expected topic. The label next to a control has no topic of its own and
    // gets the same default, 1018, as an unrelated id.
    const int object[][2] = {{IDC_AMBIENT, 73}, {IDC_DIFFUSE, 74}, {IDC_SPECULAR, 75}, {IDC_SHINE, 76},
                               {IDC_RESOLUTION, 77}, {1, 1018}, {IDC_SPECULAR_LABEL, 1018}};
    for (auto& c : object) EXPECT_EQ(OBJECT_DIALOG_HELP_CONTEXT(c[0]), c[1]) << c[0];
    // IDC_DECIMALS_DOWN is the last id with topic 28; the next id already falls back to 1003.
    const int editor[][2] = {{IDC_SORT_BY_LENGTH, 29}, {IDC_SORT_BY_NUMBER, 29}, {IDC_EDITOR_PATH, 26},
                               {IDC_EDITOR_BROWSE, 27}, {IDC_DECIMALS, 28}, {IDC_DECIMALS_DOWN, 28},
                               {IDC_DECIMALS_DOWN + 1, 1003}, {2, 1003}};
    for (auto& c : editor) EXPECT_EQ(EDITOR_DIALOG_HELP_CONTEXT(c[0]), c[1]) << c[0];
}

// No help file is created in the temporary folder here, yet all three requests must arrive and no
// message box may appear.
TEST_F(HelpTest, HelpRoutinesAskForThePopUpOwnedByTheDialogWithoutCheckingTheFile) {
    DialogRecord dlg;
    // Only the address matters: it is a non-null value that can be recognised again as the owner
    // in the recorded request.
    int window_stand_in = 0;
    dlg.window = &window_stand_in;
    FACEVIEWHELPSUB(dlg, IDC_FACE_A, 10, 20);
    LIMITS_1_HELPSUB(dlg, IDC_BY_FRACTION, 0, 0);
    BROWSE_FOR_NOLT_HELPSUB(dlg, IDC_NOLT_PATH, 0, 0);
    // Stops the test on a wrong count, since the lines below index the list directly.
    ASSERT_EQ(help.requests.size(), 3u);
    EXPECT_EQ(help.requests[0].owner, &window_stand_in);
    EXPECT_EQ(help.requests[0].file, dir + "Morvalin.hlp");
    EXPECT_EQ(help.requests[0].command, HELP_CMD_CONTEXTPOPUP);
    EXPECT_EQ(help.requests[0].context, 40);
    EXPECT_EQ(help.requests[1].context, 103);
    EXPECT_EQ(help.requests[2].context, 47);
    EXPECT_TRUE(testsupport::shown_boxes().empty());
}

// Runs the same routine without and then with the file: first one box and no request, then one
// request carrying the given topic.
TEST_F(HelpTest, CheckedHelpReportsAMissingFile) {
    DIALOG_HELP_CHECKED(nullptr, HELP_CMD_CONTEXTPOPUP, 73);
    ASSERT_EQ(testsupport::shown_boxes().size(), 1u);
    EXPECT_EQ(testsupport::shown_boxes()[0].text, "Could Not Find the Help File: " + dir + "Morvalin.hlp");
    EXPECT_TRUE(help.requests.empty());
    // From here on the file exists, so the second call has to get through to the port.
    temp_file("Morvalin.hlp", "help");
    DIALOG_HELP_CHECKED(nullptr, HELP_CMD_CONTEXT, 105);
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].context, 105);
}

}  // namespace
