// File names, the command line, the output folder, the recent-file list and vrekfile.ini.
#include "openfile.h"

#include <gtest/gtest.h>

#include "filenames.h"
#include "initialize.h"
#include "linked_symmetry.h"
#include "recentmenu.h"
#include "resource.h"
#include "shell_fixture.h"
#include "windowstate.h"
#include "filestate.h"
#include "parameters.h"
#include "symmetry.h"

using namespace morvalin;
using testsupport::shown_boxes;
using shelltest::read_lines;
using shelltest::write_file;

namespace {

// Runs PROCESSFILENAME on a 40-character field and returns what it leaves in WORK_TEXT. Input past
// 40 characters is cut, so the samples have to be shorter.
std::string processed(const std::string& in) {
    char text[40];
    set_fixed(text, 40, in);
    for (size_t i = 0; i < in.size() && i < 40; ++i) text[i] = in[i];   // keep NULs
    PROCESSFILENAME(text, 40);
    return WORK_TEXT.str();
}

TEST(FileNames, ProcessFileNameLowersCasesBlanksControlsAndStopsAtNul) {
    EXPECT_EQ(processed("C:\\My Data\\Quartz.VRK"), "c:\\my data\\quartz.vrk");
    // The literal is split after \x01 because a hex escape takes all hex digits that follow;
    // written together, the c would become part of the code.
    EXPECT_EQ(processed("a\tb\x01" "c"), "a b c");
    // The explicit length 7 carries the NUL and DEF into the string. Built from the bare literal,
    // the string would already end at abc and the stop at NUL would not be exercised.
    EXPECT_EQ(processed(std::string("abc\0DEF", 7)), "abc");
    EXPECT_EQ(processed("\xe9t\xe9.qem"), "\xe9t\xe9.qem");   // codes above 127 are copied
}

TEST(FileNames, SplitFileNameTakesThePartAfterTheLastSeparator) {
    std::string s(1, PATH_SEPARATOR());
    // The field's trailing blanks are not part of the name, and a path that ends in a separator
    // has an empty name.
    EXPECT_EQ(SPLITFILENAME("c:" + s + "a" + s + "x.vrk   "), "x.vrk");
    EXPECT_EQ(SPLITFILENAME("x.vrk"), "x.vrk");
    EXPECT_EQ(SPLITFILENAME("c:" + s), "");
    EXPECT_EQ(FOLDER_OF("c:" + s + "a" + s + "x.vrk"), "c:" + s + "a" + s);
}

TEST(FileNames, CommandLineArgumentsAreJoinedWithSingleBlanks) {
    struct Case { std::vector<std::string> args; std::string joined; };
    const Case cases[] = {
        {{}, ""},
        {{"C:\\q.qem"}, "C:\\q.qem"},
        {{"C:\\My", "Data\\q.qem"}, "C:\\My Data\\q.qem"},
        {{"C:\\A", "B", "C\\x.vrk"}, "C:\\A B C\\x.vrk"},
        // Every step is cut to 255 characters: the b past that length is lost, c still comes.
        {{"a" + std::string(300, ' ') + "b", "c"}, "a c"},
        {{std::string(254, 'x'), "yz"}, std::string(254, 'x') + " "},
        {{std::string(300, 'x')}, std::string(255, 'x')},
    };
    // In the first long case the cut leaves "a" and blanks; trailing blanks do not count as text,
    // so "c" follows after a single blank. In the next, 254 characters and the joining blank fill
    // all 255 places, which leaves no room for "yz" but keeps the blank.
    for (const Case& c : cases) EXPECT_EQ(JOIN_ARGUMENTS(c.args), c.joined);
}

// Adds nothing to ShellTest; it gives the output folder test a suite name of its own together with
// the temporary folder.
struct OutputFolder : shelltest::ShellTest {};

TEST(FileNames, JoinPathTurnsSlashesOfTheNameIntoTheSeparator) {
    const std::string sep(1, PATH_SEPARATOR());
    EXPECT_EQ(JOIN_PATH("dir" + sep, "qem_data\\a.qem"), "dir" + sep + "qem_data" + sep + "a.qem");
    EXPECT_EQ(JOIN_PATH("dir" + sep, "output/b.d"), "dir" + sep + "output" + sep + "b.d");
    EXPECT_EQ(JOIN_PATH("dir" + sep, "plain.txt"), "dir" + sep + "plain.txt");
}

TEST(FileNames, RecentMenuItemsSkipEntriesWithoutAName) {
    const std::string sep(1, PATH_SEPARATOR());
    const std::string full = "c:" + sep + "data" + sep + "quartz.vrk";
    const std::vector<std::string_view> entries = {full, "", " a", "ab", "halite.qem"};
    auto items = RECENT_MENU_ITEMS(IDM_RECENT1, entries);
    // Items keep the identifier of their place in the list, not of their place in the menu.
    // Entries 2 and 3 are skipped here, yet "ab" still gets IDM_RECENT4, so a picked item leads
    // back to the right list entry.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], std::make_pair(IDM_RECENT1, std::string("quartz.vrk")));
    EXPECT_EQ(items[1], std::make_pair(IDM_RECENT4, std::string("ab")))
        << "blank and one-character entries get no item";
    EXPECT_EQ(items[2], std::make_pair(IDM_RECENT5, std::string("halite.qem")));
    EXPECT_TRUE(RECENT_MENU_ITEMS(IDM_RECENT1, {}).empty());
}

TEST_F(OutputFolder, SetupIniChoosesTheFolderOnlyWhenItIsOne) {
    std::string good = dir + "out" + PATH_SEPARATOR();
    // The trailing separator matters: OUTPUT_FOLDER is compared with this text as a whole, and
    // file names are appended to such folders directly.
    std::filesystem::create_directories(good);
    write_file(dir + "afile", "x");
    struct Case { const char* what; bool write; std::string content; std::string expected; };
    const Case cases[] = {
        {"no setup.ini", false, "", dir},
        {"empty setup.ini", true, "", dir},
        {"a folder that does not exist", true, dir + "missing" + PATH_SEPARATOR() + "\n", dir},
        {"a file, not a folder", true, dir + "afile\n", dir},
        {"a good folder", true, good + "\n", good},
        {"a good folder as the setup program records it", true, good + "\r\n", good},
    };
    // The working directory belongs to the whole process. It is noted here and put back after the
    // loop, so that no change made during the calls reaches later tests.
    std::string cwd = std::filesystem::current_path().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the file of the previous case; removing a file that does not exist is no
        // error. The write flag then keeps a missing setup.ini apart from an empty one.
        std::filesystem::remove(dir + "setup.ini");
        if (c.write) write_file(dir + "setup.ini", c.content);
        GETDIRWRITE();
        EXPECT_EQ(trimmed(OUTPUT_FOLDER, PATHLEN), c.expected);
    }
    std::filesystem::current_path(cwd);
}

// Structure files of one data set each, which an opening reads and builds.
struct RecentFiles : shelltest::ShellTest {
    // The symmetry binding is global, like the window port, so it is installed after the base
    // set-up and taken out before the base tear-down. The files opened here name a space group,
    // Fm-3m.
    void SetUp() override {
        ShellTest::SetUp();
        SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
    }
    void TearDown() override {
        SET_SYMMETRY_BINDING(nullptr);
        ShellTest::TearDown();
    }
    static constexpr const char* SALT =
        "Salt\n5.64 5.64 5.64 90 90 90 Fm-3m\nNa1\n0 0 0  3.0\nANION\nCl1\n1/2 1/2 1/2\nEND\n";
    // Creates the folders in front of the name as well, so a name may hold a subfolder, and
    // returns the full path under which the file can be opened.
    std::string file(const std::string& name, const std::string& text = SALT) {
        std::string p = dir + name;
        std::filesystem::create_directories(FOLDER_OF(p));
        write_file(p, text);
        return p;
    }
    // Takes a copy of the NRECENT entries, blank ones included, so that a test can compare the
    // whole order at once. RECENT_LIST counts from 1.
    std::vector<std::string> list() {
        std::vector<std::string> out;
        for (int i = 1; i <= NRECENT; ++i) out.push_back(RECENT_LIST(i).str());
        return out;
    }
};

TEST_F(RecentFiles, HeadMovesDropsAndMergesSameBareName) {
    const std::string s(1, PATH_SEPARATOR());
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::string opened;
        std::vector<std::string> after;
    };
    // Entries above the one that is moved or replaced go down a place and those below it stay.
    // With n.vrk at entry 2, opening another folder's n.vrk moves "a" from 1 to 2, while "c"
    // remains third and the old path is gone.
    const Case cases[] = {
        {"entry 3 moves to the head", {"a", "b", "c", "d", "e"}, "c", {"c", "a", "b", "d", "e"}},
        {"a sixth file drops entry 5", {"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
        {"same bare name in another folder", {"a", "x1" + s + "n.vrk", "c", "", ""}, "x2" + s + "n.vrk",
         {"x2" + s + "n.vrk", "a", "c", "", ""}},
        {"into an empty list", {"", "", "", "", ""}, "a", {"a", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 1; i <= NRECENT; ++i) RECENT_LIST(i) = c.before[i - 1];
        PUT_AT_HEAD_OF_RECENT_LIST(c.opened);
        EXPECT_EQ(list(), c.after);
    }
}

TEST_F(RecentFiles, OpeningAFileListsItLowerCaseWritesTheIniAndReadsSetOne) {
    std::string a = file("a.vrk"), b = file("b.vrk");
    RECENT_LIST(1) = a;
    SYNC_CURRENT_FILE();
    // A data set number left from an earlier file: opening a new file has to go back to data set
    // 1, which is checked below.
    DATASET_NO = 3;
    std::string typed = b;
#ifdef _WIN32
    // A name typed in upper case is opened and listed in lower case (Windows names ignore case).
    for (auto& ch : typed) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
#endif
    WORK_TEXT = typed;
    // The argument chooses where the name comes from: -1 takes it from WORK_TEXT, 0 asks with the
    // file dialog, and a positive number opens that entry of the recent list.
    GETFILENAME(-1);
    EXPECT_EQ(CURRENT_FILE.str(), b);
    EXPECT_EQ(RECENT_LIST(2).str(), a);
    EXPECT_EQ(DATASET_NO, 1);
    EXPECT_TRUE(FILE_IS_OPEN);
    EXPECT_TRUE(READ_OK);   // data set 1 was read
    EXPECT_EQ(trimmed(TITLES[0], TITLELEN), "Salt");
    EXPECT_FALSE(NEW_FILE_PENDING);
    EXPECT_TRUE(port.enabled[IDM_NEXT_SET]);
    EXPECT_EQ(port.title, "MORVALIN - " + b);
    EXPECT_EQ(DATA_FOLDER.str(), dir);
    auto ini = read_lines(RECENT_INI.str());
    // The file has a fixed layout: five lines for the recent files, blank where an entry is empty,
    // then the bitmap file, then the default folder. Index 6 is therefore the folder even with two
    // files listed.
    ASSERT_EQ(ini.size(), 7u);
    EXPECT_EQ(ini[0], b);
    EXPECT_EQ(ini[1], a);
    EXPECT_EQ(ini[2], "");
    EXPECT_EQ(ini[6], dir);
    ASSERT_EQ(port.recent.size(), 2u);
    EXPECT_EQ(port.recent[0], std::make_pair(IDM_RECENT1, std::string("b.vrk")));
    EXPECT_EQ(port.recent[1], std::make_pair(IDM_RECENT2, std::string("a.vrk")));
}

// The file is new to the reading: a first data set that cannot be used makes it a bad file, even
// where the reader itself would stay on data set 1.
TEST_F(RecentFiles, ANewFileWhoseFirstDataSetFailsIsABadFile) {
    // The x among the coordinates cannot be read as a number, so data set 1 fails although the
    // title and cell lines are good.
    WORK_TEXT = file("bad.vrk", "Salt\n5.64 5.64 5.64 90 90 90 Fm-3m\nNa1\n0 x 0\nEND\n");
    GETFILENAME(-1);
    // Zero means that no data set is current; together with the plain window title it shows that
    // nothing of the rejected file stays selected.
    EXPECT_EQ(DATASET_NO, 0);
    EXPECT_FALSE(FILE_IS_OPEN);
    EXPECT_EQ(port.title, "MORVALIN");
    EXPECT_FALSE(NEW_FILE_PENDING);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, std::string(MESSAGE_TABLE_TEXT(19)));
}

TEST_F(RecentFiles, AMissingRecentFileIsReportedAndDropped) {
    std::string a = file("a.vrk"), c = file("c.vrk");
    RECENT_LIST(1) = a;
    RECENT_LIST(2) = dir + "gone.vrk";
    RECENT_LIST(3) = c;
    // Set beforehand so that the check below proves the failed opening clears the flag, which
    // SetUp already leaves false.
    FILE_IS_OPEN = true;
    GETFILENAME(2);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].kind, BoxKind::Error);
    EXPECT_EQ(shown_boxes()[0].text, dir + "gone.vrk : File not Found");
    // The gap is closed: c moves from entry 3 to entry 2 and blanks fill the end. The menu and the
    // ini file are expected to follow at once.
    EXPECT_EQ(list(), (std::vector<std::string>{a, c, "", "", ""}));
    EXPECT_FALSE(FILE_IS_OPEN);
    EXPECT_FALSE(READ_OK);   // no data set was read
    EXPECT_EQ(port.recent.size(), 2u);
    EXPECT_EQ(read_lines(RECENT_INI.str())[1], c);
}

TEST_F(RecentFiles, WithoutAWritableFolderDatabaseFilesAreRefused) {
    std::string q = file("x.qem"), v = file("y.vrk");
    // The same flag holds for both openings: x.qem is refused with a message before any data set
    // is read, while y.vrk opens and is read as usual.
    NOT_WRITABLE = true;
    WORK_TEXT = q;
    GETFILENAME(-1);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, std::string(MESSAGE_TABLE_TEXT(21)));
    EXPECT_FALSE(FILE_IS_OPEN);
    EXPECT_FALSE(READ_OK);
    WORK_TEXT = v;
    GETFILENAME(-1);
    EXPECT_TRUE(FILE_IS_OPEN);
    EXPECT_TRUE(READ_OK);
}

TEST_F(RecentFiles, CancelledDialogKeepsTheFileStateAndSkipsAPaint) {
    // Both starting values are tried, because a cancel that simply cleared or set FILE_IS_OPEN
    // would pass with one of them.
    for (bool was_open : {false, true}) {
        FILE_IS_OPEN = was_open;
        port.dialog_answer = false;
        GETFILENAME(0);
        EXPECT_EQ(FILE_IS_OPEN, was_open);
        EXPECT_EQ(PAINT_MODE, 4);
        EXPECT_TRUE(port.enabled[IDM_OPEN]);   // enabled again after the dialog
        EXPECT_FALSE(READ_OK);
        EXPECT_TRUE(shown_boxes().empty());
    }
    // An ASSERT, not an EXPECT: the lines below index the first request, which must not happen on
    // an empty vector.
    ASSERT_FALSE(port.dialogs.empty());
    EXPECT_EQ(port.dialogs[0].title, "Morvalin Data File");
    EXPECT_EQ(port.dialogs[0].start_folder, DATA_FOLDER.str());
}

TEST_F(RecentFiles, DialogKindsSetThePaintModeAndTheirFlags) {
    struct Case { int kind; int save_mode; bool chosen; int paint; bool file_open, bitmap, exe; };
    // With save mode 0, a chosen file gives paint mode 1 and a cancel gives 4, or 3 for kind 3.
    // With save mode 1 the paint mode is 2 whatever the answer.
    const Case cases[] = {
        {0, 0, true, 1, true, false, false},  {0, 0, false, 4, false, false, false},
        {2, 0, true, 1, false, true, false},  {2, 0, false, 4, false, false, false},
        {2, 1, true, 2, false, true, false},  {2, 1, false, 2, false, false, false},
        {3, 0, true, 1, false, false, true},  {3, 0, false, 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " save " << c.save_mode << " chosen " << c.chosen);
        SAVE_MODE = c.save_mode;
        // These two flags are put back by hand for each case. BITMAP_CHOSEN and EXE_CHOSEN are
        // not: a cancelled case follows a chosen one of the same kind, so GETAFILENAME itself has
        // to clear them.
        FILE_IS_OPEN = false;
        NO_FILE_AT_SAVE = false;
        port.dialog_answer = c.chosen;
        // No file of this name is created. Kind 0 still expects FILE_IS_OPEN after a choice, so at
        // this step the flag follows the dialog's answer and not the disk.
        port.dialog_choice = dir + "z";
        GETAFILENAME(c.kind);
        EXPECT_EQ(PAINT_MODE, c.paint);
        EXPECT_EQ(FILE_IS_OPEN, c.file_open);
        EXPECT_EQ(BITMAP_CHOSEN, c.bitmap);
        EXPECT_EQ(EXE_CHOSEN, c.exe);
        EXPECT_EQ(port.dialogs.back().save, c.save_mode == 1);
        EXPECT_EQ(NO_FILE_AT_SAVE, c.save_mode == 1);
    }
}

TEST_F(RecentFiles, StartUpReadsTheIniDroppingFilesThatAreGone) {
    std::string a = file("a.vrk"), c = file("sub" + std::string(1, PATH_SEPARATOR()) + "c.vrk");
    struct Case { const char* what; std::string ini; std::vector<std::string> list; std::string bitmap, folder; };
    // The full file holds a, a missing file, a blank, c and a blank in its five list lines; what
    // remains moves up to a, c. The short file ends before the bitmap and folder lines, so the
    // bitmap name stays empty and the folder keeps its earlier value.
    const Case cases[] = {
        {"full file", a + "\n" + dir + "gone.vrk\n\n" + c + "\n\n" + "b.bmp\n" + "d:\\bmp\\\n", {a, c, "", "", ""},
         "b.bmp", "d:\\bmp\\"},
        {"two lines only", dir + "gone.vrk\n" + c + "\n", {c, "", "", "", ""}, "", dir},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The list, bitmap name and folder are global, so each case clears what the one before it
        // read; otherwise the short file would show the full file's bitmap and folder.
        for (int i = 1; i <= NRECENT; ++i) RECENT_LIST(i).clear();
        BITMAP_FILE.clear();
        DEFAULT_DIRECTORY = dir;
        write_file(RECENT_INI.str(), k.ini);
        READ_RECENT_FILE_INI();
        EXPECT_EQ(list(), k.list);
        EXPECT_EQ(BITMAP_FILE.str(), k.bitmap);
        EXPECT_EQ(DEFAULT_DIRECTORY.str(), k.folder);
    }
}

TEST_F(RecentFiles, RewritingKeepsEveryCharacterOfALineWithANulByte) {
    // A damaged file gave the bitmap line a NUL byte: the rewrite keeps the rest of that line and
    // every later line.
    std::string bitmap = std::string("c:\\bmp\\a") + '\0' + "b.bmp";
    // Five empty lines stand for an empty recent list and make the damaged line the sixth, where
    // the bitmap name is read.
    write_file(RECENT_INI.str(), "\n\n\n\n\n" + bitmap + "\nd:\\out\\\n");
    READ_RECENT_FILE_INI();
    UPDATE_DEFAULT_DIRECTORY_INF_FILE();
    // read_lines collects the file byte by byte, so a NUL is kept and this comparison covers the
    // characters after it too.
    EXPECT_EQ(read_lines(RECENT_INI.str()), (std::vector<std::string>{"", "", "", "", "", bitmap, "d:\\out\\"}));
}

TEST_F(RecentFiles, StartUpOpensTheJoinedCommandLine) {
    std::string spaced = dir + "my data" + PATH_SEPARATOR();
    // Creates the folder with the blank in its name and the file in it, so the joined arguments
    // have to give exactly this path to find it.
    std::string q = file("my data" + std::string(1, PATH_SEPARATOR()) + "q.vrk");
    std::string cwd = std::filesystem::current_path().string();
    // The command line splits the unquoted path at its blank.
    INITIALIZE(dir + "morvalin_w.exe", {dir + "my", "data" + std::string(1, PATH_SEPARATOR()) + "q.vrk"});
    std::filesystem::current_path(cwd);
    // The program folder is cut from the program path given to INITIALIZE; no file morvalin_w.exe
    // has to exist.
    EXPECT_EQ(trimmed(PROGRAM_FOLDER, PATHLEN), dir);
    EXPECT_EQ(PARM_FILE.str(), dir + "VREKPARM.INI");
    EXPECT_EQ(CURRENT_FILE.str(), q);
    // The data folder follows the opened file, not the program folder that SetUp chose as default.
    EXPECT_EQ(DATA_FOLDER.str(), spaced);
    EXPECT_TRUE(READ_OK);
    EXPECT_FALSE(NOT_WRITABLE);
}

TEST_F(RecentFiles, StartUpWithoutArgumentsOpensNothing) {
    std::string cwd = std::filesystem::current_path().string();
    INITIALIZE(dir + "morvalin_w.exe", {});
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(READ_OK);
    EXPECT_TRUE(shown_boxes().empty());
    // SetUp emptied the folder, so the ini file can only come from the start-up itself, even with
    // nothing to open.
    EXPECT_TRUE(FILE_EXISTS(dir + "vrekfile.ini"));
}

}  // namespace
