// Opening data files in the powder program: from the command line, the open-file dialog, the recent
// list or the Mixtures dialog.  Portable: the dialogs and menus are reached through FRAME_PORT
// (frame_state.h); the recent list is recent_files.h, the window titles file_titles.h.
#pragma once

namespace nolt {

// Where GETFILENAME takes its file from; a recent entry keeps its number (1 to 5).
enum class OpenMode {
    CommandLine = -1,   // the path in WORK_TEXT (the command line at start-up)
    Dialog = 0,         // the open-file dialog
    Recent1 = 1,        // recent entries 1 to 5
    Recent2 = 2,
    Recent3 = 3,
    Recent4 = 4,
    Recent5 = 5,
    AddPhase = 6,       // the open-file dialog, the file added as a further phase of the mixture
};
// The mode that opens recent entry k (1 to 5).
constexpr OpenMode RECENT_MODE(int k) { return static_cast<OpenMode>(k); }

// Opens a data file from where `mode` says: checks that it exists, puts it at the head of the
// recent list, reads it with the reader its extension names, records it as the single phase or as
// a further phase of the mixture, stores its structure and makes it the current file.  AddPhase
// with ten phases loaded asks for no file and shows TEN_PHASES_TEXT.
void GETFILENAME(OpenMode mode);
constexpr const char* TEN_PHASES_TEXT = "Ten phases are loaded: a mixture holds no more.";

// The batch run over filelist.txt (PROCESS_FILE_LIST).  Its last input computed becomes the current
// file as opening it would make it: the single phase, ending a mixture shown before, so that what
// the plot shows, View Diffraction Data lists and the peak labels name is that input.  A run that
// computed no input changes nothing here.
void PROCESS_FILE_LIST_AS_CURRENT();

}  // namespace nolt
