// Window routines that the drawing and the powder program share (Windows only): the recent-file
// items of the File menu and the centring of a window over its owner.  The portable half of the
// recent-file menu is in recentmenu.h.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// Removes the recent block's items from a main menu: the separator that opens the block (the first
// item of the File menu, the menu bar's first popup, whose command number is 0) and the items
// first_id to first_id + NRECENT - 1.  The separator is looked for among the File menu's own
// items, so a submenu (which carries no command number) is never taken for it.
void DELETE_MENU(HMENU menu, int first_id);
// Inserts the given (command number, text) items before item before_id ("Exit"), then the separator
// that closes the block.
void FILEMENU(HMENU menu, int before_id, const std::vector<std::pair<int, std::string>>& items);
// Rebuilds the recent-file block: DELETE_MENU, FILEMENU and, when the window exists, the redraw of its
// menu bar.  The File menu then reads: the fixed items, a separator, the recent names (none to five),
// a separator, "Exit".
void UPDATE_RECENT_MENU(HMENU menu, HWND window, int first_id, int before_id,
                        const std::vector<std::pair<int, std::string>>& items);

// Places a window centred over another one (over the work area when there is none), kept on the
// screen; its size, z-order and activation stay as they are.
void CENTERWINDOW(HWND child, HWND parent);
