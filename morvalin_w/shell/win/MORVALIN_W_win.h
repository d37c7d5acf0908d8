// The drawing program's entry, main window and command dispatcher (Windows only).
#pragma once
#include <windows.h>

#include <utility>

namespace morvalin {

extern HINSTANCE ghInstance;
extern HWND ghWndmain;
extern HMENU ghMenu, ghMenuAtom, ghMenuBox, ghMenuFigure;
extern HACCEL ghAccel;
extern HWND ghWndStatus;
extern int STATUS_PARTS[4];
extern HDC ghDC;
extern HGLRC ghRC;
extern HPALETTE ghPalette;
extern int ATOM_DIALOG_START;   // first entry of the Atom Attributes dialog

// Left by the main window's mouse handling for the commands: what the last pick hit (its kind and
// drawn atom, for the pop-up menu's commands), and whether the orientation figure waits for the
// click that places it.
extern int PICK_KIND;
extern int PICK_DRAWN;
extern bool FIGURE_MOVE_PENDING;

constexpr int STATUS_BAR_ID = 1;   // control identifier of the status bar

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
void SETDCPIXELFORMAT(HDC hdc);
void COMMAND1_CLICK();
// Sets the four status-bar parts from STATUS_PARTS and their initial texts.
void RESET_STATUS_BAR();

// Carries out the menu, pop-up or accelerator command in wparam; the pick, the selection band and
// the figure's move come from the shared state above and the selection band's.
LRESULT COMMANDS(HWND hwnd, WPARAM wparam);
void DISPLAY_ABOUT_DIALOGBOX();

// The shell's window side: menu items, title, status bar, file dialogs and the message boxes on the
// main window; installed by WinMain.
void INSTALL_WINDOWS_SHELL_PORT();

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
