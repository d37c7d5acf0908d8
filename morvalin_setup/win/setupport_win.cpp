#include "setupport_win.h"

#include <shlobj.h>

#include <vector>

#include "QUELMO_win.h"
#include "morvalin_setup.h"

namespace setup {

namespace {
// The folder the browser opens on; read by browsecallbackproc while the browser starts.
std::string browse_selection;
}  // namespace

void WinSetupPort::create_folder(const std::string& path) { CreateDirectoryA(path.c_str(), nullptr); }

FolderTest WinSetupPort::set_current_folder(const std::string& path) {
    if (SetCurrentDirectoryA(path.c_str())) return FolderTest::Ok;
    return GetLastError() == ERROR_DIRECTORY ? FolderTest::NotAFolder : FolderTest::Missing;
}

std::string WinSetupPort::full_path(const std::string& path) {
    // Relative texts are resolved against the start folder, whatever an earlier OK made current.
    if (!start_folder_.empty()) SetCurrentDirectoryA(start_folder_.c_str());
    std::vector<char> buf(MAX_PATH + 1, '\0');
    DWORD n = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buf.size()), buf.data(), nullptr);
    if (n >= buf.size()) {  // longer than a full path: resolved all the same, OK refuses it
        buf.assign(n + 1, '\0');
        n = GetFullPathNameA(path.c_str(), static_cast<DWORD>(buf.size()), buf.data(), nullptr);
    }
    if (n == 0 || n >= buf.size()) return path;
    return std::string(buf.data(), n);
}

int WinSetupPort::message_box(Box kind, const std::string& text, const std::string& caption) {
    return MessageBoxA(nullptr, text.c_str(), caption.c_str(), kind == Box::YesNo ? MB_YESNO : MB_OK);
}

void WinSetupPort::post_quit(int code) { PostQuitMessage(code); }

int WinSetupPort::run_modal(morvalin::DialogRecord& dlg) {
    return morvalin::DLGMODAL(dlg, morvalin::DLGWINDOW(SETUP_DIALOG));
}

int CALLBACK browsecallbackproc(HWND window, UINT message, LPARAM, LPARAM) {
    if (message == BFFM_INITIALIZED && !browse_selection.empty())
        SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(browse_selection.c_str()));
    return 0;
}

std::string WinSetupPort::browse_folder(const std::string& selection) {
    browse_selection = selection;
    // Both buffers hold a full path: the shell writes up to MAX_PATH characters into them.
    char display[MAX_PATH + 1] = {};
    char path[MAX_PATH + 1] = {};
    BROWSEINFOA bi{};
    bi.hwndOwner = morvalin::DLGWINDOW(SETUP_DIALOG);
    bi.pidlRoot = nullptr;
    bi.pszDisplayName = display;
    bi.lpszTitle = "Select Folder";
    bi.ulFlags = BIF_EDITBOX | BIF_STATUSTEXT;
    bi.lpfn = browsecallbackproc;
    bi.lParam = 0;
    LPITEMIDLIST item = SHBrowseForFolderA(&bi);
    if (item != nullptr) {
        if (!SHGetPathFromIDListA(item, path)) path[0] = '\0';
        CoTaskMemFree(item);
    }
    return path;
}

}  // namespace setup
