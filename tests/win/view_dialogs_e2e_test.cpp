// End to end: the view dialogs, the structure-limits dialogs, picking with the mouse, the atom menu's
// Center, and Cut, Crop and Undo of the rubber band, in the real drawing program under Wine.  Each
// dialog is opened by its command, changed, and left with OK or Cancel; what it changed is read back
// from the dialog opened again, from the settings file, from the status bar (by message) or from the
// screen.  Undo and the limits commands are also given by their Ctrl and Alt keys.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"
#include "resource.h"

namespace {

using namespace e2e;

// A cubic cell of 6 angstrom in P1: a cation at the cell centre and one anion 1.8 angstrom from it
// along b.  The view opens down c with b to the right, so the cation lies under the middle of the
// drawing and the anion to its right.
const char* const STRUCTURE =
    "Test cell\r\nno reference\r\n6.0 6.0 6.0 90 90 90 P1\r\nNa1\r\n1/2 1/2 1/2  2.5\r\nANION\r\nCl1\r\n"
    "1/2 0.8 1/2\r\nEND\r\n";
const char* const NA_TEXT = "Atom #   1     Na1      (xyz)=   0.5000,   0.5000,   0.5000";
const char* const CL_TEXT = "Atom #   2     Cl1      (xyz)=   0.5000,   0.8000,   0.5000";

// The drawing program on the test cell (or another structure) in a program folder of its own; only
// its message boxes are answered by the watcher, the dialogs under test by the test.
class Program : public DrawingProgram {
public:
    Program() : DrawingProgram(drawing_program_folder("mvview"), IDM_EXIT, "Morvalin Error") {
        write_file(folder + "cell.vrk", STRUCTURE);
    }

    // Starts the program on the test cell, or on another structure file.
    bool start(const std::string& file = "") {
        const std::string path = file.empty() ? folder + "cell.vrk" : file;
        return DrawingProgram::start("\"" + path + "\"") && wait_drawn();
    }
    // The program has handled everything given before and draws no frame.
    bool idle() { return at_rest(); }
    HWND dialog(const char* title) const { return window("#32770", title); }
    // A key of the accelerator table with Alt or Ctrl held, given once the program is at rest; true
    // once what it should bring about is seen.
    bool keys(WPARAM vk, bool alt, bool ctrl, const std::function<bool()>& seen) {
        return DrawingProgram::keys(vk, alt, ctrl, seen);
    }
    // A dialog opened by its Alt key.
    HWND open_by_alt(WPARAM vk, const char* title) {
        HWND d = nullptr;
        keys(vk, true, false, [&] { return (d = dialog(title)) != nullptr; });
        return d;
    }
    // Presses a button that does not close the dialog (the dialog reappears after a message).
    void press(HWND d, int id) {
        post_settled(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
    }
    // Waits for the message box with this text to be answered.
    bool answered_with(const std::string& text) {
        return wait_for([&] {
            auto t = answered();
            return std::find(t.begin(), t.end(), text) != t.end();
        });
    }

    SIZE client() const {
        RECT rc;
        GetClientRect(main(), &rc);
        return {rc.right, rc.bottom};
    }
    // A left click as the window gets it from a user, handled before this returns.
    void click(int x, int y) {
        idle();
        DWORD_PTR r = 0;
        SendMessageTimeoutA(main(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y), SMTO_NORMAL, 20000, &r);
        SendMessageTimeoutA(main(), WM_LBUTTONUP, 0, MAKELPARAM(x, y), SMTO_NORMAL, 20000, &r);
    }
    // A left-button drag from (x1, y1) to (x2, y2) by the system's mouse input, so that the button
    // state the window reads agrees with the messages: the band's menu shows and is left without
    // a choice, so that the band's command can be sent afterwards.
    bool drag(int x1, int y1, int x2, int y2) {
        SetForegroundWindow(main());
        mouse(x1, y1, 0);
        mouse(x1, y1, MOUSEEVENTF_LEFTDOWN);
        for (int k = 1; k <= 4; ++k) mouse(x1 + (x2 - x1) * k / 4, y1 + (y2 - y1) * k / 4, 0);
        mouse(x2, y2, MOUSEEVENTF_LEFTUP);
        return leave_popup();
    }
    // A right click: the atom menu shows and is left without a choice.  The click is posted
    // (the menu is modal) once the program is at rest.
    bool right_click(int x, int y) {
        post_settled(main(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
        return leave_popup();
    }

    // World x of a pixel column and the pixel of a world x, as the program lays out this cell: the
    // visible width is 1.5 times the body diagonal (or the fixed screen scale).
    int pixel_of(float x, float width) const {
        const SIZE s = client();
        return static_cast<int>((x + width / 2) * static_cast<float>(s.cx) / width);
    }

private:
    // One mouse event at client point (x, y), given once the program has taken the one before (mouse
    // moves still waiting are merged into one).
    void mouse(int x, int y, DWORD buttons) {
        idle();
        POINT pt{x, y};
        ClientToScreen(main(), &pt);
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = static_cast<LONG>(pt.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
        in.mi.dy = static_cast<LONG>(pt.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
        SendInput(1, &in, sizeof in);
    }
    bool leave_popup() {
        HWND menu = nullptr;
        if (!wait_for([&] { return (menu = find_window(pid(), "#32768")) != nullptr; }, 8000)) return false;
        post_settled(main(), WM_CANCELMODE, 0, 0);
        post_settled(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        return wait_for([&] { return find_window(pid(), "#32768") == nullptr; }, 8000) && idle();
    }
};

const float AUTO_WIDTH = 6.0f * std::sqrt(3.0f) * 1.5f;

std::string trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Opens a dialog, reads one field and cancels it.
std::string field_of(Program& p, int command, const char* title, int id) {
    HWND d = p.open(command, title);
    if (!d) return "<no dialog>";
    const std::string t = trim(get_text(d, id));
    p.close(d, IDCANCEL);
    return t;
}

struct ViewE2E : ::testing::Test {
    Program p;
    void SetUp() override { ASSERT_TRUE(p.start()); }
    int centre_x() const { return p.client().cx / 2; }
    int centre_y() const { return p.client().cy / 2; }
    // The pixel column of the anion, 1.8 angstrom right of the centre.
    int anion_x(float width = AUTO_WIDTH) const { return p.pixel_of(1.8f, width); }
};

TEST_F(ViewE2E, PicksReportAtomsThenTheirSeparation) {
    p.click(centre_x(), centre_y());
    EXPECT_EQ(p.status(0), NA_TEXT);
    EXPECT_EQ(p.status(1), "Length & Angle");
    p.click(anion_x(), centre_y());
    EXPECT_EQ(p.status(0), CL_TEXT);
    p.click(centre_x(), centre_y());
    // The newest pick first.
    EXPECT_EQ(p.status(1), " Separation Cl1 - Na1 is:    1.800");
    // A click on the background names it.
    p.click(20, 20);
    EXPECT_EQ(p.status(0), "Background");
}

TEST_F(ViewE2E, TheAtomMenuNamesThePickAndCenterMovesTheViewThere) {
    ASSERT_TRUE(p.right_click(20, 20));
    EXPECT_EQ(p.status(0), "Background");
    ASSERT_TRUE(p.right_click(anion_x(), centre_y()));
    EXPECT_EQ(p.status(0), CL_TEXT);
    p.command(IDM_CENTER);   // Center on the anion
    ASSERT_TRUE(p.idle());
    p.click(centre_x(), centre_y());
    EXPECT_EQ(p.status(0), CL_TEXT);
    // On the background, Center takes the clicked point: 60 pixels above the cation (1.8 angstrom
    // left of the centre), which then lies 60 pixels below the middle.
    const int na_x = p.pixel_of(-1.8f, AUTO_WIDTH);
    ASSERT_TRUE(p.right_click(na_x, centre_y() - 60));
    EXPECT_EQ(p.status(0), "Background");
    p.command(IDM_CENTER);
    ASSERT_TRUE(p.idle());
    p.click(centre_x(), centre_y() + 60);
    EXPECT_EQ(p.status(0), NA_TEXT);
}

TEST_F(ViewE2E, CutCropAndUndoOfTheBand) {
    const int y1 = centre_y() - 40, y2 = centre_y() + 40;
    // A band around the anion only, cut.
    ASSERT_TRUE(p.drag(anion_x() - 30, y1, anion_x() + 30, y2));
    p.command(IDM_CUT);
    p.click(anion_x(), centre_y());
    EXPECT_EQ(p.status(0), "Background");
    p.click(centre_x(), centre_y());
    EXPECT_EQ(p.status(0), NA_TEXT);
    // Undo brings it back.
    p.command(IDM_UNDO);
    p.click(anion_x(), centre_y());
    EXPECT_EQ(p.status(0), CL_TEXT);
    // The same band cropped keeps the anion only.
    ASSERT_TRUE(p.drag(anion_x() + 30, y2, anion_x() - 30, y1));
    p.command(IDM_CROP);
    p.click(centre_x(), centre_y());
    EXPECT_EQ(p.status(0), "Background");
    p.click(anion_x(), centre_y());
    EXPECT_EQ(p.status(0), CL_TEXT);
    p.command(IDM_UNDO_BOX);   // the band menu's Undo
    p.click(centre_x(), centre_y());
    EXPECT_EQ(p.status(0), NA_TEXT);
}

TEST_F(ViewE2E, RotationStepDialogSavesTheSizeOfTheStep) {
    HWND d = p.open(IDM_ROTATION_INCR, "Enter rotation increment");
    ASSERT_TRUE(d);
    EXPECT_EQ(trim(get_text(d, IDC_ROTATION_STEP)), "5.00");
    set_text(d, IDC_ROTATION_STEP, "-7.5");
    ASSERT_TRUE(p.close(d, IDOK));
    const auto lines = read_lines(p.folder + "VREKPARM.INI");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].find("7.5"), std::string::npos) << lines[1];
    d = p.open(IDM_ROTATION_INCR, "Enter rotation increment");
    ASSERT_TRUE(d);
    set_text(d, IDC_ROTATION_STEP, "30");
    ASSERT_TRUE(p.close(d, IDCANCEL));
    EXPECT_EQ(field_of(p, IDM_ROTATION_INCR, "Enter rotation increment", IDC_ROTATION_STEP), "7.50");
}

TEST_F(ViewE2E, ScreenScaleDialogRefusesTextFixesTheWidthAndResets) {
    EXPECT_EQ(field_of(p, IDM_SCREEN_SCALE, "Enter New Screen Scale", IDC_SCREEN_SCALE), "15.5885");
    HWND d = p.open(IDM_SCREEN_SCALE, "Enter New Screen Scale");
    ASSERT_TRUE(d);
    set_text(d, IDC_SCREEN_SCALE, "abc");
    p.press(d, IDOK);
    ASSERT_TRUE(p.answered_with("Unacceptable screen scale."));
    // The dialog shows again.
    HWND again = nullptr;
    ASSERT_TRUE(wait_for([&] { return (again = p.dialog("Enter New Screen Scale")) != nullptr; }));
    set_text(again, IDC_SCREEN_SCALE, "-36");
    ASSERT_TRUE(p.close(again, IDOK));
    EXPECT_EQ(field_of(p, IDM_SCREEN_SCALE, "Enter New Screen Scale", IDC_SCREEN_SCALE), "36.0000");
    // At twice the width, the anion lies half as far from the centre on screen.
    p.click(anion_x(36.0f), centre_y());
    EXPECT_EQ(p.status(0), CL_TEXT);
    d = p.open(IDM_SCREEN_SCALE, "Enter New Screen Scale");
    ASSERT_TRUE(d);
    set_text(d, IDC_SCREEN_SCALE, "10");
    ASSERT_TRUE(p.close(d, IDCANCEL));
    d = p.open(IDM_SCREEN_SCALE, "Enter New Screen Scale");
    ASSERT_TRUE(d);
    EXPECT_EQ(trim(get_text(d, IDC_SCREEN_SCALE)), "36.0000");
    ASSERT_TRUE(p.close(d, IDC_SCALE_RESET));   // Reset Default
    EXPECT_EQ(field_of(p, IDM_SCREEN_SCALE, "Enter New Screen Scale", IDC_SCREEN_SCALE), "15.5885");
}

TEST_F(ViewE2E, WindowSizeDialogChecksTheSizeAndResizesTheWindow) {
    HWND d = p.open(IDM_WINDOW_SIZE, "Enter New Window Size");
    ASSERT_TRUE(d);
    // Both sizes are shown left-justified.
    EXPECT_EQ(get_text(d, IDC_WINDOW_WIDTH).rfind(std::to_string(p.client().cx), 0), 0u) << get_text(d, IDC_WINDOW_WIDTH);
    EXPECT_EQ(get_text(d, IDC_WINDOW_HEIGHT).rfind(std::to_string(p.client().cy), 0), 0u) << get_text(d, IDC_WINDOW_HEIGHT);
    // No drawing area: refused, the dialog shows again.
    set_text(d, IDC_WINDOW_WIDTH, "0");
    p.press(d, IDOK);
    ASSERT_TRUE(p.answered_with("Unacceptable window settings."));
    HWND again = nullptr;
    ASSERT_TRUE(wait_for([&] { return (again = p.dialog("Enter New Window Size")) != nullptr; }));
    set_text(again, IDC_WINDOW_WIDTH, "100000");
    ASSERT_TRUE(p.close(again, IDOK));
    EXPECT_TRUE(p.answered_with("Invalid Window Size."));
    const SIZE before = p.client();
    d = p.open(IDM_WINDOW_SIZE, "Enter New Window Size");
    ASSERT_TRUE(d);
    set_text(d, IDC_WINDOW_WIDTH, "500");
    set_text(d, IDC_WINDOW_HEIGHT, "400");
    ASSERT_TRUE(p.close(d, IDCANCEL));
    EXPECT_EQ(p.client().cx, before.cx);
    d = p.open(IDM_WINDOW_SIZE, "Enter New Window Size");
    ASSERT_TRUE(d);
    set_text(d, IDC_WINDOW_WIDTH, "500");
    set_text(d, IDC_WINDOW_HEIGHT, "400");
    ASSERT_TRUE(p.close(d, IDOK));
    ASSERT_TRUE(wait_for([&] { return std::abs(p.client().cx - 500) <= 16; }, 5000)) << p.client().cx;
    EXPECT_LE(std::abs(p.client().cy - 400), 60) << p.client().cy;
}

TEST_F(ViewE2E, ScreenCentreDialogTakesAListEntryOrTypedFractions) {
    HWND d = p.open(IDM_SCREEN_CENTER, "Enter the new screen center");
    ASSERT_TRUE(d);
    HWND list = GetDlgItem(d, IDC_CENTRE_ATOMS);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 4);   // Na1, Cl1, [1/2 1/2 1/2], [0 0 0]
    EXPECT_EQ(trim(get_text(d, IDC_CENTRE_X)), "0.5000");
    const auto select = [&](int item) {
        SendMessageA(list, LB_SETCURSEL, item, 0);
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_CENTRE_ATOMS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    };
    // An atom of the list fills the fields with its position, "[0 0 0]" with zeros.
    select(1);
    EXPECT_EQ(trim(get_text(d, IDC_CENTRE_X)), "0.5000");
    EXPECT_EQ(trim(get_text(d, IDC_CENTRE_Y)), "0.8000");
    EXPECT_EQ(trim(get_text(d, IDC_CENTRE_Z)), "0.5000");
    select(3);
    EXPECT_EQ(trim(get_text(d, IDC_CENTRE_Y)), "0");
    // Typed over: the anion's position as fractions.
    set_text(d, IDC_CENTRE_Y, "4/5");
    set_text(d, IDC_CENTRE_X, "1/2");
    set_text(d, IDC_CENTRE_Z, "1/2");
    ASSERT_TRUE(p.close(d, IDOK));
    p.click(centre_x(), centre_y());
    EXPECT_EQ(p.status(0), CL_TEXT);
    // The cation chosen in the list becomes the centre.
    d = p.open(IDM_SCREEN_CENTER, "Enter the new screen center");
    ASSERT_TRUE(d);
    EXPECT_EQ(trim(get_text(d, IDC_CENTRE_Y)), "0.8000");
    list = GetDlgItem(d, IDC_CENTRE_ATOMS);
    select(0);
    EXPECT_EQ(trim(get_text(d, IDC_CENTRE_Y)), "0.5000");
    ASSERT_TRUE(p.close(d, IDOK));
    p.click(centre_x(), centre_y());
    EXPECT_EQ(p.status(0), NA_TEXT);
    // "[0 0 0]" chosen in the list moves the centre to the origin.
    d = p.open(IDM_SCREEN_CENTER, "Enter the new screen center");
    ASSERT_TRUE(d);
    list = GetDlgItem(d, IDC_CENTRE_ATOMS);
    select(3);
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(field_of(p, IDM_SCREEN_CENTER, "Enter the new screen center", IDC_CENTRE_Y), "0.0000");
    // Cancel keeps the centre.
    d = p.open(IDM_SCREEN_CENTER, "Enter the new screen center");
    ASSERT_TRUE(d);
    set_text(d, IDC_CENTRE_Y, "0.8");
    ASSERT_TRUE(p.close(d, IDCANCEL));
    EXPECT_EQ(field_of(p, IDM_SCREEN_CENTER, "Enter the new screen center", IDC_CENTRE_Y), "0.0000");
}

TEST_F(ViewE2E, PerspectiveDialogIsCappedByTheCell) {
    HWND d = p.open(IDM_PERSPECTIVE, "Enter New Perspective");
    ASSERT_TRUE(d);
    EXPECT_EQ(trim(get_text(d, IDC_PERSPECTIVE)), "0.0000");
    set_text(d, IDC_PERSPECTIVE, "0.5");
    ASSERT_TRUE(p.close(d, IDOK));
    d = p.open(IDM_PERSPECTIVE, "Enter New Perspective");
    ASSERT_TRUE(d);
    EXPECT_EQ(trim(get_text(d, IDC_PERSPECTIVE)), "0.1667");
    set_text(d, IDC_PERSPECTIVE, "0.01");
    ASSERT_TRUE(p.close(d, IDCANCEL));
    EXPECT_EQ(field_of(p, IDM_PERSPECTIVE, "Enter New Perspective", IDC_PERSPECTIVE), "0.1667");
}

// The limits shown by Alt+6: lower a, upper a, lower b, upper b, lower c, upper c.
std::vector<std::string> limits_of(Program& p) {
    HWND d = p.open(IDM_LIMITS6, "Enter Structure Limits");
    if (!d) return {};
    std::vector<std::string> v;
    for (int id : {IDC_LIMITS6_LOWER_A, IDC_LIMITS6_UPPER_A, IDC_LIMITS6_LOWER_B, IDC_LIMITS6_UPPER_B, IDC_LIMITS6_LOWER_C,
                   IDC_LIMITS6_UPPER_C})
        v.push_back(trim(get_text(d, id)));
    p.close(d, IDCANCEL);
    return v;
}

TEST_F(ViewE2E, StructureLimitsDialogsSetTheLimits) {
    using L = std::vector<std::string>;
    EXPECT_EQ(limits_of(p), (L{"0.00", "1.00", "0.00", "1.00", "0.00", "1.00"}));
    // Alt+1 "lattice" with 1: one cell more on every side.
    HWND d = p.open(IDM_LIMITS1, "Enter +/-  a, b, c ");
    ASSERT_TRUE(d);
    EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_BY_LATTICE), BM_GETCHECK, 0, 0), BST_CHECKED);
    set_text(d, IDC_LIMITS1_VALUE, "1");
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(limits_of(p), (L{"-1.00", "2.00", "-1.00", "2.00", "-1.00", "2.00"}));
    // A kind chosen before Cancel stays chosen.
    d = p.open(IDM_LIMITS1, "Enter +/-  a, b, c ");
    ASSERT_TRUE(d);
    SendMessageA(GetDlgItem(d, IDC_BY_DISTANCE), BM_CLICK, 0, 0);
    ASSERT_TRUE(p.close(d, IDCANCEL));
    d = p.open(IDM_LIMITS1, "Enter +/-  a, b, c ");
    ASSERT_TRUE(d);
    EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_BY_DISTANCE), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(trim(get_text(d, IDC_LIMITS1_VALUE)), "1.00");
    // "distance from origin" of 1 angstrom: the anion 1.8 angstrom away is hidden.
    set_text(d, IDC_LIMITS1_VALUE, "1");
    ASSERT_TRUE(p.close(d, IDOK));
    p.click(anion_x(), centre_y());
    EXPECT_EQ(p.status(0), "Background");
    // Alt+2 with the limits swapped, Alt+3 widening a, Alt+6 one by one; each cancelled once.
    d = p.open(IDM_LIMITS2, "Enter a,b,c Limits");
    ASSERT_TRUE(d);
    set_text(d, IDC_LIMITS2_LOWER, "1");
    set_text(d, IDC_LIMITS2_UPPER, "0");
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(limits_of(p), (L{"0.00", "1.00", "0.00", "1.00", "0.00", "1.00"}));
    p.click(anion_x(), centre_y());
    EXPECT_EQ(p.status(0), CL_TEXT);   // shown again by the new limits
    d = p.open(IDM_LIMITS3, "Enter structure limits");
    ASSERT_TRUE(d);
    set_text(d, IDC_LIMITS3_A, "0.5");
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(limits_of(p), (L{"-0.50", "1.50", "0.00", "1.00", "0.00", "1.00"}));
    d = p.open(IDM_LIMITS6, "Enter Structure Limits");
    ASSERT_TRUE(d);
    set_text(d, IDC_LIMITS6_LOWER_A, "0.25");
    set_text(d, IDC_LIMITS6_UPPER_A, "-0.25");
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(limits_of(p), (L{"-0.25", "0.25", "0.00", "1.00", "0.00", "1.00"}));
    struct LimitsDialog {
        int command;
        const char* title;
        int field;
    };
    const LimitsDialog dialogs[] = {{IDM_LIMITS2, "Enter a,b,c Limits", IDC_LIMITS2_UPPER},
                                    {IDM_LIMITS3, "Enter structure limits", IDC_LIMITS3_A},
                                    {IDM_LIMITS6, "Enter Structure Limits", IDC_LIMITS6_LOWER_A}};
    for (const auto& [command, title, field] : dialogs) {
        HWND c = p.open(command, title);
        ASSERT_TRUE(c) << command;
        set_text(c, field, "3");
        ASSERT_TRUE(p.close(c, IDCANCEL));
    }
    EXPECT_EQ(limits_of(p), (L{"-0.25", "0.25", "0.00", "1.00", "0.00", "1.00"}));
    // Alt+0: one cell again.
    p.command(IDM_LIMITS0);
    EXPECT_EQ(limits_of(p), (L{"0.00", "1.00", "0.00", "1.00", "0.00", "1.00"}));
    p.click(centre_x(), centre_y());
    EXPECT_EQ(p.status(0), NA_TEXT);
    // The kind and value of Alt+1 went into the settings file.
    const auto lines = read_lines(p.folder + "VREKPARM.INI");
    const auto alt1 = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("alt-1 last settings ", 0) == 0; });
    ASSERT_NE(alt1, lines.end());
    EXPECT_NE(alt1->find(" 1"), std::string::npos) << *alt1;
}

TEST_F(ViewE2E, UndoAndTheLimitsByTheirKeys) {
    // Ctrl+Z takes back a cut.
    const int y1 = centre_y() - 40, y2 = centre_y() + 40;
    ASSERT_TRUE(p.drag(anion_x() - 30, y1, anion_x() + 30, y2));
    p.command(IDM_CUT);
    p.click(anion_x(), centre_y());
    ASSERT_EQ(p.status(0), "Background");
    auto anion_seen = [&] {
        p.click(anion_x(), centre_y());
        return p.status(0) == CL_TEXT;
    };
    EXPECT_TRUE(p.keys('Z', false, true, anion_seen)) << p.status(0);

    // Alt+1 with a distance from the origin of 1 angstrom hides the anion; Alt+0 brings back the
    // whole cell.
    HWND d = p.open_by_alt('1', "Enter +/-  a, b, c ");
    ASSERT_TRUE(d);
    SendMessageA(GetDlgItem(d, IDC_BY_DISTANCE), BM_CLICK, 0, 0);
    set_text(d, IDC_LIMITS1_VALUE, "1");
    ASSERT_TRUE(p.close(d, IDOK));
    p.click(anion_x(), centre_y());
    ASSERT_EQ(p.status(0), "Background");
    EXPECT_TRUE(p.keys('0', true, false, anion_seen)) << p.status(0);
    // The other limits dialogs by their keys.
    for (const auto& [key, title] : {std::pair<char, const char*>{'2', "Enter a,b,c Limits"},
                                     {'3', "Enter structure limits"}, {'6', "Enter Structure Limits"}}) {
        d = p.open_by_alt(static_cast<WPARAM>(key), title);
        EXPECT_TRUE(d) << title;
        if (d) EXPECT_TRUE(p.close(d, IDCANCEL)) << title;
    }
    EXPECT_EQ(limits_of(p), (std::vector<std::string>{"0.00", "1.00", "0.00", "1.00", "0.00", "1.00"}));
    EXPECT_TRUE(p.answered().empty());
}

TEST_F(ViewE2E, ASlabMillionsOfCellsWideThatHoldsNoAtomIsDrawnAtOnce) {
    // a and c as far as a number can be typed, b a slab between the atoms: nothing but the cell.
    HWND d = p.open(IDM_LIMITS6, "Enter Structure Limits");
    ASSERT_TRUE(d);
    const std::pair<int, const char*> typed[] = {{IDC_LIMITS6_LOWER_A, "-1e30"}, {IDC_LIMITS6_UPPER_A, "1e30"},
                                                 {IDC_LIMITS6_LOWER_B, "0.6"},   {IDC_LIMITS6_UPPER_B, "0.61"},
                                                 {IDC_LIMITS6_LOWER_C, "-1e30"}, {IDC_LIMITS6_UPPER_C, "1e30"}};
    for (const auto& [id, text] : typed) set_text(d, id, text);
    ASSERT_TRUE(p.close(d, IDOK));
    for (int x : {centre_x(), anion_x()}) {
        p.click(x, centre_y());
        EXPECT_EQ(p.status(0), "Background") << x;
    }
    EXPECT_TRUE(p.answered().empty());
}

// A maximised window is restored before it is moved and sized: a window manager keeps a maximised
// window at the size of the screen.  (Without one, as here, the size alone would change and the
// window would stay maximised.)
TEST_F(ViewE2E, WindowSizeDialogRestoresAMaximisedWindow) {
    ShowWindow(p.main(), SW_MAXIMIZE);
    ASSERT_TRUE(wait_for([&] { return IsZoomed(p.main()) != FALSE; }));
    ASSERT_TRUE(p.idle());
    HWND d = p.open(IDM_WINDOW_SIZE, "Enter New Window Size");
    ASSERT_TRUE(d);
    set_text(d, IDC_WINDOW_WIDTH, "800");
    set_text(d, IDC_WINDOW_HEIGHT, "600");
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_FALSE(IsZoomed(p.main()));
    RECT r{};
    GetWindowRect(p.main(), &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 808);
    EXPECT_EQ(r.bottom - r.top, 656);
}

TEST(ViewE2ETriclinic, SetHomeKeepsTheViewAndTheOrientedViewsAgreeWithIt) {
    Program p;
    write_file(p.folder + "tric.vrk",
               "Triclinic cell\r\nno reference\r\n5.6 6.1 7.3 82 97 113 P1\r\nNa1\r\n1/2 1/2 1/2  2.5\r\nANION\r\n"
               "Cl1\r\n1/2 0.8 1/2\r\nEND\r\n");
    ASSERT_TRUE(p.start(p.folder + "tric.vrk"));
    // Down [1 1 0], made the home, then down c by the zone dialog's "&c".
    HWND d = p.open(IDM_ZONE_VIEW, "Enter New Zone");
    ASSERT_TRUE(d);
    set_text(d, IDC_ZONE_U, "1");
    set_text(d, IDC_ZONE_V, "1");
    set_text(d, IDC_ZONE_W, "0");
    ASSERT_TRUE(p.close(d, IDOK));
    EXPECT_EQ(p.status(2), "[u v w]    1    1    0");
    p.command(IDM_SET_HOME);   // Set Home
    d = p.open(IDM_ZONE_VIEW, "Enter New Zone");
    ASSERT_TRUE(d);
    ASSERT_TRUE(p.close(d, IDC_ZONE_C));
    EXPECT_EQ(p.status(2), "[u v w]    0    0    1");
    // Two turns, Set Home, Magnify: the view stays where the turns left it.
    p.command(IDM_ROTATE_RIGHT);
    p.command(IDM_ROTATE_RIGHT);
    const std::string turned = p.status(2);
    p.command(IDM_SET_HOME);
    p.command(IDM_MAGNIFY);
    EXPECT_EQ(p.status(2), turned);
    // Home shows that view.
    p.command(IDM_SHRINK);
    p.command(IDM_HOME);
    EXPECT_EQ(p.status(2), turned);
}

TEST(ViewE2EMolecule, LimitsByCellsAreRefusedForAMolecule) {
    Program p;
    ASSERT_TRUE(p.start(EXAMPLES + "benzene.vrk"));
    for (int command : {IDM_LIMITS2, IDM_LIMITS3, IDM_LIMITS6}) {
        const size_t want = static_cast<size_t>(command - IDM_LIMITS1);
        post_settled(p.main(), WM_COMMAND, static_cast<WPARAM>(command), 0);
        wait_for([&] { return p.answered().size() >= want; });
        ASSERT_EQ(p.answered().size(), want) << command;
        ASSERT_TRUE(p.idle());
    }
    for (const std::string& text : p.answered()) EXPECT_EQ(text, "This function is not for molecules.");
    // Alt+1 offers only the sphere about the centre.
    HWND d = p.open(IDM_LIMITS1, "Enter +/-  a, b, c ");
    ASSERT_TRUE(d);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BY_LATTICE)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_BY_FRACTION)));
    EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_BY_DISTANCE), BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_TRUE(p.close(d, IDCANCEL));
}

}  // namespace
