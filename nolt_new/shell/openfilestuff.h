// Opening data files in the powder program: from the command line, the open-file dialog, the recent
// list or the Mixtures dialog.  Portable: the dialogs and menus are reached through FRAME_PORT
// (frame_state.h); the recent list is recent_files.h, the window titles file_titles.h.
#pragma once
#include <string>
#include <string_view>

#include "fixedtext.h"

namespace nolt {

// Opens a data file: mode -1 the path in WORK_TEXT, 0 the open-file dialog, 1 to 5 recent entry 1
// to 5, 6 the open-file dialog adding the file as a further phase.
// Mode 6 with ten phases loaded asks for no file and shows TEN_PHASES_TEXT.
void GETFILENAME(int mode);
constexpr const char* TEN_PHASES_TEXT = "Ten phases are loaded: a mixture holds no more.";

}  // namespace nolt
