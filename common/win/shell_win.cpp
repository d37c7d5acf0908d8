/*
 * Rebuilds a run of menu items in place and centres windows. The rebuild depends on its order:
 * deletion takes the separator in front of the names and leaves the one behind them, which then
 * opens the new block, while insertion adds a fresh closing separator.
 */
#include "shell_win.h"

#include "recentmenu.h"

void DELETE_MENU(HMENU menu, int first_id) {
    if (!menu) return;
    HMENU file_menu = GetSubMenu(menu, 0);
    int count = file_menu ? GetMenuItemCount(file_menu) : 0;
    for (int i = 0; i < count; ++i)
        if (GetMenuItemID(file_menu, i) == 0) {
            DeleteMenu(file_menu, static_cast<UINT>(i), MF_BYPOSITION);
            break;
        }
    // Fewer than NRECENT names may be present; DeleteMenu simply fails for a number the menu
    // lacks.
    for (int id = first_id; id < first_id + NRECENT; ++id) DeleteMenu(menu, static_cast<UINT>(id), MF_BYCOMMAND);
}

void FILEMENU(HMENU menu, int before_id, const std::vector<std::pair<int, std::string>>& items) {
    if (!menu) return;
    // Each item lands directly before before_id, behind those already inserted, so the names keep
    // the vector's order.
    for (const auto& item : items)
        InsertMenuA(menu, static_cast<UINT>(before_id), MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(item.first),
                    item.second.c_str());
    InsertMenuA(menu, static_cast<UINT>(before_id), MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}

void UPDATE_RECENT_MENU(HMENU menu, HWND window, int first_id, int before_id,
                        const std::vector<std::pair<int, std::string>>& items) {
    DELETE_MENU(menu, first_id);
    FILEMENU(menu, before_id, items);
    if (window) DrawMenuBar(window);
}

void CENTERWINDOW(HWND child, HWND parent) {
    RECT rc, rp;
    GetWindowRect(child, &rc);
    if (!parent || !GetWindowRect(parent, &rp)) SystemParametersInfoA(SPI_GETWORKAREA, 0, &rp, 0);
    int cw = rc.right - rc.left, ch = rc.bottom - rc.top;
    int pw = rp.right - rp.left, ph = rp.bottom - rp.top;
    HDC dc = GetDC(child);
    int sw = GetDeviceCaps(dc, HORZRES), sh = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(child, dc);
    // A parent at left 100 and 800 wide with a child 300 wide gives x = 100 + 250 = 350.
    int x = rp.left + (pw - cw) / 2;
    if (x < 0) x = 0;
    else if (x + cw > sw) x = sw - cw;
    int y = rp.top + (ph - ch) / 2;
    if (y < 0) y = 0;
    else if (y + ch > sh) y = sh - ch;
    SetWindowPos(child, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
