// State of the powder program that only its shell uses: the plot settings and the plot geometry,
// the shared name text, and the flags and small state of the frame window that the portable
// routines share with it (the state the engine reads is in nolt_newmod.h).  Portable.
#pragma once
#include <cstdint>
#include <string>

#include "farray.h"
#include "fixedtext.h"
#include "nolt_newmod.h"

namespace nolt {

// Plot settings kept in the settings file.  The font record has the layout of the system's
// logical-font record (LOGFONTA), so the window side can hand it over as it is.
struct FontRecord {
    std::int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
    std::uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision,
        lfQuality, lfPitchAndFamily;
    char lfFaceName[32];
};
static_assert(sizeof(FontRecord) == 60, "FontRecord has the layout of LOGFONTA");

struct PlotSettings {
    FArray2<int, 6, 3> COLOR_TABLE;             // COLOR_TABLE(item, rgb)
    FArray1<int, 3> PEN_WIDTHS;
    FontRecord TEXT_FONT;
    int TEXT_COLOR = 0;
    int VERTICAL_LINE_FLAG = 1, HORIZONTAL_LINE_FLAG = 1;
    FText<PATHLEN> EDITOR_PATH;
    FText<2> X_INTERVAL_MODE;                   // "D " or "C "
    float TICK_START = 0;
    float X_INTERVAL = 0;
};
extern PlotSettings PLOT_SETTINGS;

// Plot geometry: client width, client height less the status bar, the width of the last profile.
// The engine is handed the width where it samples the pattern per pixel.
struct PlotGeometry {
    float PLOT_WIDTH = 0;
    float PLOT_HEIGHT = 0;
    float PREVIOUS_WIDTH = 0;
};
extern PlotGeometry PLOT_GEOMETRY;

// The one shared name text (command line, cleaned file names and numbers).
extern FText<PATHLEN> WORK_TEXT;

// Set when the settings or the phases changed: the next paint computes the pattern again.
extern bool PATTERN_STALE;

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
