// Proves the Windows test harness end to end: a real window with an OpenGL rendering context of the
// kind the drawing program asks for, a lit GLU sphere, and its pixels read back.
#include <windows.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

namespace {

LRESULT CALLBACK WndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

struct GlWindow {
    HWND hwnd = nullptr;
    HDC hdc = nullptr;
    HGLRC rc = nullptr;
    PIXELFORMATDESCRIPTOR pfd{};

    bool open(int w, int h) {
        WNDCLASSA wc{};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "GlHarness";
        RegisterClassA(&wc);
        hwnd = CreateWindowA("GlHarness", "harness", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr,
                             wc.hInstance, nullptr);
        if (!hwnd) return false;
        hdc = GetDC(hwnd);
        pfd.nSize = sizeof pfd;
        pfd.nVersion = 1;
        pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        pfd.iPixelType = PFD_TYPE_RGBA;
        pfd.cColorBits = 24;
        pfd.cDepthBits = 32;
        pfd.iLayerType = PFD_MAIN_PLANE;
        int pf = ChoosePixelFormat(hdc, &pfd);
        if (!pf || !SetPixelFormat(hdc, pf, &pfd)) return false;
        DescribePixelFormat(hdc, pf, sizeof pfd, &pfd);
        rc = wglCreateContext(hdc);
        return rc && wglMakeCurrent(hdc, rc);
    }
    ~GlWindow() {
        if (rc) { wglMakeCurrent(nullptr, nullptr); wglDeleteContext(rc); }
        if (hdc) ReleaseDC(hwnd, hdc);
        if (hwnd) DestroyWindow(hwnd);
    }
};

TEST(GlHarness, LitSphereIsReadBackAtItsCentre) {
    GlWindow win;
    ASSERT_TRUE(win.open(200, 200));
    EXPECT_TRUE(win.pfd.dwFlags & PFD_DOUBLEBUFFER);
    EXPECT_GE(win.pfd.cColorBits, 24);
    EXPECT_GE(win.pfd.cDepthBits, 16);

    glViewport(0, 0, 200, 200);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Ambient light only, so the lit colour is exact: ambient (1,1,1) times material (0.2, 0.8, 0.4).
    GLfloat zero[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, mat[4] = {0.2f, 0.8f, 0.4f, 1};
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, zero);
    glLightfv(GL_LIGHT0, GL_SPECULAR, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, mat);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, zero);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, zero);

    GLUquadric* q = gluNewQuadric();
    gluSphere(q, 1.0, 24, 24);
    gluDeleteQuadric(q);
    glFinish();

    glReadBuffer(GL_BACK);
    unsigned char centre[3] = {0, 0, 0}, corner[3] = {9, 9, 9};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(100, 100, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, centre);
    glReadPixels(5, 5, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, corner);
    EXPECT_NEAR(centre[0], 51, 2);
    EXPECT_NEAR(centre[1], 204, 2);
    EXPECT_NEAR(centre[2], 102, 2);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    SwapBuffers(win.hdc);
}

}  // namespace
