// The main window's port: what the portable code asks of the main window, its menu, its status bar
// and the file dialogs, and the message boxes of the numbered messages.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <string>
#include <utility>
#include <vector>

#include "mainwindowport_win.h"
#include "mainwindow_win.h"

#include "gw_graphicslib_win.h"
#include "shell_win.h"
#include "mainwindowport.h"
#include "vrekfeedback.h"
#include "resource.h"

namespace morvalin {

namespace {

// The buttons and the modality of a box of each kind.
UINT box_style(BoxKind kind) {
    if (kind == BoxKind::YesNo) return MB_YESNO;
    if (kind == BoxKind::Error) return MB_OK | MB_ICONHAND | MB_SYSTEMMODAL;
    return MB_OK;
}

// The program's boxes, owned by the main window unless a dialog asks them with itself as owner.
struct MainWindowBoxes : BoxHandler {
    int show(BoxKind kind, const std::string& text, const std::string& title) override {
        return MessageBoxA(ghWndmain, text.c_str(), title.c_str(), box_style(kind));
    }
    int show_owned(void* owner, BoxKind kind, const std::string& text, const std::string& title) override {
        const ModalOwner modal(static_cast<HWND>(owner));
        return MessageBoxA(modal.window(), text.c_str(), title.c_str(), box_style(kind));
    }
} message_box;

// The main window's menu, title, status bar and file dialogs; the cursor, the status bar as one part
// and the input drain are the scene's window services on the same window.
class WindowsMainWindowPort : public SceneWindowPort {
public:
    void enable_item(int id, bool on) override {
        if (ghMenu) EnableMenuItem(ghMenu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    }
    void check_item(int id, bool on) override {
        if (ghMenu) CheckMenuItem(ghMenu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    }
    void set_recent_items(const std::vector<std::pair<int, std::string>>& items) override {
        UPDATE_RECENT_MENU(ghMenu, ghWndmain, IDM_RECENT1, IDM_EXIT, items);
    }
    void set_title(const std::string& title) override {
        if (ghWndmain) SetWindowTextA(ghWndmain, title.c_str());
    }
    void show_maximized() override {
        if (!ghWndmain) return;
        ShowWindow(ghWndmain, SW_SHOWMAXIMIZED);
        UpdateWindow(ghWndmain);
    }
    void invalidate() override {
        if (ghWndmain) InvalidateRect(ghWndmain, nullptr, TRUE);
    }
    void set_status_text(int part, const std::string& text) override {
        if (ghWndStatus) SendMessageA(ghWndStatus, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text.c_str()));
    }
    bool file_dialog(const FileDialogRequest& r, std::string& chosen) override {
        char name[256] = {};
        r.proposed_name.copy(name, 255);
        std::string filter = r.filter;
        for (char& c : filter)
            if (c == '|') c = '\0';
        filter.push_back('\0');
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        const ModalOwner owner;
        ofn.hwndOwner = owner.window();
        ofn.lpstrFilter = filter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = name;
        ofn.nMaxFile = 255;
        ofn.lpstrInitialDir = r.start_folder.empty() ? nullptr : r.start_folder.c_str();
        ofn.lpstrTitle = r.title.c_str();
        ofn.lpstrDefExt = r.default_extension.empty() ? nullptr : r.default_extension.c_str();
        ofn.Flags = OFN_HIDEREADONLY;
        BOOL ok = r.save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
        if (!ok) return false;
        chosen = name;
        return true;
    }
};

WindowsMainWindowPort g_port;

}  // namespace

void INSTALL_WINDOWS_MAIN_WINDOW_PORT() {
    SET_MAIN_WINDOW_PORT(&g_port);
    SET_BOX_HANDLER(&message_box);
}

}  // namespace morvalin
