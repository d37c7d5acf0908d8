// End to end: the chemistry and report commands of the drawing program under Wine.  The program runs
// from a folder whose name has blanks (so its reports do too), with a stand-in editor, itself in a
// folder with blanks, named in the parameter file; the stand-in records every command line it is
// started with.  Commands arrive as WM_COMMAND; a watcher thread answers message boxes and records
// their texts, and the tests work the two dialogs through their controls.
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "displaysettings.h"
#include "e2e_support.h"
#include "folders.h"
#include "parameters.h"
#include "shellstate.h"
#include "resource.h"

namespace {

using namespace e2e;


std::string window_text(HWND h) {
    char t[1024] = {};
    SendMessageTimeoutA(h, WM_GETTEXT, sizeof t, reinterpret_cast<LPARAM>(t), SMTO_NORMAL, 5000, nullptr);
    return t;
}

// The program in a folder of its own whose name has blanks, with the stand-in editor set.
class Program {
public:
    std::string folder;   // program and output folder
    std::string editor;   // the stand-in editor's path
    Program() {
        // The program reports its folder as the system spells it.
        const std::string base = new_run_folder("mv reports", testsupport::TempFolder::Spelling::System);
        folder = base + "program folder\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        CopyFileA((BIN + "morvalin_w.exe").c_str(), (folder + "morvalin_w.exe").c_str(), FALSE);
        CopyFileA((BIN + "symmetry.dll").c_str(), (folder + "symmetry.dll").c_str(), FALSE);
        const std::string editor_folder = base + "my editor\\";
        CreateDirectoryA(editor_folder.c_str(), nullptr);
        editor = editor_folder + "record editor.exe";
        install_command_line_recorder(editor);
        write_parameters();
    }
    ~Program() { stop(); }

    // The parameter file with every setting at its default and the stand-in as the editor.
    void write_parameters() {
        using namespace morvalin;
        set_fixed(PROGRAM_FOLDER, PATHLEN, folder);
        set_fixed(OUTPUT_FOLDER, PATHLEN, folder);
        PARM_FILE = folder + "no such file.ini";
        GETDEFAULTS();
        EDITOR_PATH = editor;
        std::string text;
        for (const std::string& line : PARAMETER_LINES()) text += line + "\r\n";
        write_file(folder + "VREKPARM.INI", text);
    }

    bool start(const std::string& file) {
        main_ = start_drawing_program(folder, "\"" + file + "\"", pi_, &boxes_);
        if (!main_) return false;
        status_ = status_bar_of(main_);
        return true;
    }

    // Copies an example structure into the test folder under `name`, starts the program on the copy
    // and waits until it is drawn; the copy's path, or "" when the program did not draw it.
    std::string start_on_copy(const std::string& example, const std::string& name) {
        const std::string data = folder + name;
        write_file(data, read_file(EXAMPLES + example));
        return start(data) && wait_drawn() ? data : "";
    }

    void stop() {
        end_program(pi_, main_, IDM_EXIT);
        boxes_.stop();
    }

    // Waits until the drawing wrote the view direction into status-bar part 2.
    bool wait_drawn(int ms = 20000) {
        return wait_for([&] { return status(2).rfind("[u v w] ", 0) == 0; }, ms);
    }
    std::string status(int part) const { return status_ ? status_text(pi_.hProcess, status_, part) : ""; }

    // A command that opens no dialog, given once the program is at rest: returns once the program
    // has handled it.
    void command(int id) {
        settled(main_);
        SendMessageTimeoutA(main_, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_NORMAL, 20000, nullptr);
    }
    // A command that opens a dialog: posted, then the dialog with this caption is waited for.
    HWND command_dialog(int id, const char* caption) {
        // Sent rather than posted, so it is handled at once; the call returns while the dialog runs.
        settled(main_);
        SendMessageTimeoutA(main_, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_NORMAL, 500, nullptr);
        HWND d = nullptr;
        wait_for([&] { return (d = find_window(nullptr, caption)) != nullptr; }, 10000);
        return d;
    }
    static void click(HWND dialog, int id) { post_settled(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id))); }
    static bool gone(HWND dialog) {
        return wait_for([&] { return !IsWindow(dialog); }, 10000);
    }

    // The command lines the stand-in editor was started with, waiting until `count` arrived.
    std::vector<std::string> editor_calls(size_t count = 1, int ms = 10000) {
        return recorded_command_lines(editor, count, ms);
    }
    // The program is at rest and started no editor: none runs and none has recorded a call.
    bool no_editor_started() {
        if (!settled(main_)) return false;
        bool running = false;
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
            if (lower(entry.szExeFile) == "record editor.exe") running = true;
        CloseHandle(snapshot);
        return !running && recorded_command_lines(editor).empty();
    }
    void forget_editor_calls() { forget_command_lines(editor); }
    std::string quoted(const std::string& file) const { return "\"" + editor + "\" \"" + file + "\""; }

    std::vector<std::string> answered() { return boxes_.texts(); }
    // The answer to the program's Yes-or-No boxes ("Morvalin Error"), IDNO at first; others get OK.
    void answer_yes_no_with(int id) { boxes_.yes_no_answer = id; }

private:
    HWND find_window(const char* cls, const char* caption) const { return e2e::find_window(pi_.dwProcessId, cls, caption); }

    BoxWatcher boxes_{"Morvalin Error"};
    PROCESS_INFORMATION pi_{};
    HWND main_ = nullptr;
    HWND status_ = nullptr;
};

TEST(ReportCommands, DataFileAndStructureReportsOpenInTheEditorWithPathsWhole) {
    Program p;
    const std::string data = p.start_on_copy("rutile.vrk", "rutile with blanks.vrk");
    ASSERT_FALSE(data.empty());

    p.command(IDM_DATA_FILE);   // Edit > Data File
    // The program keeps the data file's path in lower case.
    EXPECT_EQ(p.editor_calls(), std::vector<std::string>{p.quoted(lower(data))});

    p.forget_editor_calls();
    p.command(IDM_UNIT_CELL_CONTENT);   // Edit > Unit cell Content
    const std::string cell = p.folder + "vrekunitcell.txt";
    EXPECT_EQ(p.editor_calls(), std::vector<std::string>{p.quoted(cell)});
    const std::string text = read_file(cell);
    EXPECT_EQ(text.rfind(read_file(EXAMPLES + "rutile.vrk").substr(0, 6), 0), 0u) << text;
    EXPECT_NE(text.find("\nUnit cell contents\r\n"), std::string::npos);
    EXPECT_NE(text.find("\nReciprocal Symmetry Generators\r\n"), std::string::npos);

    // Edit > Coordinates of atoms on screen: Cartesian (the choice it opens with), then Direct,
    // then Cancel, which writes nothing.
    struct Choice { int button; int close; const char* file; };
    for (const Choice& c : {Choice{0, IDOK, "vrekcart.vrk"}, Choice{IDC_DIRECT_BASIS, IDOK, "vrekcoord.dat"}, Choice{0, IDCANCEL, nullptr}}) {
        p.forget_editor_calls();
        DeleteFileA((p.folder + "vrekcart.vrk").c_str());
        DeleteFileA((p.folder + "vrekcoord.dat").c_str());
        HWND d = p.command_dialog(IDM_SCREEN_COORDINATES, "Coordinates of atoms on screen");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_CARTESIAN_BASIS), BM_GETCHECK, 0, 0), BST_CHECKED);
        if (c.button) SendMessageA(GetDlgItem(d, c.button), BM_CLICK, 0, 0);
        Program::click(d, c.close);
        ASSERT_TRUE(Program::gone(d));
        if (!c.file) {
            EXPECT_TRUE(p.no_editor_started());
            EXPECT_FALSE(exists(p.folder + "vrekcart.vrk") || exists(p.folder + "vrekcoord.dat"));
            continue;
        }
        EXPECT_EQ(p.editor_calls(), std::vector<std::string>{p.quoted(p.folder + c.file)}) << c.file;
        const std::string report = read_file(p.folder + c.file);
        EXPECT_NE(report.find(c.button ? "\r\nTi1         " : "\r\nTi1       \r\n"), std::string::npos) << report;
    }
    EXPECT_TRUE(p.answered().empty()) << ::testing::PrintToString(p.answered());
}

TEST(ReportCommands, AReportThatCannotBeWrittenShowsMessage15) {
    Program p;
    // A folder where the report file would go cannot be opened as a file.
    CreateDirectoryA((p.folder + "vrekunitcell.txt").c_str(), nullptr);
    ASSERT_TRUE(p.start(lower(EXAMPLES + "halite.vrk")));
    ASSERT_TRUE(p.wait_drawn());
    p.command(IDM_UNIT_CELL_CONTENT);
    EXPECT_EQ(p.answered(), std::vector<std::string>{"Unable to open file!"});
    EXPECT_TRUE(p.no_editor_started());
}

TEST(ReportCommands, YesOnADataFileProblemOpensTheDataFile) {
    Program p;
    p.answer_yes_no_with(IDYES);
    const std::string bad = p.folder + "bad data.vrk";
    write_file(bad, "Only a title\r\nand another\r\n");
    ASSERT_TRUE(p.start(bad));
    const std::vector<std::string> calls = p.editor_calls();
    const auto boxes = p.answered();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Problems reading the cell parameters and space group info! Do you want to edit the Datafile?");
    // Every Yes starts the editor on the data file.
    ASSERT_FALSE(calls.empty());
    for (const std::string& c : calls) EXPECT_EQ(c, p.quoted(lower(bad)));
}

TEST(ReportCommands, ChemistryDialogShowsAndRecalculatesTheFormula) {
    Program p;
    const std::string data = p.start_on_copy("diopside.qem", "diopside.qem");
    ASSERT_FALSE(data.empty());
    for (int round = 0; round < 2; ++round) {   // the second command starts again from the data as loaded
        HWND d = p.command_dialog(IDM_CHEMICAL_FORMULA, "Chemistry");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(window_text(GetDlgItem(d, IDC_CHEM_SCALE)), "1");
        EXPECT_EQ(window_text(GetDlgItem(d, IDC_CHEM_FORMULA)), "Mg Ca Si2 O6");
        SendMessageTimeoutA(GetDlgItem(d, IDC_CHEM_SCALE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1/2"), SMTO_NORMAL, 5000, nullptr);
        Program::click(d, IDC_CHEM_RECALCULATE);
        std::string shown;
        wait_for([&] { return (shown = window_text(GetDlgItem(d, IDC_CHEM_FORMULA))) != "Mg Ca Si2 O6"; }, 5000);
        EXPECT_EQ(shown, " Mg.5 Ca.5 Si O3");
        EXPECT_TRUE(IsWindow(d));   // Recalculate does not close the dialog
        Program::click(d, IDC_CHEM_OK);
        ASSERT_TRUE(Program::gone(d));
    }
    EXPECT_TRUE(p.answered().empty()) << ::testing::PrintToString(p.answered());
}

// Enter in the scale box presses the default button, as in the other bound dialogs: here that is
// Recalculate, which shows the formula for the typed scale and leaves the dialog open.
TEST(ReportCommands, EnterInTheChemistryScaleBoxRecalculates) {
    Program p;
    const std::string data = p.start_on_copy("diopside.qem", "diopside.qem");
    ASSERT_FALSE(data.empty());
    HWND d = p.command_dialog(IDM_CHEMICAL_FORMULA, "Chemistry");
    ASSERT_NE(d, nullptr);
    HWND edit = GetDlgItem(d, IDC_CHEM_SCALE);
    SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1/2"), SMTO_NORMAL, 5000, nullptr);
    SendMessageTimeoutA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE, SMTO_NORMAL, 5000, nullptr);
    // The key as the keyboard gives it to the focused edit box; the dialog's message loop sees it.
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    PostMessageA(edit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    std::string shown;
    wait_for([&] { return !IsWindow(d) || (shown = window_text(GetDlgItem(d, IDC_CHEM_FORMULA))) != "Mg Ca Si2 O6"; }, 5000);
    ASSERT_TRUE(IsWindow(d)) << "Enter closed the dialog";
    EXPECT_EQ(shown, " Mg.5 Ca.5 Si O3");
    Program::click(d, IDC_CHEM_OK);
    ASSERT_TRUE(Program::gone(d));
    EXPECT_TRUE(p.answered().empty()) << ::testing::PrintToString(p.answered());
}

}  // namespace
