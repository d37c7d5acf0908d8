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

namespace {

using namespace e2e;

// One run of the program in a program folder of its own (so that its settings files are its own).
class Program {
public:
    std::string folder;

    Program() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder = lower(std::string(temp) + "mve2e_" + std::to_string(GetCurrentProcessId()) + "_" +
                       std::to_string(++runs_) + "\\");
        CreateDirectoryA(folder.c_str(), nullptr);
        CopyFileA((BIN + "morvalin_w.exe").c_str(), (folder + "morvalin_w.exe").c_str(), FALSE);
        CopyFileA((BIN + "symmetry.dll").c_str(), (folder + "symmetry.dll").c_str(), FALSE);
    }
    ~Program() { stop(); }

    bool start(const std::string& args) {
        if (!start_process(folder, "\"" + folder + "morvalin_w.exe\" " + args, pi_)) return false;
        boxes_.start(pi_.dwProcessId);
        main_ = wait_window(pi_.dwProcessId, "morvalin_w");
        if (!main_) return false;
        status_ = FindWindowExA(main_, nullptr, STATUSCLASSNAMEA, nullptr);
        // Without a window manager the maximised window keeps its first size; give it a size to draw in.
        ShowWindow(main_, SW_RESTORE);
        SetWindowPos(main_, nullptr, 0, 0, 800, 600, SWP_NOZORDER);
        Sleep(300);
        return true;
    }

    void stop() {
        end_program(pi_, main_);
        boxes_.stop();
    }

    HWND main() const { return main_; }

    std::string title() const {
        char t[512] = {};
        GetWindowTextA(main_, t, sizeof t);
        return t;
    }

    std::string status(int part) const {
        return status_ ? status_text(pi_.hProcess, status_, part) : "<no status bar>";
    }

    // Sends a menu command and waits until the program has handled it.
    void command(int id) {
        SendMessageTimeoutA(main_, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_NORMAL, 20000, nullptr);
    }

    // Waits until the drawing wrote the view direction into status-bar part 2.
    bool wait_drawn(int ms = 20000) {
        for (int t = 0; t < ms; t += 50) {
            if (status(2).rfind("[u v w] ", 0) == 0) return true;
            Sleep(50);
        }
        return false;
    }

    std::vector<Rgb> client_pixels() const { return e2e::client_pixels(main_); }

    // The texts of the message boxes answered, and their window styles in the same order.
    std::vector<std::string> answered() { return boxes_.texts(); }
    std::vector<LONG> answered_styles() { return boxes_.styles(); }

private:
    static inline int runs_ = 0;
    PROCESS_INFORMATION pi_{};
    HWND main_ = nullptr;
    HWND status_ = nullptr;
    BoxWatcher boxes_;
};

int count_like(const std::vector<Rgb>& px, bool (*like)(const Rgb&)) {
    return static_cast<int>(std::count_if(px.begin(), px.end(), like));
}
// Lit atom colours keep their hue: the dominant channels of the atom colour, the others dark.
bool magenta(const Rgb& c) { return c.r > 60 && c.b > 60 && c.g < c.r / 3; }         // Cl
bool green(const Rgb& c) { return c.g > 60 && c.r < c.g / 3 && c.b < c.g / 3; }      // bonds
bool red(const Rgb& c) { return c.r > 60 && c.g < c.r / 3 && c.b < c.r / 3; }        // O

// The screen shows a new frame some time after the command that drew it returned (Wine presents the
// OpenGL surface on its own schedule), so the pixels are sampled until they show what is expected
// or the time runs out; the last sample is returned for the assertions.
template <class Seen>
std::vector<Rgb> screen_when(const Program& p, Seen seen, int ms = 8000) {
    std::vector<Rgb> px = p.client_pixels();
    for (int t = 0; !seen(px) && t < ms; t += 100) {
        Sleep(100);
        px = p.client_pixels();
    }
    return px;
}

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
    auto px = screen_when(p, [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20 && count_like(v, green) > 20; });
    EXPECT_GT(count_like(px, magenta), 20) << "chlorine";
    EXPECT_GT(count_like(px, green), 20) << "bonds";
    // Every command, even a number the program does not know, starts by resetting the status bar.
    p.command(30002);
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

    p.command(30017);   // recent file 1
    ASSERT_TRUE(p.wait_drawn());
    EXPECT_EQ(p.title(), "MORVALIN - " + two);
    const int chlorine =
        count_like(screen_when(p, [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20; }), magenta);
    EXPECT_GT(chlorine, 20);

    p.command(30016);   // Next Data set: quartz
    ASSERT_TRUE(p.wait_drawn());
    auto px = screen_when(p, [&](const std::vector<Rgb>& v) {
        return count_like(v, red) > 20 && count_like(v, magenta) < chlorine / 10;
    });
    EXPECT_GT(count_like(px, red), 20) << "oxygen";
    EXPECT_LT(count_like(px, magenta), chlorine / 10);

    p.command(30016);   // past the end: message 3, quartz stays
    ASSERT_TRUE(p.wait_drawn());
    p.command(30101);   // Previous: halite again
    ASSERT_TRUE(p.wait_drawn());
    EXPECT_GT(count_like(screen_when(p, [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20; }), magenta), 20);
    p.command(30101);   // at the beginning
    Sleep(500);
    auto boxes = p.answered();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "There is no more data in the file");
    EXPECT_EQ(boxes[1], "At beginning of file");

    p.command(30018);   // recent file 2 (the list is now two.vrk, quartz.vrk)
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
    auto px = screen_when(p, [](const std::vector<Rgb>& v) { return count_like(v, magenta) > 20 && count_like(v, green) > 20; });
    EXPECT_GT(count_like(px, magenta), 20) << "chlorine";
    EXPECT_GT(count_like(px, green), 20) << "bonds, shown by default";
    EXPECT_TRUE(p.answered().empty());
}

TEST(DrawingProgram, AboutBoxOpensFromItsCommandAndCloses) {
    Program p;
    ASSERT_TRUE(p.start(""));
    p.command(30015);   // returns once the watcher has closed the box with OK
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
    Sleep(1500);
    auto boxes = p.answered();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], p.folder + "gone.vrk : File not Found");
    EXPECT_EQ(p.title(), "morvalin_w");
}

}  // namespace
