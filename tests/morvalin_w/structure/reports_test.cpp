// The structure reports against hand-checked files, the report written back through the native
// reader, the outside editor's command lines and its choice at start-up, and the message when a
// report cannot be written.
#include "reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "currentfile.h"
#include "reportsettings.h"
#include "edit.h"
#include "filenames.h"
#include "readvrek.h"
#include "mainwindowport.h"
#include "structure_fixture.h"
#include "vrekreaddata.h"

using namespace morvalin;
using namespace mvtest;

namespace {

// Takes the place of the real editor: a start adds its command line to lines and launches nothing,
// so a test can check both the exact text and the number of starts.
struct RecordingEditor : EditorPort {
    std::vector<std::string> lines;
    void start(const std::string& command_line) override { lines.push_back(command_line); }
};

// Binary mode leaves line ends as they are on disk, so without_cr can deal with them explicitly. A
// file that cannot be opened reads as an empty string.
std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Windows writes text lines ending in CR LF.
std::string without_cr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}


// The base fixture empties the tables and sets a default cell before this one adds its editor and
// output folder. Tests that need atoms call hand_built themselves.
struct ReportTest : StructureTest {
    RecordingEditor editor;
    std::string out;

    void SetUp() override {
        StructureTest::SetUp();
        // The port is a bare pointer to a member of this fixture, so TearDown has to unset it
        // before the fixture is destroyed.
        SET_EDITOR_PORT(&editor);
        // File names are appended to out directly, so it must end in a separator. The blanks in
        // the folder name make the quoting of the path matter.
        out = temp.subfolder("report folder with blanks");
        set_fixed(OUTPUT_FOLDER, PATHLEN, out);
        EDITOR_PATH = "C:\\Program Files\\Editor\\edit.exe";
    }
    void TearDown() override {
        SET_EDITOR_PORT(nullptr);
        StructureTest::TearDown();
    }

    // Two titles, a monoclinic cell with two operators, a cation with a U tensor given on the anion,
    // three drawn atoms of which one is hidden, and the eight cell corners.
    void hand_built() {
        NTITLE = 2;
        set_fixed(TITLES[0], TITLELEN, "Hand-built test structure");
        set_fixed(TITLES[1], TITLELEN, "  second title   ");
        set_cell(4.5f, 5.25f, 6, 90, 100.5f, 90);
        set_fixed(SPGR, 10, "P2/c");
        // Each row holds three rotation terms and then its translation, so the second operator is
        // -x, y, -z+1/2.
        set_operators({IDENTITY, {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0.5f}});
        NATOM = 3;
        NCAT = 1;
        set_fixed(ATOM(1).name, 10, "Fe1");
        ATOM(1).bondrad = 2.5f;
        set_fixed(ATOM(2).name, 10, "O1");
        // Type 3 is the unit cell pseudo-atom. It counts in NATOM, and the eight corners drawn
        // below refer to it.
        set_fixed(ATOM(3).name, 10, UNIT_CELL_NAME);
        ITEMP(1) = 0;
        ITEMP(2) = 2;
        NUC = 2;
        const float xuc[2][3] = {{0, 0.25f, 0.25f}, {0.125f, 0.5f, 0.875f}};
        const float buc[2][6] = {{0.01f, 0.02f, 0.03f, 0.001f, -0.002f, 0.0005f}, {-1, 0, 0, 0, 0, 0}};
        // The index order differs between the two tables: XUC takes the atom first, BETAUC the
        // tensor component first.
        for (int u = 1; u <= 2; ++u) {
            IUCPAR(u) = u;
            for (int k = 1; k <= 3; ++k) XUC(u, k) = xuc[u - 1][k - 1];
            for (int k = 1; k <= 6; ++k) BETAUC(k, u) = buc[u - 1][k - 1];
        }
        // 3 atoms plus 8 cell corners. The corners come last, an order that the read-back test
        // relies on as well when it stops at NDRAWN - 8.
        NDRAWN = 11;
        // The third atom is hidden by -1 and has coordinates of 9 and 0.9 that no other atom uses,
        // so it would stand out in a report that listed it.
        const int type[3] = {1, 2, 2}, vis[3] = {1, 1, -1};
        const float v[3][3] = {{1.5f, -2.25f, 0.125f}, {-0.5f, 1, 2}, {9, 9, 9}};
        const float d[3][3] = {{0, 0.25f, 0.25f}, {0.125f, 0.5f, 0.875f}, {0.9f, 0.9f, 0.9f}};
        for (int i = 1; i <= NDRAWN; ++i) {
            // Corners are marked visible like ordinary atoms, so IVIS alone does not tell them
            // apart; their type does.
            IDPAR(i) = i <= 3 ? type[i - 1] : 3;
            IVIS(i) = i <= 3 ? vis[i - 1] : 1;
            for (int k = 1; k <= 3; ++k) {
                VXYZ(i, k) = i <= 3 ? v[i - 1][k - 1] : 0.0f;
                DXYZ(i, k) = i <= 3 ? d[i - 1][k - 1] : 0.0f;
            }
        }
    }
};

TEST_F(ReportTest, ReportsMatchTheirHandCheckedFilesAndOpenInTheEditor) {
    hand_built();
    const struct { void (*command)(); const char* name; } reports[] = {
        {PRINT_UNIT_CELL_ATOMS, UNIT_CELL_REPORT},
        {PRINT_CARTESIAN_COORDINATES, CARTESIAN_REPORT},
        {PRINT_SCREEN_COORDINATES_DIRECT, DIRECT_REPORT},
    };
    for (const auto& r : reports) {
        editor.lines.clear();
        // A longer report left from before is replaced whole.
        std::ofstream(out + r.name) << std::string(5000, 'x');
        // The temporary stream above is closed at the end of its statement, so the 5000 characters
        // are on disk before the command runs.
        r.command();
        // CR is stripped from the written report but not from the expected file, which therefore
        // has to be stored with bare LF line ends.
        EXPECT_EQ(without_cr(read_file(out + r.name)), read_file(std::string(MV_TEST_DATA) + "/reports/" + r.name)) << r.name;
        // The full path reaches the editor in quotes, blanks and all.
        ASSERT_EQ(editor.lines.size(), 1u);
        EXPECT_EQ(editor.lines[0], "\"C:\\Program Files\\Editor\\edit.exe\" \"" + out + r.name + "\"");
    }
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(ReportTest, UnitCellHeaderFollowsTheInputKindAndMoleculesHaveNoOperators) {
    hand_built();
    const struct { int itemp1, itemp2; const char* title; } kinds[] = {
        {0, 1, "   B(1,1)"}, {0, 3, "   b(1,1)"}, {2, 1, "   U(1,1)"},
    };
    for (const auto& k : kinds) {
        ITEMP(1) = k.itemp1;
        ITEMP(2) = k.itemp2;
        EXPECT_EQ(UNIT_CELL_REPORT_LINES()[4].substr(37, 9), k.title);
    }
    // With no tensor kind on either atom the header ends after z, which the whole-line comparisons
    // below depend on.
    ITEMP(1) = ITEMP(2) = 0;
    MOLTEST = MOLECULE_MODE;
    const std::vector<std::string> lines = UNIT_CELL_REPORT_LINES();
    ASSERT_EQ(lines.size(), 7u);   // titles, cell, label, header, two atoms: no symmetry sections
    EXPECT_EQ(lines[3], "Atomic coordinates");
    EXPECT_EQ(lines[4], "Atom              x        y        z");
    EXPECT_EQ(lines[5], "Fe1         0.00000  0.25000  0.25000");
}

TEST_F(ReportTest, CartesianFileWithoutAnionsStillHasTheAnionsLine) {
    hand_built();
    // Atom 3 is hidden already, so hiding atom 2 leaves no visible anion.
    IVIS(2) = -1;
    const std::vector<std::string> lines = CARTESIAN_REPORT_LINES();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "anions");
    EXPECT_EQ(lines.back(), "END");
}

TEST_F(ReportTest, CartesianFileReadsBackAsTheMoleculeOnTheScreen) {
    LineFile example;
    ASSERT_TRUE(example.open(std::string(MV_EXAMPLES_DIR) + "/rutile.vrk"));
    char titles[MAXTITLE][VREK_TITLE_LINE];
    int result = 99;
    READ_VREK(example, result, titles);
    ASSERT_EQ(result, VREK_OK);
    // The second READ_VREK overwrites the tables and the titles array, so whatever is compared
    // later is saved before it: this count, the shown atoms and the cation radius.
    const int ntitle = NTITLE;
    for (int t = 0; t < MAXTITLE; ++t) set_fixed(TITLES[t], TITLELEN, std::string_view(titles[t], VREK_TITLE_LINE));
    float limits[6] = {0, 0, 0, 1, 1, 1};
    int range[6] = {0, 0, 0, 0, 0, 0};
    bool ok = false;
    COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
    ASSERT_TRUE(ok);
    // A view: the Cartesian coordinates shifted; every atom shown but one.
    IVIS.fill(1);
    // Fraction times cell edge is a Cartesian coordinate here because the rutile cell has right
    // angles. The shift differs by axis: 0.5 along an edge of 3 on axis 3 gives 1.5 - 3.75 =
    // -2.25, so swapped axes would show.
    for (int d = 1; d <= NDRAWN; ++d)
        for (int k = 1; k <= 3; ++k) VXYZ(d, k) = DXYZ(d, k) * CELLPAR(k) - 1.25f * k;
    IVIS(2) = -1;
    struct Shown { std::string name; float xyz[3]; };
    std::vector<Shown> cations, anions;
    // The last eight entries are the cell corners, which IVIS.fill made visible too; they must not
    // be expected in the file.
    for (int d = 1; d <= NDRAWN - 8; ++d) {
        if (IVIS(d) != 1) continue;
        Shown s{trimmed(ATOM(IDPAR(d)).name, 10), {VXYZ(d, 1), VXYZ(d, 2), VXYZ(d, 3)}};
        (IDPAR(d) <= NCAT ? cations : anions).push_back(s);
    }
    const float cation_radius = ATOM(1).bondrad;
    // Cations come first and anions after them, the order in which the atoms are expected back
    // from the file.
    std::vector<Shown> shown = cations;
    shown.insert(shown.end(), anions.begin(), anions.end());
    ASSERT_GT(cations.size(), 0u);
    ASSERT_GT(anions.size(), 0u);

    // The report lines are built from the current tables before READ_VREK replaces those tables
    // with what it reads.
    LineFile back(CARTESIAN_REPORT_LINES());
    READ_VREK(back, result, titles);
    ASSERT_EQ(result, VREK_OK);
    // The report adds two title lines after the original ones: the cell and the coordinate label.
    EXPECT_EQ(NTITLE, ntitle + 2);
    EXPECT_EQ(trimmed(titles[ntitle], VREK_TITLE_LINE).substr(0, 6), "cell: ");
    EXPECT_EQ(trimmed(titles[ntitle + 1], VREK_TITLE_LINE), "Cartesian coordinates");
    EXPECT_EQ(trimmed(titles[0], VREK_TITLE_LINE), trimmed(TITLES[0], TITLELEN));
    COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(MOLTEST, MOLECULE_MODE);
    // NCAT now equals the number of shown cations, not of cation types, because each shown cation
    // comes back as an atom of its own.
    EXPECT_EQ(NCAT, static_cast<int>(cations.size()));
    ASSERT_EQ(NUC, static_cast<int>(shown.size()));
    for (int u = 1; u <= NUC; ++u) {
        const Shown& s = shown[static_cast<size_t>(u - 1)];
        EXPECT_EQ(trimmed(ATOM(IUCPAR(u)).name, 10), s.name) << u;
        // The coordinates have passed through printed decimals, hence a tolerance instead of
        // equality.
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(XUC(u, k), s.xyz[k - 1], 1e-5) << u;
    }
    EXPECT_FLOAT_EQ(ATOM(1).bondrad, cation_radius);
}

TEST_F(ReportTest, AReportThatCannotBeWrittenShowsMessage15AndStartsNoEditor) {
    hand_built();
    // This subfolder is not created, so the report file cannot be opened for writing.
    set_fixed(OUTPUT_FOLDER, PATHLEN, out + "missing/");
    PRINT_UNIT_CELL_ATOMS();
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Unable to open file!"});
    EXPECT_TRUE(editor.lines.empty());
}

TEST_F(ReportTest, DataFileOpensFromTheCommandAndFromYesOnMessages13And19) {
    CURRENT_FILE = "C:\\My Data\\two words.vrk";
    EDIT_DATA_FILE();
    const std::string expected = "\"C:\\Program Files\\Editor\\edit.exe\" \"C:\\My Data\\two words.vrk\"";
    EXPECT_EQ(editor.lines, std::vector<std::string>{expected});

    testsupport::BoxRecorder& boxes = testsupport::box_recorder();
    // Both answers are tried for each message: No must leave the editor alone, and Yes must give
    // the same command line as the direct command.
    for (int message : {13, 19}) {
        editor.lines.clear();
        boxes.yes_no_answer = BOX_NO;
        MESSAGE(message);
        EXPECT_TRUE(editor.lines.empty()) << message;
        boxes.yes_no_answer = BOX_YES;
        MESSAGE(message);
        EXPECT_EQ(editor.lines, std::vector<std::string>{expected}) << message;
    }
    // The recorder is shared beyond this test, so the answer is put back to No.
    boxes.yes_no_answer = BOX_NO;

    // Without an editor nothing is started.
    editor.lines.clear();
    EDITOR_PATH.clear();
    EDIT_DATA_FILE();
    EXPECT_TRUE(editor.lines.empty());
}

TEST_F(ReportTest, EditorChoiceAtStartUp) {
    const std::string dir = temp.subfolder("editors");
    const std::string mine = dir + "my editor.exe", second = dir + "second.exe";
    for (const std::string& f : {mine, second}) std::ofstream(f) << "x";
    const std::string gone = dir + "gone.exe";
    // The order matters: the missing file comes first, so a choice that took the first entry
    // unchecked would fail, and mine comes after second, so keeping it cannot be confused with
    // picking from the list.
    const std::vector<std::string> candidates = {gone, second, mine};

    EDITOR_PATH = mine;
    INITIALIZE_EDITOR_FROM(candidates);
    EXPECT_EQ(EDITOR_PATH.str(), mine);   // an existing editor is kept

    EDITOR_PATH = gone;
    INITIALIZE_EDITOR_FROM(candidates);
    EXPECT_EQ(EDITOR_PATH.str(), second);   // the first existing candidate

    EDITOR_PATH = gone;
    // With no existing candidate the path is blanked instead of keeping the missing editor, and a
    // blank path starts nothing, as the previous test shows.
    INITIALIZE_EDITOR_FROM({gone});
    EXPECT_TRUE(EDITOR_PATH.blank());
}

}  // namespace
