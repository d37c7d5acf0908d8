// What the file dialogs and the recent-file list leave for the commands: the settings file of the
// list, the start folders and names of the dialogs, the list itself, how the last dialogs ended and
// how the main window paints after them.  The shell sets them at start-up and when files are
// chosen; the media commands read the bitmap's.  The values in brackets are the load values.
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

extern int PAINT_MODE;          // how the next paint is handled, one of the values below (PAINT_NORMAL)
// The values of PAINT_MODE.  A file dialog leaves the window to be repainted under it: right after a
// file was chosen one paint is skipped, and after some dialogs the last frame is shown again rather
// than the scene rebuilt.  Every command sets PAINT_NORMAL.
constexpr int PAINT_NORMAL = 0;              // draw the scene
constexpr int PAINT_SKIP_ONCE = 1;           // a file was chosen: skip this paint, then PAINT_LAST_FRAME
constexpr int PAINT_LAST_FRAME = 2;          // show the last frame again (after the bitmap save dialog)
constexpr int PAINT_AFTER_EXE_CANCEL = 3;    // the executable choice was cancelled: draw the scene
constexpr int PAINT_AFTER_FILE_CANCEL = 4;   // a data-file or bitmap dialog was cancelled: the last frame

// Puts how the last dialogs ended (the four flags above) and the paint mode back to their load
// values (false, false, 0, false; PAINT_NORMAL).
void RESET_DIALOG_OUTCOMES();

}  // namespace morvalin
