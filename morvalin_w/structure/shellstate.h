// Shell globals of the drawing program: the folders, the settings-file paths, the recent-file list,
// the state of the current file and data set, and the current structure limits.  The shell sets
// them at start-up and when files are opened; the portable structure routines only read them (the
// structure-limits commands also change DRAW_LIMITS).  Kept in this small header so that portable
// code needs nothing of the window layer.  The display settings and the window values the scene
// shares are in displaysettings.h.
#pragma once
#include <string_view>

#include "farray.h"
#include "fixedtext.h"
#include "folders.h"
#include "recentmenu.h"

namespace morvalin {

using PathText = FText<PATHLEN>;
// A blank-padded folder or path text as a view of its PATHLEN characters.
inline std::string_view path_view(const char* text) { return std::string_view(text, PATHLEN); }

// Writable folder for settings and reports, ending with a path separator.
extern char OUTPUT_FOLDER[PATHLEN];
// Full path of atomattr.INI in the output folder (blank when there is none).
extern char ATOMATTR_FILE[PATHLEN];

// True when the settings file in the output folder could not be written; database data sets are
// then refused and the report commands grayed.
extern bool NOT_WRITABLE;
// Name of the current data set of a database file, blank padded.
extern char DATASET_TITLE[PATHLEN];

// Lower corner (x, y, z), then upper corner of the drawn region: fractional coordinates, Cartesian
// angstrom in molecule mode.
extern FArray1<float, 6> DRAW_LIMITS;

extern PathText PARM_FILE;          // OUTPUT_FOLDER + "VREKPARM.INI"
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

extern bool BITMAP_CHOSEN;      // the last bitmap dialog ended with a chosen file
extern bool EXE_CHOSEN;         // the last executable dialog ended with a chosen file
extern int SAVE_MODE;           // 1 while the bitmap save dialog is wanted
extern bool NO_FILE_AT_SAVE;    // a save dialog opened while no structure file was open
extern int OBJECT_KIND;         // material the Object Attributes dialog edits: 1, 2 or 3

// Set when a file has just been chosen and its first data set is about to be read: a failure of
// that read makes the whole file a bad file rather than keeping the structure shown before.
extern bool NEW_FILE_PENDING;

}  // namespace morvalin
