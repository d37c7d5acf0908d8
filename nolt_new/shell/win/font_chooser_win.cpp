#include "font_chooser_win.h"

#include <commdlg.h>

#include <cstring>

#include "frame_state.h"

namespace nolt {

// The chooser works on a copy of the plot font: a chooser may write into the record it was handed
// even when the user cancels, and the plot texts and the settings file must keep the old font then.
bool CHOOSENEWFONT(HWND owner) {
    LOGFONTA font;
    std::memcpy(&font, &PLOT_SETTINGS.TEXT_FONT, sizeof font);
    CHOOSEFONTA cf = {};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &font;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    cf.nFontType = SCREEN_FONTTYPE;
    if (!ChooseFontA(&cf)) return false;
    std::memcpy(&PLOT_SETTINGS.TEXT_FONT, &font, sizeof font);
    return true;
}

}  // namespace nolt
