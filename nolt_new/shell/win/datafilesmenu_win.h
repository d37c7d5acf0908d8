// The items of the powder program's Edit menu that follow the phases loaded: the per-phase
// data-file items and the Mixtures... item.  Windows only.
#pragma once
#include <windows.h>

namespace nolt {

// Brings the data-file items of the Edit menu in line with the phases loaded.
void UPDATE_DATA_FILES_MENU();
void DELETE_DATA_FILES_MENU();
void DATA_FILEMENU();
// Enables the Mixtures... item once a phase is loaded; grays it when none is.
void UPDATE_MIXTURES_ITEM();

}  // namespace nolt
