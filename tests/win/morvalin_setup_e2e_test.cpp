// End to end: the setup program started under Wine from a program folder of its own, driven from
// this test through window messages: buttons pressed with BM_CLICK, texts typed with WM_SETTEXT and
// read with WM_GETTEXT.  Buttons that open a modal dialog or the folder browser are posted, and the
// test then finds that window among the program's windows.  Afterwards setup.ini is read, and the
// drawing program started from the same folder must write its settings files into the chosen folder.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "e2e_support.h"
// The test drives the setup program and then the drawing program it set up: each by its own header.
#include "morvalin_setup/resource.h"
#include "morvalin_w/resource.h"

namespace {

using namespace e2e;

// A top-level window of the process: of the class, visible, and passing the test.
struct Find {
    DWORD pid;
    const char* cls;
    std::function<bool(HWND)> test;
    HWND found;
};
BOOL CALLBACK find_proc(HWND h, LPARAM p) {
    auto* f = reinterpret_cast<Find*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char c[64] = {};
    GetClassNameA(h, c, sizeof c);
    if (pid == f->pid && std::string(c) == f->cls && IsWindowVisible(h) && (!f->test || f->test(h))) {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

bool is_message_box(HWND h) { return GetDlgItem(h, 0xFFFF) != nullptr; }
std::string caption_of(HWND h) {
    char t[512] = {};
    GetWindowTextA(h, t, sizeof t);
    return t;
}

// One run of a program in the program folder of the fixture.
class Process {
public:
    ~Process() { kill(); }

    bool start(const std::string& exe, const std::string& args, const std::string& folder) {
        return start_process(folder, "\"" + folder + exe + "\" " + args, pi_);
    }

    // Waits for a window of the process; nullptr after the time runs out.
    HWND wait_window(const char* cls, std::function<bool(HWND)> test = {}, int ms = STATE_WAIT_MS) const {
        Find f{pi_.dwProcessId, cls, test, nullptr};
        wait_for([&] {
            EnumWindows(find_proc, reinterpret_cast<LPARAM>(&f));
            return f.found != nullptr;
        }, ms);
        return f.found;
    }
    HWND wait_dialog(const std::string& caption) const {
        return wait_window("#32770", [caption](HWND h) { return caption_of(h) == caption; });
    }
    HWND wait_box() const { return wait_window("#32770", is_message_box); }

    // The exit code once the process has ended, -1 when it still runs after the time.
    long wait_exit(int ms = 20000) {
        if (WaitForSingleObject(pi_.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) return -1;
        DWORD code = 0;
        GetExitCodeProcess(pi_.hProcess, &code);
        return static_cast<long>(code);
    }
    bool running() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

    // Writes a text into the process's memory, for messages whose parameter points at a text.
    LPARAM remote_text(const std::string& s) {
        void* p = VirtualAllocEx(pi_.hProcess, nullptr, s.size() + 1, MEM_COMMIT, PAGE_READWRITE);
        WriteProcessMemory(pi_.hProcess, p, s.c_str(), s.size() + 1, nullptr);
        return reinterpret_cast<LPARAM>(p);
    }

    // The text of the selected item of a tree view of the process, read through its memory.
    std::string selected_tree_item(HWND tree) {
        auto sel = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
        if (sel == nullptr) return "";
        const size_t n = sizeof(TVITEMA) + MAX_PATH;
        auto* remote = static_cast<char*>(VirtualAllocEx(pi_.hProcess, nullptr, n, MEM_COMMIT, PAGE_READWRITE));
        TVITEMA item{};
        item.mask = TVIF_TEXT;
        item.hItem = sel;
        item.pszText = remote + sizeof(TVITEMA);
        item.cchTextMax = MAX_PATH;
        WriteProcessMemory(pi_.hProcess, remote, &item, sizeof item, nullptr);
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote));
        char text[MAX_PATH + 1] = {};
        ReadProcessMemory(pi_.hProcess, remote + sizeof(TVITEMA), text, MAX_PATH, nullptr);
        VirtualFreeEx(pi_.hProcess, remote, 0, MEM_RELEASE);
        return text;
    }

    void kill() {
        if (!pi_.hProcess) return;
        if (running()) TerminateProcess(pi_.hProcess, 1);
        WaitForSingleObject(pi_.hProcess, 5000);
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
        pi_ = {};
    }

private:
    PROCESS_INFORMATION pi_{};
};

struct SetupProgram : ::testing::Test {
    std::string folder;   // the program folder, ending with a backslash
    Process setup;
    HWND dlg = nullptr;

    void SetUp() override {
        folder = new_run_folder("mvsetup");
        ASSERT_TRUE(CopyFileA((BIN + "morvalin_setup.exe").c_str(), (folder + "morvalin_setup.exe").c_str(), FALSE));
        ASSERT_TRUE(setup.start("morvalin_setup.exe", "", folder));
        dlg = setup.wait_window("BindDlg");
        ASSERT_NE(dlg, nullptr);
    }

    // Ends the running setup program and starts it again in the same folder.
    bool restart() {
        setup.kill();
        DeleteFileA((folder + "setup.ini").c_str());
        if (!setup.start("morvalin_setup.exe", "", folder)) return false;
        dlg = setup.wait_window("BindDlg");
        return dlg != nullptr;
    }

    void TearDown() override {
        setup.kill();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    HWND item(int id) const { return GetDlgItem(dlg, id); }
    std::string edit_box() const { return text_of(item(IDC_FOLDER)); }
    void type(const std::string& s) { SendMessageA(item(IDC_FOLDER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.c_str())); }
    void click(int id) { SendMessageA(item(id), BM_CLICK, 0, 0); }
    // Buttons that open a window with its own message loop: the click is posted.
    void post_click(HWND w, int id) { post_settled(GetDlgItem(w, id), BM_CLICK, 0, 0); }
    bool gone(HWND w, int ms = 10000) {
        return wait_for([&] { return !IsWindow(w); }, ms);
    }
    // The setup dialog has handled everything given before and is still open (a dialog that ends
    // is hidden at once).
    bool dialog_stays() { return at_rest(dlg) && IsWindow(dlg) && IsWindowVisible(dlg); }
};

TEST_F(SetupProgram, ShowsTheProgramFolderAndCancelWritesNothing) {
    EXPECT_EQ(caption_of(dlg), "     Morvalin Setup");
    EXPECT_EQ(lower(edit_box()), folder);
    // The small icon of the dialog is icon 104 of the program.  (Wine does not answer WM_GETICON
    // from another process, so the icon the dialog was sent cannot be read back here.)
    HMODULE exe = LoadLibraryExA((folder + "morvalin_setup.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    EXPECT_NE(LoadImageA(exe, MAKEINTRESOURCEA(104), IMAGE_ICON, 16, 16, 0), nullptr);
    FreeLibrary(exe);
    EXPECT_EQ(text_of(item(IDC_SETUP_OK)), "OK");
    // Escape and the title bar's close button leave the dialog open: it has no cancel control.
    SendMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    SendMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(dialog_stays());
    click(IDC_SETUP_CANCEL);
    EXPECT_EQ(setup.wait_exit(), 0);
    EXPECT_FALSE(exists(folder + "setup.ini"));
}

TEST_F(SetupProgram, OkCreatesANewFolderAndTheDrawingProgramWritesItsSettingsThere) {
    type(folder + "out");
    click(IDC_SETUP_OK);
    ASSERT_EQ(setup.wait_exit(), 0);
    EXPECT_EQ(read_file(folder + "setup.ini"), folder + "out\\\r\n");
    ASSERT_TRUE(exists(folder + "out\\"));

    // The drawing program installed in the same folder takes the recorded folder for its output.
    ASSERT_TRUE(CopyFileA((BIN + "morvalin_w.exe").c_str(), (folder + "morvalin_w.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((BIN + "symmetry.dll").c_str(), (folder + "symmetry.dll").c_str(), FALSE));
    Process draw;
    ASSERT_TRUE(draw.start("morvalin_w.exe", "\"" + lower(EXAMPLES + "quartz.vrk") + "\"", folder));
    HWND main = draw.wait_window("morvalin_w");
    ASSERT_NE(main, nullptr);
    // Hiding the orientation figure saves the display settings at once.
    ASSERT_TRUE(settled(main));
    SendMessageTimeoutA(main, WM_COMMAND, IDM_FIGURE_HIDE, 0, SMTO_NORMAL, 20000, nullptr);
    // Exit is asked for once the program is at rest (a frame drawn meanwhile would discard the quit
    // message), but not waited for long: the settings files were written before.
    settled(main);
    SendMessageTimeoutA(main, WM_COMMAND, IDM_EXIT, 0, SMTO_NORMAL, 20000, nullptr);
    if (draw.wait_exit(5000) < 0) draw.kill();
    EXPECT_TRUE(exists(folder + "out\\vrekfile.ini"));
    EXPECT_TRUE(exists(folder + "out\\VREKPARM.INI"));
    EXPECT_NE(read_file(folder + "out\\vrekfile.ini").find("quartz.vrk"), std::string::npos);
    EXPECT_FALSE(exists(folder + "vrekfile.ini"));
    EXPECT_FALSE(exists(folder + "VREKPARM.INI"));
}

TEST_F(SetupProgram, OkRecordsTheProgramFolderForWhatCannotBeAFolderAndFullPathsForRelativeOnes) {
    std::ofstream(folder + "afile") << "x";
    struct Case { const char* what; std::string typed; std::string caption; std::string recorded; };
    const Case cases[] = {
        // Two levels below the program folder: only the last component would be created.
        {"missing", folder + "a\\b", "The directory does not exist or cannot be written into", folder},
        {"a file", folder + "afile", "is not a directory", folder},
        // Relative to the folder the program was started in (here the program folder).
        {"relative", "rel", "", folder + "rel\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(restart());
        type(c.typed);
        post_settled(item(IDC_SETUP_OK), BM_CLICK, 0, 0);
        if (!c.caption.empty()) {
            HWND box = setup.wait_box();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(caption_of(box), c.caption);
            EXPECT_EQ(text_of(GetDlgItem(box, 0xFFFF)), c.typed);
            post_click(box, IDOK);
        }
        ASSERT_EQ(setup.wait_exit(), 0);
        EXPECT_EQ(lower(read_file(folder + "setup.ini")), c.recorded + "\r\n");
    }
    EXPECT_FALSE(exists(folder + "a"));
    EXPECT_TRUE(exists(folder + "rel\\"));
}

TEST_F(SetupProgram, AFailedWriteIsReportedAndOkWritesAgain) {
    CreateDirectoryA((folder + "setup.ini").c_str(), nullptr);   // in the way of the file
    type(folder);
    post_settled(item(IDC_SETUP_OK), BM_CLICK, 0, 0);
    HWND box = setup.wait_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(caption_of(box), "Error");
    EXPECT_EQ(text_of(GetDlgItem(box, 0xFFFF)), "could not create new file");
    ASSERT_NE(GetDlgItem(box, IDYES), nullptr);
    post_click(box, IDYES);
    ASSERT_TRUE(gone(box));
    ASSERT_TRUE(dialog_stays());
    ASSERT_TRUE(setup.running()) << "the dialog stays open";
    RemoveDirectoryA((folder + "setup.ini").c_str());
    click(IDC_SETUP_OK);
    ASSERT_EQ(setup.wait_exit(), 0);
    EXPECT_EQ(lower(read_file(folder + "setup.ini")), folder + "\r\n");
}

TEST_F(SetupProgram, AFolderNameTooLongForTheDrawingProgramIsRefused) {
    const std::string long_folder = folder + std::string(255 - folder.size(), 'x');
    type(long_folder);
    post_settled(item(IDC_SETUP_OK), BM_CLICK, 0, 0);
    HWND box = setup.wait_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(caption_of(box), "Error");
    post_click(box, IDOK);
    ASSERT_TRUE(gone(box));
    EXPECT_TRUE(dialog_stays());
    EXPECT_TRUE(setup.running());
    EXPECT_FALSE(exists(folder + "setup.ini"));
    EXPECT_EQ(edit_box(), long_folder);
    click(IDC_SETUP_CANCEL);
    EXPECT_EQ(setup.wait_exit(), 0);
}

TEST_F(SetupProgram, NewFolderShowsTheJoinedPathAndOkOfTheSetupCreatesIt) {
    // Cancel of the New Folder dialog leaves the edit box as it was.
    post_click(dlg, IDC_NEWFOLDER);
    HWND nf = setup.wait_dialog("Choose New Folder");
    ASSERT_NE(nf, nullptr);
    EXPECT_EQ(lower(text_of(GetDlgItem(nf, IDC_PREVIEW))), folder);
    SendMessageA(GetDlgItem(nf, IDC_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("skipped"));
    post_click(nf, IDCANCEL);
    ASSERT_TRUE(gone(nf));
    EXPECT_EQ(lower(edit_box()), folder);

    post_click(dlg, IDC_NEWFOLDER);
    nf = setup.wait_dialog("Choose New Folder");
    ASSERT_NE(nf, nullptr);
    EXPECT_EQ(GetParent(nf) == dlg || GetWindow(nf, GW_OWNER) == dlg, true) << "owned by the setup dialog";
    SendMessageA(GetDlgItem(nf, IDC_NAME), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("made"));
    EXPECT_EQ(lower(text_of(GetDlgItem(nf, IDC_PREVIEW))), folder + "made");   // live preview
    post_click(nf, IDOK);
    ASSERT_TRUE(gone(nf));
    EXPECT_EQ(lower(edit_box()), folder + "made");
    EXPECT_FALSE(exists(folder + "made")) << "New Folder only names the folder";
    click(IDC_SETUP_OK);
    ASSERT_EQ(setup.wait_exit(), 0);
    EXPECT_TRUE(exists(folder + "made\\"));
    EXPECT_EQ(lower(read_file(folder + "setup.ini")), folder + "made\\\r\n");
}

// The shell's folder browser: its selection is set with the browser's own message (the text placed
// in the program's memory), then OK is pressed.  The next browse opens on that folder.
TEST_F(SetupProgram, BrowseTakesTheChosenFolderAndOpensOnItNextTime) {
    const std::string chosen = folder + "picked";
    CreateDirectoryA(chosen.c_str(), nullptr);
    // The name of the folder selected in the browser's tree.
    auto shown_name = [&](HWND b) {
        return lower(setup.selected_tree_item(FindWindowExA(b, nullptr, WC_TREEVIEWA, nullptr)));
    };
    auto browser = [&] {
        return setup.wait_window("#32770", [&](HWND h) { return !is_message_box(h) && GetWindow(h, GW_OWNER) == dlg; });
    };
    post_click(dlg, IDC_BROWSE);
    HWND b = browser();
    ASSERT_NE(b, nullptr);
    // The browser fills its tree after it shows and gives no sign when it is done: the selection is
    // set again until the tree has selected the folder.
    const LPARAM remote = setup.remote_text(chosen);
    wait_for([&] {
        SendMessageA(b, BFFM_SETSELECTIONA, TRUE, remote);
        return shown_name(b) == "picked";
    }, 10000);
    ASSERT_EQ(shown_name(b), "picked");
    post_click(b, IDOK);
    ASSERT_TRUE(gone(b));
    EXPECT_EQ(lower(edit_box()), chosen);

    type("something else");
    post_click(dlg, IDC_BROWSE);
    b = browser();
    ASSERT_NE(b, nullptr);
    wait_for([&] { return shown_name(b) == "picked"; }, 10000);
    EXPECT_EQ(shown_name(b), "picked") << "opened on the folder of the previous browse";
    post_click(b, IDOK);
    ASSERT_TRUE(gone(b));
    EXPECT_EQ(lower(edit_box()), chosen);

    post_click(dlg, IDC_BROWSE);
    b = browser();
    ASSERT_NE(b, nullptr);
    post_click(b, IDCANCEL);
    ASSERT_TRUE(gone(b));
    EXPECT_EQ(lower(edit_box()), folder) << "a cancelled browse shows the program folder";
    click(IDC_SETUP_CANCEL);
    EXPECT_EQ(setup.wait_exit(), 0);
}

}  // namespace
