// The powder program's entry: registers the frame window's class, loads its menu and accelerators,
// reads the settings and the command-line file, creates the frame and the status bar and runs the
// message loop.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "nolt_frame_win.h"
#include "nolt_newmod.h"
#include "nolt_window_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    using namespace nolt;
    WINDOW_HANDLES.INSTANCE = instance;
    WINDOW_HANDLES.FRAME_WINDOW = nullptr;
    INSTALL_SHELL_PORTS();
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
    // A start that fails says so, and ends with a code other than 0 so that a program that started
    // this one (a script, the tests) sees the failure even when no box could be shown (no window
    // can be made when the system has no display for the program); the text also goes to the
    // error output, where such a starter finds it, with the step that failed and the system's code.
    auto fail = [](const char* step) {
        const unsigned long error = GetLastError();
        const char* text = "Error initializing application nolt_new";
        std::fprintf(stderr, "%s (%s failed, system error %lu)\n", text, step, error);
        MessageBoxA(nullptr, text, "Error", MB_OK);
        return 1;
    };
    if (!previous) {
        WNDCLASSA wc = {};
        wc.style = CS_OWNDC | CS_DBLCLKS;
        wc.lpfnWndProc = MainWndProc;
        wc.cbWndExtra = 4;
        wc.hInstance = instance;
        wc.hIcon = LoadIconA(instance, "nolt");
        wc.hCursor = nullptr;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "nolt_newMain";
        if (!RegisterClassA(&wc)) return fail("RegisterClass");
    }
    WINDOW_HANDLES.MAIN_MENU = LoadMenuA(instance, "NOLT_NEW");
    WINDOW_HANDLES.ACCEL_TABLE = LoadAcceleratorsA(instance, "NOLT_NEW");
    if (!WINDOW_HANDLES.MAIN_MENU || !WINDOW_HANDLES.ACCEL_TABLE) return fail("loading the menu");
    INITIALIZE();
    HWND frame = CreateWindowA("nolt_newMain", "nolt_new", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                               WINDOW_HANDLES.MAIN_MENU, instance, nullptr);
    if (!frame) return fail("CreateWindow");
    ShowWindow(frame, show);
    WINDOW_HANDLES.STATUS_BAR = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0,
                                                0, frame, nullptr, instance, nullptr);
    SendMessageA(WINDOW_HANDLES.STATUS_BAR, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(WINDOW_HANDLES.STATUS_PARTS));
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (!TranslateAcceleratorA(frame, WINDOW_HANDLES.ACCEL_TABLE, &msg) &&
            !TranslateMDISysAccel(WINDOW_HANDLES.MDI_CLIENT, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return static_cast<int>(msg.wParam);
}
