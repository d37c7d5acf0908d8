// Reading database structure files: hand-written column-exact fixtures for the format rules.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Qem2vrek.h"
#include "column_lines.h"
#include "fixedtext.h"
#include "box_recorder.h"
#include "vrekfeedback.h"

using namespace morvalin;

namespace {

using linetest::cols;

// Lines are handed to the line routines as the reader holds them: 100 characters.
std::string padded_line(const std::string& s) { return s + std::string(QEM_LINELEN - s.size(), ' '); }

using testsupport::box_texts;
using testsupport::shown_boxes;

// These tests call the reader directly, without the symmetry library or the structure tables. The
// same ds takes one read after another within a test, so values left from an earlier data set
// would be noticed.
struct QemRead : ::testing::Test {
    void SetUp() override {
        shown_boxes().clear();
    }

    // Reads one data set of the source into ds; returns the result.
    int read(LineFile& in) {
        int result = -99;
        READ_QEM(in, ds, titles, result);
        return result;
    }
    // Keeps the source in src after the call, so a test can ask how much is left or read the next
    // data set from it.
    int read(std::vector<std::string> lines) {
        src = std::make_unique<LineFile>(std::move(lines));
        return read(*src);
    }
    size_t remaining() const { return src->line_count() - src->position(); }
    // Columns are numbered as in QEM_COLUMN_NAMES: 1 to 3 are x, y and z, 4 is occ and 6 is Uiso.
    float value(int atom, int column) const { return ds.QEM_VALUE(atom, column); }
    std::string label(int atom) const { return ds.QEM_LABEL(atom).str(); }
    // Titles are counted from 1 here, although the array starts at 0.
    std::string title(int i) const { return trimmed(titles[i - 1], TITLELEN); }

    QemDataset ds;
    char titles[MAXTITLE][TITLELEN];
    std::unique_ptr<LineFile> src;
    testsupport::RecordBoxes recorded_boxes_;
};

const std::string CUBE = "5.0 5.0 5.0 90 90 90 P1";
// A header with spaced columns: x ends in column 10, y in 20, z in 30, Uiso in 39 to 42.
const std::string HEADER = cols({{1, "atom"}, {10, "x"}, {20, "y"}, {30, "z"}, {39, "Uiso"}});

TEST_F(QemRead, ColumnSpansRunFromThePrecedingHeaderWordToTheEndOfTheName) {
    QemColumnSpans spans;
    FArray1<bool, QEM_NCOLUMN> has;
    GET_ATOM_FORMAT(padded_line(HEADER).c_str(), spans, has);
    // Each row is a column number with its first and last character. The span of x starts at 1,
    // under the word "atom", because the label is blanked before x is read. Uiso starts at 31,
    // right after z.
    const int expect[][3] = {{1, 1, 10}, {2, 11, 20}, {3, 21, 30}, {6, 31, 42}};
    for (const auto& e : expect) {
        EXPECT_TRUE(has(e[0])) << QEM_COLUMN_NAMES[e[0]];
        EXPECT_EQ(spans.start(e[0]), e[1]) << QEM_COLUMN_NAMES[e[0]];
        EXPECT_EQ(spans.end(e[0]), e[2]) << QEM_COLUMN_NAMES[e[0]];
    }
    // Columns that the header lacks have the span 0 to 0, so a start of 0 cannot be mistaken for a
    // real position.
    for (int k : {4, 5, 7, 12, 13, 18}) {
        EXPECT_FALSE(has(k)) << QEM_COLUMN_NAMES[k];
        EXPECT_EQ(spans.start(k), 0);
        EXPECT_EQ(spans.end(k), 0);
    }
}

TEST_F(QemRead, ValuesAreReadWholeWithinTheirSpansAndCutPastTheName) {
    ASSERT_EQ(read({"Test structure", CUBE, HEADER,
                    // numbers end at the ends of their names; the Uiso value runs one column past
                    cols({{1, "Si1"}, {5, "0.4697"}, {17, "0.0"}, {28, "1/3"}, {37, "0.00615"}}),
                    // numbers anywhere inside their spans
                    cols({{1, "O1"}, {4, "0.4135"}, {12, "-.2669"}, {22, "2.5E-1"}, {32, "1.5-2"}}),
                    "END"}),
              QEM_READ);
    EXPECT_EQ(ds.QEM_NAT, 2);
    EXPECT_EQ(label(1), "Si1");
    EXPECT_FLOAT_EQ(value(1, 1), 0.4697f);
    EXPECT_FLOAT_EQ(value(1, 2), 0.0f);
    // Fractions are accepted in coordinate fields and divided in reading.
    EXPECT_FLOAT_EQ(value(1, 3), 1.0f / 3.0f);
    // The value stands in columns 37 to 43 and the span ends at 42, so 0.00615 becomes 0.0061.
    EXPECT_FLOAT_EQ(value(1, 6), 0.0061f) << "the digit past the end of \"Uiso\" is cut";
    EXPECT_FLOAT_EQ(value(2, 1), 0.4135f);
    EXPECT_FLOAT_EQ(value(2, 2), -0.2669f);
    EXPECT_FLOAT_EQ(value(2, 3), 0.25f);
    // Written as 1.5-2, which is Fortran's exponent without its letter: 1.5 times 10 to the power
    // -2.
    EXPECT_FLOAT_EQ(value(2, 6), 0.015f);
    EXPECT_FALSE(ds.QEM_HAS_COLUMN(4));
    EXPECT_EQ(value(1, 4), 0.0f) << "no occ column: 0";
    EXPECT_TRUE(ds.QEM_HAS_COLUMN(6));
}

TEST_F(QemRead, AHeaderWordThatContainsAColumnNameEndsTheColumnInsideTheWord) {
    // "occ" is found at the start of "occupancy": its column ends at the second c, column 24.
    std::string header = cols({{1, "atom"}, {6, "x"}, {11, "y"}, {16, "z"}, {22, "occupancy"}});
    // The z column ends at 16, so occ covers 17 to 24. The value 0.9 fits in 22 to 24, while 0.875
    // runs on to 26.
    ASSERT_EQ(read({"t", CUBE, header,
                    cols({{1, "Na"}, {3, "0.5"}, {9, "0.5"}, {14, "0.5"}, {22, "0.9"}}),
                    cols({{1, "Cl"}, {3, "0.0"}, {9, "0.0"}, {14, "0.0"}, {22, "0.875"}}),
                    cols({{1, "K1"}, {3, "0.0"}, {9, "0.0"}, {14, "0.0"}})}),
              QEM_READ);
    EXPECT_TRUE(ds.QEM_HAS_COLUMN(4));
    EXPECT_FLOAT_EQ(value(1, 4), 0.9f);
    EXPECT_FLOAT_EQ(value(2, 4), 0.8f) << "0.875 is cut after column 24";
    // A blank field under an occ heading gives 1, whereas a data set without that heading gives 0.
    // Code that uses the occupancy has to look at QEM_HAS_COLUMN(4) first.
    EXPECT_FLOAT_EQ(value(3, 4), 1.0f) << "a blank occupancy means 1";
    EXPECT_EQ(ds.QEM_NAT, 3) << "the end of the file ends the list";
}

TEST_F(QemRead, ANegativeOccupancyIsADamagedValue) {
    // The occ span ends in column 24, so a field of four characters that starts in column 21, such
    // as -0.5, just fits.
    const std::string header = cols({{1, "atom"}, {6, "x"}, {11, "y"}, {16, "z"}, {22, "occ"}});
    const struct { const char* occ; int result; } cases[] = {
        {"-0.5", QEM_BAD_VALUE}, {"-1/2", QEM_BAD_VALUE}, {"-1", QEM_BAD_VALUE}, {"0", QEM_READ}, {"0.25", QEM_READ},
    };
    for (const auto& c : cases) {
        // The first atom is good in each case; one negative occupancy further down is enough to
        // reject the data set. Zero is still accepted.
        EXPECT_EQ(read({"t", CUBE, header, cols({{1, "Na"}, {3, "0.5"}, {9, "0.5"}, {14, "0.5"}, {21, "1"}}),
                        cols({{1, "Cl"}, {3, "0.0"}, {9, "0.0"}, {14, "0.0"}, {21, c.occ}}), "END"}),
                  c.result)
            << c.occ;
    }
}

TEST_F(QemRead, FractionsAndUnreadableFields) {
    // The value is compared only when the field is expected to be readable.
    struct C { std::string field; int result; float value; };
    const C cases[] = {
        {"1/3", QEM_READ, 1.0f / 3.0f},
        {"-1/4", QEM_READ, -0.25f},
        {"1/1000", QEM_READ, 0.001f},
        {"1/0", QEM_READ, 0.0f},        // a zero denominator gives 0, never an infinite coordinate
        {"1/0.00005", QEM_READ, 0.0f},
        {" 2 / 3", QEM_READ, 2.0f / 3.0f},
        {"/3", QEM_BAD_VALUE, 0},       // nothing before the slash
        {"1/2/3", QEM_BAD_VALUE, 0},
        {"0.5a", QEM_BAD_VALUE, 0},
        {"1e39", QEM_BAD_VALUE, 0},     // beyond single precision
    };
    for (const auto& c : cases) {
        std::string header = cols({{1, "atom"}, {10, "x"}, {20, "y"}, {30, "z"}});
        // Places the field so that its last character falls in column 30, the end of z: 1/3 starts
        // in column 28. The longest field here, 1/0.00005, starts in column 22 and still fits the
        // span from 21 to 30.
        std::string atom = cols({{1, "C1"}, {4, "0.1"}, {14, "0.2"}, {31 - static_cast<int>(c.field.size()), c.field}});
        EXPECT_EQ(read({"t", CUBE, header, atom, "END"}), c.result) << c.field;
        if (c.result == QEM_READ) EXPECT_NEAR(value(1, 3), c.value, 1e-7) << c.field;
    }
    // The bad line is the last one consumed.
    read({"t", CUBE, cols({{1, "atom"}, {10, "x"}}), "C1  x", "second", CUBE, HEADER});
    // The second set ends after its header line, and having no atoms does not make it a failure.
    EXPECT_EQ(read(*src), QEM_READ);
    EXPECT_EQ(ds.QEM_NAME.str(), "second");
}

TEST_F(QemRead, NameTitlesAndTheEndMarksBeforeTheCellLine) {
    // Blank lines before the name are skipped and do not become titles.
    std::vector<std::string> lines = {"", "   ", "  Quartz, low"};
    // With the name this makes twelve title lines, two more than are kept.
    for (int i = 2; i <= 12; ++i) lines.push_back("  title " + std::to_string(i));
    lines.insert(lines.end(), {CUBE, HEADER, cols({{1, "Si"}, {10, "0"}, {20, "0"}, {30, "0"}})});
    ASSERT_EQ(read(lines), QEM_READ);
    EXPECT_EQ(ds.QEM_NAME.str(), "Quartz, low");
    // The count stops at the limit even though more title lines follow.
    EXPECT_EQ(NTITLE, 10);
    EXPECT_EQ(title(1), "Quartz, low") << "titles are left-justified";
    EXPECT_EQ(title(9), "title 9");
    EXPECT_EQ(title(10), "title 12") << "later title lines overwrite line 10";

    EXPECT_EQ(read({"name", "END", CUBE, HEADER}), QEM_END_BEFORE_CELL);
    EXPECT_EQ(remaining(), 2u) << "stops after the END line";
    // Leading blanks and further words do not hide the mark: the first word decides.
    EXPECT_EQ(read({"name", "   end of titles", CUBE}), QEM_END_BEFORE_CELL);
    // The same spelling does end a list of atoms, so the accepted end marks depend on where the
    // reader is.
    ASSERT_EQ(read({"name", "End", CUBE, HEADER}), QEM_READ) << "\"End\" is a title here";
    EXPECT_EQ(NTITLE, 2);
    EXPECT_EQ(title(2), "End");
    EXPECT_EQ(read({"END"}), QEM_END_OF_FILE) << "a first line END is the name";
    EXPECT_EQ(ds.QEM_NAME.str(), "END");
    // Without a cell line there is no data set, and running out of lines is reported as the end of
    // the file, not as damage.
    EXPECT_EQ(read({"name", "title"}), QEM_END_OF_FILE);
    EXPECT_EQ(read({"", ""}), QEM_END_OF_FILE);
    EXPECT_EQ(read({"name", CUBE}), QEM_END_OF_FILE) << "no header line";

    ASSERT_EQ(read({CUBE, HEADER, cols({{1, "Si"}, {10, "0"}, {20, "0"}, {30, "0"}})}), QEM_READ);
    EXPECT_TRUE(ds.QEM_NAME.blank()) << "the cell line first: no name";
    EXPECT_EQ(NTITLE, 0);
    EXPECT_EQ(ds.QEM_NAT, 1);
}

TEST_F(QemRead, CellLines) {
    struct C { std::string line; bool cell; std::string group; };
    // A cell line is six numbers and at most one more word, the space group. Eight words, or a
    // word among the first six that is not a number, make it an ordinary title line.
    const C cases[] = {
        {"4.9134 4.9134 5.4052 90 90 120 P3_221", true, "P3_221"},
        {"   5.64 5.64 5.64 90.0 90.0 90.0    Fm-3m   ", true, "Fm-3m"},
        {"5 5 5 90 90 90", true, ""},                     // six numbers: a blank space group
        {"5.4E0 +5.4 5.4D0 9.0+1 90 90 227", true, "227"},  // signs and exponents are read
        {"5 5 5 90 90 90 P 21/c", false, ""},             // eight words
        {"5 5 5 90 90 P21/c", false, ""},
        {"5 5 5 90 90 90a P1", false, ""},
        {"Quartz 5 5 5 90 90 90", false, ""},
    };
    for (const auto& c : cases) {
        bool found = false;
        // Preset to values that no case contains, so a partial write to a line that is then
        // refused would be seen.
        float cell[6] = {-1, -1, -1, -1, -1, -1};
        char group[QEM_TEXTLEN];
        set_fixed(group, QEM_TEXTLEN, "unchanged");
        std::string line = padded_line(c.line);
        CHECK_IF_CELL(line.c_str(), QEM_LINELEN, found, cell, group);
        EXPECT_EQ(found, c.cell) << c.line;
        // A cell line without a group has to blank the field, while a line that is no cell line
        // must leave the old text alone.
        EXPECT_EQ(trimmed(group, QEM_TEXTLEN), c.cell ? c.group : "unchanged") << c.line;
        if (!c.cell) EXPECT_EQ(cell[0], -1.0f) << "nothing is changed";
    }
    bool found = false;
    float cell[6];
    char group[QEM_TEXTLEN];
    // The plain signs and exponents again, this time for their values: 9.0+1 is 90, and 5.4D0 uses
    // Fortran's letter for double precision.
    std::string line = padded_line("5.4E0 +5.4 5.4D0 9.0+1 90 -90.5 227");
    CHECK_IF_CELL(line.c_str(), QEM_LINELEN, found, cell, group);
    ASSERT_TRUE(found);
    // The negative angle comes through as written, so judging whether a cell is possible is not
    // done at this step.
    const float expect[6] = {5.4f, 5.4f, 5.4f, 90.0f, 90.0f, -90.5f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(cell[i], expect[i]);
}

TEST_F(QemRead, TwoDataSetsByTwoCallsAndAThirdFindsNone) {
    // Both data sets share one LineFile, whose position carries over from call to call. The blank
    // lines between them and at the end belong to neither.
    LineFile in({"First", CUBE, HEADER, cols({{1, "Na"}, {10, "0"}}), "End", "",
                         "Second", "with a title", "2 3 4 90 90 90 P-1", HEADER, cols({{1, "Cl"}, {8, "0.5"}}),
                         cols({{1, "K"}, {7, "0.25"}}), "end", "", ""});
    ASSERT_EQ(read(in), QEM_READ);
    EXPECT_EQ(ds.QEM_NAME.str(), "First");
    EXPECT_EQ(ds.QEM_NAT, 1);
    ASSERT_EQ(read(in), QEM_READ);
    EXPECT_EQ(ds.QEM_NAME.str(), "Second");
    // Titles are counted afresh for each data set: the name and one more line.
    EXPECT_EQ(NTITLE, 2);
    EXPECT_EQ(ds.QEM_SPACE_GROUP.str(), "P-1");
    EXPECT_FLOAT_EQ(ds.QEM_CELL(2), 3.0f);
    EXPECT_EQ(ds.QEM_NAT, 2);
    EXPECT_FLOAT_EQ(value(2, 1), 0.25f);
    // Two blank lines are left, which do not start a data set.
    EXPECT_EQ(read(in), QEM_END_OF_FILE);
}

TEST_F(QemRead, ColumnFormEndsAtABlankOrControlCharacterOrEndWord) {
    // Only a first atom line may begin with a blank; from the second on, a blank or a tab in
    // column 1 ends the list, whatever follows it.
    for (std::string end : {" Na 0.5", "\tNa", "End", "ENDS", "end", ""}) {
        ASSERT_EQ(read({"t", CUBE, HEADER, cols({{1, "Cl"}, {10, "0"}}), end, cols({{1, "Na"}, {10, "0"}})}), QEM_READ);
        EXPECT_EQ(ds.QEM_NAT, 1) << "[" << end << "]";
        // The Na line after the mark is left over and would be taken as the name of the next data
        // set.
        EXPECT_EQ(remaining(), 1u) << "the end mark is consumed";
    }
    ASSERT_EQ(read({"t", CUBE, HEADER, cols({{1, "Cl"}, {10, "0"}}), "eNd", "Na"}), QEM_READ);
    // Cl, eNd and Na are all atoms, as the mark is recognised only in certain spellings.
    EXPECT_EQ(ds.QEM_NAT, 3) << "other spellings are labels";
    // A first atom line that begins with a blank is still an atom, with an empty label.
    ASSERT_EQ(read({"t", CUBE, HEADER, cols({{8, "0.5"}, {18, "0.5"}}), "END"}), QEM_READ);
    EXPECT_EQ(ds.QEM_NAT, 1);
    EXPECT_EQ(label(1), "");
    // 0.5 stands in columns 18 to 20, so it is read as y even though the label is missing.
    EXPECT_FLOAT_EQ(value(1, 2), 0.5f);
    ASSERT_EQ(read({"t", CUBE, HEADER}), QEM_READ) << "a header and no atoms";
    EXPECT_EQ(ds.QEM_NAT, 0);
}

TEST_F(QemRead, LabelsAreCutAndAtomicNumbersBecomeSymbols) {
    // With x in column 40 its span is 1 to 40, wide enough to lie over the longest label. The
    // values end in column 40.
    ASSERT_EQ(read({"t", CUBE, cols({{1, "atom"}, {40, "x"}}),
                    cols({{1, "26"}, {38, "0.1"}}), cols({{1, "99"}, {38, "0.1"}}), cols({{1, "O1"}, {38, "0.1"}}),
                    cols({{1, "1a"}, {38, "0.1"}}), cols({{1, "Abcdefghijklmnopqrstuvwxyz"}, {38, "0.1"}})}),
              QEM_READ);
    // The label is rewritten with the symbol and blanks, so neither digit of 26 is left behind.
    EXPECT_EQ(ds.QEM_LABEL(1).view().substr(0, 3), "Fe ");
    EXPECT_EQ(ds.QEM_LABEL(2).view().substr(0, 3), "D  ");
    EXPECT_EQ(label(3), "O1");
    // A label that merely begins with a digit is not an atomic number and stays as written.
    EXPECT_EQ(label(4), "1a");
    // Labels keep 20 of the 26 letters given.
    EXPECT_EQ(label(5), "Abcdefghijklmnopqrst");
    EXPECT_FLOAT_EQ(value(5, 1), 0.1f) << "the label is blanked before the x column is read";
}

TEST_F(QemRead, FreeFormAndItsEndTest) {
    // The line after the cell holds no column headings, so it is itself the first atom and its
    // values are taken word by word.
    ASSERT_EQ(read({"t", CUBE, "Si1 0.25 1/3 0.5", "   O1   -0.1,0.2  0.3 1.0", "12 1/0 x 0.5",
                    "Na 0.5", "Cl 0.1 0.2 0.3 0.4 0.5", "End", "K 0 0 0"}),
              QEM_READ);
    ASSERT_EQ(ds.QEM_NAT, 5);
    EXPECT_EQ(label(1), "Si1");
    EXPECT_FLOAT_EQ(value(1, 2), 1.0f / 3.0f);
    EXPECT_EQ(label(2), "O1") << "leading blanks then a label: an atom line";
    EXPECT_FLOAT_EQ(value(2, 1), -0.1f) << "the first value of the word";
    // The second number after the comma is dropped with its word, so y comes from the next word.
    EXPECT_FLOAT_EQ(value(2, 2), 0.3f);
    EXPECT_EQ(label(3), "Mg");
    EXPECT_EQ(value(3, 1), 0.0f);
    // In column form an unreadable field rejects the data set; in free form the atom is kept with
    // zeros.
    EXPECT_EQ(value(3, 3), 0.0f) << "an unreadable y leaves the rest of the line 0";
    EXPECT_FLOAT_EQ(value(4, 1), 0.5f);
    EXPECT_EQ(value(4, 2), 0.0f);
    // The fourth and fifth numbers on the line are passed over.
    EXPECT_EQ(value(5, 4), 0.0f) << "no occupancy in free form";
    EXPECT_EQ(remaining(), 1u);
    for (int k = 1; k <= QEM_NCOLUMN; ++k) EXPECT_FALSE(ds.QEM_HAS_COLUMN(k));

    ASSERT_EQ(read({"t", CUBE, "Si1 0 0 0", "     ", "O1 0 0 0"}), QEM_READ);
    EXPECT_EQ(ds.QEM_NAT, 1) << "a blank line ends the list";
    // Leading blanks do not hide END here, since free-form atom lines may be indented too.
    ASSERT_EQ(read({"t", CUBE, "Si1 0 0 0", "  END"}), QEM_READ);
    EXPECT_EQ(ds.QEM_NAT, 1);
    // The column flags are those found in the first atom line.
    ASSERT_EQ(read({"t", CUBE, "Ox 0 0 0"}), QEM_READ);
    // The x inside the label Ox is enough to set the flag of the x column, so these flags do not
    // prove that a header was present.
    EXPECT_TRUE(ds.QEM_HAS_COLUMN(1));
}

TEST_F(QemRead, SettingLines) {
    const std::string star = "5 6 7 90 90 90 *Pnma";
    std::string header = cols({{1, "atom"}, {10, "x"}});
    // The number of lines between the cell and the header decides their meaning: one is a shift,
    // three are a matrix, four are a shift followed by a matrix.
    ASSERT_EQ(read({"t", star, "0.25 0 1/2", header}), QEM_READ);
    // One line: the origin shift only (1/2 is no number here: the shift stops at it).
    EXPECT_TRUE(ds.QEM_HAS_SHIFT);
    EXPECT_FALSE(ds.QEM_HAS_MATRIX);
    EXPECT_FLOAT_EQ(ds.QEM_SHIFT(1), 0.25f);
    EXPECT_EQ(ds.QEM_SHIFT(3), 0.0f);

    ASSERT_EQ(read({"t", star, "0 1 0", "0 0 1", "1 0 0", header}), QEM_READ);
    EXPECT_FALSE(ds.QEM_HAS_SHIFT);
    EXPECT_TRUE(ds.QEM_HAS_MATRIX);
    // The first index is the line and the second the place on it: the first line, 0 1 0, puts its
    // 1 at (1,2).
    EXPECT_EQ(ds.QEM_MATRIX(1, 2), 1.0f);
    EXPECT_EQ(ds.QEM_MATRIX(2, 3), 1.0f);
    EXPECT_EQ(ds.QEM_MATRIX(3, 1), 1.0f);
    EXPECT_EQ(ds.QEM_MATRIX(1, 1), 0.0f);

    ASSERT_EQ(read({"t", star, "  0.5  0.25  -0.125", "0 1 0", "0 0 1", "1 0 0", header, "Fe 0.5"}), QEM_READ);
    EXPECT_TRUE(ds.QEM_HAS_SHIFT);
    EXPECT_TRUE(ds.QEM_HAS_MATRIX);
    EXPECT_FLOAT_EQ(ds.QEM_SHIFT(3), -0.125f);
    // The shift took the first of the four lines, so row 1 of the matrix is the second line.
    EXPECT_EQ(ds.QEM_MATRIX(1, 2), 1.0f);
    EXPECT_EQ(ds.QEM_MATRIX(3, 1), 1.0f);
    EXPECT_EQ(ds.QEM_NAT, 1);

    // Two setting lines fit none of the forms.
    EXPECT_EQ(read({"t", star, "0 0 0", "0 1 0", header}), QEM_BAD_SETTING);
    // An asterisk promises at least one setting line, so a header directly after the cell line is
    // refused.
    EXPECT_EQ(read({"t", star, header}), QEM_BAD_SETTING);
    EXPECT_EQ(read({"t", star, "1", "2", "3", "4", "5", header}), QEM_BAD_SETTING);
    // The header line is still unread, so a following call would start from there.
    EXPECT_EQ(remaining(), 1u) << "stops at the fifth line";
    // The file ends before any header, which counts as the end of the file and not as a bad
    // setting.
    EXPECT_EQ(read({"t", star, "0 0 0"}), QEM_END_OF_FILE);
    // The group here is a number with a minus sign, and the header may follow at once.
    EXPECT_EQ(read({"t", "5 6 7 90 90 90 -62", header, "Fe 0.5"}), QEM_READ) << "no '*': no setting lines";
    EXPECT_FALSE(ds.QEM_HAS_SHIFT);
    EXPECT_EQ(ds.QEM_NAT, 1);
}

TEST_F(QemRead, AShortSettingLineNeverReusesAnEarlierDataSet) {
    const std::string star = "5 6 7 90 90 90 *Pnma";
    std::string header = cols({{1, "atom"}, {10, "x"}});
    // The second set has four setting lines, of which the shift and the first two matrix rows are
    // too short. The first set filled all twelve places with other numbers, so reused ones would
    // be seen.
    LineFile in({"first", star, "0.5 0.5 0.5", "1 2 3", "4 5 6", "7 8 9", header, "Fe", "END",
                         "second", star, "0.25", "9", "8 7", "6 5 4", header, "Fe", "END"});
    ASSERT_EQ(read(in), QEM_READ);
    EXPECT_FLOAT_EQ(ds.QEM_SHIFT(2), 0.5f);
    EXPECT_EQ(ds.QEM_MATRIX(3, 3), 9.0f);
    ASSERT_EQ(read(in), QEM_READ);
    // The flags follow from the number of lines, not from how many numbers they hold.
    EXPECT_TRUE(ds.QEM_HAS_SHIFT);
    EXPECT_TRUE(ds.QEM_HAS_MATRIX);
    // A short shift keeps the numbers it has and gets 0 for the others.
    EXPECT_FLOAT_EQ(ds.QEM_SHIFT(1), 0.25f);
    for (int k = 2; k <= 3; ++k) EXPECT_EQ(ds.QEM_SHIFT(k), 0.0f);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(ds.QEM_MATRIX(i, j), 0.0f) << i << j;
}

TEST_F(QemRead, AtMost300AtomsAreKeptAndTheNextDataSetStillFollows) {
    // The limit is tested with a header and without one, since the two forms find the end of the
    // list differently.
    for (bool free_form : {false, true}) {
        shown_boxes().clear();
        std::vector<std::string> lines = {"big", CUBE};
        if (!free_form) lines.push_back(HEADER);
        // The same lines serve both forms: in columns, 0.5 ends at 10 and 0.1 at 20, and in free
        // form they are simply separate words.
        for (int i = 1; i <= 305; ++i) lines.push_back(cols({{1, "C" + std::to_string(i)}, {8, "0.5"}, {18, "0.1"}}));
        lines.insert(lines.end(), {"END", "after", CUBE, HEADER, "Na 0 0 0"});
        LineFile in(lines);
        ASSERT_EQ(read(in), QEM_READ) << free_form;
        EXPECT_EQ(ds.QEM_NAT, 300);
        EXPECT_EQ(label(300), "C300") << "the first 300 are kept";
        // One message for the data set, not one for each of the five atoms dropped.
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_EQ(box_texts()[0], MESSAGE_TABLE_TEXT(7));
        // The surplus atom lines must be read up to END; otherwise C301 would be taken for the
        // name of the next data set.
        ASSERT_EQ(read(in), QEM_READ);
        EXPECT_EQ(ds.QEM_NAME.str(), "after");
    }
}

TEST_F(QemRead, AFileCutInsideAnAtomLineIsAnUnreadableValue) {
    // HEADER: x ends in column 10, y in 20, z in 30, Uiso in 39 to 42.
    const std::string si = cols({{1, "Si1"}, {5, "0.4697"}, {18, "0.0"}, {28, "1/3"}});
    // Each of these three lines adds one more coordinate; Uiso stays blank in all of them, which
    // does not count as a cut.
    const std::string o_x = cols({{1, "O1"}, {5, "0.4135"}});
    const std::string o_xy = cols({{1, "O1"}, {5, "0.4135"}, {15, "0.2669"}});
    const std::string o_xyz = cols({{1, "O1"}, {5, "0.4135"}, {15, "0.2669"}, {25, "0.1191"}});
    // The tail follows one whole Si1 line, and the atom count includes Si1. Only a last atom line
    // with no end mark after it is suspected of being cut, and then only if it has fewer than
    // three values. Blank lines after it do not clear it, but another atom or END does.
    const struct { const char* what; std::vector<std::string> tail; int result; int atoms; } cases[] = {
        {"cut after x", {o_x}, QEM_BAD_VALUE, 0},
        {"cut inside y", {cols({{1, "O1"}, {5, "0.4135"}, {15, "0.2"}})}, QEM_BAD_VALUE, 0},
        {"cut after y, blank lines after", {o_xy, "", "   "}, QEM_BAD_VALUE, 0},
        // Whole files: short lines before further atoms read their missing fields as blank.
        {"whole", {o_xyz}, QEM_READ, 2},
        {"z cut inside its field", {cols({{1, "O1"}, {5, "0.4135"}, {15, "0.2669"}, {25, "0.1"}})}, QEM_READ, 2},
        {"short line, then an atom", {o_x, o_xyz}, QEM_READ, 3},
        {"short line, then the end mark", {o_xy, "END"}, QEM_READ, 2},
        {"three values written loosely", {"O1 0 0 0"}, QEM_READ, 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = {"Quartz", CUBE, HEADER, si};
        lines.insert(lines.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(read(lines), c.result) << c.what;
        // The count is not compared after a failure, so the 0 in those cases says nothing about
        // ds.
        if (c.result == QEM_READ) EXPECT_EQ(ds.QEM_NAT, c.atoms) << c.what;
    }
}

}  // namespace
