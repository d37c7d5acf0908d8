// The setup program's dialog routines: the state of one run, the start-up up to the shown dialog,
// and the routines bound to the setup dialog and the New Folder dialog.  They work on the dialog
// records through the dialog layer and reach the system through SETUP_PORT(), so they run natively
// on records of dialogs that are not shown.
#pragma once
#include <string_view>

#include "QUELMO.h"
#include "fixedtext.h"
#include "setup_ini.h"

namespace setup {

using PathText = FText<PATH_TEXT_LEN>;

// Drive and folder of the setup program, ending with the separator: setup.ini is written there.
extern PathText PROGRAM_FOLDER;
extern PathText SETUP_FOLDER;        // the folder that OK applies
extern PathText NEW_FOLDER_PARENT;   // edit box 1006 when New Folder... is pressed, then the joined path
extern PathText NEW_FOLDER_NAME;     // the name typed into the New Folder dialog
extern PathText NEW_FOLDER_PREVIEW;  // the join shown live in the New Folder dialog
extern PathText BROWSE_PATH;         // the path of the last folder browse of this run, blank for none

extern morvalin::DialogRecord SETUP_DIALOG;       // the setup dialog, for the whole run
extern morvalin::DialogRecord NEW_FOLDER_DIALOG;  // within one New Folder command

// The start up to showing: the program folder from the executable's full path, the setup dialog
// bound with its routines and preset with the program folder.  False when the dialog's template
// cannot be bound.
bool SETUP_PREPARE(std::string_view executable_path);

// Dialog routine of the setup dialog: when its window is destroyed the program ends.
void MORVALIN_SETUPSUB(morvalin::DialogRecord& dlg, int id, int kind);
// OK: creates and tests the folder, records it (or the program folder) in setup.ini and ends.
void MORVALIN_SETUPAPPLY(morvalin::DialogRecord& dlg, int id, int kind);
// Browse...: the folder chosen in the shell's browser, or the program folder, into the edit box.
void MORVALIN_SETUP_ONBROWSE(morvalin::DialogRecord& dlg, int id, int kind);
// New Folder...: the edit box's folder joined with a name typed into the New Folder dialog.
void ON_NEWFOLDER(morvalin::DialogRecord& dlg, int id, int kind);
// Change of the name in the New Folder dialog: shows the joined path.
void UPDATEPATHNAME(morvalin::DialogRecord& dlg, int id, int kind);

}  // namespace setup
