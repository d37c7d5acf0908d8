// The drawing program's main window as the window side of every room sees it: its handles, set by
// the shell when it makes the window, and the owner of the modal windows opened over it.
#pragma once
#include <windows.h>

namespace morvalin {

extern HINSTANCE ghInstance;
extern HWND ghWndmain;
extern HMENU ghMenu;       // the main menu bar
extern HWND ghWndStatus;   // the status bar

// The owner of a modal window (a file dialog, a question) for as long as it is up.  Opened from a
// dialog (the one given, or the dialog whose control is being handled) it is owned by that dialog:
// it stays in front of it and on closing gives that dialog back its input, so the dialog is not
// left behind the main window and its buttons cannot start a second one meanwhile.  Otherwise the
// main window owns it once it exists.  Either way no command of the main window runs while it is
// up: under a modal dialog the main window is disabled already, under a modeless dialog it is
// disabled until the modal window has closed.
class ModalOwner {
public:
    explicit ModalOwner(HWND dialog = nullptr);
    ~ModalOwner();
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;
    HWND window() const { return owner_; }

private:
    HWND owner_;
    bool main_disabled_ = false;
};

}  // namespace morvalin
