/*
 * Holds the single copy of the shell's shared state, which other routines read and write directly,
 * and passes their calls into the window layer through one replaceable port.
 */
#include "frame_state.h"

#include "port.h"

namespace nolt {

PlotSettings PLOT_SETTINGS;
PlotGeometry PLOT_GEOMETRY;
FText<PATHLEN> WORK_TEXT;
bool PATTERN_STALE = false;

bool CMDLINE_FILE = false;
bool PRINT_IN_COLOR = true;
bool LIMITS_FIRST_OPEN = true;
bool PEAK_LABELS_ON = false;
float PEAK_LABEL_CUTOFF = 0.0f;
PeakMarker PEAK_MARKER;
PixelPos MOUSE_POS;
PixelPos HLINE_POS, VLINE_POS;
bool HLINE_DRAWN = false, VLINE_DRAWN = false;
bool LINES_PENDING = false;
bool FILE_CHOSEN = false;

// Assigning a fresh marker puts every field back to its declared default.
void CLEAR_PEAK_MARKER() { PEAK_MARKER = PeakMarker(); }

namespace {
common::Port<FramePort> frame_port;
}  // namespace

FramePort& FRAME_PORT() { return frame_port.get(); }
FramePort* SET_FRAME_PORT(FramePort* port) { return frame_port.install(port); }

}  // namespace nolt
