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

#include "reportsettings.h"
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

// A program folder whose name has blanks, beside a folder for the stand-in editor.
std::string reports_base_folder() {
    // The program reports its folder as the system spells it.
    return new_run_folder("mv reports", testsupport::TempFolder::Spelling::System);
}

// The program in a folder of its own whose name has blanks, with the stand-in editor set.
class Program : public DrawingProgram {
public:
    std::string editor;   // the stand-in editor's path
    Program() : Program(reports_base_folder()) {}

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

    bool start(const std::string& file) { return DrawingProgram::start("\"" + file + "\""); }

    // Copies an example structure into the test folder under `name`, starts the program on the copy
    // and waits until it is drawn; the copy's path, or "" when the program did not draw it.
    std::string start_on_copy(const std::string& example, const std::string& name) {
        const std::string data = folder + name;
        write_file(data, read_file(EXAMPLES + example));
        return start(data) && wait_drawn() ? data : "";
    }

    // A command that opens a dialog: posted once the program is at rest, then the dialog with this
    // caption once it shows.
    HWND command_dialog(int id, const char* caption) {
        if (!post_settled(main(), WM_COMMAND, static_cast<WPARAM>(id), 0)) return nullptr;
        HWND d = wait_window(caption, nullptr);
        if (d) at_rest();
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
        if (!at_rest()) return false;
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

    // The answer to the program's Yes-or-No boxes ("Morvalin Error"), IDNO at first; others get OK.
    void answer_yes_no_with(int id) { answer_yes_no(id); }

private:
    explicit Program(const std::string& base)
        : DrawingProgram(base + "program folder\\", IDM_EXIT, "Morvalin Error"), editor(base + "my editor\\record editor.exe") {
        CreateDirectoryA(folder.c_str(), nullptr);
        CopyFileA((BIN + "morvalin_w.exe").c_str(), (folder + "morvalin_w.exe").c_str(), FALSE);
        CopyFileA((BIN + "symmetry.dll").c_str(), (folder + "symmetry.dll").c_str(), FALSE);
        CreateDirectoryA((base + "my editor\\").c_str(), nullptr);
        install_command_line_recorder(editor);
        write_parameters();
    }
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
    post_settled(edit, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    post_settled(edit, WM_KEYUP, VK_RETURN, 0xC01C0001);
    std::string shown;
    wait_for([&] { return !IsWindow(d) || (shown = window_text(GetDlgItem(d, IDC_CHEM_FORMULA))) != "Mg Ca Si2 O6"; }, 5000);
    ASSERT_TRUE(IsWindow(d)) << "Enter closed the dialog";
    EXPECT_EQ(shown, " Mg.5 Ca.5 Si O3");
    Program::click(d, IDC_CHEM_OK);
    ASSERT_TRUE(Program::gone(d));
    EXPECT_TRUE(p.answered().empty()) << ::testing::PrintToString(p.answered());
}

}  // namespace
