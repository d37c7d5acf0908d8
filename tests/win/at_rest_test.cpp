// The at-rest answer that the end-to-end tests wait on, asked of a window thread of this process
// through the same helper the tests use: it must not say "at rest" while a command still works in
// a loop that looks into the queue, nor while the dialog a command opens has not yet shown.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "at_rest_win.h"
#include "e2e_support.h"

namespace {

const char* const AT_REST = "at_rest_test_settled";
const char* const LATE_CAPTION = "Opened late";
enum Command : int {
    WORK_IN_STEPS = 101,   // works a known while, looking into the queue between its steps
    LATE_DIALOG = 102,     // works a known while, then opens a modal dialog
};
constexpr int STEP_MS = 150, STEPS = 4;

std::atomic<int> steps_done{0};

// A modal dialog without controls, created hidden as a dialog template without WS_VISIBLE is: its
// loop shows it once it first finds the queue empty.
struct LateDialog {
    DLGTEMPLATE header;
    WORD menu, window_class;
    wchar_t caption[16];
};
const LateDialog& late_dialog_template() {
    static LateDialog t = [] {
        LateDialog d{};
        d.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        d.header.cx = 120;
        d.header.cy = 40;
        const char* c = LATE_CAPTION;
        for (int i = 0; c[i] && i < 15; ++i) d.caption[i] = static_cast<wchar_t>(c[i]);
        return d;
    }();
    return t;
}
// The dialog finishes opening in a message it posts to itself (as a dialog that fills a long list
// does), which its loop takes before it shows the dialog.
INT_PTR CALLBACK late_dialog_proc(HWND d, UINT m, WPARAM wp, LPARAM) {
    if (m == WM_INITDIALOG) {
        PostMessageA(d, WM_APP, 0, 0);
        return TRUE;
    }
    if (m == WM_APP) {
        Sleep(2 * STEP_MS);
        return TRUE;
    }
    if (m == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        EndDialog(d, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    static const UINT at_rest = RegisterWindowMessageA(AT_REST);
    if (m == at_rest) return THREAD_AT_REST() ? 1 : 0;
    if (m == WM_COMMAND && LOWORD(wp) == WORK_IN_STEPS) {
        for (int k = 0; k < STEPS; ++k) {
            Sleep(STEP_MS);
            steps_done = k + 1;
            BusyLook busy;   // as a movie keeps the screen live between its frames
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        }
        return 0;
    }
    if (m == WM_COMMAND && LOWORD(wp) == LATE_DIALOG) {
        Sleep(STEP_MS);
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr), &late_dialog_template().header, w, late_dialog_proc, 0);
        return 0;
    }
    if (m == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(w, m, wp, lp);
}

// A window on a thread of its own, with a message loop as the programs have.
class WindowThread {
public:
    WindowThread() {
        thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
        e2e::wait_for([&] { return window_.load() != nullptr; });
    }
    ~WindowThread() {
        if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
        WaitForSingleObject(thread_, 10000);
        CloseHandle(thread_);
    }
    HWND window() const { return window_; }
    bool settled() { return e2e::answers_at_rest(window_, AT_REST, e2e::STATE_WAIT_MS); }

private:
    static DWORD WINAPI run(void* self) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "at_rest_test";
        RegisterClassA(&wc);
        HWND w = CreateWindowA(wc.lpszClassName, "at rest", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, wc.hInstance, nullptr);
        static_cast<WindowThread*>(self)->window_ = w;
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return 0;
    }
    HANDLE thread_ = nullptr;
    std::atomic<HWND> window_{nullptr};
};

TEST(AtRest, NotWhileACommandStillWorksBetweenItsLooksIntoTheQueue) {
    WindowThread t;
    ASSERT_TRUE(t.settled());
    steps_done = 0;
    const DWORD start = GetTickCount();
    ASSERT_TRUE(PostMessageA(t.window(), WM_COMMAND, WORK_IN_STEPS, 0));
    ASSERT_TRUE(t.settled());
    EXPECT_EQ(steps_done.load(), STEPS);
    EXPECT_GE(GetTickCount() - start, static_cast<DWORD>(STEPS * STEP_MS - 50));
}

TEST(AtRest, ADialogThatOpensLateIsShownWhenTheAnswerComes) {
    WindowThread t;
    ASSERT_TRUE(t.settled());
    const DWORD pid = GetCurrentProcessId();
    ASSERT_TRUE(PostMessageA(t.window(), WM_COMMAND, LATE_DIALOG, 0));
    ASSERT_TRUE(t.settled());
    // No wait here: at rest means the dialog is on the screen and waits for input.
    HWND dialog = e2e::find_window(pid, "#32770", LATE_CAPTION);
    ASSERT_NE(dialog, nullptr) << "at rest before the dialog showed";
    // Answered once at rest, the dialog goes with the one answer.
    ASSERT_TRUE(e2e::post_settled(dialog, WM_COMMAND, IDOK, 0));
    EXPECT_TRUE(e2e::wait_for([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(t.settled());
}

}  // namespace
