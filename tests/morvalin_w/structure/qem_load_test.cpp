// Loading database data sets into the structure tables: cation and anion classification, culling of
// shared sites, the displacement blocks, the setting lines handed to the symmetry library, and the
// failures that leave the previous structure in place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Qem2vrek.h"
#include "fixedtext.h"
#include "box_recorder.h"
#include "shellstate.h"
#include "symmetry.h"
#include "tables.h"
#include "vrekfeedback.h"

using namespace morvalin;

namespace {

// A stand-in for the symmetry library: one operator, the text and lines it was given recorded, and
// a status chosen by the test.
std::string g_sym_text;
// Holds the lines of the latest call at their full width, blanks included, so a test can also see
// that unused lines were handed over blank.
std::vector<std::string> g_sym_lines;
// Copied into the status argument of the routine; the rejection test sets 2 and expects the load
// to fail.
int g_sym_status = 0;
// Returned by the fake binding's open. Any value other than SYMBIND_OK also makes open hand back a
// null routine.
int g_sym_bind = SYMBIND_OK;

// The parameter list has to match SYMMETRY_ROUTINE, because open assigns this function to that
// type. Whatever symbol arrives, the answer is P1 with one operator, so even the Fm-3m data sets
// below load without the operators of their own group.
void MV_STDCALL fake_symmetry(char* text, std::int32_t text_len, LOGICAL*, float*, std::int32_t* nsg,
                              std::int32_t* nsym, std::int32_t* nlat, float*, float*, float* symop, float*, float*,
                              float*, float*, char* spgr, std::int32_t spgr_len, char*, std::int32_t,
                              std::int32_t* status, char* lines, std::int32_t line_len) {
    // The text arguments are fixed-length fields with a separate length, so the padding is removed
    // before a test compares the symbol.
    g_sym_text = trimmed(text, text_len);
    g_sym_lines.clear();
    // The lines lie end to end in one buffer without terminators: line i starts at i * line_len,
    // and the length must be given explicitly.
    for (int i = 0; i < NSYMTXT; ++i) g_sym_lines.push_back(std::string(lines + i * line_len, static_cast<size_t>(line_len)));
    *nsg = 1;
    *nsym = 1;
    *nlat = 1;
    // One operator is 12 floats, three rows by four columns, and this is the one operator that
    // nsym announces.
    std::memset(symop, 0, 12 * sizeof(float));
    // Stored column by column, offsets 0, 4 and 8 are the diagonal of the rotation and 9 to 11 the
    // translation, which stays 0. The result is the operator x,y,z.
    symop[0] = symop[4] = symop[8] = 1.0f;
    set_fixed(spgr, spgr_len, "P1");
    *status = g_sym_status;
}
// Takes the place of the real library through SET_SYMMETRY_BINDING. The arguments of open are
// ignored, so no library file is needed to test the binding failures.
struct FakeLibrary : SymmetryBinding {
    int open(const char*, int, SYMMETRY_ROUTINE* routine) override {
        *routine = g_sym_bind == SYMBIND_OK ? fake_symmetry : nullptr;
        return g_sym_bind;
    }
};
// A file-level object, because its address is handed over in SetUp and has to stay valid until
// TearDown withdraws it.
FakeLibrary fake_library;

using testsupport::box_texts;
using testsupport::shown_boxes;

// The loader writes to global tables, so each test starts from cleared ones with the fake library
// bound, and the library is unbound again afterwards.
struct QemLoad : ::testing::Test {
    void SetUp() override {
        // Atoms left by an earlier test would otherwise remain visible, above all after a load
        // that fails and leaves the tables alone.
        CLEAR_STRUCTURE_TABLES();
        shown_boxes().clear();
        g_sym_status = 0;
        g_sym_bind = SYMBIND_OK;
        // The refusal test sets this flag and does not put it back, so the reset here keeps later
        // loads from being refused.
        NOT_WRITABLE = false;
        SET_SYMMETRY_BINDING(&fake_library);
    }
    void TearDown() override {
        SET_SYMMETRY_BINDING(nullptr);
    }
    int load(std::vector<std::string> lines) {
        // A new LineFile starts at position 0, which lets a test check afterwards whether anything
        // was read.
        file = LineFile(std::move(lines));
        // Preset to a number that none of the tests expects, so a call that returned without
        // setting its result would show up.
        int result = -99;
        READ_QEM_FILE(file, result, titles);
        return result;
    }
    // Atom numbers start at 1, and the name field is 10 characters wide.
    std::string name(int n) const { return trimmed(ATOM(n).name, 10); }
    std::vector<std::string> names() const {
        std::vector<std::string> v;
        for (int n = 1; n <= NATOM; ++n) v.push_back(name(n));
        return v;
    }

    LineFile file;
    char titles[MAXTITLE][TITLELEN];
    // As a member it exists before SetUp runs and until after TearDown, so it covers the whole
    // test.
    testsupport::RecordBoxes recorded_boxes_;
};

// Free-form atoms at distinct sites with the given labels.
std::vector<std::string> with_labels(const std::vector<std::string>& labels) {
    // No header line follows the cell line, so the atoms are read in free form. There is then no
    // occupancy column and no culling.
    std::vector<std::string> lines = {"labels", "5 5 5 90 90 90 P1"};
    int i = 0;
    // z grows by 0.05 per label, so it also tells where an atom stood in the input: the fourth
    // label gets 0.2.
    for (const auto& l : labels) lines.push_back(l + " 0.1 0.2 " + std::to_string(0.05 * ++i));
    return lines;
}

TEST_F(QemLoad, CationsComeFirstWithTheirDefaultRadii) {
    ASSERT_EQ(load(with_labels({"Si1", "O1", "O2", "H1"})), QEM_READ);
    // H1 moves ahead of both oxygens, while the atoms within each group keep their input order.
    EXPECT_EQ(names(), (std::vector<std::string>{"Si1", "H1", "O1", "O2"}));
    EXPECT_EQ(NATOM, 4);
    EXPECT_EQ(NCAT, 2);
    EXPECT_FLOAT_EQ(ATOM(1).bondrad, 2.0f);
    EXPECT_FLOAT_EQ(ATOM(2).bondrad, 2.0f);
    // The coordinates must move together with the name when the atoms are regrouped: 4 * 0.05 =
    // 0.2.
    EXPECT_FLOAT_EQ(ATOM(2).xyz[2], 0.2f) << "H1 was the fourth atom";
}

TEST_F(QemLoad, ClassificationByLabel) {
    // The whole set is loaded because the class of a label can depend on its companions: S is an
    // anion beside Zn but a cation beside O1. The radius is compared for cations only, so anions
    // carry 0 here.
    struct C { std::vector<std::string> set; std::string label; bool cation; float radius; };
    const C cases[] = {
        {{"S", "Zn"}, "S", false, 0},                 // sulphide: S is the anion
        {{"S", "Zn"}, "Zn", true, 3.0f},
        {{"S1", "O1", "Ba"}, "S1", true, 2.0f},       // sulphate: S is a cation
        {{"Fe2+", "O"}, "Fe2+", true, 3.0f},
        {{"FE1", "Ca1"}, "FE1", false, 0},            // capital E: not iron
        {{"Os", "C1"}, "Os", false, 0},               // every label beginning with O
        {{"F1", "Fr1"}, "Fr1", true, 3.0f},
        {{"I1", "In1", "Ir1"}, "I1", false, 0},
        {{"I1", "In1", "Ir1"}, "In1", true, 3.0f},
        {{"Cl1", "Br1", "Wat1", "Na"}, "Wat1", false, 0},
        {{"Cl1", "Br1", "Na"}, "Br1", false, 0},
        {{"Si", "Sc", "Se", "Sr", "Sn", "Sb", "Sm"}, "Sm", true, 3.0f},
        {{"Mg2", "Al", "Ca3", "Li", "V1"}, "Ca3", true, 2.8f},
        {{"Mg2", "Al", "Ca3", "Li", "V1"}, "Al", true, 2.2f},
        {{"Mg2", "Al", "Ca3", "Li", "V1"}, "V1", true, 2.7f},
        {{"Mg2", "Al", "Ca3", "Li", "V1"}, "Mg2", true, 2.6f},
        {{"Be", "B1", "Ne", "As", "D"}, "B1", true, 2.0f},
        {{"Be", "B1", "Ne", "As", "D"}, "Ne", true, 1.0f},
        {{"Be", "B1", "Ne", "As", "D"}, "As", true, 2.5f},
        {{"Be", "B1", "Ne", "As", "D"}, "D", true, 2.0f},
        {{"si1", "Xx", "1a"}, "si1", true, 3.0f},     // not a symbol: 3.0
        {{"si1", "Xx", "1a"}, "Xx", true, 3.0f},
        {{"si1", "Xx", "1a"}, "1a", true, 3.0f},
        {{"8", "14"}, "O", false, 0},                 // atomic numbers became symbols
        {{"8", "14"}, "Si", true, 2.0f},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(load(with_labels(c.set)), QEM_READ);
        // Stays 0 when the label is not found, which no atom number can be.
        int n = 0;
        for (int i = 1; i <= NATOM; ++i)
            if (name(i) == c.label) n = i;
        ASSERT_NE(n, 0) << c.label;
        // Cations occupy positions 1 to NCAT, so the position alone gives the class.
        EXPECT_EQ(n <= NCAT, c.cation) << c.label;
        if (c.cation) EXPECT_FLOAT_EQ(ATOM(n).bondrad, c.radius) << c.label;
    }
}

TEST_F(QemLoad, SharedSitesKeepTheAtomWithTheLargerOccupancy) {
    // The names end in columns 11, 17, 23 and 30. The values in the rows below must stay within
    // the spans these set, so the spacing of the rows matters.
    const std::string header = "atom      x     y     z    occ";
    auto set = [&](std::vector<std::string> atoms) {
        std::vector<std::string> lines = {"sites", "5 5 5 90 90 90 P1", header};
        lines.insert(lines.end(), atoms.begin(), atoms.end());
        return lines;
    };
    struct C { std::vector<std::string> atoms; std::vector<std::string> kept; };
    // Equal occupancies keep the earlier atom, and x values 0.000005 apart still count as one
    // site. With 0.2, 0.3 and 0.5 on one site, the last one, Mn1, survives and follows Na1 in the
    // list.
    const C cases[] = {
        {{"Fe1    0.25  0.25  0.25   0.3", "Mg1    0.25  0.25  0.25   0.7"}, {"Mg1"}},
        {{"Fe1    0.25  0.25  0.25   0.5", "Mg1    0.25  0.25  0.25   0.5"}, {"Fe1"}},
        {{"Fe1    0.25  0.25  0.25   0.5", "Mg1 .250005  0.25  0.25   0.5"}, {"Fe1"}},
        {{"Fe1    0.00  0.00  0.00   1.0", "Mg1    1.00  0.00  0.00   1.0"}, {"Fe1", "Mg1"}},  // no translations
        {{"Fe1    0.25  0.25  0.25   0.2", "Na1    0.50  0.50  0.50   1.0", "Mg1    0.25  0.25  0.25   0.3",
          "Mn1    0.25  0.25  0.25   0.5"}, {"Na1", "Mn1"}},
        {{"Fe1    0.25  0.25  0.25   0.3", "Mg1    0.25  0.25  0.25"}, {"Mg1"}},             // blank occ is 1
    };
    for (const auto& c : cases) {
        ASSERT_EQ(load(set(c.atoms)), QEM_READ);
        EXPECT_EQ(names(), c.kept) << c.atoms[0];
    }
    // Without an occ column nothing is culled.
    ASSERT_EQ(load({"sites", "5 5 5 90 90 90 P1", "atom      x     y     z",
                    "Fe1    0.25  0.25  0.25", "Mg1    0.25  0.25  0.25"}), QEM_READ);
    EXPECT_EQ(names(), (std::vector<std::string>{"Fe1", "Mg1"}));
    // The chemistry copy is taken before culling, occupancies capped at 1.
    ASSERT_EQ(load(set({"Fe1    0.25  0.25  0.25   0.3", "Mg1    0.25  0.25  0.25   1.2"})), QEM_READ);
    // One atom is left in the structure table, while the chemistry copy still counts both.
    EXPECT_EQ(NATOM, 1);
    EXPECT_EQ(CHEMISTRY.CHEM_COUNT, 2);
    EXPECT_TRUE(CHEMISTRY.CHEM_OCC_GIVEN);
    // The site number is dropped: the label Fe1 gives the symbol Fe in a field of three
    // characters.
    EXPECT_EQ(CHEMISTRY.CHEM_NAME(1).view(), "Fe ");
    EXPECT_FLOAT_EQ(CHEMISTRY.CHEM_OCC(1), 0.3f);
    // The input was 1.2, which the cap reduces to 1.
    EXPECT_FLOAT_EQ(CHEMISTRY.CHEM_OCC(2), 1.0f);
    EXPECT_FLOAT_EQ(CHEMISTRY.CHEM_XYZ(2, 3), 0.25f);
}

TEST_F(QemLoad, DisplacementBlocksAndITEMP) {
    // A cubic cell of 4 angstrom: a* = 1/4, so beta(ii) = 2 pi^2 U(ii) / 16 and beta(ij) the same.
    const double pi = 3.14159265358979;
    // About 1.2337, so U(1,1) = 0.010 must give a beta of about 0.01234.
    const double f = 2.0 * pi * pi / 16.0;
    const std::string cell = "4 4 4 90 90 90 P1";
    const std::string bh = "atom      x     y     z  B(1,1) B(2,2) B(3,3) B(1,2) B(1,3) B(2,3)";
    const std::string uh = "atom      x     y     z  U(1,1) U(2,2) U(3,3) U(1,2) U(1,3) U(2,3)";
    const std::string both = uh + " B(1,1)";

    ASSERT_EQ(load({"B", cell, bh, "Si     0.1   0.2   0.3   .001   .002   .003  .0004  .0005  .0006",
                    "O      0.4   0.5   0.6      0   .002   .003      0      0      0"}), QEM_READ);
    // ITEMP tells where an atom's tensor came from: 1 for the B block, 2 for the U block, 0 for
    // none.
    EXPECT_EQ(ITEMP(1), 1);
    const float b[6] = {.001f, .002f, .003f, .0004f, .0005f, .0006f};
    for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(BETA(k, 1), b[k - 1]) << "the B block is taken as beta";
    for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(TEMPIN(k, 1), b[k - 1]);
    EXPECT_EQ(ITEMP(2), 0) << "B(1,1) = 0: no tensor";
    // A value of -1 in the first element marks an atom without a tensor.
    EXPECT_EQ(BETA(1, 2), -1.0f);
    // The line gave .002 here, but the zero first element rules out the whole block.
    EXPECT_FLOAT_EQ(TEMPIN(2, 2), 0.0f) << "values of an atom without a tensor are not taken";

    ASSERT_EQ(load({"U", cell, uh, "Si     0.1   0.2   0.3   .010   .020   .030  -.001   .002   .003",
                    "O      0.4   0.5   0.6      0   .020   .030      0      0      0"}), QEM_READ);
    EXPECT_EQ(ITEMP(1), 2);
    const double u[6] = {.010, .020, .030, -.001, .002, .003};
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(BETA(k, 1), f * u[k - 1], 1e-7) << k;
    // TEMPIN keeps the U value as entered; the conversion goes into BETA alone.
    EXPECT_FLOAT_EQ(TEMPIN(4, 1), -0.001f);
    EXPECT_EQ(ITEMP(2), 0) << "U(1,1) = 0: no tensor";
    EXPECT_EQ(BETA(1, 2), -1.0f);

    ASSERT_EQ(load({"both", cell, both,
                    "Si     0.1   0.2   0.3   .010   .020   .030      0      0      0      0.5",
                    "O      0.4   0.5   0.6      0      0      0      0      0      0      0.5"}),
              QEM_READ);
    EXPECT_EQ(ITEMP(1), 2) << "the U block wins";
    EXPECT_NEAR(BETA(3, 1), f * 0.03, 1e-7);
    EXPECT_EQ(ITEMP(2), 0) << "U(1,1) = 0 even though the B block has values";

    ASSERT_EQ(load({"none", cell, "atom   x   y   z  Biso", "Si     0   0   0   0.5"}), QEM_READ);
    // An isotropic column does not make a tensor.
    EXPECT_EQ(ITEMP(1), 0);
    EXPECT_EQ(BETA(1, 1), -1.0f);
    // Atom 1 had values from the loads above, so leftovers would be seen here. ASSERT stops at the
    // first one.
    for (int n = 1; n <= MAXATOM; ++n) ASSERT_EQ(TEMPIN(1, n), 0.0f) << "TEMPIN is cleared for every atom";
}

TEST_F(QemLoad, SettingLinesGoToTheSymmetryLibrary) {
    const std::string header = "atom      x     y     z";
    // The first list is what the file holds, the second what the library should receive: three
    // numbers to a line, each 16 characters wide with 8 decimals. When both are given, the shift
    // comes before the three matrix rows.
    struct C { std::vector<std::string> setting; std::vector<std::string> lines; };
    const C cases[] = {
        {{"0.5 0 -0.25"}, {"      0.50000000      0.00000000     -0.25000000"}},
        {{"0 1 0", "0 0 1", "1 0 0"},
         {"      0.00000000      1.00000000      0.00000000", "      0.00000000      0.00000000      1.00000000",
          "      1.00000000      0.00000000      0.00000000"}},
        {{"0.25 0.25 0.25", "1 0 0", "0 1 0", "0 0 1"},
         {"      0.25000000      0.25000000      0.25000000", "      1.00000000      0.00000000      0.00000000",
          "      0.00000000      1.00000000      0.00000000", "      0.00000000      0.00000000      1.00000000"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"setting", "5 6 7 90 90 90 *Pnma"};
        // Setting lines belong between the cell line and the header, and are looked for because
        // the symbol starts with an asterisk.
        lines.insert(lines.end(), c.setting.begin(), c.setting.end());
        lines.insert(lines.end(), {header, "Fe     0.1   0.2   0.3"});
        ASSERT_EQ(load(lines), QEM_READ);
        EXPECT_EQ(g_sym_text, "*Pnma");
        ASSERT_EQ(g_sym_lines.size(), static_cast<size_t>(NSYMTXT));
        for (int i = 0; i < NSYMTXT; ++i) {
            // Lines beyond those of the data set must arrive blank, so three rows are not followed
            // by one from an earlier case.
            std::string expect = i < static_cast<int>(c.lines.size()) ? c.lines[i] : "";
            EXPECT_EQ(rtrim(g_sym_lines[i]), expect) << "line " << i + 1;
        }
        EXPECT_EQ(LATT[0], '*');
    }
    ASSERT_EQ(load({"plain", "5 6 7 90 90 90 Pnma", header, "Fe     0.1   0.2   0.3"}), QEM_READ);
    // Without the asterisk nothing is passed, although the last case above filled four lines.
    for (const auto& l : g_sym_lines) EXPECT_EQ(rtrim(l), "");
}

TEST_F(QemLoad, DataSetTitleAndTheRefusalWithoutAWritableFolder) {
    ASSERT_EQ(load({"Rock salt, NaCl", "second title", "5.64 5.64 5.64 90 90 90 Fm-3m", "Na 0 0 0", "Cl 0.5 0.5 0.5"}),
              QEM_READ);
    EXPECT_EQ(trimmed(DATASET_TITLE, PATHLEN), "Rock salt, NaCl");
    EXPECT_EQ(len_trim(DATASET_TITLE, PATHLEN), 15);
    // The title is padded with blanks up to its last character and has no terminating null there.
    EXPECT_EQ(DATASET_TITLE[PATHLEN - 1], ' ');
    EXPECT_FLOAT_EQ(CELLPAR(1), 5.64f);
    EXPECT_NEAR(GSTAR(1, 1), 1.0 / (5.64 * 5.64), 1e-7);
    // The name line counts as the first title.
    EXPECT_EQ(NTITLE, 2);

    NOT_WRITABLE = true;
    EXPECT_EQ(load({"Other", "1 1 1 90 90 90 P1", "K 0 0 0"}), QEM_NOT_WRITABLE);
    // The refusal comes before the first line is read, so the file could still be loaded later.
    EXPECT_EQ(file.position(), 0u) << "nothing is read";
    EXPECT_EQ(name(1), "Na");
}

TEST_F(QemLoad, ARejectedCellOrSpaceGroupLeavesThePreviousStructure) {
    // Loaded once, outside the loop, so this structure has to survive all four failures in turn.
    ASSERT_EQ(load({"Rock salt", "5.64 5.64 5.64 90 90 90 Fm-3m", "Na 0 0 0", "Cl 0.5 0.5 0.5"}), QEM_READ);
    // An empty box text means that only the number of boxes is checked.
    struct C { std::string cell; int bind; int status; std::string box; };
    const C cases[] = {
        {"0 5 5 90 90 90 P1", SYMBIND_OK, 0, std::string(MESSAGE_TABLE_TEXT(5))},
        {"3 3 3 90 90 90 P1", SYMBIND_NO_LIBRARY, 0, "Unable to load Symmetry.dll"},
        {"3 3 3 90 90 90 P1", SYMBIND_NO_ROUTINE, 0, "Unable to load Symmetry routine"},
        {"3 3 3 90 90 90 Q9", SYMBIND_OK, 2, ""},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since the count below expects exactly one.
        shown_boxes().clear();
        g_sym_bind = c.bind;
        g_sym_status = c.status;
        // K1 and K2 share a site and would be culled to one atom, so the count of raw atoms at the
        // end shows whether culling touched the data set.
        EXPECT_EQ(load({"Broken", c.cell, "atom   x   y   z   occ", "K1     0   0   0   0.5", "K2     0   0   0   0.6",
                        "K3   0.5 0.5 0.5"}),
                  QEM_LOAD_FAILED) << c.cell;
        ASSERT_EQ(box_texts().size(), 1u) << "the failure is reported once, where it occurs";
        if (!c.box.empty()) EXPECT_EQ(box_texts()[0], c.box);
        EXPECT_EQ(names(), (std::vector<std::string>{"Na", "Cl"}));
        EXPECT_FLOAT_EQ(CELLPAR(1), 5.64f);
        EXPECT_NEAR(GSTAR(1, 1), 1.0 / (5.64 * 5.64), 1e-7);
        EXPECT_EQ(trimmed(DATASET_TITLE, PATHLEN), "Rock salt");
        EXPECT_EQ(CHEMISTRY.CHEM_COUNT, 2);
        EXPECT_EQ(CHEMISTRY.CHEM_NAME(1).view(), "Na ");
        // After a failed load the raw data set is the rejected one, while the structure tables
        // still describe the previous one. The two do not match then.
        EXPECT_EQ(QEM_DATASET.QEM_NAT, 3) << "the raw data set is not culled";
    }
}

}  // namespace
