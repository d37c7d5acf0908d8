// The shared pieces of the database-file readers: column spans, value fields, the cell line, the
// header and end marks, and the setting lines, on hand-written column-exact lines.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "column_lines.h"
#include "fixedtext.h"
#include "qemcolumns.h"

using namespace common;

namespace {

using linetest::cols;

std::string padded(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

TEST(QemColumns, SpansRunFromThePrecedingWordToTheEndOfTheName) {
    // "x" ends in column 10, "y" in 20, "z" in 30, "Uiso" in 39 to 42; "occ" is written against
    // the word before it, and "Biso" stands first with nothing before it.
    const std::string header = padded(cols({{1, "atom"}, {10, "x"}, {20, "y"}, {30, "z"}, {39, "Uiso"}, {45, "q"}, {46, "occ"}}), 100);
    struct Case { int column; QemColumnStart rule; bool present; int start, end; };
    const Case cases[] = {
        {QEM_COL_X, QemColumnStart::WholeWord, true, 1, 10},
        {QEM_COL_Y, QemColumnStart::WholeWord, true, 11, 20},
        {QEM_COL_Z, QemColumnStart::AfterLastNonBlank, true, 21, 30},
        {QEM_COL_UISO, QemColumnStart::WholeWord, true, 31, 42},
        {QEM_COL_UISO, QemColumnStart::AfterLastNonBlank, true, 31, 42},
        // "qocc": the whole word counts, or only the name after the q.
        {QEM_COL_OCC, QemColumnStart::WholeWord, true, 43, 48},
        {QEM_COL_OCC, QemColumnStart::AfterLastNonBlank, true, 46, 48},
        {QEM_COL_BISO, QemColumnStart::WholeWord, false, 0, 0},
        {QEM_COL_U11, QemColumnStart::AfterLastNonBlank, false, 0, 0},
    };
    for (const auto& c : cases) {
        const QemColumns found = find_qem_columns(header, c.rule);
        SCOPED_TRACE(std::string(QEM_COLUMN_NAMES[c.column]) + (c.rule == QemColumnStart::WholeWord ? " whole word" : " after"));
        EXPECT_EQ(found.present(c.column), c.present);
        EXPECT_EQ(found.start(c.column), c.start);
        EXPECT_EQ(found.end(c.column), c.end);
    }
}

TEST(QemColumns, NamesWithoutAFieldAndTheSearchWindow) {
    // A name with only blanks before it is present without a field; x always starts in column 1.
    for (QemColumnStart rule : {QemColumnStart::WholeWord, QemColumnStart::AfterLastNonBlank}) {
        QemColumns c = find_qem_columns(cols({{3, "Biso"}, {10, "x"}}), rule);
        EXPECT_TRUE(c.present(QEM_COL_BISO));
        EXPECT_EQ(c.start(QEM_COL_BISO), 0);
        EXPECT_EQ(c.start(QEM_COL_X), 1);
        c = find_qem_columns("x y", rule);
        EXPECT_EQ(c.start(QEM_COL_X), 1);
        EXPECT_EQ(c.start(QEM_COL_Y), 2);
    }
    // The first occurrence counts ("z" inside "zone" ends at column 6), and only the characters
    // handed in are searched: a name past them is missing.
    const std::string header = cols({{1, "atom"}, {6, "zone"}, {85, "B(1,1)"}});
    QemColumns c = find_qem_columns(header, QemColumnStart::WholeWord);
    EXPECT_EQ(c.start(QEM_COL_Z), 5);
    EXPECT_EQ(c.end(QEM_COL_Z), 6);
    EXPECT_TRUE(c.present(QEM_COL_B11));
    EXPECT_FALSE(find_qem_columns(std::string_view(header).substr(0, 80), QemColumnStart::AfterLastNonBlank).present(QEM_COL_B11));
    EXPECT_FALSE(find_qem_columns(header, QemColumnStart::WholeWord).present(QEM_COL_X)) << "no x: no span";
    EXPECT_EQ(find_qem_columns(header, QemColumnStart::WholeWord).start(QEM_COL_X), 0);
}

TEST(QemColumns, ValueFieldsNumbersAndFractions) {
    struct Case { std::string field; QemField result; float value; };
    const Case cases[] = {
        {"  0.4697", QemField::Number, 0.4697f},
        {"12", QemField::Number, 12.0f},            // no point: a whole number
        {"- 1 . 5", QemField::Number, -1.5f},       // blanks inside the field are ignored
        {"1.5-3", QemField::Number, 0.0015f},
        {"2D1", QemField::Number, 20.0f},
        {"3.3e38", QemField::Number, 3.3e38f},      // still a single-precision value
        {"     ", QemField::Blank, 0.0f},
        {"", QemField::Blank, 0.0f},
        {"1/3", QemField::Number, 1.0f / 3.0f},
        {" -1 / 4 ", QemField::Number, -0.25f},
        {"1/1000", QemField::Number, 0.001f},
        {"1/0", QemField::Number, 0.0f},            // never an infinite coordinate
        {"1/0.0001", QemField::Number, 0.0f},
        {"1/-0.00005", QemField::Number, 0.0f},
        {"1/", QemField::Number, 0.0f},             // a blank denominator is 0
        {"/3", QemField::NoNumerator, 7.0f},
        {"  /3", QemField::NoNumerator, 7.0f},
        {"1/2/3", QemField::Unreadable, 7.0f},
        {"0.5a", QemField::Unreadable, 7.0f},
        {"1e39", QemField::Unreadable, 7.0f},       // beyond single precision
        {"1e39/1e30", QemField::Unreadable, 7.0f},
        {"3e38/0.5", QemField::Unreadable, 7.0f},   // the quotient overflows
        {"x/2", QemField::Unreadable, 7.0f},
    };
    for (const auto& c : cases) {
        float value = 7.0f;   // left as it was when the field is not read
        EXPECT_EQ(read_qem_field(c.field, value), c.result) << "[" << c.field << "]";
        EXPECT_FLOAT_EQ(value, c.value) << "[" << c.field << "]";
    }
}

TEST(QemColumns, CellLines) {
    struct Case { std::string line; bool cell; std::string group; float first; };
    const Case cases[] = {
        {"4.9134 4.9134 5.4052 90 90 120 P3_221", true, "P3_221", 4.9134f},
        {"   5.64 5.64 5.64 90.0 90.0 90.0    Fm-3m   ", true, "Fm-3m", 5.64f},
        {"5 5 5 90 90 90", true, "", 5.0f},                   // six numbers: a blank space group
        {"5.4E0 +5.4 5.4D0 9.0+1 90 90 227", true, "227", 5.4f},
        {"3.3e38 5 5 90 90 90 P1", true, "P1", 3.3e38f},
        {"5 5 5 90 90 90 P 21/c", false, "", 0},              // eight words: a title line
        {"5 5 5 90 90 P21/c", false, "", 0},                  // five numbers
        {"5 5 5 90 90 90a P1", false, "", 0},
        {"Quartz 5 5 5 90 90 90", false, "", 0},
        {"3.5e38 5 5 90 90 90 P1", false, "", 0},            // beyond single precision
        {"", false, "", 0},
        {"5\t5 5 90 90 90 P1", false, "", 0},                 // only the blank separates words
    };
    for (const auto& c : cases) {
        float cell[6] = {-1, -1, -1, -1, -1, -1};
        char group[QEM_TEXTLEN];
        set_fixed(group, QEM_TEXTLEN, "unchanged");
        EXPECT_EQ(is_qem_cell_line(padded(c.line, 100), cell, group), c.cell) << c.line;
        EXPECT_EQ(trimmed(group, QEM_TEXTLEN), c.cell ? c.group : "unchanged") << c.line;
        EXPECT_FLOAT_EQ(cell[0], c.cell ? c.first : -1.0f) << c.line;
    }
    // Only the characters handed in are looked at: a word past them does not count.
    const std::string line = cols({{1, "5 6 7 90 95 100 P2"}, {82, "comment"}});
    float cell[6];
    char group[QEM_TEXTLEN];
    EXPECT_FALSE(is_qem_cell_line(line, cell, group));
    ASSERT_TRUE(is_qem_cell_line(std::string_view(line).substr(0, 80), cell, group));
    const float expect[6] = {5, 6, 7, 90, 95, 100};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cell[i], expect[i]);
    // A long space-group text is kept to 80 characters.
    const std::string long_group(90, 'P');
    ASSERT_TRUE(is_qem_cell_line("1 1 1 90 90 90 " + long_group, cell, group));
    EXPECT_EQ(std::string(group, QEM_TEXTLEN), long_group.substr(0, 80));
}

TEST(QemColumns, HeaderAndEndMarks) {
    struct Case { std::string line; bool header, end, title_end; };
    const Case cases[] = {
        {"atom   x   y   z", true, false, false},
        {"atoms", true, false, false},
        {" atom", false, true, false},
        {"Atom", false, false, false},
        {"END", false, true, true},
        {"end of data", false, true, true},
        {"End", false, true, false},     // "End" may begin a title
        {"ENd", false, false, false},
        {"\tNa", false, true, false},    // a control character ends the atom lines
        {"", false, true, false},
        {"Na1 0 0 0", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_qem_header(c.line), c.header) << "[" << c.line << "]";
        EXPECT_EQ(is_qem_end_line(c.line), c.end) << "[" << c.line << "]";
        EXPECT_EQ(is_qem_title_end(c.line), c.title_end) << "[" << c.line << "]";
    }
}

TEST(QemColumns, SettingLines) {
    const std::string header = "atom x y z";
    struct Case {
        std::vector<std::string> lines;
        QemSettings result;
        int count;
        bool shift, matrix;
        float s[3];
        float m[3][3];
    };
    // 9 marks a value that the reading did not reach.
    const Case cases[] = {
        {{"0.25 0 0.5", header}, QemSettings::Header, 1, true, false, {0.25f, 0, 0.5f}, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}},
        {{"0 1 0", "0 0 1", "1 0 0", header}, QemSettings::Header, 3, false, true, {9, 9, 9}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {{"  0.5  0.25  -0.125", "0 1 0", "0 0 1", "1 0 0", header}, QemSettings::Header, 4, true, true,
         {0.5f, 0.25f, -0.125f}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {{"0 0 0", "0 1 0", header}, QemSettings::Header, 2, false, false, {9, 9, 9}, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}},
        {{header}, QemSettings::Header, 0, false, false, {9, 9, 9}, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}},
        // A short line ends the reading where it runs out, the later lines unread.
        {{"0.25 1/2 0", "0 1 0", "0 0 1", "1 0 0", header}, QemSettings::Header, 4, true, true, {0.25f, 9, 9},
         {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}},
        {{"1 0 0", "0 1", "0 0 1", header}, QemSettings::Header, 3, false, true, {9, 9, 9}, {{1, 0, 0}, {0, 1, 9}, {9, 9, 9}}},
        {{"0.5,0,0", header}, QemSettings::Header, 1, true, false, {9, 9, 9}, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}},
        {{"1 0 0", "0 1 0", "0 0 1", "0 0 0", "0 0 0", header}, QemSettings::TooMany, 4, false, false, {9, 9, 9},
         {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}},
        {{"0 0 0", "0 1 0"}, QemSettings::EndOfFile, 2, false, false, {9, 9, 9}, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        std::vector<std::string> lines = c.lines;
        if (c.result != QemSettings::EndOfFile) lines.push_back("after");
        LineFile in(lines);
        char line[100];
        QemSetting setting;
        float shift[3] = {9, 9, 9};
        float matrix[3][3] = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}};
        EXPECT_EQ(read_qem_settings(in, line, 100, setting, shift, matrix), c.result);
        EXPECT_EQ(setting.count, c.count);
        EXPECT_EQ(setting.has_shift, c.shift);
        EXPECT_EQ(setting.has_matrix, c.matrix);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(shift[i], c.s[i]) << "shift " << i + 1;
            for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(matrix[i][j], c.m[i][j]) << "row " << i + 1 << " number " << j + 1;
        }
        if (c.result == QemSettings::Header) {
            EXPECT_EQ(trimmed(line, 100), header) << "the header is left in the line";
            EXPECT_EQ(in.line_count() - in.position(), 1u);
        }
        if (c.result == QemSettings::TooMany) EXPECT_EQ(in.line_count() - in.position(), 2u) << "stops at the fifth line";
    }
}

}  // namespace
