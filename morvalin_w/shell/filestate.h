// What the file dialogs and the recent-file list leave for the commands: the settings file of the
// list, the start folders and names of the dialogs, the list itself and how the last dialogs ended.
// The shell sets them at start-up and when files are chosen; the media commands read the bitmap's.
#pragma once
#include "farray.h"
#include "recentmenu.h"
#include "shellstate.h"

namespace morvalin {

extern PathText RECENT_INI;         // OUTPUT_FOLDER + "vrekfile.ini"
extern PathText DEFAULT_DIRECTORY;  // start folder of the bitmap dialogs
extern PathText BITMAP_FILE;        // the last bitmap file
extern PathText DATA_FOLDER;        // start folder of the structure-file dialog
extern PathText WORK_TEXT;          // joined command line; result of PROCESSFILENAME
extern PathText FILE_DLG_NAME;      // name chosen in the last file dialog

// RECENT_LIST(1) .. RECENT_LIST(5) newest first; entry 6 is only ever blank.  Entry 1 is the file
// shown: CURRENT_FILE is kept equal to it (SYNC_CURRENT_FILE after every change of the list).
extern FArray1<PathText, NRECENT + 1> RECENT_LIST;
extern int RECENT_COUNT;
// Sets CURRENT_FILE to the newest entry of the recent list.
void SYNC_CURRENT_FILE();

extern bool BITMAP_CHOSEN;      // the last bitmap dialog ended with a chosen file
extern bool EXE_CHOSEN;         // the last executable dialog ended with a chosen file
extern int SAVE_MODE;           // 1 while the bitmap save dialog is wanted
extern bool NO_FILE_AT_SAVE;    // a save dialog opened while no structure file was open

}  // namespace morvalin
