// The font chooser of the powder program's plot texts.  Windows only.
#pragma once
#include <windows.h>

namespace nolt {

// Shows the font chooser on the plot font; true when a font was chosen (it is then the plot font).
bool CHOOSENEWFONT(HWND owner);

}  // namespace nolt
