// The cell line, the setting and generator lines and the binding of SYMMETRY, on in-memory files.
#include "symmetry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "folders.h"
#include "box_recorder.h"
#include "vrekfeedback.h"

using namespace morvalin;

namespace {

using testsupport::box_texts;
using testsupport::shown_boxes;
std::vector<int> g_messages;

// A line of 100 characters as the reader holds it.
struct Line {
    char c[100];
    explicit Line(const std::string& s) { set_fixed(c, 100, s); }
    std::string str() const { return trimmed(c, 100); }
};

std::string text(const char* s, int n) { return trimmed(s, n); }

struct CellLineTest : ::testing::Test {
    void SetUp() override {
        shown_boxes().clear();
        g_messages.clear();
        CLEAR_STRUCTURE_TABLES();
    }
    testsupport::RecordBoxes recorded_boxes_;
    // The numbered messages recorded by number (their texts are the message module's concern).
    struct Feedback : SymFeedback {
        void message(int n) const override { g_messages.push_back(n); }
        void error(std::string_view text) const override { ERROR_MESSAGE(text); }
    } feedback;
};

TEST_F(CellLineTest, CellLinesBySymbolAndNumber) {
    bool is_cell = false;
    Line l("  5.43 5.43  5.43 90 90 90 Fd-3m");
    READCELL(l.c, 100, is_cell);
    ASSERT_TRUE(is_cell);
    EXPECT_EQ(l.str(), "Fd-3m");
    EXPECT_EQ(LATT[0], 'F');
    EXPECT_EQ(text(SPGR, 10), "Fd-3m");
    EXPECT_FLOAT_EQ(CELLPAR(1), 5.43f);
    EXPECT_FLOAT_EQ(CELLPAR(6), 90.0f);

    Line n("5.43 5.43 5.43 90 90 90 227");
    READCELL(n.c, 100, is_cell);
    ASSERT_TRUE(is_cell);
    EXPECT_EQ(NSG, 227);
    EXPECT_EQ(text(SPGR, 10), "");
    EXPECT_EQ(LATT[0], '2');

    Line m("10 11 12 90 100.5 90 -14");
    READCELL(m.c, 100, is_cell);
    ASSERT_TRUE(is_cell);
    EXPECT_EQ(NSG, -14);
    EXPECT_EQ(LATT[0], '-');

    // A long symbol keeps its first 10 characters.
    Line s("4 4 4 90 90 90 P2_1/b2_1/c2_1/a");
    READCELL(s.c, 100, is_cell);
    ASSERT_TRUE(is_cell);
    EXPECT_EQ(std::string(SPGR, 10), "P2_1/b2_1/");
}

TEST_F(CellLineTest, LinesThatAreNoCellLinesStayUnchanged) {
    const char* lines[] = {
        "5.43 5.43 5.43 90 90 90 P 21/c",    // a symbol with blanks: eight words
        "5.4E0 5.43 5.43 90 90 90 Fd-3m",    // exponent
        "+5.4 5.43 5.43 90 90 90 Fd-3m",     // sign
        "5.43 5.43 5.43 90 90 Fd-3m",        // six words
        "5.43 5.43 5.43 90 90 90 -",         // a lone minus is no number
        "5.43 5.43 5.43 90 90 90 2x",        // nor is 2x
        "5.43 5.43 5.43 90 90 90 -14.5",
        "5..4 5.43 5.43 90 90 90 Fd-3m",     // digits and points that are no number
        "Si 0.125 0.125 0.125",
        "",
    };
    CELLPAR(1) = 7.0f;
    NSG = 33;
    for (const char* s : lines) {
        bool is_cell = true;
        Line l(s);
        READCELL(l.c, 100, is_cell);
        EXPECT_FALSE(is_cell) << s;
        EXPECT_EQ(l.str(), s);
        EXPECT_EQ(CELLPAR(1), 7.0f) << s;
        EXPECT_EQ(NSG, 33) << s;
    }
}

TEST_F(CellLineTest, SettingLinesOneThreeOrFourWithTheRestGivenBack) {
    struct Case {
        std::vector<std::string> file;
        int setting_lines;
        const char* next;   // the line the caller reads next
    };
    const Case cases[] = {
        {{"0.25 0.25 0.25", "Si 0 0 0"}, 1, "Si 0 0 0"},                      // second line an atom line
        {{"0.25 0.25 0.25", "1 0 0", "Si 0 0 0"}, 1, "1 0 0"},                // third an atom line: two back
        {{"0.25 0.25 0.25"}, 1, nullptr},                                    // end of file
        {{"1 0 0", "0 1 0", "0 0 1", "Si 0 0 0"}, 3, "Si 0 0 0"},
        {{"1 0 0", "0 1 0", "0 0 1"}, 3, nullptr},
        {{"0.5 0 0", "1 0 0", "0 1 0", "0 0 1", "Si 0 0 0"}, 4, "Si 0 0 0"},
        // Setting lines hold plain numbers: a fraction in a later line ends the setting there.
        {{"0.5 0 0", "1/2 0 0", "0 1 0", "Si 0 0 0"}, 1, "1/2 0 0"},
        {{"0.5 0 0", "1 0 0", "0 1 0", "0 0 1/2", "Si 0 0 0"}, 3, "0 0 1/2"},
        {{"0.5,0,0", "Si 0 0 0"}, 1, "Si 0 0 0"},   // numbers end at a comma too
    };
    for (const Case& k : cases) {
        LineFile f(k.file);
        int status = -1;
        READSYMIFTHERE('-', f, status, SYMTXT, feedback);
        EXPECT_EQ(status, 0);
        for (int i = 0; i < NSYMTXT; ++i)
            EXPECT_EQ(text(SYMTXT[i], 100), i < k.setting_lines ? k.file[i] : "") << k.file[0] << " line " << i;
        std::string next;
        if (k.next) {
            ASSERT_TRUE(f.read(next));
            EXPECT_EQ(next, k.next);
        } else {
            EXPECT_TRUE(f.at_end());
        }
    }
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(CellLineTest, FailuresOfTheLinesShowTheirMessages) {
    struct Case {
        char first;
        std::vector<std::string> file;
        int message;
    };
    const Case cases[] = {
        {'*', {}, 33},
        {'-', {"Si 0 0 0"}, 33},
        {'0', {}, 30},
        {'0', {"two"}, 30},
        {'0', {"-1.0"}, 30},                 // no integer
        {'0', {"-1"}, 32},                   // -1 is a count: no generator lines, then no lattice line
        {'-', {"1/2 0 0"}, 33},              // fractions are no numbers in setting lines
        {'0', {"1", "1 0 0 0", "0 1 0 0", "0 0 1 0", "1/2 1/2 0"}, 32},   // nor in lattice lines
        {'0', {"1", "1 0 0 0", "0 1 0 0"}, 31},
        {'0', {"1", "1 0 0 0", "0 1 0 0", "0 0 1 0"}, 32},
        {'0', {"1", "1 0 0 0", "0 1 0 0", "0 0 1 0", "Si 0 0"}, 32},
        // Four generators leave room for one lattice line only; five do not fit at all.
        {'0', {"4", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "0.5 0.5 0.5", "0 0 0"}, 32},
        {'0', {"5"}, 31},
    };
    for (const Case& k : cases) {
        g_messages.clear();
        LineFile f(k.file);
        int status = 0;
        READSYMIFTHERE(k.first, f, status, SYMTXT, feedback);
        EXPECT_EQ(status, 2);
        ASSERT_EQ(g_messages.size(), 1u);
        EXPECT_EQ(g_messages[0], k.message);
    }
}

TEST_F(CellLineTest, GeneratorBlockEndsAtTheZeroLattice) {
    std::vector<std::string> block = {"1", "-1 0 0 0", "0 -1 0 0", "0 0 1 1/2", "0.5 0.5 0", "0 0 0", "Si 0 0 0"};
    LineFile f(block);
    int status = -1;
    READSYMIFTHERE('0', f, status, SYMTXT, feedback);
    EXPECT_EQ(status, 0);
    for (int i = 0; i < NSYMTXT; ++i) EXPECT_EQ(text(SYMTXT[i], 100), i < 6 ? block[i] : "");
    std::string next;
    f.read(next);
    EXPECT_EQ(next, "Si 0 0 0");
    // Four generators and the zero lattice line fill 13 of the 14 lines.
    std::vector<std::string> four = {"4"};
    for (int i = 0; i < 12; ++i) four.push_back("1 0 0 0");
    four.push_back("0 0 0");
    LineFile f4(four);
    READSYMIFTHERE('0', f4, status, SYMTXT, feedback);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text(SYMTXT[13], 100), "0 0 0");
    // A negative count reads no generator lines: the lattice lines follow the count at once.
    LineFile neg({"-1", "0.5 0.5 0", "0 0 0", "Si 0 0 0"});
    READSYMIFTHERE('0', neg, status, SYMTXT, feedback);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text(SYMTXT[1], 100), "0.5 0.5 0");
    EXPECT_EQ(text(SYMTXT[2], 100), "0 0 0");
    EXPECT_EQ(text(SYMTXT[3], 100), "");
    // Other first characters read nothing.
    LineFile none({"0 0 0"});
    READSYMIFTHERE('P', none, status, SYMTXT, feedback);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(none.position(), 0u);
}

TEST_F(CellLineTest, MetricOfTheCell) {
    bool ok = false;
    float cube[6] = {1, 1, 1, 90, 90, 90};
    for (int i = 1; i <= 6; ++i) CELLPAR(i) = cube[i - 1];
    METR(ok);
    EXPECT_TRUE(ok);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(GMET(i, j), i == j ? 1.0f : 0.0f, 1e-6);
            EXPECT_NEAR(GSTAR(i, j), i == j ? 1.0f : 0.0f, 1e-6);
        }
    // Hexagonal cell: a.b = a^2 cos 120, and a* squared = 4 / (3 a^2).
    float hex[6] = {3, 3, 5, 90, 90, 120};
    for (int i = 1; i <= 6; ++i) CELLPAR(i) = hex[i - 1];
    METR(ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(GMET(1, 2), -4.5f, 1e-5);
    EXPECT_NEAR(GSTAR(1, 1), 4.0f / 27.0f, 1e-6);
    EXPECT_EQ(box_texts().size(), 0u);

    CELLPAR(1) = 0;
    METR(ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "The cell parameters do not make sense, the metric is not invertible.");
}

// ---- The binding, with a routine that records its call ----

struct Recorded {
    int calls = 0, opens = 0, closes = 0;
    std::string text, folder;
    std::int32_t flag = 0, text_len = 0, line_len = 0;
    std::vector<std::string> lines;
    std::int32_t status_to_return = 0;
} g_rec;

void MV_STDCALL fake_symmetry(char* text, std::int32_t text_len, LOGICAL* flag, float*, std::int32_t* nsg,
                              std::int32_t* nsym, std::int32_t* nlat, float*, float*, float*, float*, float*, float*,
                              float*, char*, std::int32_t, char*, std::int32_t, std::int32_t* status, char* lines,
                              std::int32_t line_len) {
    ++g_rec.calls;
    g_rec.text = std::string(text, static_cast<size_t>(text_len));
    g_rec.text_len = text_len;
    g_rec.flag = *flag;
    g_rec.line_len = line_len;
    g_rec.lines.clear();
    for (int i = 0; i < 14; ++i) g_rec.lines.push_back(trimmed(lines + 100 * i, 100));
    *nsg = 14;
    *nsym = 4;
    *nlat = 1;
    *status = g_rec.status_to_return;
}

// A library whose binding gives the result asked for (the fake routine when it binds), counting the
// opens and closes.
struct ScriptedLibrary : SymmetryBinding {
    int result;
    explicit ScriptedLibrary(int r) : result(r) {}
    int open(const char* folder, int n, SYMMETRY_ROUTINE* r) override {
        ++g_rec.opens;
        if (result == SYMBIND_OK) g_rec.folder = std::string(folder, static_cast<size_t>(n));
        *r = result == SYMBIND_OK ? fake_symmetry : nullptr;
        return result;
    }
    void close() override { ++g_rec.closes; }
};
ScriptedLibrary working_library(SYMBIND_OK);

struct BindingTest : CellLineTest {
    void SetUp() override {
        CellLineTest::SetUp();
        g_rec = Recorded{};
        set_fixed(PROGRAM_FOLDER, PATHLEN, "C:\\Program\\");
    }
    void TearDown() override {
        SET_SYMMETRY_BINDING(nullptr);
        blank_fixed(PROGRAM_FOLDER, PATHLEN);
        CellLineTest::TearDown();
    }
    // GET_SYMMETRY on a cell line with no line after it; true when it failed.
    static bool cell_line_fails(const char* cell_line) {
        LineFile f;
        Line l(cell_line);
        bool failed = false, is_cell = false;
        GET_SYMMETRY(failed, l.c, 100, is_cell, f);
        return failed;
    }
};

TEST_F(BindingTest, TheRoutineGetsTheSpaceGroupWordAndTheSettingLines) {
    SET_SYMMETRY_BINDING(&working_library);
    LineFile f({"0 0.5 0", "Si 0 0 0"});
    Line l("10 11 12 90 100.5 90 -14");
    bool failed = true, is_cell = false;
    GET_SYMMETRY(failed, l.c, 100, is_cell, f);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(is_cell);
    ASSERT_EQ(g_rec.calls, 1);
    EXPECT_EQ(g_rec.opens, 1);
    EXPECT_EQ(g_rec.closes, 1);     // freed after the call
    EXPECT_EQ(g_rec.folder, "C:\\Program\\");
    EXPECT_EQ(g_rec.text, (std::string("-14") + std::string(97, ' ')));
    EXPECT_EQ(g_rec.flag, LTRUE);
    EXPECT_EQ(g_rec.line_len, 100);
    EXPECT_EQ(g_rec.lines[0], "0 0.5 0");
    EXPECT_EQ(g_rec.lines[1], "");
    EXPECT_EQ(NSYM, 4);
    std::string next;
    f.read(next);
    EXPECT_EQ(next, "Si 0 0 0");
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(BindingTest, NoCallForATitleLineOrUnreadableSettingLines) {
    SET_SYMMETRY_BINDING(&working_library);
    LineFile f;
    Line title("A title line");
    bool failed = true, is_cell = true;
    GET_SYMMETRY(failed, title.c, 100, is_cell, f);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(is_cell);
    Line l("10 11 12 90 100.5 90 -14");
    GET_SYMMETRY(failed, l.c, 100, is_cell, f);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(is_cell);
    EXPECT_EQ(g_rec.opens, 0);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Expected to read alternate setting info for space group");
}

TEST_F(BindingTest, MissingLibraryOrRoutineFailsWithItsBox) {
    struct Case { int bind; const char* box; int closes; };
    const Case cases[] = {{SYMBIND_NO_LIBRARY, "Unable to load Symmetry.dll", 0},
                          {SYMBIND_NO_ROUTINE, "Unable to load Symmetry routine", 1}};
    for (const Case& k : cases) {
        shown_boxes().clear();
        g_rec = Recorded{};
        ScriptedLibrary library(k.bind);
        SET_SYMMETRY_BINDING(&library);
        bool failed = cell_line_fails("5.43 5.43 5.43 90 90 90 Fd-3m");
        EXPECT_TRUE(failed);
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_EQ(box_texts()[0], k.box);
        EXPECT_EQ(g_rec.closes, k.closes);

        shown_boxes().clear();
        char sg[80];
        set_fixed(sg, 80, "P21/c");
        GET_QEM_SYMMETRY(sg, 80, failed, false, SYMTXT);
        EXPECT_TRUE(failed);
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_EQ(box_texts()[0], k.box);
    }
    // Natively there is no library to load unless a binding is set.
    SET_SYMMETRY_BINDING(nullptr);
#if !defined(_WIN32)
    shown_boxes().clear();
    EXPECT_TRUE(cell_line_fails("5.43 5.43 5.43 90 90 90 Fd-3m"));
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Unable to load Symmetry.dll");
#endif
}

TEST_F(BindingTest, AnUninterpretedSpaceGroupIsNamedAndFails) {
    SET_SYMMETRY_BINDING(&working_library);
    g_rec.status_to_return = 1;
    bool failed = cell_line_fails("5.43 5.43 5.43 90 90 90 Qx-3m");
    EXPECT_TRUE(failed);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Unable to interpret the space group \"Qx-3m\"");

    // The database path names it too, gives the status and leaves the operators of P1 to be drawn.
    shown_boxes().clear();
    char sg[80];
    set_fixed(sg, 80, "*Qx");
    int status = 0;
    GET_QEM_SYMMETRY(sg, 80, failed, false, SYMTXT, &status);
    EXPECT_FALSE(failed);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(LATT[0], '*');
    EXPECT_EQ(g_rec.flag, LFALSE);
    EXPECT_EQ(g_rec.text.substr(0, 4), "*Qx ");
    EXPECT_EQ(g_rec.text.size(), 100u);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Unable to interpret the space group \"*Qx\"");
}

}  // namespace
