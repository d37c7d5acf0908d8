// Reading data sets with scripted readers: result code to message and data-set number, the
// fall-back to the other reader, the tables kept after a failed step.
#include "readfiles.h"

#include <gtest/gtest.h>

#include <deque>

#include "symmetry.h"
#include "linked_symmetry.h"
#include "structure_fixture.h"
#include "windowstate.h"

using namespace morvalin;
using testsupport::shown_boxes;

namespace {

// Each reader returns its scripted codes in turn (0 once the script is used up) and, on success,
// leaves a recognisable atom table behind, as a real reader does.
struct ScriptedFile : DataSetSource {
    std::deque<int> vrk, qem;
    int rewinds = 0, closes = 0, vrk_calls = 0, qem_calls = 0;
    int read(std::deque<int>& script, int& calls, char (*titles)[TITLELEN]) {
        ++calls;
        int c = 0;
        if (!script.empty()) { c = script.front(); script.pop_front(); }
        // A reader overwrites the tables whether or not it succeeds.
        NATOM = 1;
        set_fixed(ATOM(1).name, 10, c == 0 ? "Read" : "Partial");
        set_fixed(titles[0], TITLELEN, "title");
        return c;
    }
    int read_vrk(char (*t)[TITLELEN]) override { return read(vrk, vrk_calls, t); }
    int read_qem(char (*t)[TITLELEN]) override { return read(qem, qem_calls, t); }
    void rewind() override { ++rewinds; }
    void close() override { ++closes; }
};

// The file on screen and the folders in a private temporary folder; questions are answered No.
// Tests that go through a table of cases call SetUp again for each: every case starts on no boxes.
struct DataSets : mvtest::StructureTest {
    ScriptedFile file;
    std::string dir = temp.path();
    char titles[MAXTITLE][TITLELEN];
    void SetUp() override {
        StructureTest::SetUp();
        testsupport::box_recorder().yes_no_answer = BOX_NO;
        set_fixed(PROGRAM_FOLDER, PATHLEN, dir);
        set_fixed(OUTPUT_FOLDER, PATHLEN, dir);
        SET_FILE_EXT(".vrk");
        DATASET_NO = 0;
        FILE_IS_OPEN = false;
        NOT_WRITABLE = false;
        NEW_FILE_PENDING = false;
        // The data set on screen: one atom type and the pseudo-atom.
        NATOM = 2;
        set_fixed(ATOM(1).name, 10, "Shown");
        set_fixed(ATOM(2).name, 10, UNIT_CELL_NAME);
        ATOM(2).shape = SHAPE_NONE;
        set_fixed(DATASET_TITLE, PATHLEN, "shown entry");
    }
    void TearDown() override {
        StructureTest::TearDown();
    }
    std::string atom1() const { return trimmed(ATOM(1).name, 10); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (auto& b : shown_boxes()) out.push_back(b.text);
        return out;
    }
};

TEST_F(DataSets, ResultCodeGivesMessageDataSetAndTables) {
    struct Case {
        const char* what;
        const char* file;
        int wanted;
        bool new_file;
        std::deque<int> vrk, qem;
        bool status;
        std::vector<std::string> messages;
        int dataset_after;
        std::string ext_after;
        std::string atom_after;   // "Shown": the tables of the data set on screen are kept
    };
    const std::string m3(MESSAGE_TABLE_TEXT(3)), m4(MESSAGE_TABLE_TEXT(4)), m13(MESSAGE_TABLE_TEXT(13)),
        m17(MESSAGE_TABLE_TEXT(17)), m19(MESSAGE_TABLE_TEXT(19)), m21(MESSAGE_TABLE_TEXT(21));
    const Case cases[] = {
        {"second set read", "x.vrk", 2, false, {0, 0}, {}, true, {}, 2, ".vrk", "Read"},
        {"past the last set", "x.vrk", 3, false, {0, 0, 1}, {}, false, {m3}, 2, ".vrk", "Shown"},
        {"past the last entry of a database file", "x.qem", 2, false, {}, {0, 1}, false, {m3}, 1, ".qem", "Shown"},
        {"empty file", "x.vrk", 1, true, {1}, {1}, false, {m4}, 0, ".vrk", "Partial"},
        {"a .vrk file holding a database entry", "x.vrk", 1, true, {2}, {0}, true, {}, 1, ".qem", "Read"},
        {"unusable cell line in set 1", "x.vrk", 1, true, {101}, {2}, false, {m13}, 0, ".vrk", ""},
        {"unusable cell line in set 2", "x.vrk", 2, false, {0, 101}, {}, false, {m13}, 1, ".vrk", "Shown"},
        {"format problem on Next", "x.vrk", 2, false, {0, 3}, {}, false, {m17}, 2, ".vrk", "Shown"},
        {"format problem in a new file", "x.vrk", 1, true, {4}, {4}, false, {m17}, 0, ".vrk", "Partial"},
        {"format problem asking to edit", "x.vrk", 1, true, {5}, {2}, false, {m19}, 0, ".vrk", "Partial"},
        {"database refused", "x.qem", 1, true, {2}, {6}, false, {m21}, 0, ".qem", "Partial"},
        {"native reader's own failure 6", "x.vrk", 1, true, {6}, {2}, false, {}, 0, ".vrk", "Partial"},
        {"parameter line failure 102", "x.vrk", 2, false, {0, 102}, {}, false, {}, 2, ".vrk", "Shown"},
        {"symmetry library missing", "x.vrk", 1, true, {-1}, {-1}, false, {}, 0, ".vrk", "Partial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        file.rewinds = file.closes = file.vrk_calls = file.qem_calls = 0;
        CURRENT_FILE = dir + c.file;
        SET_FILE_EXT(std::string(c.file).substr(1).c_str());
        DATASET_NO = c.wanted;
        NEW_FILE_PENDING = c.new_file;
        file.vrk = c.vrk;
        file.qem = c.qem;
        bool status = true;
        READ_DATA_FILE(file, status, titles, TITLELEN);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(texts(), c.messages);
        EXPECT_EQ(DATASET_NO, c.dataset_after);
        EXPECT_EQ(std::string(FILE_EXT, 4), c.ext_after);
        EXPECT_EQ(file.closes, 1);
        EXPECT_FALSE(NEW_FILE_PENDING);
        if (c.atom_after == "Shown") {
            EXPECT_EQ(atom1(), "Shown");
            EXPECT_EQ(NATOM, 2);
            EXPECT_EQ(trimmed(ATOM(NATOM).name, 10), "Unit Cell");
            EXPECT_EQ(trimmed(DATASET_TITLE, PATHLEN), "shown entry");
        } else if (!c.atom_after.empty()) {
            EXPECT_EQ(atom1(), c.atom_after);
        }
        TearDown();
    }
}

TEST_F(DataSets, AFileDamagedAfterItsCellLineIsNotReadByTheOtherReader) {
    // Real files through both real readers: the other reader is for a file whose extension names
    // the wrong format, not for a damaged file of the named kind.
    struct Case {
        const char* what;
        const char* name;
        std::string text;
        bool status;
        std::vector<std::string> messages;   // empty: only the count is checked
        size_t count;
        std::string ext_after;
    };
    const std::string m19(MESSAGE_TABLE_TEXT(19));
    const Case cases[] = {
        {"an atom line with two numbers", "x.vrk", "Salt\n5.64 5.64 5.64 90 90 90 Fm-3m\nNa1\n0 0\nEND\n", false,
         {"Number of parameters incorrect for atom: Na1"}, 1, ".vrk"},
        {"a coordinate that is no number", "x.vrk", "Salt\n5.64 5.64 5.64 90 90 90 Fm-3m\nNa1\n0 x 0\nEND\n", false,
         {m19}, 1, ".vrk"},
        {"a space group no one knows", "x.vrk", "Salt\n5.64 5.64 5.64 90 90 90 Qx9\nNa1\n0 0 0\nEND\n", false, {}, 1,
         ".vrk"},
        {"a database entry in a .vrk file", "x.vrk",
         "Salt\n5.64 5.64 5.64 90 90 90 Fm-3m\natom   x   y   z\nNa     0   0   0\nCl   0.5 0.5 0.5\n", true, {}, 0, ".qem"},
        {"a damaged database entry in a .qem file", "x.qem",
         "Salt\n5.64 5.64 5.64 90 90 90 Fm-3m\natom   x   y   z\nNa     0   x   0\n", false, {}, 1, ".qem"},
    };
    SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        NOT_WRITABLE = false;
        STRUCTURE_FILE = std::tmpfile();
        ASSERT_NE(STRUCTURE_FILE, nullptr);
        std::fputs(c.text.c_str(), STRUCTURE_FILE);
        std::rewind(STRUCTURE_FILE);
        CURRENT_FILE = dir + c.name;
        DATASET_NO = 1;
        NEW_FILE_PENDING = true;
        bool status = !c.status;
        READ_DATA_FILE(STRUCTURE_FILE_SOURCE(), status, titles, TITLELEN);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(shown_boxes().size(), c.count) << (shown_boxes().empty() ? "" : shown_boxes()[0].text);
        if (!c.messages.empty()) EXPECT_EQ(texts(), c.messages);
        EXPECT_EQ(std::string(FILE_EXT, 4), c.ext_after);
        EXPECT_EQ(STRUCTURE_FILE, nullptr);
        if (!c.status) EXPECT_EQ(DATASET_NO, 0);
        TearDown();
    }
    SET_SYMMETRY_BINDING(nullptr);
}

TEST_F(DataSets, UnusableCellLineOfTheFirstSetAppendsThePseudoAtom) {
    CURRENT_FILE = dir + "x.vrk";
    DATASET_NO = 1;
    FILE_IS_OPEN = true;
    file.vrk = {101};
    file.qem = {101};
    bool status = true;
    READ_DATA_FILE(file, status, titles, TITLELEN);
    EXPECT_EQ(NATOM, 2);
    EXPECT_EQ(trimmed(ATOM(2).name, 10), "Unit Cell");
    EXPECT_EQ(ATOM(2).shape, SHAPE_NONE);
    EXPECT_EQ(file.rewinds, 1);
}

}  // namespace
