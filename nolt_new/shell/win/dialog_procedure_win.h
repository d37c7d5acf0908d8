// The course the powder program's dialog procedures share: WM_INITDIALOG fills the boxes, a help
// request (F1 over a control) shows that control's pop-up help, and a WM_COMMAND goes to the dialog's
// command routine; every other message is left to the system.  A dialog that answers a further
// message (the close box, the colours of its statics) does so in its procedure before handing the
// rest here.  Windows only.
#pragma once
#include <windows.h>

#include "context_help_win.h"

namespace nolt {

// The two routines a dialog supplies.
struct DialogRoutines {
    // Fills the boxes when the dialog opens.
    void (*init)(HWND dialog);
    // A command from a control (`control` its id, `notification` the notification code): true when
    // the dialog handled it, false to leave it to the system.
    bool (*command)(HWND dialog, int control, int notification);
};

inline INT_PTR dialog_message(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam,
                              const DialogRoutines& routines) {
    switch (message) {
    case WM_INITDIALOG:
        routines.init(dialog);
        return TRUE;
    case WM_HELP:
        CONTEXT_HELP(lparam);
        return TRUE;
    case WM_COMMAND:
        return routines.command(dialog, LOWORD(wparam), HIWORD(wparam)) ? TRUE : FALSE;
    default:
        return FALSE;
    }
}

}  // namespace nolt
