// A plain top-level window with an OpenGL rendering context of the kind the drawing program asks for
// (RGBA, double-buffered, 24 colour and 32 depth bits), made current on open.  Used by the Windows
// tests that draw and read pixels back and by the Windows frame-rate benchmark.
#pragma once
#include <windows.h>
#include <GL/gl.h>

namespace gltest {

inline LRESULT CALLBACK PlainWndProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

struct GlTestWindow {
    HWND hwnd = nullptr;
    HDC hdc = nullptr;
    HGLRC rc = nullptr;
    PIXELFORMATDESCRIPTOR pfd{};   // the pixel format obtained, as the driver describes it

    GlTestWindow() = default;
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    // A visible popup window of w x h pixels in a window class of the given name; false when the
    // window, the pixel format or the context cannot be had.
    bool open(const char* class_name, const char* title, int w, int h) {
        WNDCLASSA wc{};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = PlainWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = class_name;
        RegisterClassA(&wc);
        hwnd = CreateWindowA(class_name, title, WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr, wc.hInstance,
                             nullptr);
        if (!hwnd) return false;
        hdc = GetDC(hwnd);
        pfd = PIXELFORMATDESCRIPTOR{};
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

    ~GlTestWindow() {
        if (rc) {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(rc);
        }
        if (hdc) ReleaseDC(hwnd, hdc);
        if (hwnd) DestroyWindow(hwnd);
    }
};

}  // namespace gltest
