// Frames per second of the scene under this OpenGL (Mesa's software renderer under Wine): a
// 1024 x 768 window, the view turned by the rotation step before every frame, as a user turning
// the structure sees it.  Each frame is a full VREKPLOT(5) finished with glFinish, shown the way the
// drawing program shows it (drawn off the screen, read back and put into the window), unless the
// fourth argument is "swap" (drawn into the window's back buffer and swapped).
#include <windows.h>
#include <GL/gl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_clock_win.h"
#include "gl_test_window.h"
#include "scene_structures.h"
#include "gw_graphicslib.h"
#include "gw_graphicslib_win.h"
#include "vrekplot.h"
#include "drawsettings.h"
#include "windowstate.h"

namespace morvalin {
namespace {

using bench::seconds;

// The process's peak working set so far, in MiB: the renderer keeps what it was given until it has
// drawn it, so a frame that gives it far more than it draws at a time raises the peak.
double peak_mib() {
    PROCESS_MEMORY_COUNTERS pmc{};
    pmc.cb = sizeof pmc;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc)) return -1;
    return static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

void run(const char* name, int n, bool polyhedra, int frames, void (*change)() = nullptr) {
    // SCENE_FPS_ONLY: only the runs whose name holds this text (a quick figure of one case).
    if (const char* only = std::getenv("SCENE_FPS_ONLY"))
        if (!std::strstr(name, only)) return;
    build_rock_salt(n, polyhedra);
    if (change) change();
    int bonds = 0;
    for (int d = 1; d <= NDRAWN; ++d)
        for (int s = 1; s <= MAXBONDS && IBOND(d, s) != 0; ++s) ++bonds;
    VREKPLOT(0);   // first frame: polyhedron faces built
    glFinish();
    // The machine is shared: the median and the fastest frame say more than the mean.
    std::vector<double> t;
    for (int f = 0; f < frames; ++f) {
        const double t0 = seconds();
        GCART(0, 1, 0, 1, ANG, PENDROT);
        VREKPLOT(5);
        glFinish();
        t.push_back(seconds() - t0);
    }
    std::sort(t.begin(), t.end());
    const double median = t[t.size() / 2];
    if (std::getenv("SCENE_FPS_ALL")) {   // every frame's time, to see how the machine's load spreads them
        for (double v : t) std::printf("%.1f ", v * 1000);
        std::printf("\n");
    }
    // The picture of the last view, for comparing builds: a hash of its red, green and blue bytes.
    VREKPLOT_FRAME(2);
    glFinish();
    std::vector<unsigned char> px(static_cast<size_t>(CLIENT_W) * CLIENT_H * 4);
    SCENE_READ_BUFFER();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, CLIENT_W, CLIENT_H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    if (const char* dump = std::getenv("SCENE_FPS_PICTURES")) {   // the picture as a PPM file, to look at
        std::string path = std::string(dump) + "\\" + name + ".ppm";
        for (char& c : path)
            if (c == ':' && &c != &path[1]) c = '_';
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fprintf(f, "P6 %d %d 255\n", CLIENT_W, CLIENT_H);
            for (int y = CLIENT_H - 1; y >= 0; --y)
                for (int x = 0; x < CLIENT_W; ++x) std::fwrite(&px[(static_cast<size_t>(y) * CLIENT_W + x) * 4], 1, 3, f);
            std::fclose(f);
        }
    }
    std::uint32_t hash = 2166136261u;
    for (size_t i = 0; i < px.size(); ++i)
        if (i % 4 != 3) hash = (hash ^ px[i]) * 16777619u;
    std::printf("%-34s drawn %5d  bond slots %6d  median %7.1f ms (%6.2f frames/s)  fastest %7.1f ms  picture %08x"
                "  peak working set %6.1f MiB\n",
                name, NDRAWN, bonds, median * 1000, 1 / median, t[0] * 1000, static_cast<unsigned>(hash), peak_mib());
    std::fflush(stdout);
}

// What showing a frame costs: the frame read back and put into the window (or the buffers swapped),
// and the kept frame shown again, as a paint does.
void present_cost(int frames) {
    build_rock_salt(2, false);
    VREKPLOT(0);
    glFinish();
    std::vector<double> shown, again;
    for (int f = 0; f < frames; ++f) {
        double t0 = seconds();
        GW().swap_buffers();
        glFinish();
        shown.push_back(seconds() - t0);
        t0 = seconds();
        GW().show_kept_frame();
        GdiFlush();
        again.push_back(seconds() - t0);
    }
    std::sort(shown.begin(), shown.end());
    std::sort(again.begin(), again.end());
    std::printf("%-34s median %7.1f ms;  kept frame shown again: median %7.1f ms\n",
                SCENE_OFFSCREEN() ? "show a frame (read back, GDI)" : "show a frame (swap)", shown[shown.size() / 2] * 1000,
                again[again.size() / 2] * 1000);
    std::fflush(stdout);
}

}  // namespace
}  // namespace morvalin

int main(int argc, char** argv) {
    using namespace morvalin;
    // Client size: 1024 x 768 unless given (third argument: width, height three quarters of it).
    const int W = argc > 3 ? std::atoi(argv[3]) : 1024, H = W * 3 / 4;
    gltest::GlTestWindow win;
    if (!win.open("SceneFps", "scene fps", W, H)) {
        std::fprintf(stderr, "no OpenGL window\n");
        return 1;
    }
    RECT r;
    GetClientRect(win.hwnd, &r);
    RESET_DISPLAY_SETTINGS();
    CLIENT_W = r.right;
    CLIENT_H = r.bottom;
    INSTALL_SCENE_WINDOW(win.hwnd, nullptr);
    static SceneWindowPort window_port;
    SET_MAIN_WINDOW_PORT(&window_port);
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    std::printf("window depth bits %d (format %d), stencil %d\n", depth, win.pfd.cDepthBits, stencil);
    if (!(argc > 4 && std::strcmp(argv[4], "swap") == 0)) USE_OFFSCREEN_FRAMES();
    std::printf("client %d x %d, renderer %s, frames %s\n", CLIENT_W, CLIENT_H, glGetString(GL_RENDERER),
                SCENE_OFFSCREEN() ? "drawn off the screen" : "swapped");
    const int frames = argc > 1 ? std::atoi(argv[1]) : 20;
    if (argc > 2 && std::strcmp(argv[2], "-") != 0) {   // where the time of a frame goes ("-": not)
        run("empty frame: clear and swap", 2, false, frames, [] { NDRAWN = 8; CELL_SHOWN = false; });
        run("typical: spheres only", 2, false, frames, [] { BOND = false; });
        run("typical: bonds only", 2, false, frames, [] { morvalin::ATOM(1).shape = morvalin::ATOM(2).shape = SHAPE_NONE; });
        run("typical: spheres, one size", 2, false, frames, [] { BOND = false; morvalin::ATOM(2).radius = morvalin::ATOM(1).radius; });
        run("typical: spheres, 25 px a slice", 2, false, frames, [] { BOND = false; PIXELS_PER_SLICE = 25; });
        run("typical: spheres, zoomed out", 2, false, frames, [] { BOND = false; PIXELS_PER_SLICE = 10; ZOOM = 4; });
        ZOOM = 1;
        BOND = true;
        CELL_SHOWN = true;
    }
    present_cost(frames);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    std::printf("depth bits of the frames drawn %d\n", depth);
    run("typical: spheres and bonds", 2, false, frames);
    run("typical: octahedra", 2, true, frames);
    run("full table: spheres and bonds", 10, false, frames / 4 + 1);
    run("full table: octahedra", 10, true, frames / 4 + 1);
    // The whole block in view, centred on it: nothing lies outside the window to be left out.
    run("full table: all in view", 10, false, frames / 4 + 1, [] { ZOOM = 6; CENTRE[0] = CENTRE[1] = CENTRE[2] = 5; });
    run("full table: octahedra, all in view", 10, true, frames / 4 + 1, [] { ZOOM = 6; CENTRE[0] = CENTRE[1] = CENTRE[2] = 5; });
    return 0;
}
