/*
 * Passes a control's help id to WinHelp, whose pop-up mode shows the topic without opening the
 * main help window.
 */
#include "context_help_win.h"

#include <string>

#include "nolt_newmod.h"

namespace nolt {

void CONTEXT_HELP(LPARAM help_info) {
    const HELPINFO* h = reinterpret_cast<const HELPINFO*>(help_info);
    if (!h) return;
    std::string file = PROGRAM_PATHS.PROGRAM_FOLDER.str() + "Contexthelp.hlp";
    WinHelpA(static_cast<HWND>(h->hItemHandle), file.c_str(), HELP_CONTEXTPOPUP, h->dwContextId);
}

}  // namespace nolt
