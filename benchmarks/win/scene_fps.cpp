// Frames per second of the scene under this OpenGL (Mesa's software renderer under Wine): a
// 1024 x 768 window, the view turned by the rotation step before every frame, as a user turning
// the structure sees it.  Each frame is a full VREKPLOT(5) finished with glFinish.
#include <windows.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gl_test_window.h"
#include "scene_structures.h"
#include "gw_graphicslib_gl.h"
#include "vrekplot.h"

namespace morvalin {
namespace {

double seconds() {
    LARGE_INTEGER c, f;
    QueryPerformanceCounter(&c);
    QueryPerformanceFrequency(&f);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

void run(const char* name, int n, bool polyhedra, int frames, void (*change)() = nullptr) {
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
    std::printf("%-34s drawn %5d  bond slots %6d  median %7.1f ms (%6.2f frames/s)  fastest %7.1f ms\n", name, NDRAWN,
                bonds, median * 1000, 1 / median, t[0] * 1000);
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
    std::printf("client %d x %d, renderer %s\n", CLIENT_W, CLIENT_H, glGetString(GL_RENDERER));
    const int frames = argc > 1 ? std::atoi(argv[1]) : 20;
    if (argc > 2) {   // where the time of a frame goes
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
    run("typical: spheres and bonds", 2, false, frames);
    run("typical: octahedra", 2, true, frames);
    run("full table: spheres and bonds", 10, false, frames / 4 + 1);
    run("full table: octahedra", 10, true, frames / 4 + 1);
    return 0;
}
