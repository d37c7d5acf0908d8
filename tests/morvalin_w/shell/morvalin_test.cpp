// Opening a data set: the file, the reading, the menu states for a good and a bad file and the
// scene built and drawn from what was read; Next and Previous Data Set; the menu states themselves.
#include "morvalin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Initialstatus.h"
#include "resource.h"
#include "scene_fixture.h"
#include "shell_fixture.h"
#include "drawsettings.h"
#include "windowstate.h"
#include "parameters.h"

namespace {

using namespace mvtest;
using testsupport::shown_boxes;

// A structure file of scripted data sets: each holds rock salt (or, as a molecule, its atoms in a
// cell of 1 1 1 90 90 90 in P1) with a title line; reading past the last one finds no data set.
struct ScriptedStructure : DataSetSource {
    int sets = 1;           // data sets in the file
    int atoms = 2;          // atom records each data set leaves
    bool molecule = false;
    int reads = 0;
    int at = 0;             // data sets read since the file was opened or rewound
    void open() override { at = 0; }
    void rewind() override { at = 0; }
    int read_vrk(char (*titles)[TITLELEN]) override {
        ++reads;
        if (++at > sets) return 1;
        NATOM = 0;
        if (molecule) set_cell(1, 1, 1, 90, 90, 90);
        else set_cell(5.64f, 5.64f, 5.64f, 90, 90, 90);
        set_operators({IDENTITY});
        NSG = molecule ? 1 : 225;
        for (int k = 0; k < atoms; ++k) add_atom(k % 2 ? "Cl1" : "Na1", 0.5f * (k % 2), 0, 0, 3.0f);
        NCAT = 1;
        set_fixed(titles[0], TITLELEN, "rock salt " + std::to_string(at));
        return 0;
    }
    int read_qem(char (*)[TITLELEN]) override { return 1; }
};

// Keeps the menu states, the check marks, the titles and the status-bar texts.
struct OpeningWindow : MainWindowPort {
    std::map<int, bool> enabled, checked;
    std::vector<std::string> titles;
    std::map<int, std::string> status;
    void enable_item(int id, bool on) override { enabled[id] = on; }
    void check_item(int id, bool on) override { checked[id] = on; }
    void set_title(const std::string& t) override { titles.push_back(t); }
    void set_status_text(int part, const std::string& t) override { status[part] = t; }
};

struct OpenTest : SceneTest {
    ScriptedStructure file;
    OpeningWindow port;
    std::string path;
    void SetUp() override {
        SceneTest::SetUp();
        SET_MAIN_WINDOW_PORT(&port);
        testsupport::box_recorder().yes_no_answer = BOX_NO;
        // The display style chosen at the opening is saved with the other settings.
        PARM_FILE = temp / "VREKPARM.INI";
        path = temp_file("nacl.vrk", "any text\n");
        CURRENT_FILE = path;
        DATASET_NO = 1;
        FILE_IS_OPEN = true;
        NEW_FILE_PENDING = false;
        NOT_WRITABLE = false;
    }
    void TearDown() override {
        SET_MAIN_WINDOW_PORT(nullptr);
        PARM_FILE.clear();
        SceneTest::TearDown();
    }
    bool titled(const std::string& t) const { return std::count(port.titles.begin(), port.titles.end(), t) > 0; }
    // The structure commands as the menu-state routines left them: enabled after a good read,
    // grayed for a bad file, untouched when neither ran.
    bool commands_enabled() const { return port.enabled.at(IDM_SAVE_BITMAP) && port.enabled.at(IDM_MAGNIFY); }
    bool commands_grayed() const { return !port.enabled.at(IDM_SAVE_BITMAP) && !port.enabled.at(IDM_MAGNIFY); }
    bool view_direction_shown() const { return port.status.count(2) && port.status.count(3); }
};

TEST_F(OpenTest, AGoodDataSetResetsTheViewAndDrawsTheFirstFrame) {
    NGON = ELLIPSOIDS = true;   // polyhedra win
    ZOOM = 3;
    HIDEGEN = 2;
    MORVALIN(file);
    EXPECT_TRUE(READ_OK);
    EXPECT_TRUE(commands_enabled());
    EXPECT_TRUE(NGON);
    EXPECT_FALSE(ELLIPSOIDS);
    EXPECT_TRUE(view_direction_shown());
    EXPECT_TRUE(titled("MORVALIN - " + path));
    EXPECT_EQ(trimmed(TITLES[0], TITLELEN), "rock salt 1");
    EXPECT_EQ(ZOOM, 1);
    EXPECT_EQ(HIDEGEN, 0);
    EXPECT_EQ(VIEW_KIND, 2);
    EXPECT_GT(NDRAWN, 8);
    EXPECT_EQ(rec.of(GwOp::SWAP).size(), 1u);
    EXPECT_TRUE(STRUCTURE_SHOWN);
    EXPECT_EQ(STRUCTURE_FILE, nullptr);
    // The first frame: the centre of the cell at the centre of the view.
    EXPECT_NEAR(VCENTRE[0], 0, 1e-5);
    EXPECT_NEAR(VCENTRE[1], 0, 1e-5);
}

// The file named on the command line is opened before the window exists: the data set is read and
// the view reset, but no frame is drawn until the window's first paint draws one.
TEST_F(OpenTest, WithNoWindowYetTheDataSetIsReadButNotDrawn) {
    GwBackend* installed = GW_SET_BACKEND(nullptr);
    ASSERT_FALSE(GW_CAN_DRAW());
    STRUCTURE_SHOWN = false;
    ZOOM = 3;
    MORVALIN(file);
    GW_SET_BACKEND(installed);
    EXPECT_TRUE(READ_OK);
    EXPECT_TRUE(commands_enabled());
    EXPECT_EQ(ZOOM, 1);
    EXPECT_GT(NDRAWN, 8);
    EXPECT_FALSE(STRUCTURE_SHOWN);
    EXPECT_FALSE(view_direction_shown());
    EXPECT_FALSE(titled("MORVALIN - " + path));
    // With the window's backend the same opening draws its frame.
    ASSERT_TRUE(GW_CAN_DRAW());
    MORVALIN(file);
    EXPECT_TRUE(STRUCTURE_SHOWN);
    EXPECT_EQ(rec.of(GwOp::SWAP).size(), 1u);
}

TEST_F(OpenTest, AMoleculeSwitchesTheCellOffAndItsMenuCheckWithIt) {
    CELL_SHOWN = true;
    MORVALIN(file);
    EXPECT_TRUE(CELL_SHOWN);
    EXPECT_EQ(port.checked.count(IDM_UNIT_CELL), 0u);
    file.molecule = true;
    MORVALIN(file);
    EXPECT_EQ(MOLTEST, MOLECULE_MODE);
    EXPECT_FALSE(CELL_SHOWN);
    ASSERT_EQ(port.checked.count(IDM_UNIT_CELL), 1u);
    EXPECT_FALSE(port.checked[IDM_UNIT_CELL]);
    // A crystal opened afterwards is drawn without its cell, as the menu says.
    file.molecule = false;
    rec.reset();
    MORVALIN(file);
    EXPECT_FALSE(CELL_SHOWN);
    EXPECT_FALSE(port.checked[IDM_UNIT_CELL]);
}

TEST_F(OpenTest, FailuresOfTheOpening) {
    // A file that cannot be opened: an error box, nothing else.
    CURRENT_FILE = path + ".none";
    MORVALIN(file);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], path + ".none : File not Found.");
    EXPECT_EQ(file.reads, 0);
    EXPECT_TRUE(port.enabled.empty());
    EXPECT_TRUE(port.titles.empty());
    EXPECT_TRUE(FILE_IS_OPEN);

    // Not even the first data set: the no-file state.
    CURRENT_FILE = path;
    file.sets = 0;
    MORVALIN(file);
    EXPECT_TRUE(commands_grayed());
    EXPECT_TRUE(titled("MORVALIN"));
    EXPECT_FALSE(FILE_IS_OPEN);
    EXPECT_FALSE(READ_OK);
    EXPECT_TRUE(rec.of(GwOp::SWAP).empty());

    // Too many atoms for the tables (message 7): a failed read, nothing half-built drawn.
    port.enabled.clear();
    shown_boxes().clear();
    FILE_IS_OPEN = true;
    DATASET_NO = 1;
    file.sets = 1;
    file.atoms = MAXATOM;
    MORVALIN(file);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "The number of atoms exceeds the allocated memory.");
    EXPECT_TRUE(commands_grayed());
    EXPECT_FALSE(READ_OK);
    EXPECT_FALSE(FILE_IS_OPEN);
    EXPECT_EQ(NDRAWN, 0);
    EXPECT_TRUE(rec.of(GwOp::SWAP).empty());
}

TEST_F(OpenTest, AnUnusableCellLineOfTheFirstSetLeavesTheBadFileAfterMessage13) {
    struct UnusableCell : ScriptedStructure {
        int read_vrk(char (*)[TITLELEN]) override { return 101; }
        int read_qem(char (*)[TITLELEN]) override { return 101; }
    } unusable;
    MORVALIN(unusable);
    EXPECT_EQ(box_texts(), std::vector<std::string>{std::string(MESSAGE_TABLE_TEXT(13))});
    // The No answer leaves the bad-file state.
    EXPECT_EQ(port.titles.back(), "MORVALIN");
    EXPECT_FALSE(FILE_IS_OPEN);
    EXPECT_FALSE(port.enabled.at(IDM_SAVE_BITMAP));
    EXPECT_EQ(DATASET_NO, 0);
}

TEST_F(OpenTest, SteppingPastTheLastDataSetKeepsThePreviousDrawing) {
    MORVALIN(file);
    const int drawn_before = NDRAWN;
    ZOOM = 0.5f;
    port.enabled.clear();
    rec.reset();
    DATASET_NO = 2;   // the file holds one data set: the reader steps back to 1
    MORVALIN(file);
    EXPECT_TRUE(READ_OK);
    EXPECT_EQ(DATASET_NO, 1);
    EXPECT_EQ(NDRAWN, drawn_before);
    EXPECT_EQ(ZOOM, 0.5f);
    EXPECT_TRUE(port.enabled.empty());
    EXPECT_TRUE(rec.of(GwOp::SWAP).empty());
    EXPECT_EQ(box_texts(), std::vector<std::string>{std::string(MESSAGE_TABLE_TEXT(3))});
}

TEST_F(OpenTest, NextAndPreviousStepThroughTheFile) {
    // A file of two data sets; every step reads it again from the start.
    CURRENT_FILE = temp_file("two.vrk",
                             "One\n5.64 5.64 5.64 90 90 90 Fm-3m\nNa1\n0 0 0  3.0\nANION\nCl1\n1/2 1/2 1/2\nEND\n"
                             "Two\n4.2 4.2 4.2 90 90 90 Fm-3m\nMg1\n0 0 0  3.0\nANION\nO1\n1/2 1/2 1/2\nEND\n");
    MORVALIN();
    ASSERT_TRUE(READ_OK);
    std::vector<std::string> shown;
    auto title = [] { return trimmed(TITLES[0], TITLELEN); };
    VIEW_NEXT_SET();
    EXPECT_TRUE(port.enabled[IDM_PREV_SET]);
    shown.push_back(title());
    VIEW_NEXT_SET();   // past the end: message 3, stays on set 2
    EXPECT_EQ(DATASET_NO, 2);
    shown.push_back(title());
    VIEW_PREV_SET();
    shown.push_back(title());
    VIEW_PREV_SET();   // at the start
    EXPECT_EQ(DATASET_NO, 1);
    EXPECT_FALSE(port.enabled[IDM_PREV_SET]);
    EXPECT_EQ(shown, (std::vector<std::string>{"Two", "Two", "One"}));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{std::string(MESSAGE_TABLE_TEXT(3)), "At beginning of file"}));
    EXPECT_EQ(shown_boxes()[1].kind, BoxKind::Error);
}

struct MenuStates : shelltest::ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        NATOM = 3;
        for (int n = 1; n <= 3; ++n) TEMPIN(1, n) = 0;
    }
};

TEST_F(MenuStates, GoodReadEnablesByFolderDisplacementsAndFileKind) {
    struct Case { const char* what; const char* ext; bool displacements; bool not_writable; };
    const Case cases[] = {
        {"vrk without displacements", ".vrk", false, false},
        {"qem with displacements", ".qem", true, false},
        {"vrk with an unwritable folder", ".vrk", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.enabled.clear();
        SET_FILE_EXT(c.ext);
        TEMPIN(1, 2) = c.displacements ? 0.01f : 0.0f;
        NOT_WRITABLE = c.not_writable;
        APPSTATUSONFILEOPEN();
        bool qem = std::string(c.ext) == ".qem";
        for (int id : {IDM_SAVE_BITMAP, IDM_VIEW_BITMAP, IDM_MAGNIFY, IDM_HOME, IDM_LIMITS0, IDM_LIMITS6,
                       IDM_MAKE_MOVIE, IDM_GET_MOVIE, IDM_LIGHT_POSITION, IDM_EDITOR_PARAMETERS, IDM_ATOM_ATTRIBUTES, IDM_DATA_FILE})
            EXPECT_TRUE(port.enabled.at(id)) << id;
        EXPECT_EQ(port.enabled.at(IDM_LAUNCH_NOLT), qem);
        if (c.not_writable) {
            for (int id : {IDM_GEOMETRY_FILE, IDM_UNIT_CELL_CONTENT, IDM_SCREEN_COORDINATES, IDM_TLS,
                           IDM_DISPLACEMENT_FILE, IDM_CHEMICAL_FORMULA})
                EXPECT_EQ(port.enabled.count(id), 0u) << id;
        } else {
            for (int id : {IDM_GEOMETRY_FILE, IDM_UNIT_CELL_CONTENT, IDM_SCREEN_COORDINATES})
                EXPECT_TRUE(port.enabled.at(id)) << id;
            EXPECT_EQ(port.enabled.at(IDM_TLS), c.displacements);
            EXPECT_EQ(port.enabled.at(IDM_DISPLACEMENT_FILE), c.displacements);
            EXPECT_EQ(port.enabled.at(IDM_CHEMICAL_FORMULA), qem);
        }
        EXPECT_EQ(port.enabled.count(IDM_PERSPECTIVE), 0u);
    }
}

TEST_F(MenuStates, BadFileGraysAllButLaunchFileItemsAndDataSets) {
    APPSTATUSONBADFILE();
    for (int id : {IDM_SAVE_BITMAP, IDM_VIEW_BITMAP, IDM_MAGNIFY, IDM_SHRINK, IDM_LIMITS0, IDM_GEOMETRY_FILE,
                   IDM_UNIT_CELL_CONTENT, IDM_SCREEN_COORDINATES, IDM_TLS, IDM_DISPLACEMENT_FILE, IDM_CHEMICAL_FORMULA,
                   IDM_PERSPECTIVE, IDM_DATA_FILE, IDM_ATOM_ATTRIBUTES})
        EXPECT_FALSE(port.enabled.at(id)) << id;
    for (int id : {IDM_LAUNCH_NOLT, IDM_OPEN, IDM_EXIT, IDM_ABOUT, IDM_NEXT_SET, IDM_PREV_SET, IDM_RECENT1})
        EXPECT_EQ(port.enabled.count(id), 0u) << id;
}

}  // namespace
