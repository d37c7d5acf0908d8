/*
 * Passes dialog help requests to WinHelpA through one stateless object, which has static lifetime
 * because INSTALL_HELP_PORT hands out its address.
 */
#include "help_win.h"

#include <windows.h>

#include <string>

#include "help.h"

namespace morvalin {

namespace {

class WindowsHelpPort : public HelpPort {
public:
    void winhelp(void* owner, const std::string& file, unsigned command, int context) override {
        WinHelpA(static_cast<HWND>(owner), file.c_str(), command, static_cast<ULONG_PTR>(context));
    }
};

WindowsHelpPort g_help;

}  // namespace

void INSTALL_HELP_PORT() { SET_HELP_PORT(&g_help); }

}  // namespace morvalin
