// The drawing program's entry, main window and command dispatcher (Windows only).
#pragma once
#include <windows.h>

#include <utility>

#include "mainwindow_win.h"

namespace morvalin {

extern HMENU ghMenuAtom, ghMenuBox, ghMenuFigure;   // the pop-up menus
extern HACCEL ghAccel;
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
extern int PICKED_ATOM;   // drawn atom under the last right click, 0 none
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

}  // namespace morvalin
