// The setup program: one modeless dialog that chooses or creates the folder for the drawing
// program's output and settings files and records it in setup.ini beside the program.
#include <windows.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "QUELMO_win.h"
#include "morvalin_setup.h"
#include "resource.h"
#include "setupport_win.h"

using namespace setup;

namespace {

std::string current_folder() {
    std::vector<char> buf(MAX_PATH + 1, '\0');
    DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(buf.size()), buf.data());
    if (n >= buf.size()) {
        buf.assign(n + 1, '\0');
        n = GetCurrentDirectoryA(static_cast<DWORD>(buf.size()), buf.data());
    }
    return n > 0 && n < buf.size() ? std::string(buf.data(), n) : std::string();
}

std::string module_path(HINSTANCE instance) {
    std::vector<char> buf(MAX_PATH + 1, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(instance, buf.data(), static_cast<DWORD>(buf.size()));
        if (n < buf.size()) return std::string(buf.data(), n);
        buf.assign(buf.size() * 2, '\0');
    }
}

int failed() {
    SETUP_PORT().message_box(Box::Ok, std::string(INIT_FAILED_TEXT), std::string(ERROR_CAPTION));
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // The folder browser is a shell object: the thread is a single-threaded apartment.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    static WinSetupPort port(current_folder());
    SET_SETUP_PORT(&port);
    morvalin::INSTALL_QUELMO_WINDOW_PORT();

    if (!SETUP_PREPARE(module_path(instance))) return failed();
    HICON icon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    if (!morvalin::DLGMODELESS(SETUP_DIALOG, show)) return failed();
    SendMessageA(morvalin::DLGWINDOW(SETUP_DIALOG), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

    MSG msg{};
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) > 0) {
        if (morvalin::DLGISDLGMESSAGE(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Releasing a dialog that is still shown (after OK) closes it first.
    morvalin::DLGUNINIT(SETUP_DIALOG);
    CoUninitialize();
    return got == 0 ? static_cast<int>(msg.wParam) : 0;
}
