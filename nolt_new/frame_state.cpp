/*
 * Defines the frame window's shared state with its start-up values; CLEAR_PEAK_MARKER returns the
 * marker to that state by assigning a default-constructed one.
 */
#include "frame_state.h"

namespace nolt {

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
ShellHooks SHELL_HOOKS;

void CLEAR_PEAK_MARKER() { PEAK_MARKER = PeakMarker(); }

}  // namespace nolt
