// The setup program's decisions and dialog routines, run on its own dialog templates (compiled with
// windres at build time) that are bound but not shown.  The system is a recording port that makes
// and tests folders in private temporary folders.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QUELMO.h"
#include "QUELMO_port.h"
#include "filenames.h"
#include "morvalin_setup.h"
#include "resource.h"
#include "setup_ini.h"
#include "setupport.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using namespace setup;
using morvalin::DialogRecord;

namespace {

const std::string SEP(1, PATH_SEPARATOR());

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// ---- setup.ini and the joins ----

TEST(SetupIniLine, EndsWithOneSeparatorAndRefusesWhatCannotBeRecorded) {
    const std::string f254(254, 'a'), f253(253, 'a');
    struct Case { std::string folder; bool ok; std::string line; };
    const Case cases[] = {
        {"C:" + SEP + "Out", true, "C:" + SEP + "Out" + SEP},
        {"C:" + SEP + "Out" + SEP, true, "C:" + SEP + "Out" + SEP},  // no second separator
        {"C:" + SEP + "Out   ", true, "C:" + SEP + "Out" + SEP},      // trailing blanks go
        {"  C:" + SEP + "Out", true, "  C:" + SEP + "Out" + SEP},    // leading blanks stay
        {f254, true, f254 + SEP},                                       // 255 with the separator
        {f253 + SEP, true, f253 + SEP},                                 // 254 already ending in it
        {f254 + "b", false, ""},                                        // 255: no room for the separator
        {f254 + SEP, false, ""},                                        // 255 even with it
        {"", false, ""},
        {"    ", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::string line = "old";
        EXPECT_EQ(SETUP_INI_LINE(c.folder, line), c.ok);
        EXPECT_EQ(line, c.line);
    }
}

TEST(SetupIniFile, OneLineEndedByCrLfReplacingTheOldContent) {
    const testsupport::TempFolder temp("mvsetup_ini");
    const std::string dir = temp.path();
    ASSERT_TRUE(WRITE_SETUP_INI(dir, "D:" + SEP + "First" + SEP));
    ASSERT_TRUE(WRITE_SETUP_INI(dir, "D:" + SEP + "Out" + SEP));
    EXPECT_EQ(read_file(dir + "setup.ini"), "D:" + SEP + "Out" + SEP + "\r\n");
    EXPECT_FALSE(WRITE_SETUP_INI(dir + "missing" + SEP, "x" + SEP));
}

TEST(NewFolderJoin, ParentSeparatorAndName) {
    struct Case { const char* parent; const char* name; std::string joined; };
    const Case cases[] = {
        {"C:\\A", "new", "C:\\A" + SEP + "new"},
        {"C:\\A   ", "new   ", "C:\\A" + SEP + "new"},
        {"", "new", "new"},            // no parent: the name alone, not a path from the root
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parent) + "|" + c.name);
        EXPECT_EQ(JOIN_NEW_FOLDER(c.parent, c.name), c.joined);
    }
    EXPECT_EQ(JOIN_NEW_FOLDER("C:" + SEP + "A" + SEP, "new"), "C:" + SEP + "A" + SEP + "new");
    EXPECT_EQ(JOIN_NEW_FOLDER("C:" + SEP + "A", ""), "C:" + SEP + "A" + SEP);
}

TEST(FullWindowsPath, DriveRootOrShareOnly) {
    struct Case { const char* path; bool full; };
    const Case cases[] = {
        {"C:\\Out", true}, {"c:/Out", true}, {"\\\\server\\share", true}, {"C:\\", true},
        {"Out", false}, {"..\\Out", false}, {"\\Out", false}, {"C:Out", false}, {"C:", false}, {"", false},
        {" C:\\Out", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IS_FULL_WINDOWS_PATH(c.path), c.full) << c.path;
}

// ---- The dialogs ----

using Bytes = std::vector<unsigned char>;
std::map<int, Bytes>& templates() {
    static std::map<int, Bytes> t;
    return t;
}
std::uint32_t le32(const Bytes& b, size_t p) {
    return b[p] | (b[p + 1] << 8) | (b[p + 2] << 16) | (static_cast<std::uint32_t>(b[p + 3]) << 24);
}
std::uint16_t le16(const Bytes& b, size_t p) { return static_cast<std::uint16_t>(b[p] | (b[p + 1] << 8)); }

// The dialog templates (type 5, numbered) of the compiled .res file.
void load_templates() {
    if (!templates().empty()) return;
    std::ifstream in(SETUP_TEST_RES, std::ios::binary);
    ASSERT_TRUE(in) << SETUP_TEST_RES;
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t p = 0;
    while (p + 16 <= b.size()) {
        const std::uint32_t data_size = le32(b, p), header_size = le32(b, p + 4);
        const size_t data = p + header_size;
        if (le16(b, p + 8) == 0xFFFF && le16(b, p + 10) == 5 && le16(b, p + 12) == 0xFFFF)
            templates()[le16(b, p + 14)] = Bytes(b.begin() + data, b.begin() + data + data_size);
        p = (data + data_size + 3) & ~static_cast<size_t>(3);
    }
}
bool test_loader(int id, void*, const void** data, std::size_t* size) {
    auto it = templates().find(id);
    if (it == templates().end()) return false;
    *data = it->second.data();
    *size = it->second.size();
    return true;
}

struct BoxSeen { Box kind; std::string text, caption; };

// The system as the routines see it, on real folders: creating makes the last component only;
// the test succeeds on a folder, finds a file "not a folder", anything else missing.
struct RecordingPort : SetupPort {
    std::vector<BoxSeen> boxes;
    int quits = 0;
    std::string base;                                  // the start folder of relative texts
    std::function<int(DialogRecord&)> modal;           // the user in the New Folder dialog
    std::vector<std::string> browse_answers, selections;

    void create_folder(const std::string& path) override {
        std::error_code ec;
        fs::create_directory(path, ec);
    }
    FolderTest set_current_folder(const std::string& path) override {
        if (fs::is_directory(path)) return FolderTest::Ok;
        return fs::exists(path) ? FolderTest::NotAFolder : FolderTest::Missing;
    }
    std::string full_path(const std::string& path) override { return base + path; }
    int message_box(Box kind, const std::string& text, const std::string& caption) override {
        boxes.push_back({kind, text, caption});
        return kind == Box::YesNo ? BOX_NO : BOX_OK;
    }
    void post_quit(int) override { ++quits; }
    int run_modal(DialogRecord& dlg) override { return modal ? modal(dlg) : -1; }
    std::string browse_folder(const std::string& selection) override {
        selections.push_back(selection);
        std::string a = browse_answers.empty() ? "" : browse_answers.front();
        if (!browse_answers.empty()) browse_answers.erase(browse_answers.begin());
        return a;
    }
};

struct SetupDialog : ::testing::Test {
    testsupport::TempFolder temp{"mvsetup"};
    std::string dir = temp.path();   // the program folder
    RecordingPort port;
    // Templates from the setup program's own resources; the rest as the build has it.
    struct TemplatePort : morvalin::QuelmoPort {
        bool load_template(int id, void* module, const void** data, std::size_t* size) override {
            return test_loader(id, module, data, size);
        }
    } templates_port;
    morvalin::QuelmoPort* saved = nullptr;

    void SetUp() override {
        load_templates();
        saved = morvalin::SET_QUELMO_PORT(&templates_port);
        port.base = dir;
        SET_SETUP_PORT(&port);
        ASSERT_TRUE(SETUP_PREPARE(dir + "morvalin_setup.exe"));
    }
    void TearDown() override {
        morvalin::DLGUNINIT(SETUP_DIALOG);
        SET_SETUP_PORT(nullptr);
        morvalin::SET_QUELMO_PORT(saved);
    }

    std::string edit_box() {
        PathText t;
        morvalin::DLGGETCHAR(SETUP_DIALOG, IDC_FOLDER, t);
        return t.str();
    }
    void type(const std::string& text) { morvalin::DLGSETCHAR(SETUP_DIALOG, IDC_FOLDER, text); }
    // Clicks a button through the routine the dialog bound to it.
    void click(int id) {
        const int pos = morvalin::ID2INDEX(SETUP_DIALOG, id);
        ASSERT_GT(pos, 0);
        SETUP_DIALOG.control(pos).cb(1)(SETUP_DIALOG, id, morvalin::EVT_CLICKED);
    }
    std::string setup_ini() { return read_file(dir + "setup.ini"); }
};

TEST_F(SetupDialog, StartsWithTheProgramFolderAndEndsWhenItsWindowGoes) {
    EXPECT_EQ(PROGRAM_FOLDER.str(), dir);
    EXPECT_EQ(edit_box(), dir);
    EXPECT_EQ(SETUP_DIALOG.dialog_callback, &MORVALIN_SETUPSUB);
    MORVALIN_SETUPSUB(SETUP_DIALOG, IDD_SETUP, morvalin::EVT_OPENED);
    EXPECT_EQ(port.quits, 0);
    MORVALIN_SETUPSUB(SETUP_DIALOG, IDD_SETUP, morvalin::EVT_CLOSED);
    EXPECT_EQ(port.quits, 1);
    EXPECT_FALSE(fs::exists(dir + "setup.ini"));  // Cancel writes nothing
}

TEST_F(SetupDialog, WithoutItsTemplateTheStartFails) {
    morvalin::DLGUNINIT(SETUP_DIALOG);
    auto kept = templates();
    templates().erase(IDD_SETUP);
    EXPECT_FALSE(SETUP_PREPARE(dir + "morvalin_setup.exe"));
    templates() = kept;
}

TEST_F(SetupDialog, OkRecordsTheFolderOrTheProgramFolder) {
    fs::create_directories(dir + "have");
    std::ofstream(dir + "afile") << "x";
    const std::string too_long = dir + std::string(255 - dir.size(), 'z');
    struct Case {
        const char* what;
        std::string typed;
        std::string recorded;   // "" when nothing is written
        std::string caption;    // of the box, "" for none
        std::string edit_after;
    };
    const Case cases[] = {
        {"an existing folder", dir + "have", dir + "have" + SEP, "", dir + "have"},
        {"a folder ending in its separator", dir + "have" + SEP, dir + "have" + SEP, "", dir + "have" + SEP},
        {"a new folder below an existing one", dir + "new", dir + "new" + SEP, "", dir + "new"},
        {"two levels below", dir + "a" + SEP + "b", dir, "The directory does not exist or cannot be written into", dir},
        {"a file", dir + "afile", dir, "is not a directory", dir},
        {"nothing", "", dir, "The directory does not exist or cannot be written into", dir},
        {"a relative folder", "rel", dir + "rel" + SEP, "", "rel"},
        {"255 characters", too_long, "", "Error", too_long},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir + "setup.ini");
        port.boxes.clear();
        port.quits = 0;
        type(c.typed);
        click(IDC_SETUP_OK);
        if (c.recorded.empty()) {
            EXPECT_FALSE(fs::exists(dir + "setup.ini"));
            EXPECT_EQ(port.quits, 0);
        } else {
            EXPECT_EQ(setup_ini(), c.recorded + "\r\n");
            EXPECT_EQ(port.quits, 1);
        }
        ASSERT_EQ(port.boxes.size(), c.caption.empty() ? 0u : 1u);
        if (!c.caption.empty()) {
            EXPECT_EQ(port.boxes[0].caption, c.caption);
            EXPECT_EQ(port.boxes[0].kind, Box::Ok);
            // The folder boxes show the text as typed; the refusal says why.
            EXPECT_EQ(port.boxes[0].text, c.caption == "Error" ? std::string(TOO_LONG_TEXT) : c.typed);
        }
        EXPECT_EQ(edit_box(), c.edit_after);
    }
    EXPECT_FALSE(fs::exists(dir + "a"));  // only the last component is ever created
}

TEST_F(SetupDialog, AFailedWriteKeepsTheDialogAndOkWritesAgain) {
    morvalin::DLGUNINIT(SETUP_DIALOG);
    const std::string program = dir + "prog" + SEP;   // does not exist yet: setup.ini cannot be made
    ASSERT_TRUE(SETUP_PREPARE(program + "morvalin_setup.exe"));
    fs::create_directories(dir + "out");
    type(dir + "out");
    click(IDC_SETUP_OK);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].kind, Box::YesNo);
    EXPECT_EQ(port.boxes[0].text, "could not create new file");
    EXPECT_EQ(port.boxes[0].caption, "Error");
    EXPECT_EQ(port.quits, 0);
    EXPECT_EQ(edit_box(), dir + "out");
    fs::create_directories(program);
    click(IDC_SETUP_OK);
    EXPECT_EQ(read_file(program + "setup.ini"), dir + "out" + SEP + "\r\n");
    EXPECT_EQ(port.quits, 1);
}

// The user of the New Folder dialog: types a name (each change reaches the bound routine, as the
// layer dispatches it), records the preview, and ends with a button.
struct NewFolderUser {
    std::vector<std::string> names;
    int button = 1;
    std::vector<std::string> previews;
    int operator()(DialogRecord& dlg) {
        PathText t;
        morvalin::DLGGETCHAR(dlg, IDC_PREVIEW, t);
        previews.push_back(t.str());
        for (const std::string& n : names) {
            morvalin::DLGSETCHAR(dlg, IDC_NAME, n);
            const int pos = morvalin::ID2INDEX(dlg, IDC_NAME);
            dlg.control(pos).cb(1)(dlg, IDC_NAME, morvalin::EVT_CHANGED);
            morvalin::DLGGETCHAR(dlg, IDC_PREVIEW, t);
            previews.push_back(t.str());
        }
        return button;
    }
};

TEST_F(SetupDialog, NewFolderJoinsTheTypedNameWithoutCreatingIt) {
    struct Case { const char* what; std::string parent; std::vector<std::string> names; int button; std::string after; };
    const Case cases[] = {
        {"OK", dir + "have", {"n", "ne", "new"}, 1, dir + "have" + SEP + "new"},
        {"parent ending in its separator", dir, {"new"}, 1, dir + "new"},
        {"empty name", dir + "have", {}, 1, dir + "have" + SEP},
        {"Cancel", dir + "have", {"new"}, 2, dir + "have"},
        {"dialog not shown", dir + "have", {"new"}, -1, dir + "have"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewFolderUser user{c.names, c.button, {}};
        port.modal = std::ref(user);
        type(c.parent);
        click(IDC_NEWFOLDER);
        EXPECT_EQ(edit_box(), c.after);
        ASSERT_EQ(user.previews.size(), c.names.size() + 1);
        EXPECT_EQ(user.previews[0], c.parent);   // before any change: the parent as read
        if (!c.names.empty()) EXPECT_EQ(user.previews.back(), JOIN_NEW_FOLDER(c.parent, c.names.back()));
        EXPECT_TRUE(NEW_FOLDER_DIALOG.controls.empty());   // released within the command
    }
    EXPECT_FALSE(fs::exists(dir + "have" + SEP + "new"));
    EXPECT_FALSE(fs::exists(dir + "new"));
}

TEST_F(SetupDialog, BrowseTakesTheChosenFolderOrTheProgramFolder) {
    port.browse_answers = {dir + "first", dir + "second", "", dir + "fourth"};
    type("typed");
    click(IDC_BROWSE);
    EXPECT_EQ(edit_box(), dir + "first");
    click(IDC_BROWSE);
    EXPECT_EQ(edit_box(), dir + "second");
    click(IDC_BROWSE);   // cancelled
    EXPECT_EQ(edit_box(), dir);
    click(IDC_BROWSE);
    // Each browser opens on the previous browse's folder, never on the edit box's text.
    EXPECT_EQ(port.selections, (std::vector<std::string>{"", dir + "first", dir + "second", ""}));
    // Another kind of event of the button is not a browse.
    MORVALIN_SETUP_ONBROWSE(SETUP_DIALOG, IDC_BROWSE, morvalin::EVT_FOCUS_GAINED);
    EXPECT_EQ(port.selections.size(), 4u);
}

// The drawing program reads this line back (its own tests read the same line, CR LF included).
TEST_F(SetupDialog, RecordsTheChosenFolderAsOneLineTheDrawingProgramReads) {
    fs::create_directories(dir + "out");
    type(dir + "out");
    click(IDC_SETUP_OK);
    EXPECT_EQ(setup_ini(), dir + "out" + SEP + "\r\n");
}

}  // namespace
