// End to end: the view commands of the drawing program under Wine.  Rotations, zoom and Home by
// their commands and keys, read back as the view direction the status bar shows and as the pixels
// of the drawing; the display switches by their commands, checked in the pixels and the
// parameter file; and the zone, face-pole, lattice-plane, ellipsoid-size and light dialogs opened,
// changed, confirmed and cancelled.  A watcher thread answers the program's message boxes.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "resource.h"

namespace {

using namespace e2e;

enum Modifier { ALT = 1, CTRL = 2 };

// One run of the drawing program in a program folder of its own; only its message boxes are
// answered by the watcher, the dialogs under test by the test.
class Program : public DrawingProgram {
public:
    Program() : DrawingProgram(drawing_program_folder("mvview"), IDM_EXIT, "Morvalin Error") {}

    // Starts the program on an example structure and waits until it is drawn.
    bool start(const std::string& example) {
        return DrawingProgram::start("\"" + lower(EXAMPLES + example) + "\"") && wait_drawn();
    }

    DWORD thread() const { return GetWindowThreadProcessId(main(), nullptr); }
    std::string zone() const { return status(2); }
    std::string face() const { return status(3); }

    HWND dialog(const std::string& title) const { return wait_window(title, "#32770", 8000); }
    // Presses button id of dialog d and waits until it has gone and the program is at rest again.
    bool press(HWND d, int id) { return close(d, id); }
    // Gives an input (posted once the program is at rest) and waits until what it should bring about
    // is seen.
    bool until(const std::function<void()>& give, const std::function<bool()>& seen) {
        give();
        return wait_for(seen, 20000);
    }
    // A key of the accelerator table with Alt or Ctrl held, given once the program is at rest; true
    // once what it should bring about is seen (without `seen`, once the program is at rest again).
    bool keys(WPARAM vk, int modifiers, const std::function<bool()>& seen = {}) {
        return DrawingProgram::keys(vk, (modifiers & ALT) != 0, (modifiers & CTRL) != 0, seen);
    }
    // A dialog opened by its keys.
    HWND open_by_keys(WPARAM vk, int modifiers, const std::string& title) {
        HWND d = nullptr;
        keys(vk, modifiers, [&] { return (d = window("#32770", title)) != nullptr; });
        return d;
    }
    // A key as a posted key message (keys without Alt or Ctrl); the character keys as characters.
    void key(WPARAM vk) { post_settled(main(), WM_KEYDOWN, vk, 1); }
    void character(char c) { post_settled(main(), WM_CHAR, static_cast<WPARAM>(c), 1); }
    // The client area as on the screen, sampled on a grid (the status bar at the bottom left out).
    std::vector<Rgb> pixels() const { return client_pixels(main()); }

    // The value at the end of line n of the parameter file.
    double parameter(int n) const {
        auto lines = read_lines(folder + "VREKPARM.INI");
        if (n > static_cast<int>(lines.size())) return -999;
        std::istringstream words(lines[static_cast<size_t>(n - 1)]);
        std::string w, last;
        while (words >> w) last = w;
        return last == "T" ? 1 : last == "F" ? 0 : std::atof(last.c_str());
    }
};

std::string zone_text(int u, int v, int w) {
    char t[64];
    std::snprintf(t, sizeof t, "[u v w]%5d%5d%5d", u, v, w);
    return t;
}
std::string face_text(int h, int k, int l) {
    char t[64];
    std::snprintf(t, sizeof t, "(h k l)%5d%5d%5d", h, k, l);
    return t;
}
// Waits until status-bar part 2 shows the text (the status bar changes once the frame is drawn).
// How many dialogs of the program carry this title.
int dialogs_titled(const Program& p, const char* title) {
    struct Count {
        DWORD pid;
        const char* title;
        int n;
        static BOOL CALLBACK test(HWND w, LPARAM l) {
            auto* c = reinterpret_cast<Count*>(l);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            char cls[16] = {}, text[64] = {};
            GetClassNameA(w, cls, sizeof cls);
            GetWindowTextA(w, text, sizeof text);
            if (pid == c->pid && std::strcmp(cls, "#32770") == 0 && std::strcmp(text, c->title) == 0) ++c->n;
            return TRUE;
        }
    } c{GetProcessId(p.process()), title, 0};
    EnumWindows(Count::test, reinterpret_cast<LPARAM>(&c));
    return c.n;
}

bool zone_becomes(const Program& p, const std::string& text) {
    return wait_for([&] { return p.zone() == text; }, 10000);
}

bool lit(const Rgb& c) { return c.r + c.g + c.b > 60; }                                    // anything drawn
bool grey(const Rgb& c) {                                                                  // the cell
    return c.r > 60 && std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12;
}

// The number of sample points where two pictures differ.
int differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    if (a.size() != b.size()) return static_cast<int>(std::max(a.size(), b.size()));
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) ++n;
    return n;
}

// ---- Rotation, zoom and Home ---------------------------------------------------------------------

TEST(ViewCommands, QuarterTurnsByCommandStepRotationsByKeyZoomAndHome) {
    Program p;
    ASSERT_TRUE(p.start("halite.vrk"));
    // At home b lies along the screen x axis, a points down and c at the viewer.
    const std::string home = zone_text(0, 0, 1);
    ASSERT_TRUE(zone_becomes(p, home)) << p.zone();
    EXPECT_EQ(p.face(), face_text(0, 0, 1));

    // Each quarter turn by its Alt and its Ctrl command, then back by the opposite one.
    struct Turn { int alt, ctrl, back; std::string seen; };
    const Turn turns[] = {
        {IDM_ROTATE_UP90, IDM_ROTATE_UP90_CTRL, IDM_ROTATE_DOWN90, zone_text(1, 0, 0)},    // up: a comes to the viewer
        {IDM_ROTATE_DOWN90, IDM_ROTATE_DOWN90_CTRL, IDM_ROTATE_UP90, zone_text(-1, 0, 0)},   // down
        {IDM_ROTATE_LEFT90, IDM_ROTATE_LEFT90_CTRL, IDM_ROTATE_RIGHT90, zone_text(0, 1, 0)},    // left: b comes to the viewer
        {IDM_ROTATE_RIGHT90, IDM_ROTATE_RIGHT90_CTRL, IDM_ROTATE_LEFT90, zone_text(0, -1, 0)},   // right
    };
    for (const auto& t : turns) {
        for (int command : {t.alt, t.ctrl}) {
            p.command(command);
            EXPECT_EQ(p.zone(), t.seen) << command;
            p.command(t.back);
            EXPECT_EQ(p.zone(), home) << command;
        }
    }
    // The turns about the view axis keep the zone; the quarter turn up that follows shows which way
    // the drawing turned.
    struct Spin { int command, back; std::string then_up; };
    const Spin spins[] = {{IDM_ROTATE_CW90, IDM_ROTATE_CCW90, zone_text(0, 1, 0)}, {IDM_ROTATE_CW90_CTRL, IDM_ROTATE_CCW90_CTRL, zone_text(0, 1, 0)},
                          {IDM_ROTATE_CCW90, IDM_ROTATE_CW90, zone_text(0, -1, 0)}, {IDM_ROTATE_CCW90_CTRL, IDM_ROTATE_CW90_CTRL, zone_text(0, -1, 0)}};
    for (const auto& s : spins) {
        p.command(s.command);
        EXPECT_EQ(p.zone(), home) << s.command;
        p.command(IDM_ROTATE_UP90);
        EXPECT_EQ(p.zone(), s.then_up) << s.command;
        p.command(IDM_ROTATE_DOWN90);
        p.command(s.back);
        EXPECT_EQ(p.zone(), home) << s.command;
    }

    // The step rotations by their keys: one step of 5 degrees leaves the zone axis, the opposite
    // key brings it back.
    struct Step { WPARAM key, back; };
    for (const Step s : {Step{VK_RIGHT, VK_LEFT}, Step{VK_LEFT, VK_RIGHT}, Step{VK_UP, VK_DOWN}, Step{VK_DOWN, VK_UP}}) {
        EXPECT_TRUE(p.until([&] { p.key(s.key); }, [&] { return p.zone() != home && p.zone().size() == 22; })) << s.key;
        EXPECT_TRUE(p.until([&] { p.key(s.back); }, [&] { return p.zone() == home; })) << s.key << " " << p.zone();
    }
    // The same by the menu commands.
    for (int command : {IDM_ROTATE_RIGHT, IDM_ROTATE_LEFT, IDM_ROTATE_UP, IDM_ROTATE_DOWN}) {
        p.command(command);
        EXPECT_NE(p.zone(), home) << command;
        p.command(command == IDM_ROTATE_RIGHT || command == IDM_ROTATE_UP ? command + 1 : command - 1);
        EXPECT_EQ(p.zone(), home) << command;
    }
    // About the view axis (PageUp, PageDown and their commands) the zone stays and the picture turns.
    const auto start = screen_when(p.main(), [](auto& v) { return count_like(v, magenta) > 20; });
    for (const Step s : {Step{VK_PRIOR, VK_NEXT}, Step{VK_NEXT, VK_PRIOR}}) {
        EXPECT_TRUE(p.until([&] { p.key(s.key); }, [&] { return differing(p.pixels(), start) > 50; })) << s.key;
        EXPECT_EQ(p.zone(), home);
        EXPECT_TRUE(p.until([&] { p.key(s.back); }, [&] { return differing(p.pixels(), start) < 10; })) << s.key;
    }
    for (int command : {IDM_ROTATE_CCW, IDM_ROTATE_CW}) {
        p.command(command);
        EXPECT_TRUE(wait_for([&] { return differing(p.pixels(), start) > 50; }, 8000)) << command;
        p.command(command == IDM_ROTATE_CCW ? IDM_ROTATE_CW : IDM_ROTATE_CCW);
        EXPECT_TRUE(wait_for([&] { return differing(p.pixels(), start) < 10; }, 8000)) << command;
    }
    p.command(IDM_ROTATE_UP90);
    const std::string down_a = zone_text(1, 0, 0);
    ASSERT_EQ(p.zone(), down_a);

    // Home (its key) goes back to the first view and the first picture.
    EXPECT_TRUE(p.until([&] { p.key(VK_HOME); }, [&] { return p.zone() == home; })) << p.zone();
    EXPECT_TRUE(wait_for([&] { return differing(p.pixels(), start) < 10; }, 8000));
    const int drawn = count_like(start, lit);

    // Magnify by "+" and "=", Shrink by "-" and the menu: the drawing grows and shrinks.
    int last = drawn;
    for (char c : {'+', '='}) {
        EXPECT_TRUE(p.until([&] { p.character(c); }, [&] { return count_like(p.pixels(), lit) > last * 1.1; })) << c;
        last = count_like(p.pixels(), lit);
    }
    EXPECT_TRUE(p.until([&] { p.character('-'); }, [&] { return count_like(p.pixels(), lit) < last * 0.95; }));
    p.command(IDM_SHRINK);
    p.command(IDM_SHRINK);
    auto smaller = screen_when(p.main(), [&](auto& v) { return count_like(v, lit) < drawn * 0.9; });
    EXPECT_LT(count_like(smaller, lit), drawn * 0.9);
    p.command(IDM_MAGNIFY);
    EXPECT_TRUE(wait_for([&] { return differing(p.pixels(), start) < 10; }, 8000));

    // Set Home (Ctrl+Home by its command) makes the view down a the home view.
    p.command(IDM_ROTATE_UP90);
    p.command(IDM_SET_HOME);
    EXPECT_EQ(p.zone(), "[u v w]") << "Set Home does not redraw";
    p.command(IDM_ROTATE_RIGHT90);
    p.command(IDM_HOME);
    EXPECT_EQ(p.zone(), down_a);
}

// ---- Display switches ----------------------------------------------------------------------------

TEST(ViewCommands, DisplaySwitchesRedrawAndSave) {
    Program p;
    ASSERT_TRUE(p.start("halite.vrk"));
    // A view a little off the c axis, where the cell edges do not hide behind the bonds.
    p.command(IDM_ROTATE_UP);
    p.command(IDM_ROTATE_RIGHT);
    auto px = screen_when(p.main(), [](auto& v) { return count_like(v, green) > 20 && count_like(v, magenta) > 20; });
    // The picture of the turned view, once the program is at rest and the screen shows its frame.
    ASSERT_TRUE(settled(p.main()));
    px = screen_when(p.main(), [](auto& v) { return count_like(v, green) > 20 && count_like(v, magenta) > 20; });
    const int bonds = count_like(px, green), chlorine = count_like(px, magenta);
    ASSERT_GT(bonds, 20);

    // Bonds off and on again; the parameter file follows (line 13).  The cell (line 12), whose
    // edges lie inside the bonds of rock salt, is switched while the bonds are off.
    p.command(IDM_BONDS);
    // Only the green part of the cell's b edge is left.
    px = screen_when(p.main(), [&](auto& v) { return count_like(v, green) < bonds / 4; });
    EXPECT_LT(count_like(px, green), bonds / 4);
    EXPECT_EQ(p.parameter(13), 0);
    const auto no_bonds = px;
    p.command(IDM_UNIT_CELL);
    EXPECT_TRUE(wait_for([&] { return differing(p.pixels(), no_bonds) > 20; }, 8000));
    EXPECT_EQ(p.parameter(12), 0);
    p.command(IDM_UNIT_CELL);
    EXPECT_TRUE(wait_for([&] { return differing(p.pixels(), no_bonds) == 0; }, 8000));
    EXPECT_EQ(p.parameter(12), 1);
    p.command(IDM_BONDS);
    px = screen_when(p.main(), [&](auto& v) { return std::abs(count_like(v, green) - bonds) < bonds / 20; });
    EXPECT_NEAR(count_like(px, green), bonds, bonds / 20);
    EXPECT_EQ(p.parameter(13), 1);

    // The orientation figure (line 14): its axes are drawn about a tenth of the client area in from
    // the top left corner, in one frame with the scene.
    RECT rc;
    GetClientRect(p.main(), &rc);
    const int fx = rc.right / 10, fy = (rc.bottom - 20) / 10;
    auto figure_area = [&] { return screen_area(p.main(), fx - 50, fy - 50, fx + 50, fy + 50); };
    const int before = count_like(figure_area(), grey);
    p.command(IDM_ORIENTATION_FIGURE);
    EXPECT_EQ(p.parameter(14), 1);
    EXPECT_TRUE(wait_for([&] { return count_like(figure_area(), grey) > before + 40; }, 8000)) << before;
    EXPECT_GT(count_like(p.pixels(), magenta), chlorine / 2) << "the scene stays under the figure";
    p.command(IDM_ORIENTATION_FIGURE);
    EXPECT_TRUE(wait_for([&] { return count_like(figure_area(), grey) == before; }, 8000));
    EXPECT_EQ(p.parameter(14), 0);

    // Shapes: polyhedra, ellipsoids, spheres; lines 10 and 11.
    p.command(IDM_POLYGONS);
    EXPECT_TRUE(wait_for([&] { return p.parameter(10) == 1; }, 8000));
    px = screen_when(p.main(), [&](auto& v) { return count_like(v, magenta) < chlorine / 2; });
    EXPECT_LT(count_like(px, magenta), chlorine / 2) << "chlorine becomes the hidden corners";
    EXPECT_EQ(p.parameter(11), 0);
    p.command(IDM_ELLIPSOID);
    EXPECT_EQ(p.parameter(10), 0);
    EXPECT_EQ(p.parameter(11), 1);
    // Halite has no displacement parameters: the atoms fall back to spheres, and the status bar
    // says so.
    EXPECT_EQ(p.status(0), "Not all atoms could be rendered as ellipsoids");
    p.command(IDM_SPHERES);
    EXPECT_TRUE(wait_for([&] { return p.parameter(11) == 0; }, 8000));
    EXPECT_EQ(p.parameter(10), 0);
    px = screen_when(p.main(), [&](auto& v) { return std::abs(count_like(v, magenta) - chlorine) < chlorine / 20; });
    EXPECT_NEAR(count_like(px, magenta), chlorine, chlorine / 20);
    EXPECT_TRUE(p.answered().empty());
}

// ---- The Alt and Ctrl keys of the view commands ---------------------------------------------------

TEST(ViewKeys, QuarterTurnsSpinsAndSetHomeByTheirAltAndCtrlKeys) {
    Program p;
    ASSERT_TRUE(p.start("halite.vrk"));
    const std::string home = zone_text(0, 0, 1);
    ASSERT_TRUE(zone_becomes(p, home)) << p.zone();
    auto back_home = [&] { return p.until([&] { p.key(VK_HOME); }, [&] { return p.zone() == home; }); };

    // Each arrow with Alt and with Ctrl turns a quarter turn; Home comes back.
    struct Turn { WPARAM key; std::string seen; };
    const Turn turns[] = {
        {VK_UP, zone_text(1, 0, 0)},     // a comes to the viewer
        {VK_DOWN, zone_text(-1, 0, 0)},
        {VK_LEFT, zone_text(0, 1, 0)},   // b comes to the viewer
        {VK_RIGHT, zone_text(0, -1, 0)},
    };
    for (const auto& t : turns)
        for (int modifier : {ALT, CTRL}) {
            EXPECT_TRUE(p.keys(t.key, modifier, [&] { return p.zone() == t.seen; }))
                << t.key << " " << modifier << " " << p.zone();
            EXPECT_TRUE(back_home()) << t.key << " " << modifier << " " << p.zone();
        }

    // Page Down and Page Up with Alt or Ctrl turn a quarter turn about the view axis: the zone stays
    // and the quarter turn up (Alt+Up) that follows shows which way the drawing turned.  The quarter
    // turn about c leaves rock salt looking the same, so the spin is seen in what follows it.
    struct Spin { WPARAM key; std::string then_up; };
    const Spin spins[] = {{VK_NEXT, zone_text(0, 1, 0)}, {VK_PRIOR, zone_text(0, -1, 0)}};
    for (const auto& s : spins)
        for (int modifier : {ALT, CTRL}) {
            ASSERT_TRUE(back_home());
            EXPECT_TRUE(p.keys(s.key, modifier)) << s.key << " " << modifier;
            EXPECT_EQ(p.zone(), home) << s.key << " " << modifier;
            const bool up_seen = p.keys(VK_UP, ALT, [&] { return p.zone() == s.then_up; });
            EXPECT_TRUE(up_seen) << s.key << " " << modifier << " " << p.zone();
        }

    // Ctrl+Home makes the view down a the home view.
    ASSERT_TRUE(back_home());
    ASSERT_TRUE(p.keys(VK_UP, ALT, [&] { return p.zone() == zone_text(1, 0, 0); }));
    EXPECT_TRUE(p.keys(VK_HOME, CTRL, [&] { return p.zone() == "[u v w]"; })) << p.zone();
    ASSERT_TRUE(p.keys(VK_RIGHT, ALT, [&] { return p.zone().size() == 22 && p.zone() != zone_text(1, 0, 0); }));
    EXPECT_TRUE(p.until([&] { p.key(VK_HOME); }, [&] { return p.zone() == zone_text(1, 0, 0); })) << p.zone();
}

TEST(ViewKeys, DisplaySwitchesByTheirAltKeys) {
    Program p;
    ASSERT_TRUE(p.start("halite.vrk"));
    // Key, the parameter-file line it switches and the value that line then holds, in turn.
    struct Switch { char key; int line; double value; };
    const Switch switches[] = {
        {'B', 13, 0}, {'B', 13, 1},   // bonds
        {'U', 12, 0}, {'U', 12, 1},   // the unit cell
        {'O', 14, 1}, {'O', 14, 0},   // the orientation figure
        {'G', 10, 1},                 // polyhedra
        {'E', 11, 1},                 // ellipsoids, which end the polyhedra
        {'S', 11, 0},                 // spheres
    };
    for (const auto& s : switches)
        EXPECT_TRUE(p.keys(static_cast<WPARAM>(s.key), ALT, [&] { return p.parameter(s.line) == s.value; }))
            << "Alt+" << s.key << " line " << s.line << " is " << p.parameter(s.line);
    EXPECT_EQ(p.parameter(10), 0) << "ellipsoids and polyhedra exclude each other";
    EXPECT_TRUE(p.answered().empty());
}

TEST(ViewKeys, ViewDialogsOpenByTheirKeys) {
    Program p;
    ASSERT_TRUE(p.start("halite.vrk"));
    struct Dialog { WPARAM key; int modifier; const char* title; };
    const Dialog dialogs[] = {
        {'Z', ALT, "Enter New Zone"},
        {'F', ALT, "Enter New Face Pole"},
        {'X', ALT, "Enter New Lattice Plane"},
        {'E', CTRL, "Alter Ellipsoid Size"},
        {'I', ALT, "Enter rotation increment"},
        {'S', CTRL, "Enter New Screen Scale"},
        {'W', ALT, "Enter New Window Size"},
        {'C', ALT, "Enter the new screen center"},
        {'1', ALT, "Enter +/-  a, b, c "},
        {'2', ALT, "Enter a,b,c Limits"},
        {'3', ALT, "Enter structure limits"},
        {'6', ALT, "Enter Structure Limits"},
    };
    for (const auto& d : dialogs) {
        HWND w = p.open_by_keys(d.key, d.modifier, d.title);
        EXPECT_NE(w, nullptr) << d.title;
        if (!w) continue;
        // Of these, only the ellipsoid-size dialog has the help button in its title bar.
        const bool help = (GetWindowLongA(w, GWL_STYLE) & DS_CONTEXTHELP) != 0 ||
                          (GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0;
        EXPECT_EQ(help, std::string(d.title) == "Alter Ellipsoid Size") << d.title;
        EXPECT_TRUE(p.press(w, IDCANCEL)) << d.title;
    }
    // The perspective item is greyed out in the menu, and so is its key: Alt+P opens nothing, while
    // the key that follows it is still taken.
    EXPECT_TRUE(p.keys('P', ALT));
    EXPECT_FALSE(find_window(GetProcessId(p.process()), "#32770", "Enter New Perspective"));
    HWND w = p.open_by_keys('Z', ALT, "Enter New Zone");
    EXPECT_NE(w, nullptr);
    if (w) EXPECT_TRUE(p.press(w, IDCANCEL));
    EXPECT_TRUE(p.answered().empty());
}

TEST(ViewKeys, AWindowClosedDuringAFrameStillEndsTheProgram) {
    Program p;
    ASSERT_TRUE(p.start("halite.vrk"));
    ASSERT_TRUE(settled(p.main()));
    // A turn and then a close, both sent while the program is held: the close reaches the window
    // while the turn's frame takes the input that came meanwhile, and the quit that the closing
    // window leaves must still end the program.
    HANDLE t = OpenThread(THREAD_SUSPEND_RESUME, FALSE, p.thread());
    ASSERT_NE(t, nullptr);
    ASSERT_NE(SuspendThread(t), static_cast<DWORD>(-1));
    SendNotifyMessageA(p.main(), WM_COMMAND, IDM_ROTATE_RIGHT, 0);   // Right
    SendNotifyMessageA(p.main(), WM_CLOSE, 0, 0);
    ResumeThread(t);
    CloseHandle(t);
    EXPECT_EQ(WaitForSingleObject(p.process(), 20000), static_cast<DWORD>(WAIT_OBJECT_0));
}

// ---- Dialogs -------------------------------------------------------------------------------------


TEST(ViewDialogs, ZoneFacePoleAndLatticePlane) {
    Program p;
    ASSERT_TRUE(p.start("diopside.vrk"));
    // A monoclinic cell at home: c* points at the viewer.
    ASSERT_TRUE(wait_for([&] { return p.face() == face_text(0, 0, 1); })) << p.face();

    // The zone dialog (Alt+Z) starts with the zone along the view; OK with [1 0 0] looks down a.
    const std::string z = p.zone();
    ASSERT_EQ(z.size(), 22u) << z;
    HWND d = p.open(IDM_ZONE_VIEW, "Enter New Zone");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_text(d, IDC_ZONE_U) + " " + get_text(d, IDC_ZONE_V) + " " + get_text(d, IDC_ZONE_W),
              std::to_string(std::atoi(z.substr(7, 5).c_str())) + " " + std::to_string(std::atoi(z.substr(12, 5).c_str())) +
                  " " + std::to_string(std::atoi(z.substr(17, 5).c_str())));
    set_text(d, IDC_ZONE_U, "1");
    set_text(d, IDC_ZONE_W, "");
    ASSERT_TRUE(p.press(d, IDOK));
    EXPECT_EQ(p.zone(), zone_text(1, 0, 0));
    // The "&c" button looks down c.
    d = p.open(IDM_ZONE_VIEW, "Enter New Zone");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_text(d, IDC_ZONE_U), "1");
    // The command again while its dialog is open leaves that dialog as it is: no second one, and its
    // buttons still work.
    post_settled(p.main(), WM_COMMAND, IDM_ZONE_VIEW, 0);
    ASSERT_TRUE(settled(p.main()));
    EXPECT_EQ(dialogs_titled(p, "Enter New Zone"), 1);
    ASSERT_TRUE(p.press(d, IDC_ZONE_C));
    EXPECT_EQ(p.zone(), zone_text(0, 0, 1));
    // Letters in the v field: message 26, and the dialog comes back with the texts as typed;
    // Cancel then keeps the view.
    p.command(IDM_ROTATE_RIGHT90);
    const std::string turned = p.zone();
    d = p.open(IDM_ZONE_VIEW, "Enter New Zone");
    ASSERT_NE(d, nullptr);
    set_text(d, IDC_ZONE_U, "1");
    set_text(d, IDC_ZONE_V, "x");
    post_settled(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
    ASSERT_TRUE(wait_for([&] { return !p.answered().empty(); }));
    EXPECT_EQ(p.answered()[0], "Unacceptable character in v field!");
    HWND again = p.dialog("Enter New Zone");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(get_text(again, IDC_ZONE_V), "x");
    ASSERT_TRUE(p.press(again, IDCANCEL));
    EXPECT_EQ(p.zone(), turned);
    p.forget_boxes();

    // The face-pole dialog (Alt+F): (1 1 0) faces the viewer; "&c*" gives c*, whose face is (0 0 1).
    d = p.open(IDM_FACE_VIEW, "Enter New Face Pole");
    ASSERT_NE(d, nullptr);
    set_text(d, IDC_FACE_H, "1");
    set_text(d, IDC_FACE_K, "1");
    set_text(d, IDC_FACE_L, "0");
    ASSERT_TRUE(p.press(d, IDOK));
    EXPECT_EQ(p.face(), face_text(1, 1, 0));
    d = p.open(IDM_FACE_VIEW, "Enter New Face Pole");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_text(d, IDC_FACE_H), "1");
    EXPECT_EQ(get_text(d, IDC_FACE_K), "1");
    ASSERT_TRUE(p.press(d, IDC_FACE_C));
    EXPECT_EQ(p.face(), face_text(0, 0, 1));
    // In a monoclinic cell c* is not c: the view down c* is no view down c.
    EXPECT_NE(p.zone(), zone_text(0, 0, 1));
    d = p.open(IDM_FACE_VIEW, "Enter New Face Pole");
    ASSERT_NE(d, nullptr);
    set_text(d, IDC_FACE_H, "2");
    ASSERT_TRUE(p.press(d, IDCANCEL));
    EXPECT_EQ(p.face(), face_text(0, 0, 1));

    // The lattice-plane dialog (Alt+X): (0 1 0) seen edge-on, its normal b* up the screen, so the
    // view runs along the plane; bad h: message 22.
    d = p.open(IDM_LATTICE_VIEW, "Enter New Lattice Plane");
    ASSERT_NE(d, nullptr);
    set_text(d, IDC_PLANE_H, "h");
    post_settled(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
    ASSERT_TRUE(wait_for([&] { return !p.answered().empty(); }));
    EXPECT_EQ(p.answered()[0], "Unacceptable character in h field!");
    d = p.dialog("Enter New Lattice Plane");
    ASSERT_NE(d, nullptr);
    set_text(d, IDC_PLANE_H, "0");
    set_text(d, IDC_PLANE_K, "1");
    set_text(d, IDC_PLANE_L, "0");
    ASSERT_TRUE(p.press(d, IDOK));
    // The face towards the viewer is then perpendicular to (0 1 0): its k is 0.
    const std::string f = p.face();
    ASSERT_EQ(f.size(), 22u) << f;
    EXPECT_EQ(f.substr(12, 5), "    0") << f;
    d = p.open(IDM_LATTICE_VIEW, "Enter New Lattice Plane");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_text(d, IDC_PLANE_K), "1");
    ASSERT_TRUE(p.press(d, IDCANCEL));
    EXPECT_EQ(p.face(), f);
}

TEST(ViewDialogs, EllipsoidSizeAndLightPosition) {
    Program p;
    ASSERT_TRUE(p.start("rutile_aniso.vrk"));
    p.command(IDM_ELLIPSOID);   // ellipsoids
    const auto px = screen_when(p.main(), [](auto& v) { return count_like(v, lit) > 100; });
    const int full = count_like(px, lit);

    // Ctrl+E: 50 % ellipsoids are smaller; the probability is saved (line 4).
    HWND d = p.open(IDM_ELLIPSOID_SIZE, "Alter Ellipsoid Size");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_text(d, IDC_PROBABILITY), "99.99999");
    set_text(d, IDC_PROBABILITY, "50");
    ASSERT_TRUE(p.press(d, IDOK));
    EXPECT_EQ(p.parameter(4), 50);
    auto small = screen_when(p.main(), [&](auto& v) { return count_like(v, lit) < full * 0.8; });
    EXPECT_LT(count_like(small, lit), full * 0.8);
    // Letters are refused with message 18 and the dialog comes back; Cancel keeps 50.
    d = p.open(IDM_ELLIPSOID_SIZE, "Alter Ellipsoid Size");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_text(d, IDC_PROBABILITY), "50.00000");
    set_text(d, IDC_PROBABILITY, "abc");
    p.forget_boxes();
    post_settled(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
    ASSERT_TRUE(wait_for([&] { return !p.answered().empty(); }));
    EXPECT_EQ(p.answered()[0], "Enter a real number 0-99.99999");
    d = p.dialog("Alter Ellipsoid Size");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(get_text(d, IDC_PROBABILITY), "abc");
    ASSERT_TRUE(p.press(d, IDCANCEL));
    EXPECT_EQ(p.parameter(4), 50);
    p.forget_boxes();
    // 0 is taken: the ellipsoids shrink to points.
    d = p.open(IDM_ELLIPSOID_SIZE, "Alter Ellipsoid Size");
    ASSERT_NE(d, nullptr);
    set_text(d, IDC_PROBABILITY, "0");
    ASSERT_TRUE(p.press(d, IDOK));
    EXPECT_EQ(p.parameter(4), 0);
    EXPECT_TRUE(p.answered().empty());
    const int half = count_like(small, lit);
    auto none = screen_when(p.main(), [&](auto& v) { return count_like(v, lit) < half - 100; });
    EXPECT_LT(count_like(none, lit), half - 100) << full << " " << half;
    // Above 100 is taken as 100.
    d = p.open(IDM_ELLIPSOID_SIZE, "Alter Ellipsoid Size");
    ASSERT_NE(d, nullptr);
    set_text(d, IDC_PROBABILITY, "150");
    ASSERT_TRUE(p.press(d, IDOK));
    EXPECT_EQ(p.parameter(4), 100);

    // The light dialog: a click at the centre of the picture puts the marker there and the light
    // straight from the viewer; OK redraws, and the light reaches the parameter file (lines 7 to 9)
    // with its next write.
    const double x0 = p.parameter(7);
    d = p.open(IDM_LIGHT_POSITION, "Select Light Position");
    ASSERT_NE(d, nullptr);
    auto centre = [&] { return screen_area(d, 74, 74, 77, 77); };
    EXPECT_TRUE(wait_for([&] { return count_like(centre(), lit) == 9; }, 5000)) << "the picture's face";
    post_settled(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(75, 75));
    EXPECT_TRUE(wait_for([&] { return count_like(centre(), lit) == 0; }, 5000)) << "the black marker";
    ASSERT_TRUE(p.press(d, IDOK));
    EXPECT_EQ(p.parameter(7), x0) << "not saved by the dialog";
    p.command(IDM_BONDS);   // a settings write
    p.command(IDM_BONDS);
    EXPECT_EQ(p.parameter(7), 0);
    EXPECT_EQ(p.parameter(8), 0);
    EXPECT_EQ(p.parameter(9), 1);
    // Clicks then Cancel: the light stays where it was.
    d = p.open(IDM_LIGHT_POSITION, "Select Light Position");
    ASSERT_NE(d, nullptr);
    post_settled(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(125, 75));
    post_settled(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(75, 25));
    ASSERT_TRUE(p.press(d, IDCANCEL));
    p.command(IDM_BONDS);
    EXPECT_EQ(p.parameter(7), 0);
    EXPECT_EQ(p.parameter(9), 1);
    EXPECT_TRUE(p.answered().empty());
}

}  // namespace
