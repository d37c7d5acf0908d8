// Context help of the powder program's dialogs: the pop-up topic of a control.  Windows only.
#pragma once
#include <windows.h>

namespace nolt {

// Opens "Contexthelp.hlp" of the program folder as a pop-up for a control's help request.
void CONTEXT_HELP(LPARAM help_info);

}  // namespace nolt
