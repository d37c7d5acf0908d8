// End to end: the powder program started under Wine on example files, driven from this test through
// window messages.  The test reads the title and the status bar back, answers the program's message
// boxes, reads the settings file it writes, and checks the plotted pattern on the screen against the
// pixel profile that the powder engine computes for the same file and window size.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "computepattern.h"
#include "handle_data.h"
#include "mouse_readout.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "peak_functions.h"
#include "plots_axis.h"
#include "read_data_file.h"
#include "read_qem.h"

namespace {

// A Linux path of the build as Wine sees it.
std::string win_path(std::string unix_path) {
    std::replace(unix_path.begin(), unix_path.end(), '/', '\\');
    return "Z:" + unix_path;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool wait_for(const std::function<bool()>& done, int ms = 20000) {
    for (int t = 0; t < ms; t += 50) {
        if (done()) return true;
        Sleep(50);
    }
    return done();
}

std::string window_text(HWND w) {
    char buf[1024] = {};
    SendMessageTimeoutA(w, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 5000, nullptr);
    return buf;
}

std::string class_name(HWND w) {
    char buf[256] = {};
    GetClassNameA(w, buf, sizeof buf);
    return buf;
}

struct WindowsOf {
    DWORD pid;
    std::vector<HWND> found;
};
BOOL CALLBACK collect_window(HWND w, LPARAM l) {
    auto* c = reinterpret_cast<WindowsOf*>(l);
    DWORD p = 0;
    GetWindowThreadProcessId(w, &p);
    if (p == c->pid && IsWindowVisible(w)) c->found.push_back(w);
    return TRUE;
}
std::vector<HWND> top_windows_of(DWORD pid) {
    WindowsOf ctx{pid, {}};
    EnumWindows(collect_window, reinterpret_cast<LPARAM>(&ctx));
    return ctx.found;
}

// The private program folder: the program, the symmetry library and the data files of one test.
struct Folder {
    std::string dir;
    explicit Folder(const std::string& name) {
        char tmp[MAX_PATH];
        GetTempPathA(MAX_PATH, tmp);
        dir = std::string(tmp) + "nolt_e2e_" + name + "_" + std::to_string(GetCurrentProcessId()) + "\\";
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);   // a folder left by an earlier run
        CreateDirectoryA(dir.c_str(), nullptr);
        std::string bin = win_path(MV_BIN_DIR) + "\\";
        CopyFileA((bin + "nolt_new.exe").c_str(), (dir + "nolt_new.exe").c_str(), FALSE);
        CopyFileA((bin + "symmetry.dll").c_str(), (dir + "symmetry.dll").c_str(), FALSE);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string copy_example(const std::string& name, const std::string& to = "") const {
        std::string target = dir + (to.empty() ? name : to);
        CopyFileA((win_path(MV_ROOT_DIR) + "\\examples\\" + name).c_str(), target.c_str(), FALSE);
        return target;
    }
    std::string copy_data(const std::string& name, const std::string& to) const {
        std::string target = dir + to;
        CopyFileA((win_path(MV_TEST_DATA) + "\\nolt_shell\\" + name).c_str(), target.c_str(), FALSE);
        return target;
    }
    std::vector<std::string> settings_lines() const {
        std::vector<std::string> lines;
        std::ifstream in(dir + "Nolt.INI", std::ios::binary);
        std::string l;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        return lines;
    }
};

// One run of the program.
struct Program {
    PROCESS_INFORMATION pi = {};
    HWND frame = nullptr;
    bool started = false;

    Program(const Folder& f, const std::string& args) {
        std::string cmd = "\"" + f.dir + "nolt_new.exe\"" + (args.empty() ? "" : " " + args);
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOWNORMAL;
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back('\0');
        started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, f.dir.c_str(), &si, &pi) != 0;
    }
    ~Program() {
        if (!started) return;
        if (frame && IsWindow(frame)) PostMessageA(frame, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    HWND find_frame() {
        for (HWND w : top_windows_of(pi.dwProcessId))
            if (class_name(w) == "nolt_newMain") return frame = w;
        return nullptr;
    }
    bool wait_frame() { return wait_for([&] { return find_frame() != nullptr; }); }
    // A message box (or dialog) of the program with this title.
    HWND find_dialog(const std::string& title) {
        for (HWND w : top_windows_of(pi.dwProcessId))
            if (class_name(w) == "#32770" && window_text(w) == title) return w;
        return nullptr;
    }
    HWND wait_dialog(const std::string& title) {
        HWND d = nullptr;
        wait_for([&] { return (d = find_dialog(title)) != nullptr; });
        return d;
    }
    // Lets the program handle everything queued (paints included).
    void settle() {
        for (int i = 0; i < 5; ++i) {
            DWORD_PTR r;
            SendMessageTimeoutA(frame, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &r);
            Sleep(100);
        }
    }
    std::string title() { return window_text(frame); }
    HWND status_bar() { return FindWindowExA(frame, nullptr, STATUSCLASSNAMEA, nullptr); }
    // Text of a status-bar part, read through a buffer in the program's own memory.
    std::string status_text(int part) {
        HWND bar = status_bar();
        HANDLE p = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pi.dwProcessId);
        if (!p) return "?";
        void* remote = VirtualAllocEx(p, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
        DWORD_PTR r = 0;
        SendMessageTimeoutA(bar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote), SMTO_NORMAL,
                            5000, &r);
        char buf[4096] = {};
        SIZE_T got = 0;
        ReadProcessMemory(p, remote, buf, sizeof buf - 1, &got);
        VirtualFreeEx(p, remote, 0, MEM_RELEASE);
        CloseHandle(p);
        return buf;
    }
    void command(int id) { PostMessageA(frame, WM_COMMAND, static_cast<WPARAM>(id), 0); }
};

BOOL CALLBACK find_box_text(HWND w, LPARAM l) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) == "Static" && GetDlgCtrlID(w) == 0xFFFF) {
        *reinterpret_cast<std::string*>(l) = window_text(w);
        return FALSE;
    }
    return TRUE;
}

// The text of a message box and its OK button pressed.
std::string answer_box(HWND box) {
    std::string text;
    EnumChildWindows(box, find_box_text, reinterpret_cast<LPARAM>(&text));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return text;
}

std::string rtrimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// The client area of the frame as it is on the screen, as RGB triples.
struct Shot {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? CLR_INVALID : px[static_cast<size_t>(y * w + x)]; }
};
Shot capture(HWND frame) {
    Shot s;
    RECT rc;
    GetClientRect(frame, &rc);
    POINT origin = {0, 0};
    ClientToScreen(frame, &origin);
    s.w = rc.right;
    s.h = rc.bottom;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, s.w, s.h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, s.w, s.h, screen, origin.x, origin.y, SRCCOPY);
    s.px.resize(static_cast<size_t>(s.w * s.h));
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) s.px[static_cast<size_t>(y * s.w + x)] = GetPixel(mem, x, y);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return s;
}

const COLORREF PATTERN_COLOR = RGB(0, 128, 64);   // the default colour of the diffraction pattern

// The engine's profile for a file at this plot size, with the settings the program wrote.
bool engine_profile(const Folder& f, const std::string& file, float w, float h) {
    nolt::PROGRAM_PATHS.PROGRAM_FOLDER = f.dir;
    nolt::READ_SETTINGS_AT_START();
    nolt::DataFile data;
    if (!data.open(file)) return false;
    int result = 0;
    if (file.size() > 4 && file.substr(file.size() - 4) == ".qem") nolt::READ_THE_QEM_FILES(data, result);
    else nolt::READ_THE_DATA_FILE(data, result);
    data.close();
    if (result != 0 || !nolt::PROCESS_THE_DATA()) return false;
    nolt::PLOT_GEOMETRY.PLOT_WIDTH = w;
    nolt::PLOT_GEOMETRY.PLOT_HEIGHT = h;
    nolt::COMPUTE_THE_DIFFRACTION_PATTERN();
    nolt::COMPUTE_INTENSITIES_AT_EACH_PIXEL();
    return nolt::PIXEL_PROFILE.NPIX > 0;
}

// Checks the plotted curve on the screen against the engine's profile of the file: every peak of
// the profile above 5 stands at its pixel column (sample i is drawn in column nint(0.1 W) + i) and
// its top reaches the row of its intensity.  Returns the number of peaks checked.
int check_plotted_peaks(Program& prog, const Folder& f, const std::string& file) {
    RECT rc;
    GetClientRect(prog.frame, &rc);
    const float w = static_cast<float>(rc.right), h = static_cast<float>(rc.bottom - 26);
    EXPECT_TRUE(engine_profile(f, file, w, h));
    const auto& I = nolt::PIXEL_PROFILE.PIXEL_INTENSITY;
    const int n = nolt::PIXEL_PROFILE.NPIX;
    EXPECT_EQ(n, nolt::NINT(0.8f * w));
    // The position lines are parked on the edges of the plot rectangle, away from the curve, and the
    // frame is kept above the windows of other tests that share the display while it is read.
    PostMessageA(prog.frame, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    SetWindowPos(prog.frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    prog.settle();
    Shot shot = capture(prog.frame);
    SetWindowPos(prog.frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(shot.w, rc.right);
    int peaks = 0;
    for (int i = 2; i < n; ++i) {
        if (!(I(i) > 5.0f && I(i) >= I(i - 1) && I(i) > I(i + 1))) continue;
        ++peaks;
        int col = nolt::NINT(0.1f * w) + i;
        int px = 0, row = 0;
        bool ok = true;
        nolt::CONVERT_WORLD_TO_PIXELS(0, I(i), px, row, ok);
        int top = -1;
        for (int y = nolt::TRUNC(0.05f * h); y <= nolt::TRUNC(0.85f * h) && top < 0; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                if (shot.at(col + dx, y) == PATTERN_COLOR) top = y;
        EXPECT_NEAR(top, row, 2) << file << ": peak at sample " << i << " column " << col;
    }
    return peaks;
}

}  // namespace

TEST(NoltNew, StartsWithAStructureFileAndPlotsItsPattern) {
    Folder f("nlt");
    std::string file = f.copy_example("halite.nlt", "Halite.NLT");
    Program prog(f, file);
    ASSERT_TRUE(prog.started);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();
    EXPECT_EQ(prog.title(), "NOLT-" + lower(file) + ":");
    ASSERT_NE(prog.status_bar(), nullptr);

    EXPECT_GE(check_plotted_peaks(prog, f, lower(file)), 2);   // halite, Cu K-alpha, 0 to 45 degrees: (111) and (200)
    // Beside the strongest peak the curve is low.
    RECT rc;
    GetClientRect(prog.frame, &rc);
    const float w = static_cast<float>(rc.right), h = static_cast<float>(rc.bottom - 26);
    int best = 1;
    for (int i = 1; i <= nolt::PIXEL_PROFILE.NPIX; ++i)
        if (nolt::PIXEL_PROFILE.PIXEL_INTENSITY(i) > nolt::PIXEL_PROFILE.PIXEL_INTENSITY(best)) best = i;
    Shot shot = capture(prog.frame);
    int side = -1;
    for (int y = nolt::TRUNC(0.05f * h); y <= nolt::TRUNC(0.85f * h) && side < 0; ++y)
        if (shot.at(nolt::NINT(0.1f * w) + best + 6, y) == PATTERN_COLOR) side = y;
    EXPECT_GT(side, nolt::TRUNC(0.5f * h));

    // Moving the mouse over the plot writes the read-out into the status bar.
    int mx = nolt::NINT(0.5f * w), my = nolt::NINT(0.5f * h);
    PostMessageA(prog.frame, WM_MOUSEMOVE, 0, MAKELPARAM(mx, my));
    prog.settle();
    nolt::RADIATION_IN_USE.RADIATION_TYPE = "X ";
    ASSERT_TRUE(nolt::UPDATE_READOUT_TEXTS(mx, my));
    EXPECT_EQ(rtrimmed(prog.status_text(0)), nolt::READOUT_POSITION_TEXT.str());
    EXPECT_EQ(rtrimmed(prog.status_text(1)), nolt::READOUT_INTENSITY_TEXT.str());
    EXPECT_EQ(nolt::READOUT_POSITION_TEXT.str().substr(0, 8), "2-theta:");
}

TEST(NoltNew, DatabaseFileRecentFilesAndCommands) {
    Folder f("qem");
    std::string nlt = f.copy_example("quartz.nlt");
    CreateDirectoryA((f.dir + "My Data").c_str(), nullptr);
    std::string qem = f.copy_data("Rutile.QEM", "My Data\\Rutile.QEM");
    {
        Program first(f, nlt);
        ASSERT_TRUE(first.wait_frame());
        first.settle();
        EXPECT_EQ(first.title(), "NOLT-" + lower(nlt) + ":");
    }
    {
        // A path with a blank, unquoted: it arrives as two arguments and is joined again.
        Program prog(f, qem);
        ASSERT_TRUE(prog.wait_frame());
        prog.settle();
        EXPECT_EQ(prog.title(), "NOLT-" + lower(qem) + ": Rutile, TiO2");
        EXPECT_GE(check_plotted_peaks(prog, f, lower(qem)), 3);   // rutile: (110), (101), (200), (111) ...
        std::vector<std::string> ini = f.settings_lines();
        ASSERT_EQ(ini.size(), 37u);
        EXPECT_EQ(rtrimmed(ini[0]), lower(qem));
        EXPECT_EQ(rtrimmed(ini[1]), lower(nlt));
        EXPECT_EQ(ini[28], " 1 1 !Vertical and Horizontal lines");

        // Vertical Line off: the settings file is rewritten at once.
        prog.command(30040);
        prog.settle();
        EXPECT_EQ(f.settings_lines()[28], " 0 1 !Vertical and Horizontal lines");

        // Recent entry 2 (the structure file) opens it again and moves it to the head of the list.
        prog.command(30032);
        prog.settle();
        EXPECT_EQ(prog.title(), "NOLT-" + lower(nlt));
        ini = f.settings_lines();
        EXPECT_EQ(rtrimmed(ini[0]), lower(nlt));
        EXPECT_EQ(rtrimmed(ini[1]), lower(qem));

        // F1 and F3 do nothing; the About box shows and is closed.
        prog.command(30012);
        prog.command(30056);
        prog.command(30015);
        HWND about = prog.wait_dialog("About nolt");
        ASSERT_NE(about, nullptr);
        PostMessageA(about, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(wait_for([&] { return !IsWindow(about); }));
    }
}

TEST(NoltNew, MessagesOfFilesThatCannotBeOpened) {
    Folder f("msg");
    {
        Program prog(f, f.dir + "missing.nlt");
        HWND box = prog.wait_dialog("Nolt error: file not found");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(answer_box(box), f.dir + "missing.nlt");
        ASSERT_TRUE(prog.wait_frame());
        prog.settle();
        EXPECT_EQ(prog.title(), "NOLT-:");
    }
    {
        std::string txt = f.dir + "notes.txt";
        std::ofstream(txt) << "not a structure\n";
        Program prog(f, txt);
        HWND box = prog.wait_dialog("Nolt Error");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(answer_box(box), "Invalid Data File");
        ASSERT_TRUE(prog.wait_frame());
    }
    {
        Program prog(f, "");
        ASSERT_TRUE(prog.wait_frame());
        prog.settle();
        EXPECT_EQ(prog.title(), "NOLT");
        // Exit ends the program with code 0.
        prog.command(30001);
        EXPECT_EQ(WaitForSingleObject(prog.pi.hProcess, 10000), WAIT_OBJECT_0);
        DWORD code = 1;
        GetExitCodeProcess(prog.pi.hProcess, &code);
        EXPECT_EQ(code, 0u);
    }
}
