// What the shell sets at start-up and when files are opened and the structure code reads: the output
// folder and the files in it, whether it can be written, the current data set's title and whether a
// newly chosen file is being read.  The state of the file dialogs and the recent-file list is the
// shell's (filestate.h); the report settings are in reportsettings.h, the file shown in
// currentfile.h.
#pragma once
#include <string_view>

#include "fixedtext.h"
#include "folders.h"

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

// Set when a file has just been chosen and its first data set is about to be read: a failure of
// that read makes the whole file a bad file rather than keeping the structure shown before.
extern bool NEW_FILE_PENDING;

}  // namespace morvalin
