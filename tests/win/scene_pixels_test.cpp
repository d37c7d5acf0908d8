// The scene drawn by OpenGL in a real window and read back: atoms, bonds, cell edges, a polyhedron
// face and the orientation figure at the pixels where the view model projects them.  The materials
// come from a fixture parameter file with ambient-only lighting (light ambient 0.8 plus OpenGL's
// global ambient 0.2, no diffuse or specular light), so every lit colour equals the object's own.
#include <windows.h>
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <cmath>
#include <cstdio>

#include "gl_test_window.h"

#include "Genxyz.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "gw_graphicslib.h"
#include "gw_graphicslib_win.h"
#include "matrix.h"
#include "objects.h"
#include "parameters.h"
#include "tables.h"
#include "transform.h"
#include "vrekplot.h"
#include "vrekpoly.h"
#include "vrekreaddata.h"

// Inside the program's namespace, so that its ATOM table hides the Windows type of that name.
namespace morvalin {
namespace {

constexpr int W = 400, H = 300;

// The test window with the scene installed in it, and the scene's window services on it; the
// scene's drawing backend is let go before the context goes.
struct GlWindow {
    gltest::GlTestWindow gl;
    SceneWindowPort window_port;

    bool open(int w, int h) {
        if (!gl.open("ScenePixels", "scene", w, h)) return false;
        RECT r;
        GetClientRect(gl.hwnd, &r);
        CLIENT_W = r.right;
        CLIENT_H = r.bottom;
        INSTALL_SCENE_WINDOW(gl.hwnd, nullptr);
        SET_MAIN_WINDOW_PORT(&window_port);
        return true;
    }
    ~GlWindow() {
        GW_SET_BACKEND(nullptr);
        SET_MAIN_WINDOW_PORT(nullptr);
    }
};

struct Rgb {
    int r, g, b;
};

// The back buffer at client pixel (px, py), rows counted from the top.
Rgb pixel(int px, int py) {
    unsigned char c[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(px, CLIENT_H - 1 - py, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, c);
    return {c[0], c[1], c[2]};
}

void expect_colour(Rgb got, const float* want, const char* what) {
    EXPECT_NEAR(got.r, want[0] * 255, 3) << what;
    EXPECT_NEAR(got.g, want[1] * 255, 3) << what;
    EXPECT_NEAR(got.b, want[2] * 255, 3) << what;
}

int sx(float x) { return WORLD_TO_SCREEN_X(x); }
int sy(float y) { return WORLD_TO_SCREEN_Y(y); }

struct ScenePixels : ::testing::Test {
    GlWindow win;

    // The finished frame in the buffer the program shows, every byte of it.
    static std::vector<unsigned char> read_whole_frame() {
        std::vector<unsigned char> px(static_cast<size_t>(CLIENT_W) * CLIENT_H * 4);
        glFinish();
        SCENE_READ_BUFFER();
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, CLIENT_W, CLIENT_H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    void SetUp() override {
        ASSERT_TRUE(win.open(W, H));
        RESET_DISPLAY_SETTINGS();
        RECT r;
        GetClientRect(win.gl.hwnd, &r);
        CLIENT_W = r.right;
        CLIENT_H = r.bottom;
        PARM_FILE = MV_TEST_DATA "/ambient_only.ini";
        GETDEFAULTS();
        ASSERT_FLOAT_EQ(SPHERE_MATERIAL[MAT_AMBIENT][0], 0.8f);
        ASSERT_FLOAT_EQ(SPHERE_MATERIAL[MAT_DIFFUSE][1], 0.0f);
        ASSERT_FLOAT_EQ(SPHERE_MATERIAL[LIGHT_SPECULAR][2], 0.0f);
        ASSERT_FLOAT_EQ(POLY_MATERIAL[MAT_AMBIENT][1], 0.8f);
        ASSERT_FLOAT_EQ(POLY_MATERIAL[MAT_DIFFUSE][0], 0.0f);
        ASSERT_EQ(NEDGE, 0);
        ASSERT_FLOAT_EQ(BONDRAD, 0.2f);   // thick bonds, for a pixel well inside them
        build();
    }

    // A cubic cell of 10 angstrom seen down c (a points down the screen, b right): a Si atom at
    // the centre with three O neighbours a little behind it and one in front, and a Na atom left.
    static void build() {
        CLEAR_STRUCTURE_TABLES();
        POLY_CACHE_CLEAR();
        const float cell[6] = {10, 10, 10, 90, 90, 90};
        for (int k = 1; k <= 6; ++k) CELLPAR(k) = cell[k - 1];
        for (int i = 1; i <= 3; ++i) GSTAR(i, i) = 0.01f;
        CART(CELLPAR.data(), CARTM.data());
        const char* names[4] = {"Si1", "Na1", "O1", "Unit Cell"};
        const float colours[4][3] = {{0.2f, 0.4f, 1.0f}, {1.0f, 0.6f, 0.2f}, {1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}};
        NATOM = 4;
        NCAT = 2;
        for (int t = 1; t <= 4; ++t) {
            set_fixed(ATOM(t).name, 10, names[t - 1]);
            for (int k = 0; k < 3; ++k) ATOM(t).colour[k] = colours[t - 1][k];
            ATOM(t).radius = t == 4 ? 0.2f : 0.5f;
            ATOM(t).shape = t == 4 ? SHAPE_NONE : SHAPE_SPHERE;
        }
        auto add = [](int t, float x, float y, float z) {
            ++NDRAWN;
            IDPAR(NDRAWN) = t;
            DXYZ(NDRAWN, 1) = x;
            DXYZ(NDRAWN, 2) = y;
            DXYZ(NDRAWN, 3) = z;
            return NDRAWN;
        };
        const int si = add(1, 0.5f, 0.5f, 0.5f);
        const int o[4] = {add(3, 0.5f, 0.75f, 0.45f), add(3, 0.3f, 0.35f, 0.45f), add(3, 0.7f, 0.35f, 0.45f),
                          add(3, 0.5f, 0.5f, 0.7f)};
        add(2, 0.5f, 0.15f, 0.5f);
        for (int s = 0; s < 4; ++s) {
            IBOND(si, s + 1) = o[s];
            IBOND(o[s], 1) = si;
        }
        UNITCELL(NATOM);
        RESET_VIEW_FOR_NEW_DATASET();
        FILE_IS_OPEN = true;
    }
};

TEST_F(ScenePixels, AtomsBondsAndCellAtTheirProjectedPlaces) {
    VREKPLOT_FRAME(0);
    glFinish();
    // Each atom's colour at its projected centre (the Si atom lies behind the front O atom 5).
    for (int d : {2, 3, 4, 5, 6}) {
        const int t = IDPAR(d);
        expect_colour(pixel(sx(VXYZ(d, 1)), sy(VXYZ(d, 2))), ATOM(t).colour, ATOM(t).name);
    }
    // The bond colour half way between Si and the O atoms beside it.
    for (int d : {2, 3, 4}) {
        const float mx = (VXYZ(1, 1) + VXYZ(d, 1)) / 2, my = (VXYZ(1, 2) + VXYZ(d, 2)) / 2;
        expect_colour(pixel(sx(mx), sy(my)), Bondcolor, "bond");
    }
    // The a edge from corner (0,1,1) to (1,1,1), on the near face of the cell, and the background
    // away from everything.
    const float ux = (VXYZ(NDRAWN - 4, 1) + VXYZ(NDRAWN, 1)) / 2, uy = (VXYZ(NDRAWN - 4, 2) + VXYZ(NDRAWN, 2)) / 2;
    expect_colour(pixel(sx(ux), sy(uy)), UnitCellcolor, "cell edge");
    const float black[3] = {0, 0, 0};
    expect_colour(pixel(sx(-3.9f), sy(1.95f)), black, "background");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ScenePixels, ViewAfterARotation) {
    VREKPLOT_FRAME(0);
    const int na = 6;
    const int x0 = sx(VXYZ(na, 1)), y0 = sy(VXYZ(na, 2));
    // A quarter turn about the screen y axis: Na, left of the centre, comes in front of it, and the
    // O atom in front of the centre goes to the right.
    GCART(0, 1, 0, 1, 90, PENDROT);
    VREKPLOT_FRAME(5);
    glFinish();
    EXPECT_NEAR(VXYZ(na, 1), 0, 1e-3);
    EXPECT_NEAR(VXYZ(5, 1), 2, 1e-3);
    expect_colour(pixel(sx(VXYZ(5, 1)), sy(VXYZ(5, 2))), ATOM(3).colour, "front O, now at the right");
    const float black[3] = {0, 0, 0};
    expect_colour(pixel(x0, y0), black, "where Na was");
}

TEST_F(ScenePixels, PolyhedronFaceInItsColour) {
    ATOM(1).shape = SHAPE_POLYHEDRON;
    ATOM(3).shape = SHAPE_HIDDEN_CORNER;
    VREKPLOT_FRAME(0);
    glFinish();
    // The centroid of the three O atoms around the front one lies on a face facing the viewer.
    float cx = 0, cy = 0;
    for (int d : {2, 3, 5}) {
        cx += VXYZ(d, 1) / 3;
        cy += VXYZ(d, 2) / 3;
    }
    expect_colour(pixel(sx(cx), sy(cy)), ATOM(1).colour, "polyhedron face");
}

TEST_F(ScenePixels, OrientationFigureInItsCorner) {
    IUCOlogic = true;
    VREKPLOT_FRAME(0);
    glFinish();
    // Down c: the a axis points down the screen and the b axis right, 50 * W / 640 pixels long, from
    // the origin at 10 % of the client size.
    const int px = static_cast<int>(std::lround(CLIENT_W * 0.1f)), py = static_cast<int>(std::lround(CLIENT_H * 0.1f));
    const int L = static_cast<int>(CLIENT_W * 50.0f / 640.0f);
    auto near_line = [](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                Rgb c = pixel(x + dx, y + dy);
                if (std::abs(c.r - 128) <= 3 && std::abs(c.g - 128) <= 3 && std::abs(c.b - 128) <= 3) return true;
            }
        return false;
    };
    EXPECT_TRUE(near_line(px + L / 2, py)) << "b axis";
    EXPECT_TRUE(near_line(px, py + L / 2)) << "a axis";
    EXPECT_FALSE(near_line(px + L / 2, py + L / 2)) << "between the axes";
}

TEST_F(ScenePixels, SphereCutByTheNearPlaneShowsItsInside) {
    // Na moved to the front (view depth 4, the front cell corners at 5) and made large: the depth
    // range ends 5 beyond the corners, so its sphere of radius 6.5 reaches past the near plane at 10
    // and stays within the far one at -10.  Through the cut its inside shows, lit like its outside
    // under this ambient-only light, rather than a hollow of background.
    const int na = 6;
    DXYZ(na, 3) = 0.9f;
    ATOM(2).radius = 6.5f;
    VREKPLOT_FRAME(0);
    glFinish();
    ASSERT_NEAR(VXYZ(na, 3), 4.0f, 1e-3);
    expect_colour(pixel(sx(VXYZ(na, 1)), sy(VXYZ(na, 2))), ATOM(2).colour, "inside of the cut sphere");
    // A sphere the near plane does not cut is drawn as before.
    ATOM(2).radius = 0.5f;
    VREKPLOT_FRAME(0);
    glFinish();
    expect_colour(pixel(sx(VXYZ(na, 1)), sy(VXYZ(na, 2))), ATOM(2).colour, "uncut sphere");
}

// The scene never relies on the back buffer surviving SwapBuffers: every frame is drawn whole, so a
// frame drawn after a swap, over a back buffer wiped to another colour, is the frame drawn before.
TEST_F(ScenePixels, FrameDrawnAfterSwapIsDrawnWhole) {
    VREKPLOT_FRAME(0);
    glFinish();
    const int x = sx(VXYZ(6, 1)), y = sy(VXYZ(6, 2));
    const Rgb atom = pixel(x, y);
    const Rgb corner = pixel(2, 2);
    SwapBuffers(win.gl.hdc);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    VREKPLOT_FRAME(0);
    glFinish();
    const Rgb atom_again = pixel(x, y), corner_again = pixel(2, 2);
    EXPECT_EQ(std::make_tuple(atom_again.r, atom_again.g, atom_again.b), std::make_tuple(atom.r, atom.g, atom.b));
    EXPECT_EQ(std::make_tuple(corner_again.r, corner_again.g, corner_again.b),
              std::make_tuple(corner.r, corner.g, corner.b));
}

// Frames drawn off the screen (into a framebuffer object, the way the program shows its frames) are
// the frames drawn into the window's back buffer, byte for byte: spheres, bonds, cell, a polyhedron
// and the orientation figure.
TEST_F(ScenePixels, FramesDrawnOffTheScreenAreTheWindowsFramesByteForByte) {
    auto frames = [&] {
        std::vector<std::vector<unsigned char>> out;
        build();
        IUCOlogic = true;
        VREKPLOT_FRAME(0);
        out.push_back(read_whole_frame());
        GCART(0, 1, 0, 1, 30, PENDROT);
        VREKPLOT_FRAME(5);
        out.push_back(read_whole_frame());
        ATOM(1).shape = SHAPE_POLYHEDRON;
        ATOM(3).shape = SHAPE_HIDDEN_CORNER;
        VREKPLOT_FRAME(1);
        out.push_back(read_whole_frame());
        return out;
    };
    ASSERT_FALSE(SCENE_OFFSCREEN());
    const auto window = frames();
    ASSERT_TRUE(USE_OFFSCREEN_FRAMES()) << "this OpenGL has framebuffer objects";
    const auto offscreen = frames();
    ASSERT_EQ(window.size(), offscreen.size());
    for (size_t f = 0; f < window.size(); ++f) {
        size_t differing = 0;
        // Red, green and blue; the window's pixel format keeps no alpha.
        for (size_t i = 0; i < window[f].size(); ++i) differing += i % 4 != 3 && window[f][i] != offscreen[f][i];
        EXPECT_EQ(differing, 0u) << "frame " << f;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A frame of far more triangles than the renderer is given in one go (some hundred thousand, as a
// large structure sends) is the frame drawn one object at a time with the renderer finishing each
// before the next is given, byte for byte: how the frame is cut into pieces for the renderer changes
// no pixel, whatever lies in front of what.
TEST_F(ScenePixels, FrameOfManyPiecesIsTheFrameDrawnObjectByObject) {
    RESET_DISPLAY_SETTINGS();   // the lighting of the program, diffuse and specular included
    RECT r;
    GetClientRect(win.gl.hwnd, &r);
    CLIENT_W = r.right;
    CLIENT_H = r.bottom;
    VREKPLOT_FRAME(0);   // the world box and the projection of the fixture
    const float z0 = VXYZ(1, 3);
    auto draw = [&](bool one_by_one) {
        SETIMAGEATTRIBUTES();
        SETIMAGEATTRIBUTESSPHERES();
        const float grey[3] = {0.7f, 0.7f, 0.7f}, blue[3] = {0.2f, 0.3f, 1.0f};
        // Bonds criss-crossing the window at depths that interleave, spheres among them.
        for (int k = 0; k < 1500; ++k) {
            const float t = static_cast<float>(k) / 1500.0f;
            const float a = 6.2831853f * 7.0f * t;
            const float p1[3] = {XMIN + (XMAX - XMIN) * t, YMIN + (YMAX - YMIN) * (0.5f + 0.45f * std::sin(a)),
                                 z0 + 2.0f * std::cos(3 * a)};
            const float p2[3] = {XMAX - (XMAX - XMIN) * t, YMIN + (YMAX - YMIN) * (0.5f + 0.45f * std::cos(a)),
                                 z0 - 2.0f * std::sin(5 * a)};
            DRAWCYLINDER(p1, p2, 0.05f + 0.1f * t, k % 2 ? grey : blue);
            if (one_by_one) glFinish();
            if (k % 10 == 0) {
                DRAWSPHERE(p1[0], p1[1], p1[2], 0.3f, blue);
                if (one_by_one) glFinish();
            }
        }
        return read_whole_frame();
    };
    const auto whole = draw(false);
    const auto pieces = draw(true);
    ASSERT_EQ(whole.size(), pieces.size());
    size_t differing = 0, as_background = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += i % 4 != 3 && whole[i] != pieces[i];
    const unsigned char* bg = whole.data();   // the bottom left pixel: background
    for (size_t i = 0; i + 3 < whole.size(); i += 4)
        as_background += whole[i] == bg[0] && whole[i + 1] == bg[1] && whole[i + 2] == bg[2];
    EXPECT_EQ(differing, 0u);
    EXPECT_LT(as_background, whole.size() / 4 / 2) << "the bonds cover most of the window";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace morvalin
