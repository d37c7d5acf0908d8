// Small routines the powder program's dialogs share to fill and read their boxes.  Windows only.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "fixedtext.h"

namespace nolt {

inline void set_box(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

inline bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
inline void check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// A box's text without its leading and trailing blanks.
inline std::string trimmed_left(std::string_view s) {
    s = rtrim(s);
    size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

}  // namespace nolt
