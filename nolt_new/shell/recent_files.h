// The recent-file list of the powder program (RECENT_FILES, entries 1 to 5, newest first) and the
// folder its file dialogs open in.  Portable: the menu is rebuilt through FRAME_PORT (frame_state.h).
#pragma once

namespace nolt {

// Puts a path at the head of the recent list: an entry with the same bare file name gives up its
// place, otherwise entry 5 drops out.  Then the settings file, the dialog folder and the menu follow.
void ADJUST_LASTFILENAMES(const char* path, int length);
// Removes recent entry k (1 to 5): the entries behind it move up, entry 5 becomes blank.
void REMOVE_RECENT_ENTRY(int k);
// Sets DIALOG_FOLDER to the folder of recent entry 1 when that file exists.
void UPDATE_DIRDATA();

}  // namespace nolt
