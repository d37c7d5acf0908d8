// Where the time goes between opening a structure file and its first frame on the screen, and in one
// regeneration by "lattice +- 1" (the Alt+1 dialog's first choice), step by step, under this OpenGL
// (Mesa's software renderer under Wine).  Each step is the routine the drawing program calls, in the
// program's order: the file read, the unit cell (with the drawn atoms and bonds of one cell), the
// display style of the atom types, the view reset, the frame (the processor's share and the
// renderer's share apart), its read-back and display, the status bar and the settings file; after
// the regeneration a rotation step.  The memory figures are the process's own (working set and its
// peak) after each step, beside those of the empty window at the start.
//
// Arguments: the structure files (.vrk), then optionally "-size W" for the client width (height
// three quarters of it, 1024 x 768 unless given), "-runs N" for the runs of each file (the fastest run
// is the figure: the machine is shared).
#include <windows.h>
#include <GL/gl.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_clock_win.h"
#include "Genxyz.h"
#include "counting_backend.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "gl_test_window.h"
#include "gw_graphicslib.h"
#include "gw_graphicslib_win.h"
#include "linefile.h"
#include "linked_symmetry.h"
#include "parameters.h"
#include "readvrek.h"
#include "mainwindowport.h"
#include "structlimits.h"
#include "tables.h"
#include "transform.h"
#include "vrekfeedback.h"
#include "vrekplot.h"
#include "vrekpoly.h"
#include "vrekreaddata.h"

namespace morvalin {
namespace {

using bench::seconds;

HWND g_status = nullptr;
CountingBackend* g_count = nullptr;
// The draw calls of the frames of the last run: spheres, cylinders, begin-end primitives, all calls.
long g_frame_calls[3][4];

// The status bar as the program's shell sets it: one message to the status bar window per part.
struct StatusBarPort : SceneWindowPort {
    void set_status_text(int part, const std::string& text) override {
        if (g_status) SendMessageA(g_status, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
    }
};
StatusBarPort status_port;

double mib(SIZE_T bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The process's working set and its peak so far, in MiB.
void working_set(double& now, double& peak) {
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    now = peak = 0;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc)) return;
    now = mib(pmc.WorkingSetSize);
    peak = mib(pmc.PeakWorkingSetSize);
}

// The steps of one run, in order, with their times in milliseconds and the working set after each.
struct Steps {
    std::vector<std::string> names;
    std::vector<double> ms, mem, peak;
    double t0 = 0;
    void start() { t0 = seconds(); }
    void stop(const char* name) {
        const double t = seconds();
        names.push_back(name);
        ms.push_back((t - t0) * 1000);
        double now, top;
        working_set(now, top);
        mem.push_back(now);
        peak.push_back(top);
        t0 = seconds();
    }
};

// The picture now in the drawing buffer, as a hash of its red, green and blue bytes: a build that
// only saves time draws the same picture.
std::uint32_t picture_hash() {
    std::vector<unsigned char> px(static_cast<size_t>(CLIENT_W) * CLIENT_H * 4);
    SCENE_READ_BUFFER();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, CLIENT_W, CLIENT_H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    std::uint32_t hash = 2166136261u;
    for (size_t i = 0; i < px.size(); ++i)
        if (i % 4 != 3) hash = (hash ^ px[i]) * 16777619u;
    return hash;
}

// The frame as VREKPLOT draws it, its parts timed apart.
void frame(Steps& s, int mode, int which, const char* prepare, const char* render) {
    // What the frame does first, timed apart here (the frame does it once more, then at little cost).
    MAIN_WINDOW_PORT().set_title(MAIN_TITLE());
    s.stop("  window title");
    MAIN_WINDOW_PORT().set_wait_cursor(true);
    s.stop("  wait cursor");
    g_count->reset();
    VREKPLOT_FRAME(mode);
    const long counts[4] = {g_count->spheres, g_count->cylinders, g_count->primitives, g_count->calls};
    for (int k = 0; k < 4; ++k) g_frame_calls[which][k] = counts[k];
    s.stop(prepare);
    glFinish();
    s.stop(render);
    GwBackend& g = GW();
    g.swap_buffers();
    g.flush();
    GdiFlush();
    s.stop("  show: read back, into the window");
    MAIN_WINDOW_PORT().set_wait_cursor(false);
    s.stop("  arrow cursor back");
    STRUCTURE_SHOWN = true;
    DISPLAY_VIEW_DIRECTION();
    s.stop("  status bar: view direction");
    MAIN_WINDOW_PORT().drain_input();
    s.stop("  input drained");
}

// One run on a file: opening it as the program does, then Alt+1 by one lattice translation, then a
// rotation step.  Empty names when the file cannot be read.
Steps run_file(const std::string& path, std::uint32_t hashes[3], int counts[3]) {
    Steps s;
    s.start();
    LineFile file;
    if (!file.open(path)) return s;
    char titles[MAXTITLE][VREK_TITLE_LINE];
    int result = 99;
    CLEAR_STRUCTURE_TABLES();
    READ_VREK(file, result, titles);
    if (result != VREK_OK) return s;
    s.stop("read the file");
    const float limits[6] = {0, 0, 0, 1, 1, 1};
    for (int k = 1; k <= 6; ++k) DRAW_LIMITS(k) = limits[k - 1];
    for (int t = 1; t <= MAXATOM; ++t) ATOM(t).coordination = 0;
    int range[6];
    bool ok = false;
    COMPUTE_UNIT_CELL_CONTENTS(DRAW_LIMITS.data(), range, ok);
    if (!ok) return Steps{};
    s.stop("unit cell, drawn atoms and bonds");
    POLY_CACHE_CLEAR();
    RESET_VIEW_FOR_NEW_DATASET();
    s.stop("view reset");
    UPDATE_ATOM_ATTRIBUTES(1);
    s.stop("atom attributes and settings file");
    FILE_IS_OPEN = true;
    counts[0] = NDRAWN;
    frame(s, 0, 0, "first frame: transform and draw calls", "  renderer finishes the frame");
    hashes[0] = picture_hash();
    s.start();

    // Alt+1, lattice +- 1: the limits, the new drawn atoms and bonds, all shown, the frame.
    const float l[3] = {-1, -1, -1}, h[3] = {2, 2, 2};
    for (int k = 1; k <= 3; ++k) {
        DRAW_LIMITS(k) = l[k - 1];
        DRAW_LIMITS(k + 3) = h[k - 1];
    }
    ADDATOMS(DRAW_LIMITS.data());
    s.stop("Alt+1: drawn atoms and bonds");
    HIDEGEN = 0;
    IVIS.fill(1);
    POLY_CACHE_CLEAR();
    s.stop("  all shown");
    counts[1] = NDRAWN;
    frame(s, 6, 1, "Alt+1 frame: transform and draw calls", "  renderer finishes the frame");
    hashes[1] = picture_hash();
    s.start();
    SETDEFAULTS();
    s.stop("  settings file");

    // A rotation step of the regenerated block.
    GCART(0, 1, 0, 1, ANG, PENDROT);
    frame(s, 5, 2, "rotation frame: transform and draw calls", "  renderer finishes the frame");
    hashes[2] = picture_hash();
    counts[2] = NDRAWN;
    return s;
}

void print_memory(const char* when) {
    double now, peak;
    working_set(now, peak);
    std::printf("memory %-40s peak working set %7.1f MiB, working set %7.1f MiB\n", when, peak, now);
}

}  // namespace
}  // namespace morvalin

int main(int argc, char** argv) {
    using namespace morvalin;
    std::vector<std::string> files;
    int W = 1024, runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-size") == 0 && i + 1 < argc) W = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "-runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else files.push_back(argv[i]);
    }
    const int H = W * 3 / 4;
    print_memory("at the start");
    gltest::GlTestWindow win;
    if (!win.open("OpenSteps", "open steps", W, H)) {
        std::fprintf(stderr, "no OpenGL window\n");
        return 1;
    }
    InitCommonControls();
    g_status = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", win.hwnd, 1);
    int parts[4] = {150, 300, 500, -1};
    SendMessageA(g_status, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(parts));
    common::SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
    SET_MAIN_WINDOW_PORT(&status_port);
    RECT r;
    GetClientRect(win.hwnd, &r);
    RESET_DISPLAY_SETTINGS();
    CLIENT_W = r.right;
    CLIENT_H = r.bottom;
    INSTALL_SCENE_WINDOW(win.hwnd, g_status);
    USE_OFFSCREEN_FRAMES();
    CountingBackend counter(&GW());
    g_count = &counter;
    GW_SET_BACKEND(&counter);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    PARM_FILE = std::string(temp) + "open_steps_parm.ini";
    std::printf("client %d x %d, renderer %s, frames %s\n", CLIENT_W, CLIENT_H, glGetString(GL_RENDERER),
                SCENE_OFFSCREEN() ? "drawn off the screen" : "swapped");
    print_memory("with the window");
    for (const std::string& path : files) {
        std::vector<Steps> all;
        std::uint32_t hashes[3] = {};
        int counts[3] = {};
        for (int k = 0; k < runs; ++k) {
            all.push_back(run_file(path, hashes, counts));
            if (all.back().names.empty()) break;
        }
        if (all.back().names.empty()) {
            std::printf("%s: not read\n", path.c_str());
            continue;
        }
        std::printf("%s: drawn atoms %d, after Alt+1 %d; pictures %08x %08x %08x\n", path.c_str(), counts[0], counts[1],
                    static_cast<unsigned>(hashes[0]), static_cast<unsigned>(hashes[1]), static_cast<unsigned>(hashes[2]));
        const char* frames[3] = {"first frame", "Alt+1 frame", "rotation frame"};
        for (int f = 0; f < 3; ++f)
            std::printf("  %-15s spheres %6ld, cylinders %7ld, begin-end primitives %6ld, backend calls %8ld\n", frames[f],
                        g_frame_calls[f][0], g_frame_calls[f][1], g_frame_calls[f][2], g_frame_calls[f][3]);
        const Steps& first = all.front();
        double total = 0;
        for (size_t i = 0; i < first.names.size(); ++i) {
            double best = 1e30;
            for (const Steps& s : all) best = std::min(best, s.ms[i]);
            total += best;
            std::printf("  %-44s %9.1f ms   working set %6.1f MiB (peak %6.1f)\n", first.names[i].c_str(), best, first.mem[i],
                        first.peak[i]);
        }
        std::printf("  %-44s %9.1f ms\n", "(sum of the fastest)", total);
        print_memory(("after " + path.substr(path.find_last_of("\\/") + 1)).c_str());
        std::fflush(stdout);
    }
    return 0;
}
