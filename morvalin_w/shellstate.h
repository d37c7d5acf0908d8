// Shell globals of the drawing program: folders, settings-file paths, the recent-file list, the
// state of the current file and data set, and the paint mode of the main window.  Texts are
// blank-padded fixed texts of 255 characters; folder texts end with the path separator.
#pragma once
#include "farray.h"
#include "fixedtext.h"

namespace morvalin {

constexpr int PATHLEN = 255;
using PathText = FText<PATHLEN>;

constexpr int NRECENT = 5;     // recent files kept; the list has one more entry, always blank

extern PathText PROGRAM_FOLDER;     // drive and folder of the program file
extern PathText OUTPUT_FOLDER;      // folder of every file the program writes
extern PathText PARM_FILE;          // OUTPUT_FOLDER + "VREKPARM.INI"
extern PathText ATOMATTR_FILE;      // OUTPUT_FOLDER + "atomattr.INI"
extern PathText RECENT_INI;         // OUTPUT_FOLDER + "vrekfile.ini"
extern PathText DEFAULT_DIRECTORY;  // start folder of the bitmap dialogs
extern PathText BITMAP_FILE;        // the last bitmap file
extern PathText DATA_FOLDER;        // start folder of the structure-file dialog
extern PathText WORK_TEXT;          // joined command line; result of PROCESSFILENAME
extern PathText FILE_DLG_NAME;      // name chosen in the last file dialog
extern PathText FILE_EXT;           // ".vrk" or ".qem": the reader of the current data set
extern PathText DATASET_TITLE;      // title of the current entry of a database file

// RECENT_LIST(1) .. RECENT_LIST(5) newest first; entry 6 is only ever blank.  Entry 1 is the file shown.
extern FArray1<PathText, NRECENT + 1> RECENT_LIST;
inline PathText& CURRENT_FILE = RECENT_LIST.a[0];
extern int RECENT_COUNT;

extern int DATASET_NO;          // data set shown, from 1; 0 when the file has no readable data set
extern bool FILE_OPEN;          // a structure file is open
extern bool READ_OK;            // the last data-set read succeeded
extern bool STRUCTURE_SHOWN;    // the window shows the structure, not a bitmap
extern bool NOT_WRITABLE;       // vrekfile.ini cannot be written in the output folder
extern bool BITMAP_CHOSEN;      // the last bitmap dialog ended with a chosen file
extern bool EXE_CHOSEN;         // the last executable dialog ended with a chosen file
extern int SAVE_MODE;           // 1 while the bitmap save dialog is wanted
extern bool NO_FILE_AT_SAVE;    // a save dialog opened while no structure file was open
extern int PAINT_MODE;          // how the next paint message repaints (0 and 3 normally)
extern int OBJECT_KIND;         // material the Object Attributes dialog edits: 1, 2 or 3

// Set when a file has just been chosen and its first data set is about to be read: a failure of
// that read makes the whole file a bad file rather than keeping the structure shown before.
extern bool NEW_FILE_PENDING;

}  // namespace morvalin
