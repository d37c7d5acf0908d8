// End to end: the drawing program started under Wine on example structures, driven from this test
// through window messages.  It reads the main window's title and the status-bar parts back, posts
// menu commands (Next and Previous Data Set, a recent file) and looks at the pixels of the drawing.
// A watcher thread answers every message box of the program and records its text, so nothing waits
// for a person.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "resource.h"

namespace {

using namespace e2e;

// One run of the program in a program folder of its own (so that its settings files are its own).
class Program : public DrawingProgram {
public:
    Program() : DrawingProgram(drawing_program_folder("mve2e"), IDM_EXIT) {}
};

// Lit atom colours keep their hue: the dominant channels of the atom colour, the others dark.
bool red(const Rgb& c) { return c.r > 60 && c.g < c.r / 3 && c.b < c.r / 3; }        // O

TEST(DrawingProgram, StartsOnAFileShowsTitleStatusBarAndTheStructure) {
    Program p;
    const std::string file = lower(EXAMPLES + "halite.vrk");
    ASSERT_TRUE(p.start("\"" + file + "\""));
    ASSERT_TRUE(p.wait_drawn()) << p.status(2);
    EXPECT_EQ(lower(p.title()), "morvalin - " + lower(file));
    EXPECT_EQ(p.status(0), "Atom Information");
    EXPECT_EQ(p.status(1), "Length & Angle");
    EXPECT_EQ(p.status(2).substr(0, 7), "[u v w]");
    EXPECT_EQ(p.status(2).size(), 22u);
    EXPECT_EQ(p.status(3).substr(0, 7), "(h k l)");
    auto px = screen_when(p.main(), [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20 && count_like(v, green) > 20; });
    EXPECT_GT(count_like(px, magenta), 20) << "chlorine";
    EXPECT_GT(count_like(px, green), 20) << "bonds";
    // Every command, even a number the program does not know, starts by resetting the status bar.
    // The number between Exit and Open is deliberately no command of the program.
    constexpr int UNKNOWN_COMMAND = IDM_EXIT + 1;
    static_assert(UNKNOWN_COMMAND < IDM_OPEN, "a number the program gives no command");
    p.command(UNKNOWN_COMMAND);
    EXPECT_EQ(p.status(2), "[u v w]");
    EXPECT_EQ(p.status(3), "(h k l)");
    EXPECT_TRUE(p.answered().empty());
}

TEST(DrawingProgram, NextPreviousAndRecentFilesByCommand) {
    Program p;
    // Two data sets in one file, and a recent list naming both files.
    const std::string two = p.folder + "two.vrk", quartz = p.folder + "quartz.vrk";
    write_file(two, read_file(EXAMPLES + "halite.vrk") + read_file(EXAMPLES + "quartz.vrk"));
    write_file(quartz, read_file(EXAMPLES + "quartz.vrk"));
    write_file(p.folder + "vrekfile.ini", two + "\n" + quartz + "\n\n\n\n\n" + p.folder + "\n");
    ASSERT_TRUE(p.start(""));
    EXPECT_EQ(p.title(), "morvalin_w");

    p.command(IDM_RECENT1);   // recent file 1
    ASSERT_TRUE(p.wait_drawn());
    EXPECT_EQ(p.title(), "MORVALIN - " + two);
    const int chlorine =
        count_like(screen_when(p.main(), [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20; }), magenta);
    EXPECT_GT(chlorine, 20);

    p.command(IDM_NEXT_SET);   // Next Data set: quartz
    ASSERT_TRUE(p.wait_drawn());
    auto px = screen_when(p.main(), [&](const std::vector<Rgb>& v) {
        return count_like(v, red) > 20 && count_like(v, magenta) < chlorine / 10;
    });
    EXPECT_GT(count_like(px, red), 20) << "oxygen";
    EXPECT_LT(count_like(px, magenta), chlorine / 10);

    p.command(IDM_NEXT_SET);   // past the end: message 3, quartz stays (shown again, not drawn anew)
    wait_for([&] { return !p.answered().empty(); });
    p.command(IDM_PREV_SET);   // Previous: halite again
    ASSERT_TRUE(p.wait_drawn());
    EXPECT_GT(count_like(screen_when(p.main(), [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20; }), magenta), 20);
    p.command(IDM_PREV_SET);   // at the beginning
    wait_for([&] { return p.answered().size() >= 2; });
    auto boxes = p.answered();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "There is no more data in the file");
    EXPECT_EQ(boxes[1], "At beginning of file");

    p.command(IDM_RECENT2);   // recent file 2 (the list is now two.vrk, quartz.vrk)
    ASSERT_TRUE(p.wait_drawn());
    EXPECT_EQ(p.title(), "MORVALIN - " + quartz);
    p.stop();
    std::string ini = read_file(p.folder + "vrekfile.ini");
    EXPECT_EQ(ini.substr(0, quartz.size()), quartz);
}

TEST(DrawingProgram, StartsOnADamagedParameterFile) {
    // A parameter file cut short inside its true/false lines: the damaged line and every later one
    // take their defaults, silently, and the structure is drawn.
    Program p;
    write_file(p.folder + "VREKPARM.INI",
               "PARAMETERS        VALUES\nANG              5.00000\nPERS             0.00000\n"
               "PROB            99.99999\nPROBFC           6.00000\nNEDGE                  1\n"
               "LIGHTX             1.000\nLIGHTY            -1.000\nLIGHTZ             3.000\nNGON\n");
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "halite.vrk") + "\""));
    ASSERT_TRUE(p.wait_drawn()) << p.status(2);
    auto px = screen_when(p.main(), [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20 && count_like(v, green) > 20; });
    EXPECT_GT(count_like(px, magenta), 20) << "chlorine";
    EXPECT_GT(count_like(px, green), 20) << "bonds, shown by default";
    EXPECT_TRUE(p.answered().empty());
}

TEST(DrawingProgram, AboutBoxOpensFromItsCommandAndCloses) {
    Program p;
    ASSERT_TRUE(p.start(""));
    p.command(IDM_ABOUT);   // returns once the watcher has closed the box with OK
    auto boxes = p.answered();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Version Aug 1, 2003\nProgram to draw crystal structures and molecules.", 0), 0u)
        << boxes[0];
    // A modal frame with a caption and no system menu: OK is the way out.
    const LONG style = p.answered_styles()[0];
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_FALSE(style & WS_SYSMENU);
}

TEST(DrawingProgram, MainMenuCaptionsCarryAnAmpersandOnlyOnHelp) {
    HMODULE exe = LoadLibraryExA((BIN + "morvalin_w.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(exe);
    HMENU bar = LoadMenuA(exe, "MORVALIN_W");
    ASSERT_TRUE(bar);
    std::vector<std::string> captions;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        char t[64] = {};
        GetMenuStringA(bar, static_cast<UINT>(i), t, sizeof t, MF_BYPOSITION);
        captions.push_back(t);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"File", "Edit", "Display", "View", "Bitmap", "&Help"}));
    DestroyMenu(bar);
    FreeLibrary(exe);
}

TEST(DrawingProgram, AMissingRecentFileIsReportedAndLeavesAnEmptyWindow) {
    Program p;
    write_file(p.folder + "vrekfile.ini", p.folder + "gone.vrk\n");
    // The start-up drops entries whose files are gone, so the list is rewritten after the start.
    ASSERT_TRUE(p.start("\"" + p.folder + "gone.vrk\""));
    wait_for([&] { return !p.answered().empty(); });
    ASSERT_TRUE(settled(p.main()));
    auto boxes = p.answered();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], p.folder + "gone.vrk : File not Found");
    EXPECT_EQ(p.title(), "morvalin_w");
}

bool near_colour(const Rgb& a, COLORREF c, int tolerance) {
    return std::abs(a.r - GetRValue(c)) <= tolerance && std::abs(a.g - GetGValue(c)) <= tolerance &&
           std::abs(a.b - GetBValue(c)) <= tolerance;
}

// The status bar is seen on the screen below the drawing: its first part shows "Atom Information"
// in the text colour on the face colour of controls, not covered by the structure's drawing.
TEST(DrawingProgram, StatusBarTextIsDrawnOnTheScreenBelowTheStructure) {
    Program p;
    ASSERT_TRUE(p.start(EXAMPLES + "halite.vrk"));
    ASSERT_TRUE(p.wait_drawn()) << p.status(2);
    ASSERT_TRUE(p.status_bar());
    EXPECT_GT(count_like(screen_when(p.main(), [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20; }), magenta), 20);
    RECT bar, client;
    GetWindowRect(p.status_bar(), &bar);
    GetClientRect(p.main(), &client);
    POINT top_left{bar.left, bar.top};
    ScreenToClient(p.main(), &top_left);
    ASSERT_GT(top_left.y, client.bottom / 2) << "the status bar lies along the bottom edge";
    // The first part (three eighths of the width), inside its border.
    const int x = top_left.x + 4, y = top_left.y + 3, w = client.right * 3 / 8 - 8, h = bar.bottom - bar.top - 6;
    ASSERT_GT(h, 6);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), ink = GetSysColor(COLOR_BTNTEXT);
    auto seen = [&](const std::vector<Rgb>& v) {
        const int faces = static_cast<int>(std::count_if(v.begin(), v.end(), [&](const Rgb& c) { return near_colour(c, face, 8); }));
        const int letters = static_cast<int>(std::count_if(v.begin(), v.end(), [&](const Rgb& c) { return near_colour(c, ink, 60); }));
        return faces > static_cast<int>(v.size()) / 2 && letters > 30;
    };
    std::vector<Rgb> part0;
    wait_for([&] { return seen(part0 = screen_area(p.main(), x, y, x + w, y + h)); }, 8000);
    EXPECT_TRUE(seen(part0)) << "status-bar part 0 as shown: face colour and the letters of \"" << p.status(0) << "\"";
}

// Dragging with the left button shows the selection band over the frame on the screen (its outline
// inverted, dashed), and neither the drag nor its end draws the scene again: the view direction that
// every frame writes into the status bar stays cleared since the last command.
TEST(DrawingProgram, SelectionBandFollowsTheMouseWithoutDrawingTheScene) {
    Program p;
    ASSERT_TRUE(p.start(EXAMPLES + "halite.vrk"));
    ASSERT_TRUE(p.wait_drawn()) << p.status(2);
    screen_when(p.main(), [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20; });
    p.command(IDM_HELP_KEY);   // F1: no effect but the status-bar reset
    ASSERT_EQ(p.status(2), "[u v w]");
    ASSERT_TRUE(settled(p.main()));
    // The band from (100, 80) to (400, 300): its top edge is the row y = 80 from x = 100 to 400.
    const std::vector<Rgb> before = screen_area(p.main(), 100, 80, 401, 81);
    const std::vector<Rgb> inside_before = screen_area(p.main(), 200, 150, 300, 151);
    auto send = [&](UINT msg, WPARAM keys, int x, int y) {
        SendMessageTimeoutA(p.main(), msg, keys, MAKELPARAM(x, y), SMTO_NORMAL, 20000, nullptr);
    };
    auto inverted = [&](const std::vector<Rgb>& now) {
        int n = 0;
        for (size_t i = 0; i < now.size() && i < before.size(); ++i)
            if (std::abs(now[i].r - (255 - before[i].r)) <= 2 && std::abs(now[i].g - (255 - before[i].g)) <= 2 &&
                std::abs(now[i].b - (255 - before[i].b)) <= 2 &&
                std::abs(now[i].r - before[i].r) + std::abs(now[i].g - before[i].g) + std::abs(now[i].b - before[i].b) > 60)
                ++n;
        return n;
    };
    send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 80);
    send(WM_MOUSEMOVE, MK_LBUTTON, 115, 95);   // within 20 pixels: no band
    ASSERT_TRUE(settled(p.main()));
    EXPECT_EQ(inverted(screen_area(p.main(), 100, 80, 401, 81)), 0);
    for (int step = 1; step <= 5; ++step) send(WM_MOUSEMOVE, MK_LBUTTON, 300 + 20 * step, 200 + 20 * step);
    std::vector<Rgb> edge;
    wait_for([&] { return inverted(edge = screen_area(p.main(), 100, 80, 401, 81)) >= 100; }, 5000);
    // Dashed 2 on, 2 off: about half the edge is inverted.
    EXPECT_GT(inverted(edge), 120);
    EXPECT_LT(inverted(edge), 180);
    const std::vector<Rgb> inside = screen_area(p.main(), 200, 150, 300, 151);
    for (size_t i = 0; i < inside.size(); ++i)
        ASSERT_TRUE(inside[i].r == inside_before[i].r && inside[i].g == inside_before[i].g && inside[i].b == inside_before[i].b)
            << "inside the band at x = " << 200 + i;
    EXPECT_EQ(p.status(2), "[u v w]") << "a frame was drawn during the drag";
    // Another button state ends the band: the frame is shown again without it.
    send(WM_MOUSEMOVE, 0, 400, 300);
    wait_for([&] { return inverted(edge = screen_area(p.main(), 100, 80, 401, 81)) == 0; }, 5000);
    EXPECT_EQ(inverted(edge), 0);
    EXPECT_EQ(p.status(2), "[u v w]");
}

}  // namespace
