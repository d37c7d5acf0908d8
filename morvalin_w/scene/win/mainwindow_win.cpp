#include "mainwindow_win.h"

#include "QUELMO_win.h"

namespace morvalin {

HINSTANCE ghInstance = nullptr;
HWND ghWndmain = nullptr;
HMENU ghMenu = nullptr;
HWND ghWndStatus = nullptr;

namespace {

// The dialog whose control is being handled, when it has a window.
HWND calling_dialog() {
    if (current_dialog == nullptr) return nullptr;
    HWND d = DLGWINDOW(*current_dialog);
    return d != nullptr && IsWindow(d) ? d : nullptr;
}

}  // namespace

ModalOwner::ModalOwner(HWND dialog) : owner_(dialog != nullptr ? dialog : calling_dialog()) {
    if (owner_ == nullptr) owner_ = ghWndmain;
    // A modeless dialog leaves the main window enabled: it is disabled here for as long as the
    // modal window is up, as the modal window's own owner is.
    if (owner_ != ghWndmain && ghWndmain != nullptr && IsWindowEnabled(ghWndmain)) {
        EnableWindow(ghWndmain, FALSE);
        main_disabled_ = true;
    }
}

ModalOwner::~ModalOwner() {
    if (main_disabled_) EnableWindow(ghWndmain, TRUE);
}

}  // namespace morvalin
