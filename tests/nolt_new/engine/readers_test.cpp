// The structure readers: the .nlt file and the database file, on hand-written fixtures.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "column_lines.h"
#include "nolt_test_util.h"
#include "read_data_file.h"
#include "read_qem.h"

using namespace nolt;
using namespace nolt_test;

namespace {

// Runs the two structure readers on short texts and fixture files, and checks the result code, the
// global PHASE_STRUCTURE and the message boxes that were recorded. read_nlt and read_qem wrap a
// string in a LineFile and start the result at 99, so a reader that never sets it cannot pass as a
// success. Tests on the Readers fixture start from a cleared structure, but boxes pile up within a
// test until shown_boxes() is cleared. The QemParts tests call the .qem helpers directly and
// compare the isotropic B with a separate double-precision calculation.
int read_nlt(const std::string& text) {
    LineFile f = LineFile::from_text(text);
    int result = 99;
    READ_THE_DATA_FILE(f, result);
    return result;
}

// Works like read_nlt, but the codes differ. In the tests below a format code such as 17 comes
// back without a box, for the caller to show, while -1 comes with a box already shown.
int read_qem(const std::string& text) {
    LineFile f = LineFile::from_text(text);
    int result = 99;
    READ_THE_QEM_FILES(f, result);
    return result;
}

// gtest builds a new fixture object for each test, so bind and rec are constructed before SetUp
// runs and destroyed after the test body.
struct Readers : ::testing::Test {
    BindSymmetry bind;
    RecordBoxes rec;
    void SetUp() override {
        CLEAR_PHASE_STRUCTURE();
        // The .qem reader raises this global when it replaces an unknown atom name. Without the
        // reset, a test that expects false could see the value of an earlier test.
        NAMES_REPLACED = false;
    }
};

// Six cell numbers and a space group, seven words in all. The line end is included, so atom lines
// can be appended directly.
const std::string QUARTZ_CELL = "4.9134 4.9134 5.4052 90 90 120 P3221\n";

}  // namespace

// The line after the title may be free text. "1.5406" is not a cell, so the reader tries the next
// line; when the second line already is a cell, the atoms follow at once.
TEST_F(Readers, NltCellAfterAFreeLineOrDirectly) {
    ASSERT_EQ(read_nlt("Quartz low\n1.5406\n" + QUARTZ_CELL + "Si1 0.4697 0 0.666667\nO1 0.4135 0.2669 0.7857\n"), 0);
    // A reference to the global, so it also shows what the second read below leaves there.
    const auto& p = PHASE_STRUCTURE;
    EXPECT_FLOAT_EQ(p.CELL.CELLPAR(3), 5.4052f);
    EXPECT_EQ(p.CELL.NSYM, 6);
    EXPECT_EQ(p.CELL.LATT[0], 'P');
    EXPECT_EQ(p.NATOM, 2);
    EXPECT_EQ(p.MINERAL_NAME.str(), "Quartz");
    EXPECT_EQ(p.TITLE.str(), "Quartz low");
    EXPECT_TRUE(shown_boxes().empty());

    ASSERT_EQ(read_nlt("Quartz\n" + QUARTZ_CELL + "Si1 0.4697 0 0\n"), 0);
    // One atom, not three: a new read replaces the atoms of the previous one.
    EXPECT_EQ(p.NATOM, 1);
    EXPECT_EQ(p.ATOM_SYMBOL(1).view(), "Si");
}

// After the name and x, y, z come an optional occupancy and an optional B, which default to 1 and
// 0. "Mg 0 0" lacks a coordinate and ends the list, so Ca is not reached and five atoms remain.
TEST_F(Readers, NltAtomLines) {
    ASSERT_EQ(read_nlt("t\n" + QUARTZ_CELL +
                       "Fe1 0 0 0\nO1 .25 .25 .25 0.5\nO2 .25 .25 .75 0.5 1.2\nFE 0.1 0.2 0.3\n  Cl 0.5 0.5 0.5 1 2 extra\n"
                       "Mg 0 0\nCa 0 0 0\n"),
              0);
    const auto& p = PHASE_STRUCTURE;
    ASSERT_EQ(p.NATOM, 5);
    EXPECT_EQ(p.ATOM_SYMBOL(1).view(), "Fe");
    EXPECT_FLOAT_EQ(p.ATOM_OCC(1), 1.0f);
    // Column 1 of ATOM_BXYZ holds B and columns 2 to 4 hold x, y and z, so the z of atom 3 is
    // ATOM_BXYZ(3, 4).
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(1, 5), 1.0f);
    EXPECT_FLOAT_EQ(p.ATOM_OCC(2), 0.5f);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(2, 1), 0.0f);
    EXPECT_FLOAT_EQ(p.ATOM_OCC(3), 0.5f);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(3, 1), 1.2f);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(3, 4), 0.75f);
    // A capital second letter is not taken as part of the symbol: "FE" becomes fluorine, and iron
    // has to be written "Fe".
    EXPECT_EQ(p.ATOM_SYMBOL(4).view(), "F ");
    EXPECT_EQ(p.ATOM_SYMBOL(5).view(), "Cl");   // leading blanks removed, extra words ignored
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(5, 1), 2.0f);

    // Each tail ends the atom list without failing the read: a stop word, a blank line, an
    // unreadable coordinate or an unreadable occupancy. In the first five the Ca line must stay
    // unread, and the last shows that a file with no atoms is accepted too.
    struct Case { const char* tail; int natom; } ends[] = {
        {"Fe1 0 0 0\nEND\nCa 0 0 0\n", 1}, {"Fe1 0 0 0\nStop here\nCa 0 0 0\n", 1}, {"Fe1 0 0 0\n\nCa 0 0 0\n", 1},
        {"Fe1 0 0 0\nO1 0 abc 0\nCa 0 0 0\n", 1}, {"Fe1 0 0 0\nO1 0 0 0 x\nCa 0 0 0\n", 1}, {"", 0}};
    for (auto c : ends) {
        ASSERT_EQ(read_nlt("t\n" + QUARTZ_CELL + c.tail), 0) << c.tail;
        EXPECT_EQ(p.NATOM, c.natom) << c.tail;
    }
}

TEST_F(Readers, NltTitlesAndFailures) {
    // A message of 0 means that no box may appear. "END", "stop" and "Endo" are refused as titles
    // while the longer "Endeavour" and "Stop here" pass, and " Fe" fails where "Fe" passes, so a
    // leading blank matters. Six numbers without a space group count as free text directly after
    // the title, which leads to -2 when nothing follows, but after a free line the same words are
    // a bad cell and give -4.
    struct Case { std::string text; int result; int message; } cases[] = {
        {"", -2, 2},
        {"Fe\n", 34, 0},
        {"   \n" + QUARTZ_CELL, -3, 3},
        {"END\n" + QUARTZ_CELL, -3, 3},
        {"stop\n" + QUARTZ_CELL, -3, 3},
        {"Endo\n" + QUARTZ_CELL, -3, 3},
        {" Fe\n" + QUARTZ_CELL, -3, 3},
        {"Fe\n" + QUARTZ_CELL, 0, 0},
        {"Endeavour\n" + QUARTZ_CELL, 0, 0},
        {"Stop here\n" + QUARTZ_CELL, 0, 0},
        {"t\n1.5406\n", -2, 2},
        {"t\n4.9134 4.9134 5.4052 -90 90 120 P3221\n", -4, 4},
        {"t\n4.9134 4.9134 5.4052 90 90 1.2e1 P3221\n", -4, 4},
        {"t\n1.5406\n4.9134 4.9134 5.4052 90 90 120\n", -4, 4},
        {"t\n4.9134 4.9134 5.4052 90 90 120\n", -2, 2},   // six words: a free line, then nothing
    };
    for (const auto& c : cases) {
        // Boxes accumulate, so the count of exactly one below needs an empty list for each case.
        shown_boxes().clear();
        EXPECT_EQ(read_nlt(c.text), c.result) << c.text;
        if (c.message) {
            ASSERT_EQ(shown_boxes().size(), 1u) << c.text;
            EXPECT_EQ(shown_boxes()[0].text, std::string(MESSAGE_TABLE_TEXT(c.message))) << c.text;
        } else {
            EXPECT_TRUE(shown_boxes().empty()) << c.text;
        }
    }
}

// Both failures give -1, and the box tells them apart: an unknown symbol is quoted in the text,
// while a missing library has its own message.
TEST_F(Readers, NltUnknownGroupAndMissingLibraryFailTheRead) {
    EXPECT_EQ(read_nlt("t\n4.9134 4.9134 5.4052 90 90 120 Q3221\nSi 0 0 0\n"), -1);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_NE(shown_boxes()[0].text.find("Q3221"), std::string::npos);
    // Drops the first box so that the next count covers the second read alone.
    shown_boxes().clear();
    common::SET_SYMMETRY_BINDING(nullptr);   // natively: no library
    EXPECT_EQ(read_nlt("t\n" + QUARTZ_CELL + "Si 0 0 0\n"), -1);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "Unable to load Symmetry.dll");
}

// Tests the limit from both sides: 300 atoms followed by END are read, and atom 301 gives -5. The
// single box at the end also shows that the read of 300 raised none.
TEST_F(Readers, NltTooManyAtoms) {
    std::string text = "t\n" + QUARTZ_CELL;
    for (int i = 0; i < 300; ++i) text += "O 0.1 0.2 0.3\n";
    EXPECT_EQ(read_nlt(text + "END\n"), 0);
    EXPECT_EQ(PHASE_STRUCTURE.NATOM, 300);
    EXPECT_EQ(read_nlt(text + "O 0.1 0.2 0.3\n"), -5);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "The number of atoms in data file exceeds the array bounds");
}

TEST(QemParts, CellLinesAndAtomNames) {
    float cell[6];
    // A blank-padded character field rather than a C string, so the checks below read it by
    // length.
    char sym[80];
    EXPECT_TRUE(CHECK_IF_CELL("4.9134 4.9134 5.4052 90 90 120 P3_221", 37, cell, sym));
    EXPECT_EQ(std::string(sym, 6), "P3_221");
    EXPECT_FLOAT_EQ(cell[5], 120.0f);
    // The symbol may be missing here: the line still counts as a cell and sym is left blank. Signs
    // and exponents are accepted in the numbers.
    EXPECT_TRUE(CHECK_IF_CELL("  -4.9 4.9e0 5.4052 90 90 120", 30, cell, sym));
    EXPECT_EQ(len_trim(sym, 80), 0);
    // An eighth word, or a symbol where the sixth number belongs, means that the line is not a
    // cell.
    EXPECT_FALSE(CHECK_IF_CELL("4.9134 4.9134 5.4052 90 90 120 P3_221 quartz", 44, cell, sym));
    EXPECT_FALSE(CHECK_IF_CELL("4.9134 4.9134 5.4052 90 90 P3_221", 33, cell, sym));

    // Case decides how much of the name is used: "SI" gives sulphur while "Si" gives silicon, and
    // "ca" is corrected to "Ca". "OH" is kept as a pair, but "OW" falls back to oxygen. A name
    // that matches nothing or starts with a digit is bad, and its output is then not checked.
    struct Case { const char* in; const char* out; bool bad; } names[] = {
        {"SI", "S ", false}, {"Si", "Si", false}, {"ca", "Ca", false}, {"OH", "OH", false},
        {"OW", "O ", false}, {"Ow", "Ow", false}, {"Q1", "", true}, {"Xx", "", true}, {"1H", "", true}};
    for (auto c : names) {
        // Filled with question marks so that a character the function fails to write shows up,
        // including the blank after a one-letter symbol.
        char out[2] = {'?', '?'};
        bool bad = false;
        FILTER_ATOM_NAMES(c.in, out, bad);
        EXPECT_EQ(bad, c.bad) << c.in;
        if (!c.bad) EXPECT_EQ(std::string(out, 2), c.out) << c.in;
    }
}

// The reciprocal lengths a*, b*, c* of a cell (lengths, then angles in degrees), written out in full,
// in double precision.
std::array<double, 3> reciprocal_lengths(const double cell[6]) {
    const double rad = 3.14159265358979 / 180.0;
    const double a[3] = {cell[0], cell[1], cell[2]};
    const double ca = std::cos(cell[3] * rad), cb = std::cos(cell[4] * rad), cg = std::cos(cell[5] * rad);
    const double sa = std::sin(cell[3] * rad), sb = std::sin(cell[4] * rad), sg = std::sin(cell[5] * rad);
    // The cell volume, by which each length is divided, so the cell must not be flat. For 5 5 5 90
    // 90 90 the volume is 125 and each reciprocal length is 25 / 125 = 0.2.
    const double v = a[0] * a[1] * a[2] * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg);
    return {a[1] * a[2] * sa / v, a[0] * a[2] * sb / v, a[0] * a[1] * sg / v};
}

// The isotropic equivalent (8 pi^2 / 3) sum U_ij a*_i a*_j (a_i . a_j) of an anisotropic U, in double
// precision.
double reference_biso(const double cell[6], const double u[6]) {
    const double rad = 3.14159265358979 / 180.0;
    const double a[3] = {cell[0], cell[1], cell[2]};
    const double ca = std::cos(cell[3] * rad), cb = std::cos(cell[4] * rad), cg = std::cos(cell[5] * rad);
    const std::array<double, 3> rs = reciprocal_lengths(cell);
    // Cosine of the angle between axes i and j; gamma lies between a and b, hence cg at row 0,
    // column 1.
    const double cosines[3][3] = {{1, cg, cb}, {cg, 1, ca}, {cb, ca, 1}};
    // Maps the pair i, j to its place in the list of six. The table is symmetric, so the double
    // loop counts each off-diagonal value twice, as the full tensor sum requires. For the cubic
    // case each diagonal term is 0.01 * 0.2 * 0.2 * 5 * 5 = 0.01, and B is 8 pi^2 / 3 * 0.03 =
    // 0.7896.
    const int at[3][3] = {{0, 3, 4}, {3, 1, 5}, {4, 5, 2}};   // U11 U22 U33 U12 U13 U23
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sum += u[at[i][j]] * rs[i] * rs[j] * a[i] * a[j] * cosines[i][j];
    return 8.0 * 3.14159265358979 * 3.14159265358979 / 3.0 * sum;
}

TEST(QemParts, IsotropicBFromAnisotropicValues) {
    struct Case { const char* what; double cell[6]; double u[6]; };
    // Symmetry falls from case to case, so that first no cross term matters, then one, and in the
    // triclinic cell all three.
    const Case cases[] = {
        {"cubic, isotropic", {5, 5, 5, 90, 90, 90}, {0.01, 0.01, 0.01, 0, 0, 0}},
        {"hexagonal", {4.7589, 4.7589, 12.991, 90, 90, 120}, {0.0035, 0.0035, 0.0031, 0.00175, 0, 0}},
        {"monoclinic", {9.746, 8.899, 5.251, 90, 105.63, 90}, {0.012, 0.008, 0.011, 0, 0.002, 0}},
        {"triclinic", {7.1, 7.7, 9.3, 84.5, 71.2, 68.9}, {0.021, 0.017, 0.025, -0.004, 0.006, -0.003}},
    };
    for (const Case& c : cases) {
        const float cell[6] = {float(c.cell[0]), float(c.cell[1]), float(c.cell[2]),
                               float(c.cell[3]), float(c.cell[4]), float(c.cell[5])};
        QemAtomValues v;
        v.fill(0.0f);
        QemColumnFlags present;
        present.fill(false);
        // The U block ...
        present(common::QEM_COL_U11) = true;
        // The six values stand in consecutive columns from U11 on, and flagging the first of them
        // is enough to select the block.
        for (int k = 0; k < 6; ++k) v(common::QEM_COL_U11 + k) = float(c.u[k]);
        const double expect = reference_biso(c.cell, c.u);
        // The tolerance is relative because the engine works from 32-bit values and the reference
        // does not.
        EXPECT_NEAR(COMPUTE_ISOB(v, present, cell), expect, 2e-6 * expect) << c.what;
        // ... and the same displacement written as beta_ij = 2 pi^2 U_ij a*_i a*_j in the B block.
        const std::array<double, 3> rs = reciprocal_lengths(c.cell);
        // The axes i and j for each of the six values, in the order U11 U22 U33 U12 U13 U23.
        const int pair[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
        QemColumnFlags b_only;
        b_only.fill(false);
        b_only(common::QEM_COL_B11) = true;
        for (int k = 0; k < 6; ++k)
            v(common::QEM_COL_B11 + k) = float(2 * 3.14159265358979 * 3.14159265358979 * c.u[k] * rs[pair[k][0]] * rs[pair[k][1]]);
        EXPECT_NEAR(COMPUTE_ISOB(v, b_only, cell), expect, 2e-6 * expect) << c.what << " (B block)";
    }
    // No tensor when the first value is below 1e-5, and none from a cell without a reciprocal metric.
    QemAtomValues v;
    // Puts the first value well above 1e-5, so the 0 expected from the flat cell must come from
    // its zero volume.
    v.fill(0.01f);
    QemColumnFlags present;
    present.fill(false);
    present(common::QEM_COL_U11) = true;
    const float flat[6] = {0, 5, 5, 90, 90, 90};
    EXPECT_EQ(COMPUTE_ISOB(v, present, flat), 0.0f);
    // The other five values stay at 0.01 and the cell is a good one, so the first value alone
    // turns the tensor off.
    v(common::QEM_COL_U11) = 5e-6f;
    const float cubic[6] = {5, 5, 5, 90, 90, 90};
    EXPECT_EQ(COMPUTE_ISOB(v, present, cubic), 0.0f);
}

TEST_F(Readers, QemHeaderCellAndColumns) {
    // The blank first line is skipped and not counted as a header. Lines before the cell are
    // header lines, and the line after it names the columns. "1/3" tests a fraction as a
    // coordinate, and the last line must end the atoms without an error.
    ASSERT_EQ(read_qem("\nQuartz\n  data line two\n4.9134 4.9134 5.4052 90 90 120 P3_221\n"
                       "atom      x      y      z    occ      Uiso\n"
                       "Si1  0.4697    1/3      0      0    0.0066\n"
                       "O1   0.4135 0.2669 0.1191    0.5         0\n"
                       " trailing text is not an atom\n"),
              0);
    const auto& p = PHASE_STRUCTURE;
    EXPECT_EQ(QEM_FIRST_LINE.str(), "Quartz");
    EXPECT_EQ(p.MINERAL_NAME.str(), "Quartz");
    EXPECT_EQ(p.NHEADER, 2);
    EXPECT_EQ(p.HEADER_LINES(2).str(), "data line two");
    EXPECT_EQ(p.FILE_TYPE.view(), "qem");
    EXPECT_EQ(p.CELL.NSYM, 6);
    ASSERT_EQ(p.NATOM, 2);
    EXPECT_EQ(p.ATOM_SYMBOL(1).view(), "Si");
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(1, 2), 0.4697f);
    EXPECT_NEAR(p.ATOM_BXYZ(1, 3), 0.333333f, 1e-6);
    EXPECT_NEAR(p.ATOM_BXYZ(1, 1), 0.5211f, 1e-4);   // 8 pi^2 U
    EXPECT_FLOAT_EQ(p.ATOM_OCC(1), 1.0f);           // an occupancy of 0 means 1
    EXPECT_FLOAT_EQ(p.ATOM_OCC(2), 0.5f);
    // In this cell c is perpendicular to a and b, so the element is simply 1 / c^2, about 0.0342.
    EXPECT_NEAR(p.GSTAR(3, 3), 1.0 / (5.4052 * 5.4052), 1e-7);
    EXPECT_FALSE(NAMES_REPLACED);
}

TEST_F(Readers, QemHeaderLimitAndMissingCell) {
    std::string text;
    for (int i = 1; i <= 25; ++i) text += "header " + std::to_string(i) + "\n";
    ASSERT_EQ(read_qem(text + "5 5 5 90 90 90 Pm-3m\natom x y z\nFe 0 0 0\n"), 0);
    const auto& p = PHASE_STRUCTURE;
    EXPECT_EQ(p.NHEADER, 20);
    EXPECT_EQ(p.HEADER_LINES(19).str(), "header 19");
    EXPECT_EQ(p.HEADER_LINES(20).str(), "header 25");
    EXPECT_EQ(read_qem(text), 4);
    // END stops the search, so the valid cell after it is not used.
    EXPECT_EQ(read_qem("name\nsome text\nEND\n5 5 5 90 90 90 Pm-3m\n"), 4);
    EXPECT_EQ(read_qem("name\n5 5 5 90 90 90\natom x y z\nFe 0 0 0\n"), 4);   // no space group
    EXPECT_EQ(read_qem("name\n5 5 5 90 90 90 Pm-3m\n"), 17);                 // no column header
}

TEST_F(Readers, QemFieldsBeyondSinglePrecisionReadAsZero) {
    // A fraction whose quotient overflows, and a number no 32-bit real holds, are unreadable fields:
    // they give 0, never an infinite coordinate.  A number a 32-bit real does hold is read.
    ASSERT_EQ(read_qem("cubic\n5 5 5 90 90 90 Pm-3m\n"
                       "atom          x       y       z\n"
                       "Fe     3e38/0.5    1e39  3.3e38\n"),
              0);
    const auto& p = PHASE_STRUCTURE;
    ASSERT_EQ(p.NATOM, 1);
    // 3e38 / 0.5 is 6e38 and 1e39 is larger still; both exceed the 32-bit maximum of about 3.4e38,
    // while 3.3e38 fits.
    EXPECT_EQ(p.ATOM_BXYZ(1, 2), 0.0f);
    EXPECT_EQ(p.ATOM_BXYZ(1, 3), 0.0f);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(1, 4), 3.3e38f);
}

TEST_F(Readers, QemAnisotropicAndReplacedNames) {
    ASSERT_EQ(read_qem("cubic\n5 5 5 90 90 90 Pm-3m\n"
                       "atom   x   y   z U(1,1) U(2,2) U(3,3) U(1,2) U(1,3) U(2,3)\n"
                       "Fe1    0   0   0   0.01   0.01   0.01      0      0      0\n"
                       "Xx1  0.5 0.5 0.5   0.01   0.01   0.01      0      0      0\n"),
              0);
    const auto& p = PHASE_STRUCTURE;
    EXPECT_NEAR(p.ATOM_BXYZ(1, 1), 8 * 3.14159265 * 3.14159265 * 0.01, 1e-4);   // 0.7896
    // The unknown name does not fail the read: the atom stays as hydrogen, the flag is raised and
    // one box names the original.
    EXPECT_EQ(p.ATOM_SYMBOL(2).view(), "H ");
    EXPECT_TRUE(NAMES_REPLACED);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "The program does not recognize the atom name: Xx. Atom name assigned H");
    EXPECT_EQ(shown_boxes()[0].title, "Nolt Error");
    NAMES_REPLACED = false;
    // beta coefficients: (4/3) sum beta_ij G_ij.
    ASSERT_EQ(read_qem("cubic\n5 5 5 90 90 90 Pm-3m\n"
                       "atom   x   y   z B(1,1) B(2,2) B(3,3) B(1,2) B(1,3) B(2,3)\n"
                       "Fe1    0   0   0  0.004  0.004  0.004      0      0      0\n"),
              0);
    // For a 5 5 5 cell each G_ii is 25, so B = 4/3 * 3 * 0.004 * 25 = 0.4.
    EXPECT_NEAR(p.ATOM_BXYZ(1, 1), 4.0 / 3.0 * 3 * 0.004 * 25, 1e-5);
}

// One bad atom refuses the whole read, and the box gives its full label, "O2" rather than "O". The
// .qem limits apply after conversion to B: U = -160 times 8 pi^2 is -12633.1. In the tensor case
// the mean of 50, -500 and -500 is -316.67, giving -25003; its first value is positive and so
// passes the 1e-5 test that would otherwise turn the tensor off.
TEST_F(Readers, DisplacementValuesNoRefinementGivesAreRefusedNamingTheAtom) {
    // A large negative B (here from a garbled U column) would overflow the temperature factor.
    struct Case { std::string text; bool qem; const char* box; } cases[] = {
        {"t\n" + QUARTZ_CELL + "Si1 0.47 0 0.67 1 0.5\nO2 0.41 0.27 0.79 1 -12633\n", false,
         "Data file format problems! The displacement parameter of atom O2 is out of range: B = -12633"},
        {"t\n" + QUARTZ_CELL + "Si1 0.47 0 0.67 1 1e30\n", false,
         "Data file format problems! The displacement parameter of atom Si1 is out of range: B = 1e+30"},
        {"cubic\n5 5 5 90 90 90 Pm-3m\natom   x   y   z   Uiso\nFe1    0   0   0   0.01\nO1   0.5   0   0   -160\n", true,
         "Data file format problems! The displacement parameter of atom O1 is out of range: B = -12633.1"},
        {"cubic\n5 5 5 90 90 90 Pm-3m\natom   x   y   z U(1,1) U(2,2) U(3,3) U(1,2) U(1,3) U(2,3)\n"
         "Fe1    0   0   0   50.0 -500.0 -500.0      0      0      0\n", true,
         "Data file format problems! The displacement parameter of atom Fe1 is out of range: B = -25003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        shown_boxes().clear();
        EXPECT_EQ(c.qem ? read_qem(c.text) : read_nlt(c.text), -1);
        ASSERT_EQ(shown_boxes().size(), 1u);
        EXPECT_EQ(shown_boxes()[0].text, c.box);
        EXPECT_EQ(shown_boxes()[0].title, "Nolt Error");
    }
    // Small negative values, as refinements do give, stay accepted.
    shown_boxes().clear();
    ASSERT_EQ(read_nlt("t\n" + QUARTZ_CELL + "Si1 0.47 0 0.67 1 -0.8\n"), 0);
    // The sign is kept, so later code must cope with a negative B.
    EXPECT_FLOAT_EQ(PHASE_STRUCTURE.ATOM_BXYZ(1, 1), -0.8f);
    EXPECT_TRUE(shown_boxes().empty());
}

TEST_F(Readers, QemSettingLinesAndTheWholeSymbol) {
    // A symbol that starts with * is followed by a setting line before the column header. One such
    // line is read here, while five in a row give result 5 below.
    ASSERT_EQ(read_qem("shifted\n5 6 7 90 90 90 *Pmmm\n0.5 0 0\natom x y z\nFe 0 0 0\n"), 0);
    EXPECT_EQ(last_sg_text(), "*Pmmm");
    ASSERT_EQ(read_qem("long\n5 6 7 90 100 90 P12_1/c1:b1\natom x y z\nFe 0 0 0\n"), -1);
    EXPECT_EQ(last_sg_text(), "P12_1/c1:b1");   // handed whole, not cut to 10 characters
    EXPECT_EQ(read_qem("five\n5 6 7 90 90 90 *Pmmm\n1 0 0\n0 1 0\n0 0 1\n0 0 0\n0 0 0\natom x y z\n"), 5);
}

TEST_F(Readers, FixtureFilesFromDisk) {
    LineFile f;
    ASSERT_TRUE(f.open(data_dir() + "/quartz.nlt"));   // written with CR LF line ends
    int result = 99;
    READ_THE_DATA_FILE(f, result);
    ASSERT_EQ(result, 0);
    const auto& p = PHASE_STRUCTURE;
    EXPECT_EQ(p.MINERAL_NAME.str(), "Quartz");
    EXPECT_EQ(p.NATOM, 2);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(2, 4), 0.7857f);
    // PROCESS_THE_DATA works on the global structure and radiation, so both must be set before it
    // is called.
    radiation(Radiation::XRay, "Cu", "5", "90");
    ASSERT_TRUE(PROCESS_THE_DATA());
    EXPECT_EQ(p.NUC, 9);   // 3 Si and 6 O in the cell

    // The same LineFile is opened again on another file. The radiation set above still applies to
    // the second PROCESS_THE_DATA.
    ASSERT_TRUE(f.open(data_dir() + "/corundum.qem"));
    READ_THE_QEM_FILES(f, result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(p.NATOM, 2);
    EXPECT_EQ(p.CELL.NLAT, 3);   // R centring on hexagonal axes
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(1, 4), 0.35216f);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(2, 4), 0.25f);
    // Isotropic equivalents: (4/3) sum beta_ij G_ij of the anisotropic U.
    EXPECT_GT(p.ATOM_BXYZ(1, 1), 0.2f);
    // The interval checks the size of the B converted from the tensor, not its exact value.
    EXPECT_LT(p.ATOM_BXYZ(1, 1), 0.25f);
    ASSERT_TRUE(PROCESS_THE_DATA());
    EXPECT_EQ(p.NUC, 30);   // 12 Al and 18 O
}

TEST_F(Readers, SpaceGroupBoxesAreThePowderPrograms) {
    // A space group the library does not understand, then no library at all: every box of the
    // shared space-group routines carries the powder program's title.
    EXPECT_EQ(read_qem("long\n5 6 7 90 100 90 P12_1/c1:b1\natom x y z\nFe 0 0 0\n"), -1);
    common::SET_SYMMETRY_BINDING(nullptr);   // natively: no library to load
    // The results of these reads are not checked; the test looks at the boxes they leave, one for
    // each read and in order.
    read_qem("cubic\n5 5 5 90 90 90 Pm-3m\natom x y z\nFe 0 0 0\n");
    read_nlt("cubic\n5 5 5 90 90 90 Pm-3m\nFe 0 0 0\n");
    read_nlt("shifted\n5 5 5 90 90 90 -221\nFe 0 0 0\n");   // no setting line: message 33
    ASSERT_EQ(shown_boxes().size(), 4u);
    // rfind with start 0 returns 0 just when the text begins with the phrase, so the rest of the
    // message is left free.
    EXPECT_EQ(shown_boxes()[0].text.rfind("Unable to interpret the space group", 0), 0u) << shown_boxes()[0].text;
    EXPECT_EQ(shown_boxes()[1].text, "Unable to load Symmetry.dll");
    EXPECT_EQ(shown_boxes()[2].text, "Unable to load Symmetry.dll");
    EXPECT_EQ(shown_boxes()[3].text, "Expected to read alternate setting info for space group");
    for (const testsupport::ShownBox& b : shown_boxes()) EXPECT_EQ(b.title, "Nolt Error") << b.text;
}

TEST_F(Readers, QemKeywordsPastColumn80AreRead) {
    // A wide anisotropic table (albite-like, triclinic): "U(1,3)" and "U(2,3)" stand past column 80
    // of the header.  The isotropic B must use all six values, as the independent U_eq does.
    using linetest::cols;
    const double cell[6] = {8.142, 12.785, 7.159, 94.19, 116.61, 87.68};
    const double u[6] = {0.0282, 0.0206, 0.0503, -0.0007, 0.0231, -0.0030};
    const std::string header = cols({{1, "atom"}, {14, "x"}, {24, "y"}, {34, "z"}, {39, "U(1,1)"}, {49, "U(2,2)"},
                                     {59, "U(3,3)"}, {69, "U(1,2)"}, {79, "U(1,3)"}, {89, "U(2,3)"}});
    // Makes sure the test data does its job: the keyword starts at column 79, offset 78, and 78 +
    // 6 = 84 lies past 80.
    ASSERT_GT(header.find("U(1,3)") + 6, 80u);
    const std::string na = cols({{1, "Na"}, {9, "0.2683"}, {19, "0.0049"}, {29, "0.1311"}, {39, "0.0282"},
                                 {49, "0.0206"}, {59, "0.0503"}, {68, "-0.0007"}, {79, "0.0231"}, {88, "-0.0030"}});
    ASSERT_EQ(read_qem("Albite\n8.142 12.785 7.159 94.19 116.61 87.68 C-1\n" + header + "\n" + na + "\n"), 0);
    const auto& p = PHASE_STRUCTURE;
    ASSERT_EQ(p.NATOM, 1);
    const double expect = reference_biso(cell, u);   // 2.465; without U(1,3) and U(2,3) it would be 3.134
    EXPECT_NEAR(p.ATOM_BXYZ(1, 1), expect, 2e-6 * expect);

    // A header whose keywords all stand within 80 columns reads as it always did.
    ASSERT_EQ(read_qem("cubic\n5 5 5 90 90 90 Pm-3m\natom   x   y   z   Biso   occ" + std::string(40, ' ') + "comment: occ\n"
                       "Fe1    0   0   0    0.5   0.5\n"),
              0);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(1, 1), 0.5f);
    // The comment's "occ" starts at column 79 with no value beneath it. Had it replaced the first
    // one, the empty field would not give 0.5.
    EXPECT_FLOAT_EQ(p.ATOM_OCC(1), 0.5f);
}

TEST_F(Readers, TruncatedFilesAreUnreadableNotShort) {
    // A file that ends inside an atom line: .nlt shows message 2, .qem gives message 17 ("Data file
    // format problems!") for the caller to show, and the file is not computed from.
    const std::string qem_head = "Quartz\n4.9134 4.9134 5.4052 90 90 120 P3_221\n"
                                 "atom      x      y      z    occ      Uiso\n"
                                 "Si1  0.4697      0      0      1    0.0066\n";
    // What follows a short line decides the outcome. As the last text in the file, even with blank
    // lines after it, it means a cut file; with more atoms after it, .nlt ends the list there
    // while .qem keeps it as an atom, hence 1 against 3. A z cut from 0.1191 to 0.11 is still a
    // number, so that cut cannot be noticed and the file is read.
    struct Case { const char* what; std::string text; bool qem; int result; int message; int natom; } cases[] = {
        {"nlt cut after x", "t\n" + QUARTZ_CELL + "Si1 0.4697 0 0.666667\nO1 0.", false, -2, 2, 0},
        {"nlt cut after y", "t\n" + QUARTZ_CELL + "Si1 0.4697 0 0.666667\nO1 0.4135 0.26\n", false, -2, 2, 0},
        {"nlt cut, blank lines after", "t\n" + QUARTZ_CELL + "Si1 0.4697 0 0.666667\nO1 0.4135 0.26\n\n  \n", false, -2, 2, 0},
        {"qem cut after x", qem_head + "O1   0.4135", true, 17, 0, 0},
        {"qem cut inside y", qem_head + "O1   0.4135 0.2", true, 17, 0, 0},
        {"qem cut after y", qem_head + "O1   0.4135 0.2669\n", true, 17, 0, 0},
        // Whole files: short lines before further lines, or that are not atom lines, end the atoms
        // as always, and the columns after z may be left off.
        {"nlt whole", "t\n" + QUARTZ_CELL + "Si1 0.4697 0 0.666667\nO1 0.4135 0.2669 0.7857\n", false, 0, 0, 2},
        {"nlt short line, then atoms", "t\n" + QUARTZ_CELL + "Si1 0.4697 0 0.666667\nMg 0 0\nCa 0 0 0\n", false, 0, 0, 1},
        {"nlt last line of words", "t\n" + QUARTZ_CELL + "Si1 0.4697 0 0.666667\nquartz low\n", false, 0, 0, 1},
        {"qem whole", qem_head + "O1   0.4135 0.2669 0.1191\n", true, 0, 0, 2},
        {"qem short line, then atoms", qem_head + "O1   0.4135\nO2   0.4135 0.2669 0.1191\n", true, 0, 0, 3},
        {"qem z cut inside its field", qem_head + "O1   0.4135 0.2669 0.11", true, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown_boxes().clear();
        EXPECT_EQ(c.qem ? read_qem(c.text) : read_nlt(c.text), c.result);
        if (c.message) {
            ASSERT_EQ(shown_boxes().size(), 1u);
            EXPECT_EQ(shown_boxes()[0].text, std::string(MESSAGE_TABLE_TEXT(c.message)));
        } else {
            EXPECT_TRUE(shown_boxes().empty());
        }
        // The atom count has a meaning just for a successful read; the 0 in the failing rows is a
        // filler.
        if (c.result == 0) EXPECT_EQ(PHASE_STRUCTURE.NATOM, c.natom);
    }
    EXPECT_EQ(MESSAGE_TABLE_TEXT(17), "Data file format problems!");
}

TEST_F(Readers, QemNegativeOccupancyIsRefusedAsTheDrawingProgramDoes) {
    using linetest::cols;
    const std::string head = "t\n5 5 5 90 90 90 Pm-3m\n" +
                             cols({{1, "atom"}, {11, "x"}, {18, "y"}, {25, "z"}, {30, "occ"}}) + "\n" +
                             cols({{1, "Na"}, {9, "0.5"}, {16, "0.5"}, {23, "0.5"}, {32, "1"}}) + "\n";
    // A fraction is worked out before its sign is tested, so "-1/2" is refused like "-0.5". Zero
    // is not refused but read as full occupancy. The read value of the refused rows is not used.
    const struct { std::string occ; int result; float read; } cases[] = {
        {"-0.5", 17, 0}, {"-1/2", 17, 0}, {"-1", 17, 0}, {"0", 0, 1.0f}, {"0.25", 0, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.occ);
        // The last character always lands in column 32, under the final letter of "occ": "-0.5"
        // starts at 33 - 4 = 29 and "0" at 32.
        const int at = 33 - static_cast<int>(c.occ.size());   // right-aligned under "occ"
        const std::string cl = cols({{1, "Cl"}, {9, "0.0"}, {16, "0.0"}, {23, "0.0"}, {at, c.occ}});
        ASSERT_EQ(read_qem(head + cl + "\nEND\n"), c.result);
        // Cl is the second atom, after the valid Na line in head.
        if (c.result == 0) EXPECT_FLOAT_EQ(PHASE_STRUCTURE.ATOM_OCC(2), c.read);
    }
}
