// The at-rest answer of the programs' main windows.
#include "at_rest_win.h"

#include <cstring>

namespace {

// A modal dialog (message boxes and the system's file, colour, font and print dialogs included) is
// created hidden and shown by its own loop once that loop first finds the queue empty; the
// question of a driving program may be answered in that first look.  Until it shows, the dialog is
// an enabled, hidden top-level window of the system's dialog class.
BOOL CALLBACK find_opening_dialog(HWND w, LPARAM found) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::strcmp(cls, "#32770") != 0 || IsWindowVisible(w) || !IsWindowEnabled(w)) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

bool dialog_opening() {
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), find_opening_dialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

bool THREAD_AT_REST() {
    if (BusyLook::count() > 0) return false;
    const UINT waiting = HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_TIMER | QS_HOTKEY));
    if (waiting != 0 || dialog_opening()) return false;
    // A look into the empty queue: under Wine what was drawn with the GDI reaches the screen when the
    // thread finds its queue empty.
    MSG msg;
    return !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
}
