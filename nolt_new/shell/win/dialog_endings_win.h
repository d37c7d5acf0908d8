// How the validating dialogs of the powder program end and read their boxes.  Such a dialog is
// shown again while DIALOG_RETRY stays set (see nolt_window_win.h): OK with good entries and Cancel
// clear it, an input error shows its message and sets it, so the dialog comes back with the texts
// typed.  Windows only.
#pragma once
#include <windows.h>

#include <string>

#include "char.h"
#include "nolt_window_win.h"

namespace nolt {

// Ends the dialog for good with `result` (IDOK or IDCANCEL).
inline void finish_dialog(HWND dialog, INT_PTR result) {
    DIALOG_RETRY = false;
    EndDialog(dialog, result);
}

// Ends the dialog after an input error: message `message` is shown, and the dialog is shown again.
inline void retry_dialog(HWND dialog, int message) {
    MESG_DISPLAY(dialog, message);
    DIALOG_RETRY = true;
    EndDialog(dialog, 0);
}

// The text of a box of the dialog, cut to `max_chars` characters.
inline std::string box_text(HWND dialog, int id, int max_chars) {
    char buf[512] = {};
    GetDlgItemTextA(dialog, id, buf, sizeof buf);
    std::string s = buf;
    if (static_cast<int>(s.size()) > max_chars) s.resize(static_cast<size_t>(max_chars));
    return s;
}

}  // namespace nolt
