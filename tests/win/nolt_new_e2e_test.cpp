// End to end: the powder program started under Wine on example files, driven from this test through
// window messages.  The test reads the title and the status bar back, answers the program's message
// boxes, reads the settings file it writes, and checks the plotted pattern on the screen against the
// pixel profile that the powder engine computes for the same file and window size.
#include <windows.h>
#include <colordlg.h>
#include <commctrl.h>
#include <dlgs.h>
#include <winspool.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "computepattern.h"
#include "dialog_values.h"
#include "frame_state.h"
#include "handle_data.h"
#include "mixture.h"
#include "mouse_readout.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "openfilestuff.h"
#include "peak_functions.h"
#include "plots_axis.h"
#include "read_data_file.h"
#include "read_qem.h"
#include "symmetry_win.h"
#include "e2e_support.h"
#include "resource.h"

namespace {

using e2e::lower;
using e2e::text_of;
using e2e::wait_for;

std::string class_name(HWND w) {
    char buf[256] = {};
    GetClassNameA(w, buf, sizeof buf);
    return buf;
}

// The private program folder: the program, the symmetry library and the data files of one test.
struct Folder {
    testsupport::TempFolder temp;
    std::string dir;
    explicit Folder(const std::string& name) : temp("nolt_e2e_" + name), dir(temp.path()) {
        CopyFileA((e2e::BIN + "Nolt.exe").c_str(), (dir + "Nolt.exe").c_str(), FALSE);
        CopyFileA((e2e::BIN + "symmetry.dll").c_str(), (dir + "symmetry.dll").c_str(), FALSE);
    }
    std::string copy_example(const std::string& name, const std::string& to = "") const {
        std::string target = dir + (to.empty() ? name : to);
        CopyFileA((e2e::unix_to_windows(MV_ROOT_DIR) + "\\examples\\" + name).c_str(), target.c_str(), FALSE);
        return target;
    }
    std::string copy_data(const std::string& name, const std::string& to) const {
        std::string target = dir + to;
        CopyFileA((e2e::unix_to_windows(MV_TEST_DATA) + "\\nolt_shell\\" + name).c_str(), target.c_str(), FALSE);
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

// One run of the program in a test's folder.
struct Program : e2e::PowderProgram {
    Program(const Folder& f, const std::string& args) : PowderProgram(f.dir, args) {}
};

BOOL CALLBACK find_box_text(HWND w, LPARAM l) {
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) == "Static" && GetDlgCtrlID(w) == 0xFFFF) {
        *reinterpret_cast<std::string*>(l) = text_of(w);
        return FALSE;
    }
    return TRUE;
}

// The text of a message box and its OK button pressed.
std::string answer_box(HWND box) {
    std::string text;
    EnumChildWindows(box, find_box_text, reinterpret_cast<LPARAM>(&text));
    e2e::post_settled(box, WM_COMMAND, IDOK, 0);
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
    common::INSTALL_SYMMETRY_LIBRARY();   // symmetry.dll of the folder, as the program loads it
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
    nolt::COMPUTE_INTENSITIES_AT_EACH_PIXEL(w);
    return nolt::PIXEL_PROFILE.NPIX > 0;
}

// Checks a curve in `colour` on the screen shot against the engine's pixel profile (plot w by h):
// every peak of the profile above 5 stands at its pixel column (sample i is drawn in column
// nint(0.1 W) + i) and its top reaches the row of its intensity.  Returns the number of peaks checked.
int check_profile_peaks(const Shot& shot, float w, float h, COLORREF colour, const std::string& what) {
    const auto& I = nolt::PIXEL_PROFILE.PIXEL_INTENSITY;
    int peaks = 0;
    for (int i = 2; i < nolt::PIXEL_PROFILE.NPIX; ++i) {
        if (!(I(i) > 5.0f && I(i) >= I(i - 1) && I(i) > I(i + 1))) continue;
        ++peaks;
        int col = nolt::NINT(0.1f * w) + i;
        int px = 0, row = 0;
        bool ok = true;
        nolt::CONVERT_WORLD_TO_PIXELS(0, I(i), px, row, ok);
        int top = -1;
        for (int y = nolt::TRUNC(0.05f * h); y <= nolt::TRUNC(0.85f * h) && top < 0; ++y)
            for (int dx = -1; dx <= 1; ++dx)
                if (shot.at(col + dx, y) == colour) top = y;
        EXPECT_NEAR(top, row, 2) << what << ": peak at sample " << i << " column " << col;
    }
    return peaks;
}

// Checks the plotted curve on the screen against the engine's profile of the file.  Returns the
// number of peaks checked.
int check_plotted_peaks(Program& prog, const Folder& f, const std::string& file, COLORREF colour = PATTERN_COLOR) {
    RECT rc;
    GetClientRect(prog.frame, &rc);
    const float w = static_cast<float>(rc.right), h = static_cast<float>(rc.bottom - 26);
    EXPECT_TRUE(engine_profile(f, file, w, h));
    EXPECT_EQ(nolt::PIXEL_PROFILE.NPIX, nolt::NINT(0.8f * w));
    // The position lines are parked on the edges of the plot rectangle, away from the curve, and the
    // frame is kept above the windows of other tests that share the display while it is read.
    e2e::post_settled(prog.frame, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    SetWindowPos(prog.frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    prog.settle();
    Shot shot = capture(prog.frame);
    SetWindowPos(prog.frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(shot.w, rc.right);
    return check_profile_peaks(shot, w, h, colour, file);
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
    e2e::post_settled(prog.frame, WM_MOUSEMOVE, 0, MAKELPARAM(mx, my));
    prog.settle();
    nolt::RADIATION_IN_USE.RADIATION_TYPE = nolt::Radiation::XRay;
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
        prog.command(IDM_VERTICAL_LINE);
        prog.settle();
        EXPECT_EQ(f.settings_lines()[28], " 0 1 !Vertical and Horizontal lines");

        // Recent entry 2 (the structure file) opens it again and moves it to the head of the list.
        prog.command(IDM_RECENT1 + 1);
        prog.settle();
        EXPECT_EQ(prog.title(), "NOLT-" + lower(nlt));
        ini = f.settings_lines();
        EXPECT_EQ(rtrimmed(ini[0]), lower(nlt));
        EXPECT_EQ(rtrimmed(ini[1]), lower(qem));

        // F1 and F3 do nothing; the About box shows and is closed.
        prog.command(IDM_HELP_KEY);
        prog.command(IDM_F3);
        prog.command(IDM_ABOUT);
        HWND about = prog.wait_dialog("About nolt");
        ASSERT_NE(about, nullptr);
        e2e::post_settled(about, WM_COMMAND, IDOK, 0);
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
        prog.command(IDM_EXIT);
        EXPECT_EQ(WaitForSingleObject(prog.pi.hProcess, 10000), WAIT_OBJECT_0);
        DWORD code = 1;
        GetExitCodeProcess(prog.pi.hProcess, &code);
        EXPECT_EQ(code, 0u);
    }
}

// ---------------------------------------------------------------------------------------------
// The dialogs of the Edit and Image menus, driven from this test: texts typed into their boxes,
// buttons pressed, input errors answered, then the settings file, the files written, the outside
// editor's command lines and the plot on the screen checked.

namespace {

void type(HWND dialog, int id, const std::string& text) {
    SendMessageTimeoutA(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 5000, nullptr);
}
std::string box(HWND dialog, int id) { return text_of(GetDlgItem(dialog, id)); }
void press(HWND dialog, int id) {
    e2e::post_settled(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void click(HWND dialog, int id) { SendMessageTimeoutA(GetDlgItem(dialog, id), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, nullptr); }
bool gone(HWND w) { return wait_for([&] { return !IsWindow(w); }); }

// OK on a dialog whose entry is refused: the input-error box's text is returned and the dialog that
// comes back in its place.
std::string refused(Program& prog, HWND& dialog, const std::string& title) {
    press(dialog, IDOK);
    HWND error = prog.wait_dialog("Input Error");
    if (!error) return "(no box)";
    std::string text = answer_box(error);
    EXPECT_TRUE(gone(dialog));
    dialog = prog.wait_dialog(title);
    return text;
}

// A dialog opened by its command.
// Clicks colour box `box` of dialog d and returns the colour chooser it opens (null when none does).
HWND open_chooser(Program& prog, HWND d, int box) {
    e2e::post_settled(d, WM_COMMAND, MAKEWPARAM(box, STN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, box)));
    return prog.wait_dialog("Color");
}
// Types red, green and blue into the colour chooser and presses OK; true once the chooser has gone.
bool choose_rgb(HWND chooser, const char* r, const char* g, const char* b) {
    type(chooser, COLOR_RED, r);
    type(chooser, COLOR_GREEN, g);
    type(chooser, COLOR_BLUE, b);
    press(chooser, IDOK);
    return gone(chooser);
}

HWND open_dialog(Program& prog, int command, const std::string& title) {
    prog.command(command);
    return prog.wait_dialog(title);
}

// OK or Cancel and the dialog closes.
void close_with(Program& prog, HWND dialog, int button) {
    press(dialog, button);
    EXPECT_TRUE(gone(dialog));
    prog.settle();
}

std::vector<std::string> file_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string l;
    while (std::getline(in, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

struct TopByClass {
    std::string cls;
    HWND found = nullptr;
};
BOOL CALLBACK find_by_class(HWND w, LPARAM l) {
    auto* c = reinterpret_cast<TopByClass*>(l);
    if (IsWindowVisible(w) && class_name(w) == c->cls) {
        c->found = w;
        return FALSE;
    }
    return TRUE;
}
HWND top_window_of_class(const std::string& cls) {
    TopByClass c{cls, nullptr};
    EnumWindows(find_by_class, reinterpret_cast<LPARAM>(&c));
    return c.found;
}
// Whether a program of this file name runs (in this Wine session): a program started and ended
// again has left its traces, one started and still starting shows here.
bool running(const std::string& exe) {
    bool found = false;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (e2e::lower(entry.szExeFile) == e2e::lower(exe)) found = true;
    CloseHandle(snapshot);
    return found;
}

// Blue text pixels in a rectangle of the frame on the screen.
int count_color(const Shot& shot, int x0, int y0, int x1, int y1, COLORREF c) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += shot.at(x, y) == c;
    return n;
}

Shot capture_on_top(Program& prog) {
    e2e::post_settled(prog.frame, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    SetWindowPos(prog.frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    prog.settle();
    Shot shot = capture(prog.frame);
    SetWindowPos(prog.frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return shot;
}

}  // namespace

TEST(NoltDialogs, EditorListingsAndProfileFile) {
    Folder f("dlg x");   // a program folder with a blank in its path
    CreateDirectoryA((f.dir + "My Data").c_str(), nullptr);
    CreateDirectoryA((f.dir + "My Editor").c_str(), nullptr);
    std::string data = f.copy_example("halite.nlt", "My Data\\halite.nlt");
    std::string stub = f.dir + "My Editor\\stub editor.exe";
    ASSERT_TRUE(e2e::install_command_line_recorder(stub));
    Program prog(f, data);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();

    // Select Editor: the typed path is stored in lower case; Cancel changes nothing.
    HWND d = open_dialog(prog, IDM_SELECT_EDITOR, "Select Text Editor");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_EDITOR_PATH), "write.exe");
    type(d, IDC_EDITOR_PATH, "other.exe");
    close_with(prog, d, IDCANCEL);
    d = open_dialog(prog, IDM_SELECT_EDITOR, "Select Text Editor");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_EDITOR_PATH), "write.exe");
    // Browse offers the open-file dialog for programs; cancelling it leaves the box alone.
    press(d, IDC_EDITOR_BROWSE);
    HWND browse = prog.wait_dialog("TextEditor File");
    ASSERT_NE(browse, nullptr);
    e2e::post_settled(browse, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(gone(browse));
    EXPECT_EQ(box(d, IDC_EDITOR_PATH), "write.exe");
    type(d, IDC_EDITOR_PATH, stub);
    close_with(prog, d, IDOK);
    EXPECT_EQ(f.settings_lines()[29].substr(0, stub.size()), lower(stub));

    // Edit Datafile: program and file each arrive whole, in quotes.
    prog.command(IDM_EDIT_DATAFILE);
    ASSERT_TRUE(wait_for([&] { return e2e::recorded_command_lines(stub).size() == 1; }));
    EXPECT_EQ(e2e::recorded_command_lines(stub)[0], "\"" + lower(stub) + "\" \"" + lower(data) + "\"");

    // View Diffraction Data: a refused cut-off comes back as typed; 12.5 lists and shows nolt.out.
    d = open_dialog(prog, IDM_VIEW_DATA, "View Diffraction Data");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_VIEW_CUTOFF), "1.00");
    // Above 99.99 the settings file would refuse the cut-off at the next start.
    for (const char* bad : {"-1", "1e1", "", "150"}) {
        type(d, IDC_VIEW_CUTOFF, bad);
        EXPECT_EQ(refused(prog, d, "View Diffraction Data"), "Error in Intensity Cutoff Value") << bad;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(box(d, IDC_VIEW_CUTOFF), bad);
    }
    type(d, IDC_VIEW_CUTOFF, "12.5");
    close_with(prog, d, IDOK);
    ASSERT_TRUE(wait_for([&] { return e2e::recorded_command_lines(stub).size() == 2; }));
    EXPECT_EQ(lower(e2e::recorded_command_lines(stub)[1]), "\"" + lower(stub) + "\" \"" + lower(f.dir) + "nolt.out\"");
    EXPECT_NE(f.settings_lines()[27].find("12.50"), std::string::npos) << f.settings_lines()[27];
    std::vector<std::string> listing = file_lines(f.dir + "nolt.out");
    EXPECT_GT(listing.size(), 5u);
    EXPECT_FALSE(file_lines(f.dir + "nolt1.out").empty());
    // Cancel: no listing shown.
    ASSERT_TRUE(wait_for([&] { return !running("stub editor.exe"); }));
    d = open_dialog(prog, IDM_VIEW_DATA, "View Diffraction Data");
    ASSERT_NE(d, nullptr);
    close_with(prog, d, IDCANCEL);
    EXPECT_FALSE(running("stub editor.exe"));
    EXPECT_EQ(e2e::recorded_command_lines(stub).size(), 2u);
    // The per-phase items of a mixture do the same for their phase (here phase 1).
    d = open_dialog(prog, IDM_VIEW_PHASE1, "View Diffraction Data");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_VIEW_CUTOFF), "12.50");
    close_with(prog, d, IDCANCEL);
    prog.command(IDM_EDIT_PHASE1);
    ASSERT_TRUE(wait_for([&] { return e2e::recorded_command_lines(stub).size() == 3; }));
    EXPECT_EQ(e2e::recorded_command_lines(stub)[2], e2e::recorded_command_lines(stub)[0]);

    // Create Profile File: the proposals follow the plot width; one point and a minus sign are
    // refused; OK writes profile.txt with the typed sampling and background and shows it in Notepad.
    RECT rc;
    GetClientRect(prog.frame, &rc);
    d = open_dialog(prog, IDM_CREATE_PROFILE, "Create Profile File");
    ASSERT_NE(d, nullptr);
    click(d, IDC_PROFILE_BY_NPIX);   // by number of points
    EXPECT_EQ(box(d, IDC_PROFILE_NPIX), std::to_string(nolt::NINT(0.8f * static_cast<float>(rc.right))));
    EXPECT_EQ(box(d, IDC_BACKGROUND), "0.000");
    EXPECT_EQ(box(d, IDC_SCALE), "1.000");
    // More points than a profile file holds would leave it unwritten.
    for (const char* bad : {"1", "10000001"}) {
        type(d, IDC_PROFILE_NPIX, bad);
        EXPECT_EQ(refused(prog, d, "Create Profile File"), "Error in value of Number of pixels") << bad;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(box(d, IDC_PROFILE_NPIX), bad);
    }
    type(d, IDC_PROFILE_NPIX, "101");
    type(d, IDC_BACKGROUND, "-1");
    EXPECT_EQ(refused(prog, d, "Create Profile File"), "Error in background value");
    ASSERT_NE(d, nullptr);
    type(d, IDC_BACKGROUND, "0.015");
    press(d, IDC_BACKGROUND_PLUS);   // "+": 0.025 cut to 0.020
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_BACKGROUND) == "0.020"; }));
    type(d, IDC_BACKGROUND, "2");
    close_with(prog, d, IDOK);
    std::vector<std::string> profile = file_lines(f.dir + "profile.txt");
    ASSERT_EQ(profile.size(), 102u);   // heading and 101 points
    // Every point carries the background of 2; the 101 points span the limits in 100 steps.
    double x0 = 0, x1 = 0, y = 0;
    for (size_t i = 1; i < profile.size(); ++i) {
        ASSERT_EQ(std::sscanf(profile[i].c_str(), "%lf %lf", &x1, &y), 2) << profile[i];
        EXPECT_GE(y, 2.0) << profile[i];
        if (i == 1) x0 = x1;
    }
    EXPECT_GT(x1, x0);
    HWND notepad = nullptr;
    EXPECT_TRUE(wait_for([&] { return (notepad = top_window_of_class("Notepad")) != nullptr; }, 15000));
    if (notepad) {
        EXPECT_NE(lower(text_of(notepad)).find("profile"), std::string::npos);
        PostMessageA(notepad, WM_CLOSE, 0, 0);
        gone(notepad);
        EXPECT_TRUE(wait_for([&] { return !running("notepad.exe"); }));
    }
    // Cancel: the file is written again, with the number of points the dialog proposed when it
    // opened, and no Notepad starts.
    DeleteFileA((f.dir + "profile.txt").c_str());
    d = open_dialog(prog, IDM_CREATE_PROFILE, "Create Profile File");
    ASSERT_NE(d, nullptr);
    close_with(prog, d, IDCANCEL);
    EXPECT_EQ(file_lines(f.dir + "profile.txt").size(), static_cast<size_t>(nolt::NINT(0.8f * static_cast<float>(rc.right)) + 1));
    EXPECT_FALSE(running("notepad.exe"));
    EXPECT_EQ(top_window_of_class("Notepad"), nullptr);
    // A number of points that passed is kept when the background is refused: Cancel then writes
    // the file with it.
    d = open_dialog(prog, IDM_CREATE_PROFILE, "Create Profile File");
    ASSERT_NE(d, nullptr);
    type(d, IDC_PROFILE_NPIX, "57");
    type(d, IDC_BACKGROUND, "x");
    EXPECT_EQ(refused(prog, d, "Create Profile File"), "Error in background value");
    ASSERT_NE(d, nullptr);
    close_with(prog, d, IDCANCEL);
    EXPECT_EQ(file_lines(f.dir + "profile.txt").size(), 58u);
}

TEST(NoltDialogs, LimitsPeakWidthLabelsAndIdentification) {
    Folder f("lim");
    std::string file = lower(f.copy_example("halite.nlt"));
    Program prog(f, file);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();

    // Limits and Radiation: right limit 200 is refused and comes back as typed; 60 is plotted.
    HWND d = open_dialog(prog, IDM_LIMITS, "Limits and Radiation");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_ANODE_COMBO), "Cu");
    type(d, IDC_LEFT_LIMIT, "10");
    type(d, IDC_RIGHT_LIMIT, "200");
    EXPECT_EQ(refused(prog, d, "Limits and Radiation"), "Error in Limits");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_RIGHT_LIMIT), "200");
    type(d, IDC_RIGHT_LIMIT, "60");
    close_with(prog, d, IDOK);
    std::vector<std::string> ini = f.settings_lines();
    EXPECT_NE(ini[31].find("Cu"), std::string::npos);
    EXPECT_NE(ini[31].find("10"), std::string::npos);
    EXPECT_NE(ini[31].find("60"), std::string::npos);
    EXPECT_GE(check_plotted_peaks(prog, f, file), 3);   // (200), (220), (222) between 10 and 60

    // A custom tick setting comes back editable after an input error.
    d = open_dialog(prog, IDM_LIMITS, "Limits and Radiation");
    ASSERT_NE(d, nullptr);
    click(d, IDC_TICKS_CUSTOM);
    type(d, IDC_TICK_START, "10");
    type(d, IDC_X_INTERVAL, "0.001");
    EXPECT_EQ(refused(prog, d, "Limits and Radiation"), "Error in Value of x interval");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_TICKS_CUSTOM), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(GetWindowLongA(GetDlgItem(d, IDC_X_INTERVAL), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(box(d, IDC_X_INTERVAL), "0.001");
    // Typing a new limit switches the ticks back to the default rule, read-only.
    type(d, IDC_LEFT_LIMIT, "12");
    EXPECT_TRUE(wait_for([&] { return SendMessageA(GetDlgItem(d, IDC_TICKS_DEFAULT), BM_GETCHECK, 0, 0) == BST_CHECKED; }));
    EXPECT_NE(GetWindowLongA(GetDlgItem(d, IDC_X_INTERVAL), GWL_STYLE) & ES_READONLY, 0);
    // The anode list holds each of the 93 symbols once, however often X-ray is clicked.
    click(d, IDC_RADIO_XRAY);
    click(d, IDC_RADIO_XRAY);
    EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_ANODE_COMBO), CB_GETCOUNT, 0, 0), 93);
    close_with(prog, d, IDCANCEL);
    EXPECT_EQ(f.settings_lines(), ini);   // Cancel stores nothing

    // Neutrons at 1.5 A: a wavelength below 0.1 is refused.
    d = open_dialog(prog, IDM_LIMITS, "Limits and Radiation");
    ASSERT_NE(d, nullptr);
    click(d, IDC_RADIO_NEUTRON);
    type(d, IDC_RADIATION_PARAM, "0.05");
    EXPECT_EQ(refused(prog, d, "Limits and Radiation"), "Error in Radiation Parameter");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(SendMessageA(GetDlgItem(d, IDC_RADIO_NEUTRON), BM_GETCHECK, 0, 0), BST_CHECKED);
    type(d, IDC_RADIATION_PARAM, "1.5");
    close_with(prog, d, IDOK);
    ini = f.settings_lines();
    EXPECT_EQ(ini[30].substr(0, 1), "N");
    EXPECT_GE(check_plotted_peaks(prog, f, file), 2);

    // Alter Peak Width: "-" from 0.00 shows -0.010, which OK refuses; 0.25 is plotted.
    d = open_dialog(prog, IDM_PEAK_WIDTH, "Alter Peak Width");
    ASSERT_NE(d, nullptr);
    type(d, IDC_PEAK_WIDTH, "0.00");
    press(d, IDC_PEAK_WIDTH_MINUS);
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_PEAK_WIDTH) == "-0.010"; }));
    EXPECT_EQ(refused(prog, d, "Alter Peak Width"), "Error in Peak Width Value");
    ASSERT_NE(d, nullptr);
    type(d, IDC_PEAK_WIDTH, "0.25");
    close_with(prog, d, IDOK);
    nolt::RADIATION_IN_USE.USER_PEAK_WIDTH = 0.25f;
    EXPECT_GE(check_plotted_peaks(prog, f, file), 2);
    EXPECT_FLOAT_EQ(nolt::RADIATION_IN_USE.PEAK_WIDTH, 0.25f);

    // Peak labels on: index stacks in the text colour above the strongest peak; off: gone.
    RECT rc;
    GetClientRect(prog.frame, &rc);
    const float h = static_cast<float>(rc.bottom - 26);
    int strongest = 1;
    for (int i = 1; i <= nolt::REFLECTION_LIST.NREFL; ++i)
        if (nolt::REFLECTION_LIST.REFL_INTENSITY(i) > nolt::REFLECTION_LIST.REFL_INTENSITY(strongest)) strongest = i;
    int px = 0, py = 0;
    bool ok = true;
    nolt::CONVERT_WORLD_TO_PIXELS(nolt::REFLECTION_LIST.REFL_POSITION(strongest), 100, px, py, ok);
    const int bottom = nolt::LABEL_BOTTOM_ROW(py, h);
    const COLORREF TEXT_BLUE = RGB(0, 0, 255);
    EXPECT_EQ(count_color(capture_on_top(prog), px - 20, bottom - 46, px, bottom, TEXT_BLUE), 0);
    prog.command(IDM_PEAKS_ONOFF);
    prog.settle();
    Shot labelled = capture(prog.frame);
    EXPECT_GT(count_color(labelled, px - 20, bottom - 46, px, bottom, TEXT_BLUE), 10);
    // Change cutoff: a letter is refused; a cut-off above 100 labels nothing at the next repaint.
    d = open_dialog(prog, IDM_PEAKS_CUTOFF, "Identify Peaks");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_PEAK_CUTOFF), "0.00");
    type(d, IDC_PEAK_CUTOFF, "abc");
    EXPECT_EQ(refused(prog, d, "Identify Peaks"), "Error in Peak Cutoff Value");
    ASSERT_NE(d, nullptr);
    type(d, IDC_PEAK_CUTOFF, "101");
    close_with(prog, d, IDOK);
    prog.command(IDM_REFRESH);   // Refresh
    EXPECT_EQ(count_color(capture_on_top(prog), px - 20, bottom - 46, px, bottom, TEXT_BLUE), 0);
    prog.command(IDM_PEAKS_ONOFF);   // off
    prog.settle();

    // A double-click beside the strongest peak marks it and describes it in the status bar.
    e2e::post_settled(prog.frame, WM_LBUTTONDBLCLK, 0, MAKELPARAM(px + 3, nolt::TRUNC(0.5f * h)));
    prog.settle();
    float X = 0, Y = 0;
    nolt::CONVERT_PIXELS_TO_WORLD(px + 3, 0, X, Y, ok);
    nolt::FoundPeak found;
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(X, found));
    EXPECT_EQ(found.refl, strongest);
    EXPECT_EQ(prog.status_text(2), nolt::PEAK_STATUS_TEXT(found));
    Shot marked = capture_on_top(prog);
    const COLORREF POSITION_BLUE = RGB(28, 128, 253);
    EXPECT_EQ(marked.at(px, nolt::TRUNC(0.07f * h)), POSITION_BLUE);   // above the peak's top
    EXPECT_EQ(marked.at(px, nolt::TRUNC(0.8f * h)), POSITION_BLUE);
    // The Limits dialog's OK clears the marker and its text.
    d = open_dialog(prog, IDM_LIMITS, "Limits and Radiation");
    ASSERT_NE(d, nullptr);
    close_with(prog, d, IDOK);
    EXPECT_EQ(rtrimmed(prog.status_text(2)), "");
    EXPECT_NE(capture_on_top(prog).at(px, nolt::TRUNC(0.07f * h)), POSITION_BLUE);

    // The finest custom ticks the dialog takes, every 0.01 from 0 to 180: ticks stand across the
    // whole axis, also in its middle and at its right end.
    d = open_dialog(prog, IDM_LIMITS, "Limits and Radiation");
    ASSERT_NE(d, nullptr);
    type(d, IDC_LEFT_LIMIT, "0");
    type(d, IDC_RIGHT_LIMIT, "180");
    click(d, IDC_TICKS_CUSTOM);
    type(d, IDC_TICK_START, "0");
    type(d, IDC_X_INTERVAL, "0.01");
    close_with(prog, d, IDOK);
    Shot fine = capture_on_top(prog);
    const float w = static_cast<float>(rc.right);
    const int band = nolt::TRUNC(0.858f * h);   // between the bottom edge and the tick ends
    const COLORREF outside = fine.at(nolt::TRUNC(0.95f * w), band);
    int ticked = 0;
    for (int x = nolt::TRUNC(0.45f * w); x <= nolt::TRUNC(0.55f * w); ++x) ticked += fine.at(x, band) != outside;
    EXPECT_GT(ticked, nolt::TRUNC(0.09f * w));
    EXPECT_NE(fine.at(nolt::NINT(0.9f * w), band), outside);
}

TEST(NoltDialogs, ColoursLineWidthsFontAndPrinting) {
    Folder f("col");
    std::string file = lower(f.copy_example("halite.nlt"));
    Program prog(f, file);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();
    const std::vector<std::string> before = f.settings_lines();
    RECT client;
    GetClientRect(prog.frame, &client);
    const int thin = count_color(capture_on_top(prog), 0, 0, client.right - 1, client.bottom - 27, PATTERN_COLOR);
    ASSERT_GT(thin, 0);

    // Line widths: nothing selected, "+" does nothing; "Diffraction Pattern" selected goes 2 -> 4.
    HWND d = open_dialog(prog, IDM_LINE_WIDTHS, "Change linewidth");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rtrimmed(box(d, IDC_WIDTH_EDIT)), "");
    press(d, IDC_WIDTH_PLUS);
    prog.settle();
    EXPECT_EQ(rtrimmed(box(d, IDC_WIDTH_EDIT)), "");
    HWND list = GetDlgItem(d, IDC_WIDTH_LIST);
    SendMessageA(list, LB_SETSEL, TRUE, 1);
    e2e::post_settled(d, WM_COMMAND, MAKEWPARAM(IDC_WIDTH_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_WIDTH_EDIT) == "2"; }));
    press(d, IDC_WIDTH_PLUS);
    press(d, IDC_WIDTH_PLUS);
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_WIDTH_EDIT) == "4"; }));
    close_with(prog, d, IDCANCEL);
    EXPECT_EQ(f.settings_lines(), before);
    d = open_dialog(prog, IDM_LINE_WIDTHS, "Change linewidth");
    ASSERT_NE(d, nullptr);
    list = GetDlgItem(d, IDC_WIDTH_LIST);
    SendMessageA(list, LB_SETSEL, TRUE, 1);
    e2e::post_settled(d, WM_COMMAND, MAKEWPARAM(IDC_WIDTH_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_WIDTH_EDIT) == "2"; }));
    for (int i = 0; i < 12; ++i) press(d, IDC_WIDTH_PLUS);   // held at 10
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_WIDTH_EDIT) == "10"; }));
    close_with(prog, d, IDOK);
    std::vector<std::string> ini = f.settings_lines();
    EXPECT_NE(ini[9], before[9]);
    EXPECT_NE(ini[9].find("10"), std::string::npos);
    // The curve is drawn with the wider pen.
    const int wide = count_color(capture_on_top(prog), 0, 0, client.right - 1, client.bottom - 27, PATTERN_COLOR);
    EXPECT_GT(wide, 3 * thin);

    // Colours: "Diffraction Pattern" made red through the colour chooser; the curve turns red.
    d = open_dialog(prog, IDM_EDIT_COLOR, "Change color");
    ASSERT_NE(d, nullptr);
    list = GetDlgItem(d, IDC_COLOR_LIST);
    EXPECT_EQ(SendMessageA(list, LB_GETSEL, 0, 0), 1);   // "Text" selected at the start
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    e2e::post_settled(d, WM_COMMAND, MAKEWPARAM(IDC_COLOR_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    HWND chooser = open_chooser(prog, d, IDC_COLOR_SWATCH);
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(chooser, COLOR_ADD)));
    EXPECT_TRUE(choose_rgb(chooser, "255", "0", "0"));
    close_with(prog, d, IDOK);
    ini = f.settings_lines();
    EXPECT_NE(ini[9].find("255"), std::string::npos) << ini[9];
    RECT rc;
    GetClientRect(prog.frame, &rc);
    Shot red = capture_on_top(prog);
    EXPECT_GT(count_color(red, 0, 0, rc.right - 1, rc.bottom - 27, RGB(255, 0, 0)), 100);
    EXPECT_EQ(count_color(red, 0, 0, rc.right - 1, rc.bottom - 27, PATTERN_COLOR), 0);
    // Cancel leaves colours and file alone.
    d = open_dialog(prog, IDM_EDIT_COLOR, "Change color");
    ASSERT_NE(d, nullptr);
    close_with(prog, d, IDCANCEL);
    EXPECT_EQ(f.settings_lines(), ini);

    // Font chooser cancelled after another size was picked: the plot keeps its font, so the next
    // rewrite of the settings file (here by OK of the colour dialog) writes the old one.
    prog.command(IDM_CHANGE_FONT);
    HWND font = prog.wait_dialog("Font");
    ASSERT_NE(font, nullptr);
    HWND sizes = GetDlgItem(font, cmb3);
    const LRESULT size_count = SendMessageA(sizes, CB_GETCOUNT, 0, 0);
    ASSERT_GT(size_count, 1);
    const LRESULT size_now = SendMessageA(sizes, CB_GETCURSEL, 0, 0);
    SendMessageA(sizes, CB_SETCURSEL, size_now == size_count - 1 ? 0 : size_count - 1, 0);
    SendMessageA(font, WM_COMMAND, MAKEWPARAM(cmb3, CBN_SELCHANGE), reinterpret_cast<LPARAM>(sizes));
    close_with(prog, font, IDCANCEL);
    EXPECT_EQ(f.settings_lines(), ini);
    d = open_dialog(prog, IDM_EDIT_COLOR, "Change color");
    ASSERT_NE(d, nullptr);
    close_with(prog, d, IDOK);
    EXPECT_EQ(f.settings_lines(), ini);

    // Printing without a printer: nothing happens and the program goes on.
    prog.command(IDM_PRINT_BW);
    prog.settle();
    prog.command(IDM_PRINT_COLOR);
    prog.settle();
    EXPECT_EQ(prog.title(), "NOLT-" + file + ":");
}

namespace {

// A printer that writes its PostScript pages into a file: Wine's PostScript driver on a port that
// is a file path, made the default printer for one test and removed afterwards.
class FilePrinter {
public:
    explicit FilePrinter(const std::string& file) {
        remove();
        DRIVER_INFO_3A di = {};
        di.cVersion = 3;
        di.pName = const_cast<char*>(DRIVER);
        di.pDriverPath = const_cast<char*>("wineps.drv");
        di.pDataFile = const_cast<char*>("wineps.drv");
        di.pConfigFile = const_cast<char*>("wineps.drv");
        AddPrinterDriverA(nullptr, 3, reinterpret_cast<LPBYTE>(&di));
        PRINTER_INFO_2A pi = {};
        pi.pPrinterName = const_cast<char*>(NAME);
        pi.pPortName = const_cast<char*>(file.c_str());
        pi.pDriverName = const_cast<char*>(DRIVER);
        pi.pPrintProcessor = const_cast<char*>("WinPrint");
        pi.pDatatype = const_cast<char*>("RAW");
        HANDLE h = AddPrinterA(nullptr, 2, reinterpret_cast<LPBYTE>(&pi));
        ok = h != nullptr && SetDefaultPrinterA(NAME);
        if (h) ClosePrinter(h);
    }
    ~FilePrinter() { remove(); }
    bool ok = false;

private:
    static constexpr const char* NAME = "Nolt Test Printer";
    static constexpr const char* DRIVER = "Wine PostScript Driver";
    static void remove() {
        PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
        HANDLE h = nullptr;
        if (OpenPrinterA(const_cast<char*>(NAME), &h, &access)) {
            DeletePrinter(h);
            ClosePrinter(h);
        }
    }
};

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Prints with the command and confirms the print dialog; returns the page written.
std::string print_page(Program& prog, int command, const std::string& file) {
    DeleteFileA(file.c_str());
    prog.command(command);
    HWND d = prog.wait_dialog("Print");
    if (!d) return "(no print dialog)";
    press(d, IDOK);
    gone(d);
    wait_for([&] { return file_text(file).find("%%EOF") != std::string::npos; });
    prog.settle();
    return file_text(file);
}

}  // namespace

TEST(NoltDialogs, PrintsColourAndBlackAndWhitePagesOnAFilePrinter) {
    Folder f("prt");
    std::string file = lower(f.copy_example("halite.nlt"));
    const std::string page_file = f.dir + "page.ps";
    FilePrinter printer(page_file);
    ASSERT_TRUE(printer.ok);
    Program prog(f, file);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();

    // Colour: the first print of a run is landscape, the document is "Untitled", and the texts
    // are in their blue.  (Wine's PostScript driver without a printer description reports no
    // printable area, so the page's frame and curve collapse to a point here; their geometry is
    // checked on a metafile page in nolt_window_test.)
    std::string colour = print_page(prog, IDM_PRINT_COLOR, page_file);
    EXPECT_NE(colour.find("%%Orientation: Landscape"), std::string::npos);
    EXPECT_NE(colour.find("%%Title: Untitled"), std::string::npos);
    EXPECT_NE(colour.find("0.00 0.00 1.00 setrgbcolor"), std::string::npos);
    // Black and white: every colour of the page is black, and the screen keeps its colours.
    std::string bw = print_page(prog, IDM_PRINT_BW, page_file);
    ASSERT_NE(bw.find("setrgbcolor"), std::string::npos);
    size_t at = 0;
    while ((at = bw.find("setrgbcolor", at)) != std::string::npos) {
        size_t line = bw.rfind('\n', at);
        EXPECT_EQ(bw.substr(line + 1, at - line - 1), "0.00 0.00 0.00 ");
        ++at;
    }
    RECT rc;
    GetClientRect(prog.frame, &rc);
    EXPECT_GT(count_color(capture_on_top(prog), 0, 0, rc.right - 1, rc.bottom - 27, PATTERN_COLOR), 0);
    // Cancelling the print dialog prints nothing.
    DeleteFileA(page_file.c_str());
    prog.command(IDM_PRINT_COLOR);
    HWND d = prog.wait_dialog("Print");
    ASSERT_NE(d, nullptr);
    press(d, IDCANCEL);
    EXPECT_TRUE(gone(d));
    prog.settle();
    EXPECT_EQ(GetFileAttributesA(page_file.c_str()), INVALID_FILE_ATTRIBUTES);
}

// ---------------------------------------------------------------------------------------------
// A mixture of phases: two example phases added to the file opened through the Mixtures dialog,
// weighted, checked and committed; the curves drawn on the screen in their colours, with the Total
// curve where the engine puts it; the per-phase items of the Edit menu.

namespace {

// A file dialog of the program answered with `file`.
void answer_file_dialog(Program& prog, const std::string& title, const std::string& file) {
    HWND dialog = prog.wait_dialog(title);
    ASSERT_NE(dialog, nullptr);
    HWND name = GetDlgItem(dialog, cmb13);
    if (!name) name = GetDlgItem(dialog, edt1);
    SendMessageTimeoutA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()), SMTO_NORMAL, 5000, nullptr);
    e2e::post_settled(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(gone(dialog));
}

// Add Data: the open-file dialog answered with `file`.
void add_data(Program& prog, HWND mixtures, const std::string& file) {
    press(mixtures, IDC_MIX_ADD);
    answer_file_dialog(prog, "Nolt Data File", file);
}

bool visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
bool checked(HWND dialog, int id) { return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The engine's curves of the same mixture in this process: three files with these percentages and
// widths, at this plot size.  Fills the Total curve into PIXEL_PROFILE; `with_mixture`, when given,
// runs while the mixture is still loaded.
std::string g_added;
struct AddingPort : nolt::FramePort {
    void choose_data_file() override {
        nolt::PROGRAM_PATHS.DIALOG_FILE = g_added;
        nolt::FILE_CHOSEN = true;
    }
} adding_port;
bool engine_mixture(const Folder& f, const std::vector<std::string>& files, const std::vector<std::string>& percents,
                    const std::string& width, float w, float h, const std::function<void()>& with_mixture = {}) {
    nolt::PROGRAM_PATHS.PROGRAM_FOLDER = f.dir;
    nolt::READ_SETTINGS_AT_START();
    nolt::MIXTURE = nolt::Mixture();
    nolt::FramePort* shell_port = nolt::SET_FRAME_PORT(&adding_port);
    nolt::WORK_TEXT = files[0];
    nolt::GETFILENAME(nolt::OpenMode::CommandLine);
    for (size_t i = 1; i < files.size(); ++i) {
        g_added = files[i];
        nolt::GETFILENAME(nolt::OpenMode::AddPhase);
    }
    if (nolt::MIXTURE.NPHASE != static_cast<int>(files.size())) return false;
    for (int p = 1; p <= nolt::MIXTURE.NPHASE; ++p) {
        nolt::MIXTURE.PERCENT_TEXT(p) = percents[static_cast<size_t>(p - 1)];
        nolt::MIXTURE.WIDTH_TEXT(p) = width;
    }
    int err = 0;
    nolt::GET_PERCENTAGE(err);
    if (err == 0) nolt::GET_PEAKWIDTH(err);
    if (err != 0) return false;
    nolt::SAVE_MIXTURE_DETAILS(f.dir);
    nolt::PLOT_GEOMETRY.PLOT_WIDTH = w;
    nolt::PLOT_GEOMETRY.PLOT_HEIGHT = h;
    nolt::COMPUTE_MIXTURES();
    nolt::MIXTURE_CURVE(nolt::TOTAL_CURVE, nolt::FIND_MAX_INTENSITY_VALUE());
    if (with_mixture) with_mixture();
    // The widths of the mixture stay with it: the later single patterns of this process start from
    // the settings again.
    nolt::SET_FRAME_PORT(shell_port);
    nolt::RADIATION_IN_USE = nolt::RadiationInUse();
    nolt::MIXTURE = nolt::Mixture();
    nolt::CLOSE_PHASE_SCRATCH_FILE();
    return nolt::PIXEL_PROFILE.NPIX > 0;
}

}  // namespace

TEST(NoltMixtures, TwoPhasesAddedWeightedAndDrawnInTheirColours) {
    Folder f("mix");
    const std::string halite = lower(f.copy_example("halite.nlt")), rutile = lower(f.copy_example("rutile.nlt")),
                      quartz = lower(f.copy_example("quartz.nlt"));
    const std::string stub = f.dir + "stub_editor.exe";
    ASSERT_TRUE(e2e::install_command_line_recorder(stub));
    Program prog(f, halite);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();

    // One phase: rows 2 and 3 and the scroll bar hidden, the Total disabled, the Total box showing
    // the phase's percentage.
    HWND d = open_dialog(prog, IDM_MIXTURES, "Mixtures");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_MIX_NAME1), "halite");
    EXPECT_EQ(box(d, IDC_MIX_PERCENT1), "100.00");
    EXPECT_EQ(box(d, IDC_MIX_TOTAL_PERCENT), "100.00");
    EXPECT_EQ(box(d, IDC_MIX_HEADING), "Volume");
    EXPECT_TRUE(checked(d, IDC_MIX_SHOWN1));
    EXPECT_FALSE(visible(d, IDC_MIX_PERCENT2));
    EXPECT_FALSE(visible(d, IDC_MIX_SCROLL));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, IDC_MIX_TOTAL_SHOWN)));

    // Two phases added: each in its row, shown, at 100 percent.
    add_data(prog, d, rutile);
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_MIX_NAME2) == "rutile"; }));
    EXPECT_TRUE(visible(d, IDC_MIX_PERCENT2));
    EXPECT_EQ(box(d, IDC_MIX_PERCENT2), "100.00");
    EXPECT_TRUE(checked(d, IDC_MIX_SHOWN2));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, IDC_MIX_TOTAL_SHOWN)));
    EXPECT_EQ(box(d, IDC_MIX_TOTAL_PERCENT), "200.00");
    add_data(prog, d, quartz);
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_MIX_NAME3) == "quartz"; }));
    EXPECT_EQ(box(d, IDC_MIX_TOTAL_PERCENT), "300.00");
    EXPECT_FALSE(visible(d, IDC_MIX_SCROLL));   // three phases fit the rows

    // Percentages: a text that is no number shows 0.00 in the Total box until it is mended.
    type(d, IDC_MIX_PERCENT1, "50");
    type(d, IDC_MIX_PERCENT2, "abc");
    EXPECT_EQ(box(d, IDC_MIX_TOTAL_PERCENT), "0.00");
    type(d, IDC_MIX_PERCENT2, "30");
    type(d, IDC_MIX_PERCENT3, "20");
    EXPECT_EQ(box(d, IDC_MIX_TOTAL_PERCENT), "100.00");
    for (int id : {IDC_MIX_WIDTH1, IDC_MIX_WIDTH2, IDC_MIX_WIDTH3}) type(d, id, "0.10");
    // A bad width of phase 2 is refused; the dialog comes back with the texts as typed.
    type(d, IDC_MIX_WIDTH2, "x");
    EXPECT_EQ(refused(prog, d, "Mixtures"), "Error in peak width of phase2");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_MIX_WIDTH2), "x");
    EXPECT_EQ(box(d, IDC_MIX_PERCENT1), "50");
    EXPECT_TRUE(file_lines(f.dir + "wtfile.txt").empty());   // nothing committed
    type(d, IDC_MIX_WIDTH2, "0.10");
    // Phase 3 hidden, the Total shown in magenta (picked in the colour chooser).
    click(d, IDC_MIX_SHOWN3);
    EXPECT_FALSE(checked(d, IDC_MIX_SHOWN3));
    click(d, IDC_MIX_TOTAL_SHOWN);
    EXPECT_TRUE(checked(d, IDC_MIX_TOTAL_SHOWN));
    HWND chooser = open_chooser(prog, d, IDC_MIX_TOTAL_SWATCH);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(choose_rgb(chooser, "255", "0", "255"));
    close_with(prog, d, IDOK);

    // The report of the mixture, in the folder of the files chosen last.
    std::vector<std::string> report = file_lines(f.dir + "wtfile.txt");
    ASSERT_EQ(report.size(), 4u);
    EXPECT_EQ(report[0], "              MP         Tmp         V         WT");
    EXPECT_EQ(report[2].substr(0, 6), "rutile");
    EXPECT_EQ(report[2].substr(50, 16), "   30.00   30.00");

    // On the screen: phase 1 in the pattern colour, phase 2 in the first colour of added phases,
    // phase 3 hidden, and the Total curve on top, its peaks where the engine puts them.
    RECT rc;
    GetClientRect(prog.frame, &rc);
    const float w = static_cast<float>(rc.right), h = static_cast<float>(rc.bottom - 26);
    const COLORREF TOTAL = RGB(255, 0, 255), SECOND = RGB(255, 1, 1), THIRD = RGB(1, 255, 1);
    Shot shot = capture_on_top(prog);
    EXPECT_GT(count_color(shot, 0, 0, rc.right - 1, rc.bottom - 27, PATTERN_COLOR), 0);
    EXPECT_GT(count_color(shot, 0, 0, rc.right - 1, rc.bottom - 27, SECOND), 0);
    EXPECT_EQ(count_color(shot, 0, 0, rc.right - 1, rc.bottom - 27, THIRD), 0);
    EXPECT_GT(count_color(shot, 0, 0, rc.right - 1, rc.bottom - 27, TOTAL), 0);
    Folder engine("mixeng");
    ASSERT_TRUE(engine_mixture(engine, {lower(engine.copy_example("halite.nlt")), lower(engine.copy_example("rutile.nlt")),
                                        lower(engine.copy_example("quartz.nlt"))},
                               {"50", "30", "20"}, "0.10", w, h));
    EXPECT_GE(check_profile_peaks(shot, w, h, TOTAL, "Total"), 4);

    // Vol/Wt. takes effect at once and Cancel keeps it.
    d = open_dialog(prog, IDM_MIXTURES, "Mixtures");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_MIX_PERCENT1), "50.00");
    EXPECT_FALSE(checked(d, IDC_MIX_SHOWN3));
    press(d, IDC_MIX_VOLWT);
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_MIX_HEADING) == "Weight"; }));
    close_with(prog, d, IDCANCEL);
    d = open_dialog(prog, IDM_MIXTURES, "Mixtures");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(box(d, IDC_MIX_HEADING), "Weight");
    close_with(prog, d, IDCANCEL);

    // The Edit menu lists the phases: view phase 3 lists quartz, edit phase 2 opens rutile's file.
    d = open_dialog(prog, IDM_SELECT_EDITOR, "Select Text Editor");
    ASSERT_NE(d, nullptr);
    type(d, IDC_EDITOR_PATH, stub);
    close_with(prog, d, IDOK);
    d = open_dialog(prog, IDM_VIEW_PHASE1 + 2, "View Diffraction Data");
    ASSERT_NE(d, nullptr);
    close_with(prog, d, IDOK);
    ASSERT_TRUE(wait_for([&] { return e2e::recorded_command_lines(stub).size() == 1; }));
    std::vector<std::string> listing = file_lines(f.dir + "nolt.out");
    bool names_quartz = false;
    for (const std::string& l : listing) names_quartz = names_quartz || lower(l).find("quartz") != std::string::npos;
    EXPECT_TRUE(names_quartz);
    prog.command(IDM_EDIT_PHASE2);
    ASSERT_TRUE(wait_for([&] { return e2e::recorded_command_lines(stub).size() == 2; }));
    EXPECT_EQ(e2e::recorded_command_lines(stub)[1], "\"" + lower(stub) + "\" \"" + rutile + "\"");
}

namespace {

// A right-button press on the name of a row of the Mixtures dialog and, when the "Delete" pop-up
// comes, its item chosen with the keyboard.  False when no pop-up came.
bool delete_row(Program& prog, HWND mixtures, int name_id) {
    RECT rc;
    GetWindowRect(GetDlgItem(mixtures, name_id), &rc);
    POINT at = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ScreenToClient(mixtures, &at);
    // Once the program is at rest after the press, a pop-up it opened shows and waits for its key.
    if (!e2e::post_settled(mixtures, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y)) || !prog.settle()) return false;
    HWND popup = e2e::find_window(prog.pi.dwProcessId, "#32768");
    if (!popup) return false;
    e2e::post_settled(popup, WM_KEYDOWN, VK_DOWN, 0);
    e2e::post_settled(popup, WM_KEYDOWN, VK_RETURN, 0);
    return wait_for([&] { return !IsWindowVisible(popup); }, 5000);
}

}  // namespace

TEST(NoltMixtures, ScrollingDeletingAndTheFirstPhasesColour) {
    Folder f("mixdel");
    const std::string halite = lower(f.copy_example("halite.nlt")), rutile = lower(f.copy_example("rutile.nlt")),
                      quartz = lower(f.copy_example("quartz.nlt")), spinel = lower(f.copy_example("spinel.nlt"));
    Program prog(f, halite);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();
    HWND d = open_dialog(prog, IDM_MIXTURES, "Mixtures");
    ASSERT_NE(d, nullptr);
    // Right-clicking the empty second row does nothing.
    EXPECT_FALSE(delete_row(prog, d, IDC_MIX_NAME2));
    for (const std::string& file : {rutile, quartz, spinel}) add_data(prog, d, file);
    // The fourth phase is reached by scrolling: one line down shows phases 2 to 4, and no further.
    EXPECT_TRUE(wait_for([&] { return visible(d, IDC_MIX_SCROLL); }));
    EXPECT_EQ(box(d, IDC_MIX_NAME1), "halite");
    e2e::post_settled(d, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_MIX_SCROLL)));
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_MIX_NAME1) == "rutile"; }));
    EXPECT_EQ(box(d, IDC_MIX_NAME3), "spinel");
    e2e::post_settled(d, WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_MIX_SCROLL)));
    prog.settle();
    EXPECT_EQ(box(d, IDC_MIX_NAME1), "rutile");
    EXPECT_EQ(GetScrollPos(GetDlgItem(d, IDC_MIX_SCROLL), SB_CTL), 2);
    // Delete on the second row (phase 3, quartz): the rows start again at phase 1.
    ASSERT_TRUE(delete_row(prog, d, IDC_MIX_NAME2));
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_MIX_NAME1) == "halite"; }));
    EXPECT_EQ(box(d, IDC_MIX_NAME2), "rutile");
    EXPECT_EQ(box(d, IDC_MIX_NAME3), "spinel");
    // Down to one phase; the last one is not deleted.
    ASSERT_TRUE(delete_row(prog, d, IDC_MIX_NAME1));
    ASSERT_TRUE(delete_row(prog, d, IDC_MIX_NAME1));
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_MIX_NAME1) == "spinel" && !visible(d, IDC_MIX_NAME2); }));
    ASSERT_TRUE(delete_row(prog, d, IDC_MIX_NAME1));
    HWND last = prog.wait_dialog("Access Violation Error");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(answer_box(last), "Last available phase - cannot be deleted");
    // A new colour of the first phase is the pattern colour at once, saved even after Cancel.
    HWND chooser = open_chooser(prog, d, IDC_MIX_SWATCH1);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(choose_rgb(chooser, "0", "0", "200"));
    close_with(prog, d, IDCANCEL);
    EXPECT_NE(f.settings_lines()[9].find("200"), std::string::npos) << f.settings_lines()[9];
    // One phase again: the remaining phase (spinel) is plotted alone, in the new colour.
    prog.command(IDM_REFRESH);
    RECT rc;
    GetClientRect(prog.frame, &rc);
    EXPECT_GT(count_color(capture_on_top(prog), 0, 0, rc.right - 1, rc.bottom - 27, RGB(0, 0, 200)), 100);
    EXPECT_GE(check_plotted_peaks(prog, f, spinel, RGB(0, 0, 200)), 2);
}

namespace {

// The colour the screen shows at the centre of a dialog control, sampled until it is `want` (the
// system puts a paint on the screen on its own schedule); the last colour seen is returned.
COLORREF control_colour(HWND dialog, int id, COLORREF want) {
    RECT rc;
    GetWindowRect(GetDlgItem(dialog, id), &rc);
    COLORREF c = CLR_INVALID;
    wait_for(
        [&] {
            HDC screen = GetDC(nullptr);
            c = GetPixel(screen, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
            ReleaseDC(nullptr, screen);
            return c == want;
        },
        8000);
    return c;
}

}  // namespace

// A mixture whose curves are all hidden still shows a pattern: the last phase's own profile, with the
// pen of the curve the mixture drew last (the last phase's own colour after both phases were shown,
// not the pattern colour of the first).  The file dialog of Add Data is owned by the Mixtures dialog, so the frame window
// stays disabled under it whether a file is chosen or not.  A new colour of the first phase is its
// colour from then on (its swatch shows it after Cancel too), and deleting the phase that the title
// names gives the title to the last phase left.
TEST(NoltMixtures, HiddenCurvesFileDialogOwnerColourAndTitle) {
    Folder f("mixhid");
    const std::string halite = lower(f.copy_example("halite.nlt")), rutile = lower(f.copy_example("rutile.nlt"));
    Program prog(f, halite);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();
    HWND d = open_dialog(prog, IDM_MIXTURES, "Mixtures");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(IsWindowEnabled(prog.frame));

    // Add Data, the file dialog cancelled.
    press(d, IDC_MIX_ADD);
    HWND open = prog.wait_dialog("Nolt Data File");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(GetWindow(open, GW_OWNER), d);
    e2e::post_settled(open, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(gone(open));
    prog.settle();
    EXPECT_TRUE(IsWindow(d));
    EXPECT_FALSE(IsWindowEnabled(prog.frame));
    EXPECT_TRUE(IsWindowEnabled(d));
    // Add Data with a file chosen.
    add_data(prog, d, rutile);
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_MIX_NAME2) == "rutile"; }));
    EXPECT_FALSE(IsWindowEnabled(prog.frame));
    EXPECT_EQ(prog.title(), "NOLT-" + rutile);
    // Both phases drawn (the Total is hidden from the start): rutile's curve is drawn last.
    close_with(prog, d, IDOK);
    RECT rc;
    GetClientRect(prog.frame, &rc);
    EXPECT_GT(count_color(capture_on_top(prog), 0, 0, rc.right - 1, rc.bottom - 27, RGB(255, 1, 1)), 0);

    // Both phases hidden.
    d = open_dialog(prog, IDM_MIXTURES, "Mixtures");
    ASSERT_NE(d, nullptr);
    click(d, IDC_MIX_SHOWN1);
    click(d, IDC_MIX_SHOWN2);
    EXPECT_FALSE(checked(d, IDC_MIX_SHOWN1));
    EXPECT_FALSE(checked(d, IDC_MIX_SHOWN2));
    EXPECT_FALSE(checked(d, IDC_MIX_TOTAL_SHOWN));
    close_with(prog, d, IDOK);
    EXPECT_TRUE(IsWindowEnabled(prog.frame));
    EXPECT_EQ(count_color(capture_on_top(prog), 0, 0, rc.right - 1, rc.bottom - 27, PATTERN_COLOR), 0);
    EXPECT_GE(check_plotted_peaks(prog, f, rutile, RGB(255, 1, 1)), 2);

    // Phase 1's colour picked, then Cancel: the colour stays, in the swatch and in the plot.
    d = open_dialog(prog, IDM_MIXTURES, "Mixtures");
    ASSERT_NE(d, nullptr);
    HWND chooser = open_chooser(prog, d, IDC_MIX_SWATCH1);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(choose_rgb(chooser, "200", "0", "0"));
    close_with(prog, d, IDCANCEL);
    d = open_dialog(prog, IDM_MIXTURES, "Mixtures");
    ASSERT_NE(d, nullptr);
    SetWindowPos(d, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(control_colour(d, IDC_MIX_SWATCH1, RGB(200, 0, 0)), RGB(200, 0, 0));
    click(d, IDC_MIX_SHOWN1);   // phase 1 shown again
    // Rutile, the file the title names, deleted: the title names halite.
    ASSERT_TRUE(delete_row(prog, d, IDC_MIX_NAME2));
    EXPECT_TRUE(wait_for([&] { return !visible(d, IDC_MIX_NAME2); }));
    close_with(prog, d, IDOK);
    EXPECT_EQ(prog.title(), "NOLT-" + halite);
    EXPECT_GE(check_plotted_peaks(prog, f, halite, RGB(200, 0, 0)), 2);
}

// Save as Bitmap writes the plot as the window shows it: pattern, frame, axes and texts.
TEST(NoltNew, SaveAsBitmapWritesWhatTheWindowShows) {
    Folder f("bmp");
    const std::string halite = lower(f.copy_example("halite.nlt"));
    Program prog(f, halite);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();
    // The mouse over the plot: the position lines cross it, in the file as on the screen.
    RECT client;
    GetClientRect(prog.frame, &client);
    e2e::post_settled(prog.frame, WM_MOUSEMOVE, 0, MAKELPARAM(client.right / 3, client.bottom / 2));
    prog.settle();
    const std::string saved = f.dir + "plot.bmp";
    prog.command(IDM_SAVE_BITMAP);
    answer_file_dialog(prog, "Save as Bitmap", saved);
    ASSERT_TRUE(wait_for([&] { return GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES; }));
    SetWindowPos(prog.frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    prog.settle();
    const Shot shot = capture(prog.frame);
    SetWindowPos(prog.frame, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    std::ifstream in(saved, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(s.size(), 54u);
    auto u32 = [&](size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8 |
                                                                   static_cast<unsigned char>(s[at + 2]) << 16 | static_cast<unsigned char>(s[at + 3]) << 24); };
    const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22)), bits = static_cast<unsigned char>(s[28]);
    ASSERT_TRUE(bits == 24 || bits == 32) << bits;
    EXPECT_EQ(w, shot.w);
    // Down to the status bar's top row.
    ASSERT_LE(h, shot.h);
    EXPECT_GT(h, shot.h - 40);
    const size_t offset = u32(10), stride = (static_cast<size_t>(w) * static_cast<size_t>(bits) / 8 + 3) / 4 * 4;
    ASSERT_GE(s.size(), offset + stride * static_cast<size_t>(h));
    // Rows bottom up; blue, green, red.
    auto file_at = [&](int x, int y) {
        const size_t at = offset + stride * static_cast<size_t>(h - 1 - y) + static_cast<size_t>(x) * static_cast<size_t>(bits / 8);
        return RGB(static_cast<unsigned char>(s[at + 2]), static_cast<unsigned char>(s[at + 1]), static_cast<unsigned char>(s[at]));
    };
    int differ = 0, pattern = 0, frame = 0;
    nolt::PROGRAM_PATHS.PROGRAM_FOLDER = f.dir;
    nolt::READ_SETTINGS_AT_START();
    const COLORREF rect = nolt::COLOR_VALUE(2);
    for (int y = 0; y < h - 1; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = file_at(x, y);
            differ += c != shot.at(x, y);
            pattern += c == PATTERN_COLOR;
            frame += c == rect;
        }
    EXPECT_LE(differ, w * h / 200) << "pixels of the file that the screen does not show";
    EXPECT_GT(pattern, 200);
    EXPECT_GT(frame, 2 * w);   // the frame's sides and the ticks
}

namespace {

const COLORREF LABEL_BLUE = RGB(0, 0, 255);   // the default colour of the plot texts

// The bottom row and the right end of the label of the strongest reflection in this process's
// REFLECTION_LIST, standing at `height` times its intensity on a plot h high.
POINT strongest_label(float height, float h) {
    const nolt::ReflectionList& list = nolt::REFLECTION_LIST;
    int strongest = 1;
    for (int i = 1; i <= list.NREFL; ++i)
        if (list.REFL_INTENSITY(i) > list.REFL_INTENSITY(strongest)) strongest = i;
    int px = 0, py = 0;
    bool ok = true;
    nolt::CONVERT_WORLD_TO_PIXELS(list.REFL_POSITION(strongest), list.REFL_INTENSITY(strongest) * height, px, py, ok);
    return POINT{px, nolt::LABEL_BOTTOM_ROW(py, h)};
}

// Pixels of label text in the room of the three-line label that ends at `at`.
int label_pixels(const Shot& shot, POINT at) { return count_color(shot, at.x - 20, at.y - 46, at.x, at.y, LABEL_BLUE); }

}  // namespace

// With a mixture shown and the peak labels on, View Diffraction Data of the first phase puts its
// reflections in memory, and the labels stand on its curve (halite at 90 percent reaches the top,
// the last phase, rutile at 10, stays low).  The batch run then ends the mixture: the window shows
// the last input alone in the pattern colour, labelled with its own reflections at their own
// heights, and View Diffraction Data lists it.
TEST(NoltMixtures, LabelsOfTheListedPhaseAndTheBatchRunAfterAMixture) {
    common::INSTALL_SYMMETRY_LIBRARY();
    Folder f("mixlab");
    const std::string halite = lower(f.copy_example("halite.nlt")), rutile = lower(f.copy_example("rutile.nlt"));
    CreateDirectoryA((f.dir + "qem_data").c_str(), nullptr);
    CreateDirectoryA((f.dir + "output").c_str(), nullptr);
    const std::string quartz = f.copy_example("quartz.qem", "qem_data\\quartz.qem");
    e2e::write_file(f.dir + "filelist.txt", "quartz.qem\n");
    const std::string stub = f.dir + "stub_editor.exe";
    ASSERT_TRUE(e2e::install_command_line_recorder(stub));
    Program prog(f, halite);
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();
    HWND d = open_dialog(prog, IDM_SELECT_EDITOR, "Select Text Editor");
    ASSERT_NE(d, nullptr);
    type(d, IDC_EDITOR_PATH, stub);
    close_with(prog, d, IDOK);

    d = open_dialog(prog, IDM_MIXTURES, "Mixtures");
    ASSERT_NE(d, nullptr);
    add_data(prog, d, rutile);
    EXPECT_TRUE(wait_for([&] { return box(d, IDC_MIX_NAME2) == "rutile"; }));
    type(d, IDC_MIX_PERCENT1, "90");
    type(d, IDC_MIX_PERCENT2, "10");
    const std::string width = box(d, IDC_MIX_WIDTH1);
    close_with(prog, d, IDOK);
    prog.command(IDM_PEAKS_ONOFF);
    d = open_dialog(prog, IDM_VIEW_PHASE1, "View Diffraction Data");
    ASSERT_NE(d, nullptr);
    close_with(prog, d, IDCANCEL);
    prog.command(IDM_REFRESH);

    RECT rc;
    GetClientRect(prog.frame, &rc);
    const float w = static_cast<float>(rc.right), h = static_cast<float>(rc.bottom - 26);
    Folder engine("mixlabeng");
    POINT on_halite = {}, at_rutiles_scale = {};
    ASSERT_TRUE(engine_mixture(engine, {lower(engine.copy_example("halite.nlt")), lower(engine.copy_example("rutile.nlt"))},
                               {"90", "10"}, width, w, h, [&] {
                                   for (int k = 1; k <= 2; ++k) nolt::MIXTURE.PHASE_SHOWN_EDIT(k) = true;
                                   nolt::GENERATE_DIFFRACTION_DATA(2);
                                   const float rutiles = nolt::MIXTURE_LABEL_SCALE();
                                   nolt::GENERATE_DIFFRACTION_DATA(1);
                                   on_halite = strongest_label(nolt::MIXTURE_LABEL_SCALE(), h);
                                   at_rutiles_scale = strongest_label(rutiles, h);
                               }));
    ASSERT_GT(at_rutiles_scale.y - on_halite.y, 46);   // two places apart
    Shot labelled = capture_on_top(prog);
    EXPECT_GT(label_pixels(labelled, on_halite), 10);
    EXPECT_EQ(label_pixels(labelled, at_rutiles_scale), 0);

    // F8: the batch run over filelist.txt.
    prog.command(IDM_BATCH);
    ASSERT_TRUE(wait_for([&] { return e2e::exists(f.dir + "output\\quartz.d"); }));
    prog.settle();
    EXPECT_EQ(count_color(capture_on_top(prog), 0, 0, rc.right - 1, rc.bottom - 27, RGB(255, 1, 1)), 0);
    EXPECT_GE(check_plotted_peaks(prog, f, quartz), 2);   // leaves quartz's reflections in this process
    EXPECT_GT(label_pixels(capture_on_top(prog), strongest_label(1.0f, h)), 10);
    d = open_dialog(prog, IDM_VIEW_DATA, "View Diffraction Data");
    ASSERT_NE(d, nullptr);
    close_with(prog, d, IDOK);
    ASSERT_TRUE(wait_for([&] { return e2e::recorded_command_lines(stub).size() == 1; }));
    std::string head;
    for (const std::string& l : file_lines(f.dir + "nolt.out")) head += head.size() < 400 ? l + "\n" : "";
    EXPECT_NE(lower(head).find("quartz"), std::string::npos) << head;
}

namespace {

// A press of the left mouse button on the middle of window w, as the mouse gives it: it reaches w
// only when w and its dialog take input.
void mouse_click(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    for (DWORD buttons : {static_cast<DWORD>(MOUSEEVENTF_LEFTDOWN), static_cast<DWORD>(MOUSEEVENTF_LEFTUP)}) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = static_cast<LONG>(x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
        in.mi.dy = static_cast<LONG>(y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
        SendInput(1, &in, sizeof in);
    }
}

bool overlap(HWND a, HWND b) {
    RECT ra, rb, both;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return IntersectRect(&both, &ra, &rb) != FALSE;
}

}  // namespace

// Select Text Editor > Browse: the file dialog is owned by the Select Text Editor dialog, which is
// disabled under it, so that neither Browse nor OK can be pressed until it closes; closing it enables
// that dialog alone, and OK then leaves no file dialog behind.
TEST(NoltDialogs, TheEditorsFileDialogIsOwnedBySelectTextEditor) {
    Folder f("edbrowse");
    Program prog(f, lower(f.copy_example("halite.nlt")));
    ASSERT_TRUE(prog.wait_frame());
    prog.settle();
    HWND d = open_dialog(prog, IDM_SELECT_EDITOR, "Select Text Editor");
    ASSERT_NE(d, nullptr);
    press(d, IDC_EDITOR_BROWSE);
    HWND files = prog.wait_dialog("TextEditor File");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(GetWindow(files, GW_OWNER), d);
    EXPECT_FALSE(IsWindowEnabled(d));
    EXPECT_FALSE(IsWindowEnabled(prog.frame));

    // Browse and OK pressed with the mouse, the file dialog moved off them.
    RECT fr;
    GetWindowRect(files, &fr);
    SetWindowPos(files, nullptr, GetSystemMetrics(SM_CXSCREEN) - (fr.right - fr.left), GetSystemMetrics(SM_CYSCREEN) - (fr.bottom - fr.top),
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    prog.settle();
    ASSERT_FALSE(overlap(files, GetDlgItem(d, IDC_EDITOR_BROWSE)));
    ASSERT_FALSE(overlap(files, GetDlgItem(d, IDOK)));
    mouse_click(GetDlgItem(d, IDC_EDITOR_BROWSE));
    prog.settle();
    mouse_click(GetDlgItem(d, IDOK));
    prog.settle();
    int file_dialogs = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", "TextEditor File"); w; w = FindWindowExA(nullptr, w, "#32770", "TextEditor File"))
        ++file_dialogs;
    EXPECT_EQ(file_dialogs, 1);
    EXPECT_TRUE(IsWindow(d));

    // The file dialog cancelled: the Select Text Editor dialog takes input again, the frame does not.
    PostMessageA(files, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(gone(files));
    prog.settle();
    EXPECT_TRUE(IsWindowEnabled(d));
    EXPECT_FALSE(IsWindowEnabled(prog.frame));
    close_with(prog, d, IDOK);
    EXPECT_TRUE(IsWindowEnabled(prog.frame));
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, "#32770", "TextEditor File"), nullptr);
}
