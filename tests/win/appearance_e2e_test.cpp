// End to end: the appearance dialogs and the launch of the powder program in the real drawing
// program under Wine.  Each dialog is opened by its command, changed through its controls, and left
// with OK or Cancel; the settings files and the drawing's pixels are checked afterwards.  The launch
// is tried on a stand-in program that records its command line and on the real powder program.
#include <windows.h>
#include <colordlg.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "resource.h"

namespace {

using namespace e2e;


std::string class_of(HWND w) {
    char c[64] = {};
    GetClassNameA(w, c, sizeof c);
    return c;
}

// One run of the drawing program in a program folder of its own; the test answers its dialogs
// itself.
class Program : public DrawingProgram {
public:
    Program() : DrawingProgram(drawing_program_folder("mvlook"), IDM_EXIT, nullptr, false) {}

    // A visible window of the program with this class (and title, when one is given).
    HWND window_of_class(const char* cls, const std::string& title = "") const { return window(cls, title); }
    // A visible dialog of the program that has a control with this id.
    HWND dialog_with(int control) const {
        FindByControl f{pid(), control, nullptr};
        EnumWindows(by_control, reinterpret_cast<LPARAM>(&f));
        return f.found;
    }
    // Waits for a dialog of the program; the title as the dialog shows it.
    HWND dialog(const std::string& title = "") const { return wait_window(title); }
    std::string dialog_title(HWND d) const {
        char t[256] = {};
        GetWindowTextA(d, t, sizeof t);
        return t;
    }
    // Waits until the modal dialog d has closed and the program is at rest again.
    bool closed(HWND d) {
        return wait_for([&] { return !IsWindow(d); }) && at_rest();
    }

private:
    // Window searches of EnumWindows (callbacks with the system's calling convention).
    struct FindByControl { DWORD pid; int control; HWND found; };
    static bool ours(HWND h, DWORD pid) {
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        return owner == pid && IsWindowVisible(h);
    }
    static BOOL CALLBACK by_control(HWND h, LPARAM p) {
        auto* f = reinterpret_cast<FindByControl*>(p);
        if (!ours(h, f->pid) || class_of(h) != "#32770" || !GetDlgItem(h, f->control)) return TRUE;
        f->found = h;
        return FALSE;
    }
};

// Control helpers: the notifications a user's action would send, for a dialog in another process.
void click_now(HWND d, int id) {
    SendMessageTimeoutA(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, id)),
                        SMTO_NORMAL, 10000, nullptr);
}
void select_entries(HWND d, std::initializer_list<int> positions) {
    HWND list = GetDlgItem(d, IDC_ATOM_LIST);
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    for (int p : positions) SendMessageA(list, LB_SETSEL, TRUE, p);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_ATOM_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// The colour chooser opened by a click on the atom dialog's swatch: the colour typed into its red,
// green and blue boxes, then OK (or Cancel).  Clicks are posted once the program is at rest.
bool choose_colour(Program& p, HWND d, int r, int g, int b, bool ok = true) {
    HWND chooser = nullptr;
    post_settled(d, WM_COMMAND, MAKEWPARAM(IDC_ATOM_SWATCH, STN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_ATOM_SWATCH)));
    wait_for([&] { return (chooser = p.dialog_with(COLOR_RED)) != nullptr; });
    if (!chooser) return false;
    set_text(chooser, COLOR_RED, std::to_string(r));
    set_text(chooser, COLOR_GREEN, std::to_string(g));
    set_text(chooser, COLOR_BLUE, std::to_string(b));
    post_settled(chooser, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    return wait_for([&] { return !IsWindow(chooser); });
}

bool yellow(const Rgb& c) { return c.r > 60 && c.g > 60 && c.b < c.r / 3 && c.b < c.g / 3; }

std::string parameter_line(const Program& p, int line) {
    auto lines = read_lines(p.folder + "VREKPARM.INI");
    return line <= static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line - 1)] : "<missing>";
}

TEST(AppearanceDialogs, AtomColourChangeRedrawsSavesAndCancelRestores) {
    Program p;
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "halite.vrk") + "\""));
    ASSERT_TRUE(p.wait_drawn());
    const int chlorine = count_like(screen_when(p.main(), [](auto& v) { return count_like(v, magenta) > 20; }), magenta);
    ASSERT_GT(chlorine, 20);

    // Alt+A: the first type is shown; chlorine is chosen, painted yellow, saved, and OK redraws.
    HWND d = p.open(IDM_ATOM_ATTRIBUTES);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(p.dialog_title(d), "Na1 - Atom Attributes");
    EXPECT_EQ(get_text(d, IDC_ATOM_SIZE), "      0.39");   // the sodium sphere of the built-in table
    select_entries(d, {1});
    EXPECT_EQ(p.dialog_title(d), "Cl1 - Atom Attributes");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BOND_RADIUS)));   // an anion has no bond radius
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BOND_RADIUS_LABEL)));
    ASSERT_TRUE(choose_colour(p, d, 255, 255, 0));
    click_now(d, IDC_ATOM_SAVE);   // Save
    auto attr = read_lines(p.folder + "atomattr.INI");
    ASSERT_EQ(attr.size(), 3u);
    EXPECT_EQ(attr[0], "atom    r    g    b     radius bonding rad");
    EXPECT_EQ(attr[2].substr(0, 19), "CL   1.00 1.00 0.00");
    // The bonds thicker: the size field of the Bonds entry.
    select_entries(d, {3});
    EXPECT_EQ(p.dialog_title(d), "Bonds - Atom Attributes");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BOND_RADIUS)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_BOND_RADIUS_LABEL))) << "for the bonds only the field is disabled";
    set_text(d, IDC_ATOM_SIZE, "0.2");
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(parameter_line(p, 16), "BONDRAD           0.2000");
    auto px = screen_when(p.main(), [&](auto& v) { return count_like(v, yellow) > chlorine / 2 && count_like(v, magenta) < chlorine / 10; });
    EXPECT_GT(count_like(px, yellow), chlorine / 2);
    EXPECT_LT(count_like(px, magenta), chlorine / 10);

    // Changes left with Cancel: the file is not rewritten and the drawing keeps its colours.
    const std::string parameters = read_file(p.folder + "VREKPARM.INI");
    d = p.open(IDM_ATOM_ATTRIBUTES_POPUP);   // the atom menu's "Atom Attributes"
    ASSERT_NE(d, nullptr);
    select_entries(d, {1});
    ASSERT_TRUE(choose_colour(p, d, 255, 0, 255));
    select_entries(d, {4});   // Borders
    click_now(d, IDC_ATOM_SIZE_UP);       // "+": 2
    EXPECT_EQ(get_text(d, IDC_ATOM_SIZE), " 2");
    ASSERT_TRUE(p.close(d, IDCANCEL));
    EXPECT_EQ(read_file(p.folder + "VREKPARM.INI"), parameters);
    // A cancelled chooser stores nothing either; OK then writes the file with the old values.
    d = p.open(IDM_ATOM_NAME);   // the atom menu's first item, the picked atom's name
    ASSERT_NE(d, nullptr);
    select_entries(d, {1});
    ASSERT_TRUE(choose_colour(p, d, 0, 0, 255, false));
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(parameter_line(p, 6), "NEDGE                  1");
    px = screen_when(p.main(), [&](auto& v) { return count_like(v, yellow) > chlorine / 2; });
    EXPECT_GT(count_like(px, yellow), chlorine / 2);
    EXPECT_LT(count_like(px, magenta), chlorine / 10);
}

TEST(AppearanceDialogs, ObjectAttributesKeepsKeyMovesOnOkAndDropsThemOnCancel) {
    Program p;
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "halite.vrk") + "\""));
    ASSERT_TRUE(p.wait_drawn());
    HWND d = p.open(IDM_OBJECT_ATTRIBUTES_KEY, "Object Attributes");   // Alt+J before any pick
    ASSERT_NE(d, nullptr);
    HWND resolution = GetDlgItem(d, IDC_RESOLUTION);
    EXPECT_EQ(SendMessageA(resolution, TBM_GETPOS, 0, 0), 10);
    SendMessageA(resolution, WM_KEYDOWN, VK_RIGHT, 0);   // one step by a key
    SendMessageA(resolution, WM_KEYUP, VK_RIGHT, 0);
    EXPECT_EQ(SendMessageA(resolution, TBM_GETPOS, 0, 0), 11);
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(parameter_line(p, 27), "Pixels per Slice   11");

    const std::string parameters = read_file(p.folder + "VREKPARM.INI");
    d = p.open(IDM_OBJECT_ATTRIBUTES, "Object Attributes");   // the atom menu's item
    ASSERT_NE(d, nullptr);
    resolution = GetDlgItem(d, IDC_RESOLUTION);
    SendMessageA(resolution, WM_KEYDOWN, VK_END, 0);
    SendMessageA(resolution, WM_KEYUP, VK_END, 0);
    EXPECT_EQ(SendMessageA(resolution, TBM_GETPOS, 0, 0), 25);
    ASSERT_TRUE(p.close(d, IDCANCEL));
    EXPECT_EQ(read_file(p.folder + "VREKPARM.INI"), parameters);
    d = p.open(IDM_OBJECT_ATTRIBUTES_KEY, "Object Attributes");   // the resolution went back to 11
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_RESOLUTION), TBM_GETPOS, 0, 0), 11);
    ASSERT_TRUE(p.close(d, IDCANCEL));
}

TEST(AppearanceDialogs, ObjectAttributesKeyWorksBeforeAStructureIsRead) {
    // Alt+J is on no menu item, so it works whenever it is pressed: the lighting can be set up
    // before the first structure, which is then drawn with it.
    Program p;
    ASSERT_TRUE(p.start(""));
    HWND d = nullptr;
    DWORD pid = 0;
    GetWindowThreadProcessId(p.main(), &pid);
    ASSERT_TRUE(press_with_modifiers(p.main(), 'J', true, false, [&] {
        return (d = find_window(pid, "#32770", "Object Attributes")) != nullptr;
    }));
    HWND resolution = GetDlgItem(d, IDC_RESOLUTION);
    SendMessageA(resolution, WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageA(resolution, WM_KEYUP, VK_RIGHT, 0);
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(parameter_line(p, 27), "Pixels per Slice   11");
    char title[256] = {};
    GetWindowTextA(p.main(), title, sizeof title);
    EXPECT_STREQ(title, "morvalin_w") << "nothing is drawn before a structure is read";
}

TEST(AppearanceDialogs, EditorParametersOkWritesAndCancelRestores) {
    Program p;
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "halite.vrk") + "\""));
    ASSERT_TRUE(p.wait_drawn());
    HWND d = p.open(IDM_EDITOR_PARAMETERS, "Editor parameters");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_text(d, IDC_DECIMALS), "4");
    click_now(d, IDC_DECIMALS_UP);
    click_now(d, IDC_DECIMALS_UP);
    click_now(d, IDC_DECIMALS_UP);   // stops at 6
    EXPECT_EQ(get_text(d, IDC_DECIMALS), "6");
    click_now(d, IDC_SORT_BY_LENGTH);
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(parameter_line(p, 29), "Number of Decimals    6");
    EXPECT_EQ(parameter_line(p, 30), "Sort Type    1");

    const std::string parameters = read_file(p.folder + "VREKPARM.INI");
    d = p.open(IDM_EDITOR_PARAMETERS, "Editor parameters");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_SORT_BY_LENGTH), BM_GETCHECK, 0, 0), BST_CHECKED);
    click_now(d, IDC_DECIMALS_DOWN);
    click_now(d, IDC_SORT_BY_NUMBER);
    ASSERT_TRUE(p.close(d, IDCANCEL));
    EXPECT_EQ(read_file(p.folder + "VREKPARM.INI"), parameters);
    d = p.open(IDM_EDITOR_PARAMETERS, "Editor parameters");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_text(d, IDC_DECIMALS), "6");
    ASSERT_TRUE(p.close(d, IDCANCEL));
}

// The database file in a folder whose name has a blank.
std::string qem_with_blank(const Program& p) {
    const std::string dir = p.folder + "my data\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    CopyFileA((EXAMPLES + "halite.qem").c_str(), (dir + "halite.qem").c_str(), FALSE);
    return dir + "halite.qem";
}

TEST(LaunchNolt, TheStandInGetsBothPathsWholeAndAChosenPathIsSaved) {
    Program p;
    const std::string qem = qem_with_blank(p);
    ASSERT_TRUE(install_command_line_recorder(p.folder + "Nolt.exe"));
    ASSERT_TRUE(p.start("\"" + qem + "\""));
    ASSERT_TRUE(p.wait_drawn());
    p.command(IDM_LAUNCH_NOLT);   // Ctrl+X: Nolt.exe in the program folder
    std::vector<std::string> started = recorded_command_lines(p.folder + "Nolt.exe", 1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(lower(started[0]), lower("\"" + p.folder + "Nolt.exe\" \"" + qem + "\""));
    EXPECT_EQ(parameter_line(p, 37), "Nolt exe file name ");   // nothing chosen, nothing kept

    // Without Nolt.exe the program asks; the path typed into the dialog starts and is kept.
    // The stand-in may still be ending: its file can be removed once it has.
    ASSERT_TRUE(wait_for([&] { return DeleteFileA((p.folder + "Nolt.exe").c_str()) != 0; }));
    forget_command_lines(p.folder + "Nolt.exe");
    const std::string other = p.folder + "powder program\\";
    CreateDirectoryA(other.c_str(), nullptr);
    ASSERT_TRUE(install_command_line_recorder(other + "stub.exe"));
    HWND d = p.open(IDM_LAUNCH_NOLT, "The Nolt.exe file was not found.");
    ASSERT_NE(d, nullptr);
    set_text(d, IDC_NOLT_PATH, other + "stub.exe");
    ASSERT_TRUE(p.close(d, IDOK));
    started = recorded_command_lines(other + "stub.exe", 1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(lower(started[0]), lower("\"" + other + "stub.exe\" \"" + qem + "\""));
    // Written once the start has succeeded, which the command may finish after the stand-in wrote.
    const std::string kept = "Nolt exe file name " + other + "stub.exe";
    wait_for([&] { return parameter_line(p, 37) == kept; }, 5000);
    EXPECT_EQ(parameter_line(p, 37), kept);
}

// Browse in the not-found dialog: the file dialog is owned by that dialog, so while it is up and
// after it closes the main window stays disabled under the modal dialog and cannot cover it.
TEST(LaunchNolt, TheFileDialogOfBrowseIsOwnedByTheNotFoundDialog) {
    Program p;
    const std::string qem = qem_with_blank(p);
    ASSERT_TRUE(p.start("\"" + qem + "\""));
    ASSERT_TRUE(p.wait_drawn());
    HWND d = p.open(IDM_LAUNCH_NOLT, "The Nolt.exe file was not found.");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(IsWindowEnabled(p.main()));
    // Posted: the button's routine runs the file dialog modally and returns only when it closes.
    post_settled(d, WM_COMMAND, MAKEWPARAM(IDC_NOLT_BROWSE, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_NOLT_BROWSE)));
    HWND files = p.dialog("Nolt Executable File");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(GetWindow(files, GW_OWNER), d);
    EXPECT_FALSE(IsWindowEnabled(d));
    EXPECT_FALSE(IsWindowEnabled(p.main()));
    ASSERT_TRUE(press_to_close(files, IDCANCEL));
    ASSERT_TRUE(wait_for([&] { return IsWindowEnabled(d) != FALSE; }));
    ASSERT_TRUE(IsWindow(d));
    EXPECT_FALSE(IsWindowEnabled(p.main())) << "the main window stays disabled under the modal dialog";
    EXPECT_EQ(get_text(d, IDC_NOLT_PATH), "") << "a cancelled choice leaves the edit box alone";
    ASSERT_TRUE(p.close(d, IDCANCEL));
    EXPECT_TRUE(IsWindowEnabled(p.main()));
}

INT_PTR CALLBACK plain_dialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The room a control gives its text on the screen, measured on Wine's controls at the dialog font:
// a group box writes its caption 8 pixels in from its left side (and keeps as far off its right
// side, so the caption does not run into the frame); a radio button or check box writes its label
// 4 pixels after its mark.  Both write one line.  Zero width for a control whose text is not
// checked here.
struct TextRoom {
    int width = 0;
    bool one_line = false;
};
TextRoom text_room(HWND c) {
    const LONG style = GetWindowLongA(c, GWL_STYLE);
    RECT box;
    GetClientRect(c, &box);
    const std::string cls = class_of(c);
    if (cls == "Static") {
        const LONG kind = style & SS_TYPEMASK;
        if (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT) return {box.right, false};
    } else if (cls == "Button" && !(style & BS_MULTILINE)) {
        switch (style & BS_TYPEMASK) {
        case BS_GROUPBOX: return {box.right - 2 * 8, true};
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return {box.right - GetSystemMetrics(SM_CXMENUCHECK) - 4, true};
        default: break;
        }
    }
    return {};
}

// The texts of a dialog template of the drawing program that do not fit their controls at the
// dialog's font: a static text is word-wrapped to its control's width as the static control draws
// it, and a text whose lines fall below the control or run past its side is cut on the screen; the
// one-line texts of group boxes, radio buttons and check boxes are cut when longer than their room.
std::vector<std::string> cut_texts(int dialog_id) {
    std::vector<std::string> cut;
    HMODULE exe = LoadLibraryExA((BIN + "morvalin_w.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC res = exe ? FindResourceA(exe, MAKEINTRESOURCEA(dialog_id), MAKEINTRESOURCEA(5)) : nullptr;
    HGLOBAL mem = res ? LoadResource(exe, res) : nullptr;
    const auto* tmpl = mem ? static_cast<const DLGTEMPLATE*>(LockResource(mem)) : nullptr;
    HWND d = tmpl ? CreateDialogIndirectParamA(GetModuleHandleA(nullptr), tmpl, nullptr, plain_dialog, 0) : nullptr;
    if (!d) {
        cut.push_back("(the template could not be shown)");
    } else {
        for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            const TextRoom room = text_room(c);
            const std::string text = text_of(c);
            if (room.width == 0 || text.empty()) continue;
            RECT box;
            GetClientRect(c, &box);
            const LONG style = GetWindowLongA(c, GWL_STYLE);
            HDC dc = GetDC(c);
            HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(c, WM_GETFONT, 0, 0)));
            const bool prefix = class_of(c) == "Button" || !(style & SS_NOPREFIX);
            const UINT flags = DT_CALCRECT | DT_EXPANDTABS | (prefix ? 0 : DT_NOPREFIX);
            RECT need{0, 0, room.width, 0};
            DrawTextA(dc, text.c_str(), -1, &need, flags | (room.one_line ? DT_SINGLELINE : DT_WORDBREAK));
            RECT unwrapped{0, 0, 0, 0};   // each line of the text at its full length, for the report
            DrawTextA(dc, text.c_str(), -1, &unwrapped, flags);
            SelectObject(dc, old);
            ReleaseDC(c, dc);
            if (need.bottom > box.bottom || need.right > room.width)
                cut.push_back(text + " (needs " + std::to_string(need.right) + "x" + std::to_string(need.bottom) +
                              " pixels, unwrapped " + std::to_string(unwrapped.right) + "x" +
                              std::to_string(unwrapped.bottom) + ", has " + std::to_string(room.width) + "x" +
                              std::to_string(box.bottom) + ")");
        }
        DestroyWindow(d);
    }
    if (exe) FreeLibrary(exe);
    return cut;
}

// The dialogs whose texts were once cut at the font Wine draws for the templates' "MS Sans Serif".
TEST(DrawingProgramDialogs, ShowTheirTextsWhole) {
    for (int dialog : {IDD_NOLT_NOT_FOUND, IDD_ATOM_ATTRIBUTES, IDD_EDITOR_PARAMETERS})
        EXPECT_EQ(cut_texts(dialog), std::vector<std::string>{}) << "dialog " << dialog;
}

TEST(LaunchNolt, AChosenFileThatCannotStartIsReported) {
    Program p;
    const std::string qem = qem_with_blank(p);
    write_file(p.folder + "not a program.exe", "text");
    ASSERT_TRUE(p.start("\"" + qem + "\""));
    ASSERT_TRUE(p.wait_drawn());
    HWND d = p.open(IDM_LAUNCH_NOLT, "The Nolt.exe file was not found.");
    ASSERT_NE(d, nullptr);
    set_text(d, IDC_NOLT_PATH, p.folder + "not a program.exe");
    ASSERT_TRUE(p.close(d, IDOK));
    HWND box = p.dialog("Morvalin Error");
    ASSERT_NE(box, nullptr);
    char text[256] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(text, "Nolt.exe not found, unable to lauch Nolt.");
    ASSERT_TRUE(p.close(box, IDOK));
    EXPECT_EQ(parameter_line(p, 37), "Nolt exe file name ");
}

TEST(LaunchNolt, TheRealPowderProgramOpensTheStructure) {
    Program p;
    const std::string qem = qem_with_blank(p);
    // The powder program stands in the build's program folder under the name the drawing program
    // looks for, and is copied under that same name.
    ASSERT_NE(GetFileAttributesA((BIN + "Nolt.exe").c_str()), INVALID_FILE_ATTRIBUTES);
    CopyFileA((BIN + "Nolt.exe").c_str(), (p.folder + "Nolt.exe").c_str(), FALSE);
    ASSERT_TRUE(p.start("\"" + qem + "\""));
    ASSERT_TRUE(p.wait_drawn());
    p.command(IDM_LAUNCH_NOLT);
    HWND powder = nullptr;
    const bool found = wait_for([&] {
        powder = FindWindowA("nolt_newMain", nullptr);
        if (!powder) return false;
        char t[512] = {};
        GetWindowTextA(powder, t, sizeof t);
        return std::string(t).find(qem) != std::string::npos;
    }, STATE_WAIT_MS);
    char title[512] = {};
    if (powder) GetWindowTextA(powder, title, sizeof title);
    EXPECT_TRUE(found) << title;
    EXPECT_EQ(std::string(title), "NOLT-" + qem + ": Halite (rock salt), NaCl");
    if (powder) {
        DWORD pid = 0;
        GetWindowThreadProcessId(powder, &pid);
        HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
        PostMessageA(powder, WM_CLOSE, 0, 0);
        if (h) {
            if (WaitForSingleObject(h, 10000) != WAIT_OBJECT_0) TerminateProcess(h, 1);
            CloseHandle(h);
        }
    }
}

}  // namespace
