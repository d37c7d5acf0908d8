// Entry of the drawing program and its main window: registration, menus and accelerators, the
// colour-depth check, the start-up, the OpenGL rendering context, the four-part status bar, the
// message loop, painting by paint mode, and the mouse protocol (rubber band, picks, context menus).
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MORVALIN_W_win.h"

#include "QUELMO_win.h"
#include "appearance_win.h"
#include "at_rest_win.h"
#include "filestate.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "gw_graphicslib.h"
#include "gw_graphicslib_win.h"
#include "help_win.h"
#include "initialize.h"
#include "metric_win.h"
#include "picking.h"
#include "runmetric.h"
#include "reports_win.h"
#include "selectionband.h"
#include "mainwindowport_win.h"
#include "symmetry_win.h"
#include "transform.h"
#include "vrekfeedback.h"
#include "vrekplot.h"
#include "resource.h"

namespace morvalin {

HMENU ghMenuAtom = nullptr, ghMenuBox = nullptr, ghMenuFigure = nullptr;
HACCEL ghAccel = nullptr;
int STATUS_PARTS[4] = {0, 0, 0, 0};
HDC ghDC = nullptr;
HGLRC ghRC = nullptr;
HPALETTE ghPalette = nullptr;

bool FIGURE_MOVE_PENDING = false;
int PICK_KIND = 0;
int PICK_DRAWN = 0;
int PICKED_ATOM = 0;

namespace {

const char* const STATUS_TEXTS[4] = {"Atom Information", "Length & Angle", "[u v w]", "(h k l)"};
// A resized status bar is first placed this many pixels above the client's bottom edge; the bar then
// keeps itself along the bottom edge at its own height.
constexpr int STATUS_BAR_RAISE = 10;

// Pixel format asked for: draw to window, OpenGL, double buffer; RGBA, 24 colour bits, 32 depth bits.
PIXELFORMATDESCRIPTOR g_pfd = {
    40, 1, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, PFD_TYPE_RGBA, 24,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, PFD_MAIN_PLANE, 0, 0, 0, 0};

// Private state of the window procedure.
bool SIZE_CHANGED = false;
bool NEVER_PAINTED = true;
bool SIZE_SEEN = false;
bool FIGURE_HIT = false;
HMENU POPUP_SUBMENU = nullptr;
int PICK_TYPE = 0;
char PICK_NAME[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

bool structure_on_screen() { return READ_OK && FILE_IS_OPEN && !BITMAP_CHOSEN; }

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
    case PAINT_SKIP_ONCE:
        SIZE_CHANGED = false;
        PAINT_MODE = PAINT_LAST_FRAME;
        break;
    case PAINT_LAST_FRAME:
    case PAINT_AFTER_FILE_CANCEL:
        // The last frame again, from the kept copy (the back buffer does not survive a swap under
        // every OpenGL); drawn anew only when no frame of this size is kept.
        SIZE_CHANGED = false;
        if (structure_on_screen() && STRUCTURE_SHOWN && !GW().show_kept_frame()) VREKPLOT(2);
        break;
    default:
        if (!READ_OK || (!FILE_IS_OPEN && NEVER_PAINTED)) {
            SIZE_CHANGED = false;
            GW_SHOW_BACKGROUND();   // step A of a paint: the window cleared to the background colour
        }
        if (structure_on_screen()) {
            bool resized = SIZE_CHANGED;
            SIZE_CHANGED = false;
            // A new size needs a new frame; otherwise the frame on the screen is shown again.
            if (resized || !GW().show_kept_frame()) VREKPLOT(resized ? 0 : 2);
            GW().flush();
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
    if (ghWndStatus) {
        MoveWindow(ghWndStatus, 0, CLIENT_H - STATUS_BAR_RAISE, CLIENT_W, CLIENT_H, TRUE);
        STATUS_PARTS[0] = 3 * CLIENT_W / 8;
        STATUS_PARTS[1] = 5 * CLIENT_W / 8;
        STATUS_PARTS[2] = 7 * CLIENT_W / 8;
        STATUS_PARTS[3] = -1;
        SendMessageA(ghWndStatus, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(STATUS_PARTS));
    }
    GW_SETWORLD(-1.0f, 1.0f);
    SIZE_CHANGED = true;
    InvalidateRect(hwnd, nullptr, TRUE);
}

POINT screen_point(HWND hwnd, int x, int y) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

// Shows the first sub-menu of a freshly loaded pop-up menu at a client point and destroys it.
void track_popup(HWND hwnd, HMENU menu, int x, int y, UINT button) {
    if (!menu) return;
    POPUP_SUBMENU = GetSubMenu(menu, 0);
    POINT p = screen_point(hwnd, x, y);
    TrackPopupMenu(POPUP_SUBMENU, button, p.x, p.y, 0, hwnd, nullptr);
    DestroyMenu(menu);
}

void left_button_down(HWND hwnd, int x, int y) {
    if (FIGURE_MOVE_PENDING) {
        // The move is abandoned: the figure goes back to its place.
        FIGURE_MOVE_PENDING = false;
        FIGURE_HIT = false;
        VREKPLOT(2);
        return;
    }
    if (!READ_OK) return;
    BAND_PRESS(x, y);
}

void mouse_move(HWND hwnd, WPARAM buttons, int x, int y) {
    if (BAND_ARMED && buttons != MK_LBUTTON) POPUP_SUBMENU = nullptr;
    if (BAND_DRAG(buttons == MK_LBUTTON, x, y)) SetCapture(hwnd);
}

// Picks at MOUSE_PX, MOUSE_PY; a click on nothing shows "Background" as the atom information.
void pick_at_mouse() {
    PICK_TYPE = 0;
    IDATOM(PICK_NAME, PICK_TYPE, PICK_KIND, PICK_DRAWN);
    if (PICK_TYPE == 0 && ghWndStatus)
        SendMessageA(ghWndStatus, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("Background"));
}

void left_button_up(HWND hwnd, int x, int y) {
    if (!READ_OK) return;
    RESET_STATUS_BAR();
    BAND_ARMED = false;
    MOUSE_PX = x;
    MOUSE_PY = y;
    if (FILE_IS_OPEN && BAND_SHOWN) {
        // The Cut, Crop and Undo menu; a band released above or below the client area shows it at
        // the centre.
        if (y <= 0 || y >= CLIENT_H) {
            x = CLIENT_W / 2;
            y = CLIENT_H / 2;
        }
        track_popup(hwnd, LoadMenuA(ghInstance, MAKEINTRESOURCEA(IDR_MENU_BOX)), x, y, TPM_LEFTBUTTON);
    } else if (FILE_IS_OPEN) {
        pick_at_mouse();
    }
    ReleaseCapture();
}

void right_button_down(HWND hwnd, int x, int y) {
    if (!FILE_IS_OPEN) return;
    BAND_START[0] = MOUSE_PX = x;
    BAND_START[1] = MOUSE_PY = y;
    if (FIGURE_HIT && FIGURE_MOVE_PENDING) {
        HMENU m = LoadMenuA(ghInstance, MAKEINTRESOURCEA(IDR_MENU_FIGURE));
        EnableMenuItem(m, IDM_FIGURE_PASTE, MF_BYCOMMAND | MF_ENABLED);
        EnableMenuItem(m, IDM_FIGURE_MOVE, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(m, IDM_FIGURE_HIDE, MF_BYCOMMAND | MF_GRAYED);
        track_popup(hwnd, m, x, y, TPM_RIGHTBUTTON);
        return;
    }
    // The orientation figure's anchor, whether or not the figure is shown.
    const int ax = static_cast<int>(std::lround(CLIENT_W * IUCO[0]));
    const int ay = static_cast<int>(std::lround(CLIENT_H * IUCO[1]));
    FIGURE_HIT = std::abs(x - ax) < 10 && std::abs(y - ay) < 10;
    if (FIGURE_HIT) {
        track_popup(hwnd, LoadMenuA(ghInstance, MAKEINTRESOURCEA(IDR_MENU_FIGURE)), x, y, TPM_RIGHTBUTTON);
        return;
    }
    // The atom menu, titled with the atom under the point or "Background".
    HMENU menu = LoadMenuA(ghInstance, MAKEINTRESOURCEA(IDR_MENU_ATOM));
    if (!menu) return;
    HMENU sub = GetSubMenu(menu, 0);
    PICK_TYPE = 0;
    if (READ_OK) pick_at_mouse();
    PICKED_ATOM = PICK_TYPE > 0 ? PICK_DRAWN : 0;
    if (PICK_TYPE > 0) {
        const std::string name(PICK_NAME, 10);
        ModifyMenuA(sub, 0, MF_BYPOSITION | MF_STRING, IDM_ATOM_NAME, name.c_str());
        EnableMenuItem(sub, IDM_OBJECT_ATTRIBUTES, MF_BYCOMMAND | MF_ENABLED);
        EnableMenuItem(sub, IDM_DELETE_ATOM, MF_BYCOMMAND | MF_ENABLED);
        ATOM_DIALOG_START = PICK_TYPE;
    } else {
        ModifyMenuA(sub, 0, MF_BYPOSITION | MF_STRING, IDM_ATOM_NAME, "Background");
        EnableMenuItem(sub, IDM_OBJECT_ATTRIBUTES, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(sub, IDM_DELETE_ATOM, MF_BYCOMMAND | MF_GRAYED);
        ATOM_DIALOG_START = NATOM + 3;
    }
    track_popup(hwnd, menu, x, y, TPM_RIGHTBUTTON);
}

void exit_menu_loop(HWND hwnd, WPARAM popup) {
    if (!popup || FIGURE_MOVE_PENDING) return;
    // The band is drawn over a copy of the frame, so no drawing state needs restoring: the paint
    // shows the frame without it.
    InvalidateRect(hwnd, nullptr, TRUE);
    BAND_CLEAR();
    POPUP_SUBMENU = nullptr;
}

// A start that fails says so, and ends with a code other than 0 so that a program that started this
// one (a script, the tests) sees the failure even when no box could be shown; the error output
// also gets the step that failed and the system's code.
int start_failed(const char* text, const char* step) {
    const unsigned long error = GetLastError();
    std::fprintf(stderr, "%s (%s failed, system error %lu)\n", text, step, error);
    ERROR_MESSAGE(text);
    return 1;
}

}  // namespace

void RESET_STATUS_BAR() {
    if (!ghWndStatus) return;
    SendMessageA(ghWndStatus, SB_SETPARTS, 4, reinterpret_cast<LPARAM>(STATUS_PARTS));
    for (int i = 0; i < 4; ++i)
        SendMessageA(ghWndStatus, SB_SETTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(STATUS_TEXTS[i]));
}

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
    DescribePixelFormat(hdc, format, sizeof g_pfd, &g_pfd);
    if (!(g_pfd.dwFlags & PFD_NEED_PALETTE)) return;
    int n = g_pfd.cColorBits >= 32 ? 0 : 1 << g_pfd.cColorBits;
    std::vector<char> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (n > 0 ? n : 1));
    LOGPALETTE* pal = reinterpret_cast<LOGPALETTE*>(block.data());
    pal->palVersion = 0x300;
    pal->palNumEntries = static_cast<WORD>(n);
    int rmax = (1 << g_pfd.cRedBits) - 1, gmax = (1 << g_pfd.cGreenBits) - 1, bmax = (1 << g_pfd.cBlueBits) - 1;
    for (int i = 0; i < n; ++i) {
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

void COMMAND1_CLICK() {
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    if (bits <= 8) {
        MESSAGE(20);
        ExitProcess(0);
    }
    ReleaseDC(nullptr, screen);
}

// The registered messages asking whether the program is at rest (see SCENE_SETTLED) and what its
// movie player shows and waits for (see SCENE_PLAYER_ANSWER).
UINT SETTLED_MESSAGE = 0;
UINT PLAYER_MESSAGE = 0;

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        ghPalette = nullptr;
        ghDC = GetDC(hwnd);
        ghRC = CREATE_SCENE_CONTEXT(hwnd, ghDC, SETDCPIXELFORMAT);
        return 0;
    case WM_DESTROY:
        RELEASE_SCENE_CONTEXT();
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        size(hwnd, lparam);
        return 0;
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_COMMAND:
        return COMMANDS(hwnd, wparam);
    case WM_CTLCOLOREDIT:
        return 0;
    case WM_LBUTTONDOWN:
        left_button_down(hwnd, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    case WM_MOUSEMOVE:
        mouse_move(hwnd, wparam, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    case WM_LBUTTONUP:
        left_button_up(hwnd, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    case WM_RBUTTONDOWN:
        right_button_down(hwnd, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    case WM_EXITMENULOOP:
        exit_menu_loop(hwnd, wparam);
        return 0;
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
        if (ghPalette && reinterpret_cast<HWND>(wparam) != hwnd) {
            HDC dc = GetDC(hwnd);
            SelectPalette(dc, ghPalette, FALSE);
            if (RealizePalette(dc)) UpdateColors(dc);
            ReleaseDC(hwnd, dc);
        }
        return 0;
    default:
        if (message == SETTLED_MESSAGE && message != 0) return SCENE_SETTLED() ? 1 : 0;
        if (message == PLAYER_MESSAGE && message != 0) return static_cast<LRESULT>(SCENE_PLAYER_ANSWER());
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

}  // namespace morvalin

using namespace morvalin;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
    ghInstance = instance;
    CLIENT_W = CLIENT_H = 0;   // no size message yet
    INSTALL_WINDOWS_MAIN_WINDOW_PORT();
    INSTALL_APPEARANCE_PORTS();
    INSTALL_HELP_PORT();
    INSTALL_EDITOR_PORT();
    INSTALL_QUELMO_WINDOW_PORT();
    common::INSTALL_SYMMETRY_LIBRARY();
    INSTALL_METRIC_LIBRARY();
    const char* const NAME = "morvalin_w";
    SETTLED_MESSAGE = RegisterWindowMessageA(MORVALIN_W_AT_REST);
    PLAYER_MESSAGE = RegisterWindowMessageA(MORVALIN_W_PLAYER);
    if (!previous) {
        WNDCLASSA wc{};
        // The device context is kept for the program's life and carries the rendering context, so the
        // window has a context of its own.
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
        wc.lpfnWndProc = MainWndProc;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, NAME);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = NAME;
        if (!RegisterClassA(&wc)) return start_failed("Error initializing application morvalin_w", "RegisterClass");
    }
    ghMenu = LoadMenuA(ghInstance, "MORVALIN_W");
    if (!ghMenu) ERROR_MESSAGE("Error loading Menu(String)");
    ghMenuAtom = LoadMenuA(ghInstance, MAKEINTRESOURCEA(IDR_MENU_ATOM));
    ghMenuBox = LoadMenuA(ghInstance, MAKEINTRESOURCEA(IDR_MENU_BOX));
    ghMenuFigure = LoadMenuA(ghInstance, MAKEINTRESOURCEA(IDR_MENU_FIGURE));
    if (!ghInstance) ERROR_MESSAGE("ghInstance is zero");
    if (!ghMenu) ERROR_MESSAGE("Error loading Menu");
    ghAccel = LoadAcceleratorsA(ghInstance, NAME);
    if (!ghAccel) ERROR_MESSAGE("Error loading Accelerators");

    COMMAND1_CLICK();

    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::vector<std::string> args;
    for (int i = 1; i < __argc; ++i) args.emplace_back(__argv[i]);
    INITIALIZE(path, args);

    ghWndmain = CreateWindowA(NAME, NAME, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 100, 100, 400,
                              100, nullptr, ghMenu, ghInstance, nullptr);
    // Without its main window the program could never be ended: it ends at once.
    if (!ghWndmain) return start_failed("ghWndmain is zero", "CreateWindow");
    DLGSETMAINWINDOW(ghWndmain);

    InitCommonControls();   // before the status bar is created
    ghWndStatus = CreateWindowA(STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                ghWndmain, reinterpret_cast<HMENU>(static_cast<INT_PTR>(STATUS_BAR_ID)), ghInstance,
                                nullptr);
    for (int& edge : STATUS_PARTS) edge = 0;
    RESET_STATUS_BAR();
    // The scene draws into the main window's rendering context from here on.
    INSTALL_SCENE_WINDOW(ghWndmain, ghWndStatus);

    ShowWindow(ghWndmain, SW_SHOWMAXIMIZED);
    RECT r;
    GetWindowRect(ghWndmain, &r);
    WINDOW_MAXW = r.right - r.left;
    WINDOW_MAXH = r.bottom - r.top;
    UpdateWindow(ghWndmain);
    // Under Wine the rendering surface of a window may be mapped on the display only after the first
    // paint, which is then lost; once the queued messages of the showing are handled the window is
    // painted again.
    // The program is not at rest before the window is painted again.
    MSG msg;
    auto take = [&msg] {
        BusyLook busy;
        return PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != 0;
    };
    while (take()) {
        // A quit taken here (the window closed while it was first shown) is left for the message
        // loop, which ends the program with it.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    GdiFlush();
    InvalidateRect(ghWndmain, nullptr, FALSE);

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
    return static_cast<int>(msg.wParam);
}
