// Flags and small state of the powder program's frame window that the portable routines share with
// it (the rest of the program's state is in nolt_newmod.h).  Portable.
#pragma once
#include <string>

#include "fixedtext.h"

namespace nolt {

extern bool CMDLINE_FILE;          // a data file was opened from the command line before the frame existed
extern bool PRINT_IN_COLOR;        // print in colour (true) or black and white
extern bool LIMITS_FIRST_OPEN;     // the Limits and Radiation dialog opens for the first time
extern bool PEAK_LABELS_ON;        // peak labelling of Identify Peaks is on
extern float PEAK_LABEL_CUTOFF;    // lowest intensity of labelled peaks

// The identified-peak marker.
struct PeakMarker {
    bool drawn = false;
    int column = 0;
    float x_value = 0.0f;
};
extern PeakMarker PEAK_MARKER;
void CLEAR_PEAK_MARKER();

// Mouse position and the position lines, in client pixels (x, y).
struct PixelPos {
    int x = 0;
    int y = 0;
};
extern PixelPos MOUSE_POS;
extern PixelPos HLINE_POS, VLINE_POS;
extern bool HLINE_DRAWN, VLINE_DRAWN;
extern bool LINES_PENDING;         // the next paint redraws the position lines at MOUSE_POS

extern bool FILE_CHOSEN;           // the last file dialog returned a file

// The calls of the portable routines into the window layer.  The Windows shell installs its port
// once at start-up; until then (and in the native tests) the default is in force: each step is
// skipped and the file dialog chooses nothing.
class FramePort {
public:
    virtual ~FramePort() = default;
    // GETAFILENAME(0): sets DIALOG_FILE and FILE_CHOSEN.  Without a window nothing is chosen, as if
    // the dialog had been cancelled.
    virtual void choose_data_file() { FILE_CHOSEN = false; }
    virtual void set_open_item_enabled(bool on) {}  // grays or enables "&Open..." while the dialog runs
    virtual void update_recent_menu() {}            // UPDATE_COLUMN1
    virtual void update_data_files_menu() {}        // UPDATE_DATA_FILES_MENU
    virtual void enable_profile_item() {}           // enables "Create Profile File"
    virtual void set_frame_title(const std::string& title) {}   // only while the frame window exists
    virtual void create_pens() {}                   // CREATEPENS
};
FramePort& FRAME_PORT();
// Installs the port (nullptr: the default); returns the previous one (nullptr for the
// default).  The port must live as long as it is installed.
FramePort* SET_FRAME_PORT(FramePort* port);

}  // namespace nolt
