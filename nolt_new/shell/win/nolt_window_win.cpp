/*
 * Keeps the window handles that the frame and its dialogs share, divides the status bar into parts
 * and runs dialogs that may need another showing.
 */
#include "nolt_window_win.h"

#include <commctrl.h>

namespace nolt {

WindowHandles WINDOW_HANDLES;
bool DIALOG_RETRY = false;

namespace {

WindowHandles& WH = WINDOW_HANDLES;

}  // namespace

void SET_STATUS_PARTS() {
    // At 96 dots per inch 0.9 * 96 = 86.4 is cut to 86: parts end at 86 and 172, and -1 runs the
    // last to the right edge.
    int p = static_cast<int>(0.9f * static_cast<float>(GetDeviceCaps(WH.FRAME_DC, LOGPIXELSX)));
    WH.STATUS_PARTS[0] = p;
    WH.STATUS_PARTS[1] = 2 * p;
    WH.STATUS_PARTS[2] = -1;
    if (WH.STATUS_BAR) SendMessageA(WH.STATUS_BAR, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(WH.STATUS_PARTS));
}

void SET_STATUS_TEXT(int part, const char* text) {
    if (WH.STATUS_BAR) SendMessageA(WH.STATUS_BAR, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}

INT_PTR RUN_VALIDATING_DIALOG(int resource, DLGPROC procedure) {
    DIALOG_RETRY = true;
    INT_PTR result = -1;
    while (DIALOG_RETRY) {
        result = DialogBoxParamA(WH.INSTANCE, MAKEINTRESOURCEA(resource), WH.FRAME_WINDOW, procedure, 0);
        if (result == -1) {
            DIALOG_RETRY = false;
            break;
        }
    }
    return result;
}

}  // namespace nolt
