// QUELMO, window side: showing bound dialogs modal or modeless, the dialog procedures and the
// private class `BindDlg`, the transfer between records and control windows, and the tab pages.
// Compiled only in the Windows build; the records and value operations are in QUELMO.h.
#pragma once
#include <windows.h>

#include <cstddef>

#include "QUELMO.h"

namespace morvalin {

// Installs the window side's port (QUELMO_PORT): templates from the resources, GDI brushes, the
// transfer to and from control windows.  Every program that shows dialogs calls it at start-up.
void INSTALL_QUELMO_WINDOW_PORT();

// The program's main window: owner of modal dialogs opened outside any other dialog.  The shell sets
// it once the main window exists.
void DLGSETMAINWINDOW(HWND main_window);

// Runs the dialog modally; the result is its return value, or -1 when it cannot be shown (also when
// the record's dialog is already shown).  Owner: the given one, else the running modal dialog, else
// the dialog whose message is being handled, else the main window.
int DLGMODAL(DialogRecord& dlg, HWND owner = nullptr);
// Creates and shows the dialog as a modeless window of class `BindDlg`; false when it cannot.
bool DLGMODELESS(DialogRecord& dlg, int show = SW_SHOWNORMAL, HWND owner = nullptr);
// Gives a queued message to the keyboard handling of the active modeless dialog.
bool DLGISDLGMESSAGE(MSG& msg);

inline HWND DLGWINDOW(const DialogRecord& dlg) { return static_cast<HWND>(dlg.window); }

// Transfer of one control (position 1..control_count) of a shown dialog.
void DATA2DIALOG(DialogRecord& dlg, int pos);
void DIALOG2DATA(DialogRecord& dlg, int pos);
// Line `item` (from 1) of a list box alone; false when the window cannot take it (a sorted list, a
// line it does not have).
bool LIST_LINE2DIALOG(DialogRecord& dlg, int pos, int item);

// Tab pages: a tab's child dialog is a modeless dialog whose parent window is the tab control.
bool DLGGETTABCHILD(HWND tab, int id, DialogRecord*& child);
void DLGTABSHOW(HWND tab, int id, bool show);

// The dialog procedures and the window procedure of class `BindDlg`.
INT_PTR CALLBACK dlgmodalproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR CALLBACK dlgmodelessproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK dlgwndproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
INT_PTR DLGCOMMONPROC(DialogRecord& dlg, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Control notifications, scroll notifications and help requests of a dialog.
bool DLGWMCOMMAND(DialogRecord& dlg, int id, int code, HWND control);
void DLGWMSCROLL(DialogRecord& dlg, HWND control, int code, int thumb);
bool DLGHELP(DialogRecord& dlg, int id, int x, int y);

// Appends the initial list strings (resource type 240) of the dialog to its list and combo boxes.
void LOAD_INITIAL_LIST_ITEMS(DialogRecord& dlg, int id, HMODULE module);

// Lowest level: templates, creation of the windows, and the class `BindDlg`.
extern ATOM modeless_class_atom;
bool LOAD_DIALOG_TEMPLATE(int id, HMODULE module, const void*& data, std::size_t& size);
INT_PTR RUN_MODAL_BOX(DialogRecord& dlg, int id, HMODULE module, HWND parent, DLGPROC proc);
ATOM REGISTER_BINDDLG_CLASS(HWND parent, WNDPROC proc);
HWND CREATE_MODELESS_WINDOW(DialogRecord& dlg, int id, HMODULE module, HWND parent, int show, DLGPROC proc);

// Byte offsets of the record and the modal flag in a `BindDlg` window's extra bytes.
// The record's address takes one pointer slot (offset 30 in a 32-bit program), the modal flag follows.
constexpr int BINDDLG_RECORD_OFFSET = DLGWINDOWEXTRA;
constexpr int BINDDLG_MODAL_OFFSET = DLGWINDOWEXTRA + static_cast<int>(sizeof(LONG_PTR));
constexpr int BINDDLG_EXTRA = static_cast<int>(sizeof(LONG_PTR)) + 4;

}  // namespace morvalin
