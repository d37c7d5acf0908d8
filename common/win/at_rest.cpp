// The at-rest answer of the programs' main windows.
#include "at_rest.h"

bool THREAD_AT_REST() {
    const UINT waiting = HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_TIMER | QS_HOTKEY));
    if (waiting != 0) return false;
    // A look into the empty queue: under Wine what was drawn with the GDI reaches the screen when the
    // thread finds its queue empty.
    MSG msg;
    return !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
}
