// Entry of the drawing program and its main window: registration, menus and accelerators, the
// colour-depth check, the start-up, the OpenGL rendering context, the four-part status bar, the
// message loop, painting by paint mode, and the mouse protocol (rubber band, picks, context menus).
#include <windows.h>
#include <commctrl.h>
#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "MORVALIN_W.h"

#include "QUELMO_win.h"
#include "displaysettings.h"
#include "gw_graphicslib.h"
#include "gw_graphicslib_gl.h"
#include "initialize.h"
#include "shellstate.h"
#include "transform.h"
#include "vrekfeedback.h"
#include "vrekplot.h"

namespace morvalin {

HINSTANCE ghInstance = nullptr;
HWND ghWndmain = nullptr;
HMENU ghMenu = nullptr, ghMenuAtom = nullptr, ghMenuBox = nullptr, ghMenuFigure = nullptr;
HACCEL ghAccel = nullptr;
HWND ghWndStatus = nullptr;
// Right edges of the four status bar parts in client pixels. size() computes them and
// RESET_STATUS_BAR sends them again.
int STATUS_PARTS[4] = {0, 0, 0, 0};
HDC ghDC = nullptr;
HGLRC ghRC = nullptr;
HPALETTE ghPalette = nullptr;
int ATOM_DIALOG_START = 0;

namespace {

const char* const STATUS_TEXTS[4] = {"Atom Information", "Length & Angle", "[u v w]", "(h k l)"};

// Pixel format asked for: draw to window, OpenGL, double buffer; RGBA, 24 colour bits, 32 depth bits.
PIXELFORMATDESCRIPTOR g_pfd = {
    40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 24,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};

// Private state of the window procedure.
bool SIZE_CHANGED = false;
// Stays true until a structure has been drawn by the default branch of paint().
bool NEVER_PAINTED = true;
bool SIZE_SEEN = false;
bool FIGURE_MOVE_PENDING = false;
// This and the following pick and band values are handed to COMMANDS with each menu command.
int PICK_KIND = 0;
int PICK_DRAWN = 0;
float BAND_START_WORLD[2] = {0, 0};
float BAND_END_WORLD[2] = {0, 0};

void swap_window_buffers(HWND hwnd) {
    HDC dc = GetDC(hwnd);
    SwapBuffers(dc);
    ReleaseDC(hwnd, dc);
}

// Step A of a paint: the window cleared to the background colour.
void clear_window(HWND hwnd) {
    // Colour and depth are cleared together in the back buffer, and the swap then brings the
    // cleared frame to the screen.
    glClearColor(BackGroundcolor[0], BackGroundcolor[1], BackGroundcolor[2], 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swap_window_buffers(hwnd);
    glFlush();
}

bool structure_on_screen() { return READ_OK && FILE_OPEN && !BITMAP_CHOSEN; }

// Repaints by PAINT_MODE. Each path must reach EndPaint, because a window that is not validated
// gets WM_PAINT again at once.
void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    if (!SIZE_SEEN) {
        // Before the first size message nothing can be drawn; the paint still validates the window.
        SIZE_CHANGED = false;
        EndPaint(hwnd, &ps);
        return;
    }
    switch (PAINT_MODE) {
    // Mode 1 lets one paint pass without drawing, then moves to mode 2, so the next paint draws
    // the current view again.
    case 1:
        SIZE_CHANGED = false;
        PAINT_MODE = 2;
        break;
    case 2:
    case 4:
        // The last frame again.  The back buffer does not survive a swap under every OpenGL, so
        // the frame is drawn again from the current view instead of swapped back.
        SIZE_CHANGED = false;
        if (structure_on_screen() && STRUCTURE_SHOWN) VREKPLOT(2);
        break;
    default:
        // The window is cleared when no good read exists, or when no file is open and no structure
        // was ever drawn. After a first drawing, a good read without an open file leaves the
        // screen as it is.
        if (!READ_OK || (!FILE_OPEN && NEVER_PAINTED)) {
            SIZE_CHANGED = false;
            clear_window(hwnd);
        }
        if (structure_on_screen()) {
            // The flag is copied and reset before drawing, so a size change that arrives during
            // VREKPLOT stays recorded for the next paint.
            bool resized = SIZE_CHANGED;
            SIZE_CHANGED = false;
            VREKPLOT(resized ? 0 : 2);
            glFlush();
            NEVER_PAINTED = false;
        }
        break;
    }
    EndPaint(hwnd, &ps);
}

void size(HWND hwnd, LPARAM lparam) {
    CLIENT_W = LOWORD(lparam);
    CLIENT_H = HIWORD(lparam);
    SIZE_SEEN = true;
    // A size message can come before the status bar exists, hence the test.
    if (ghWndStatus) {
        MoveWindow(ghWndStatus, 0, CLIENT_H - 10, CLIENT_W, CLIENT_H, TRUE);
        // A client width of 800 gives edges at 300, 500 and 700. The -1 makes the last part run to
        // the border of the bar.
        STATUS_PARTS[0] = 3 * CLIENT_W / 8;
        STATUS_PARTS[1] = 5 * CLIENT_W / 8;
        STATUS_PARTS[2] = 7 * CLIENT_W / 8;
        STATUS_PARTS[3] = -1;
        SendMessageA(ghWndStatus, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(STATUS_PARTS));
    }
    // CLIENT_W and CLIENT_H must be stored before this call, since GW_SETWORLD takes the viewport
    // from them.
    GW_SETWORLD(-1.0f, 1.0f);
    SIZE_CHANGED = true;
    InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

// The parts are set before the texts because each text is addressed to a part by its index.
// Without a status bar the call does nothing.
void RESET_STATUS_BAR() {
    if (!ghWndStatus) return;
    SendMessageA(ghWndStatus, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(STATUS_PARTS));
    for (int i = 0; i < 4; ++i)
        SendMessageA(ghWndStatus, SB_SETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(STATUS_TEXTS[i]));
}

// Must run before wglCreateContext, which takes the pixel format from the device context. On
// failure it reports and returns without a palette.
void SETDCPIXELFORMAT(HDC hdc) {
    int format = ChoosePixelFormat(hdc, &g_pfd);
    if (!format) {
        ERROR_MESSAGE("ChoosePixelFormat failed");
        return;
    }
    if (!SetPixelFormat(hdc, format, &g_pfd)) {
        ERROR_MESSAGE("SetPixelFormat failed");
        return;
    }
    // Overwrites the requested format in g_pfd with the one really chosen, so the palette test and
    // the bit counts below describe the actual format.
    DescribePixelFormat(hdc, format, sizeof g_pfd, &g_pfd);
    if (!(g_pfd.dwFlags & PFD_NEED_PALETTE)) return;
    // The number of palette entries is 2 to the power of the colour bits, so 8 bits give 256. From
    // 32 bits on it is 0, as the shift would not fit an int.
    int n = g_pfd.cColorBits >= 32 ? 0 : 1 << g_pfd.cColorBits;
    // LOGPALETTE already contains one entry, so the block has room for one more than needed.
    std::vector<char> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (n > 0 ? n : 1));
    LOGPALETTE* pal = reinterpret_cast<LOGPALETTE*>(block.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = static_cast<WORD>(n);
    int rmax = (1 << g_pfd.cRedBits) - 1, gmax = (1 << g_pfd.cGreenBits) - 1, bmax = (1 << g_pfd.cBlueBits) - 1;
    for (int i = 0; i < n; ++i) {
        // Cuts the red bits out of the index and stretches them to 0..255. With 3 red bits at
        // shift 0, rmax is 7 and index 5 gives 5 * 255 / 7 = 182. A channel without bits gives 0
        // instead of a division by zero.
        pal->palPalEntry[i].peRed = static_cast<BYTE>(rmax ? ((i >> g_pfd.cRedShift) & rmax) * 255 / rmax : 0);
        pal->palPalEntry[i].peGreen = static_cast<BYTE>(gmax ? ((i >> g_pfd.cGreenShift) & gmax) * 255 / gmax : 0);
        pal->palPalEntry[i].peBlue = static_cast<BYTE>(bmax ? ((i >> g_pfd.cBlueShift) & bmax) * 255 / bmax : 0);
        pal->palPalEntry[i].peFlags = 0;
    }
    ghPalette = CreatePalette(pal);
    if (ghPalette) {
        SelectPalette(hdc, ghPalette, FALSE);
        RealizePalette(hdc);
    }
}

// Ends the program with a message when the screen has 8 bits per pixel or fewer. WinMain calls it
// before INITIALIZE and before any window is created.
void COMMAND1_CLICK() {
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    if (bits <= 8) {
        MESSAGE(20);
        ExitProcess(0);
    }
    ReleaseDC(nullptr, screen);
}

// Centres child over parent, then pulls it back onto the screen. For a screen 1000 wide, a parent
// at 700 with width 400 and a child of width 300, x is 750. As 750 + 300 passes 1000, x becomes
// 700.
void CENTERWINDOW(HWND child, HWND parent) {
    RECT rc, rp;
    GetWindowRect(child, &rc);
    GetWindowRect(parent, &rp);
    int cw = rc.right - rc.left, ch = rc.bottom - rc.top;
    int pw = rp.right - rp.left, ph = rp.bottom - rp.top;
    HDC dc = GetDC(child);
    int sw = GetDeviceCaps(dc, HORZRES), sh = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(child, dc);
    int x = rp.left + (pw - cw) / 2;
    if (x < 0) x = 0;
    else if (x + cw > sw) x = sw - cw;
    int y = rp.top + (ph - ch) / 2;
    if (y < 0) y = 0;
    else if (y + ch > sh) y = sh - ch;
    SetWindowPos(child, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    // The device context taken here is kept in ghDC, because the rendering context made from it
    // stays current while the window lives.
    case WM_CREATE:
        ghPalette = nullptr;
        ghDC = GetDC(hwnd);
        SETDCPIXELFORMAT(ghDC);
        ghRC = wglCreateContext(ghDC);
        wglMakeCurrent(ghDC, ghRC);
        return 0;
    case WM_DESTROY:
        // The rendering context is detached before the quit message is posted, which ends the loop
        // in WinMain.
        wglMakeCurrent(nullptr, nullptr);
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        size(hwnd, lparam);
        return 0;
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_COMMAND: {
        // COMMANDS can change the result, which is 0 otherwise.
        LRESULT result = 0;
        COMMANDS(hwnd, wparam, result, PICK_KIND, PICK_DRAWN, BAND_START_WORLD[0], BAND_START_WORLD[1],
                 BAND_END_WORLD[0], BAND_END_WORLD[1], FIGURE_MOVE_PENDING);
        return result;
    }
    case WM_CTLCOLOREDIT:
        return 0;
    // Sent when the window is about to get the focus. The palette is realised again, and the
    // window is repainted if that changed any system entries.
    case WM_QUERYNEWPALETTE:
        if (ghPalette) {
            HDC dc = GetDC(hwnd);
            SelectPalette(dc, ghPalette, FALSE);
            UINT changed = RealizePalette(dc);
            ReleaseDC(hwnd, dc);
            if (changed) InvalidateRect(hwnd, nullptr, FALSE);
            return changed;
        }
        return 0;
    case WM_PALETTECHANGED:
        // The window that caused the change is skipped, since realising its palette again in
        // answer to its own message could go on without end.
        if (ghPalette && reinterpret_cast<HWND>(wparam) != hwnd) {
            HDC dc = GetDC(hwnd);
            SelectPalette(dc, ghPalette, FALSE);
            if (RealizePalette(dc)) UpdateColors(dc);
            ReleaseDC(hwnd, dc);
        }
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

}  // namespace morvalin

using namespace morvalin;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
    ghInstance = instance;
    CLIENT_W = CLIENT_H = 0;   // no size message yet
    INSTALL_WINDOWS_SHELL_PORT();
    const char* const NAME = "morvalin_w";
    // Win32 passes null for previous, so the class is registered at each start.
    if (!previous) {
        WNDCLASSA wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = MainWndProc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, NAME);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = NAME;
        if (!RegisterClassA(&wc)) {
            ERROR_MESSAGE("Error initializing application morvalin_w");
            return 0;
        }
    }
    ghMenu = LoadMenuA(ghInstance, "MORVALIN_W");
    if (!ghMenu) ERROR_MESSAGE("Error loading Menu(String)");
    ghMenuAtom = LoadMenuA(ghInstance, MAKEINTRESOURCEA(116));
    ghMenuBox = LoadMenuA(ghInstance, MAKEINTRESOURCEA(138));
    ghMenuFigure = LoadMenuA(ghInstance, MAKEINTRESOURCEA(139));
    if (!ghInstance) ERROR_MESSAGE("ghInstance is zero");
    if (!ghMenu) ERROR_MESSAGE("Error loading Menu");
    ghAccel = LoadAcceleratorsA(ghInstance, NAME);
    if (!ghAccel) ERROR_MESSAGE("Error loading Accelerators");

    COMMAND1_CLICK();

    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::vector<std::string> args;
    // Argument 0 is the program itself. Its path is passed separately, from GetModuleFileNameA.
    for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
    INITIALIZE(path, args);

    // WM_CREATE is handled inside this call, so ghDC and ghRC are set when it returns. While it
    // runs, ghWndmain is still null.
    ghWndmain = CreateWindowA(NAME, NAME, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 100, 100, 400,
                              100, nullptr, ghMenu, ghInstance, nullptr);
    if (!ghWndmain) ERROR_MESSAGE("ghWndmain is zero");
    DLGSETMAINWINDOW(ghWndmain);

    InitCommonControls();   // before the status bar is created
    ghWndStatus = CreateWindowA(STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                ghWndmain, reinterpret_cast<HMENU>(static_cast<INT_PTR>(STATUS_BAR_ID)), ghInstance,
                                nullptr);
    // The edges start at 0 and get real values with the first size message.
    for (int& edge : STATUS_PARTS) edge = 0;
    RESET_STATUS_BAR();
    // The scene draws into the main window's rendering context from here on.
    INSTALL_SCENE_WINDOW(ghWndmain, ghWndStatus);

    // Showing the window brings the first size message, which sets the client size and SIZE_SEEN.
    // Until then paint() draws nothing.
    ShowWindow(ghWndmain, SW_SHOWMAXIMIZED);
    RECT r;
    GetWindowRect(ghWndmain, &r);
    // The outer size of the maximised window, frame included, not the client size.
    WINDOW_MAXW = r.right - r.left;
    WINDOW_MAXH = r.bottom - r.top;
    UpdateWindow(ghWndmain);

    MSG msg;
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        if (got == -1) continue;
        // Modeless dialogs first, so that keys typed into them reach them; accelerators only for the
        // main window.
        if (DLGISDLGMESSAGE(msg)) continue;
        if ((msg.hwnd == ghWndmain || IsChild(ghWndmain, msg.hwnd)) && TranslateAcceleratorA(ghWndmain, ghAccel, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // The exit code is the value given to PostQuitMessage, which is 0 after WM_DESTROY.
    return static_cast<int>(msg.wParam);
}
