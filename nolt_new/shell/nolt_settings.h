// The settings file of the powder program, Nolt.INI in the program folder: 37 text lines holding the
// recent files, the remembered folder, the plot colours, pens and font, the listing cut-off, the
// position-line switches, the editor, the radiation settings and the x-axis ticks.  The file is read
// once at start-up and rewritten whole whenever a setting changes.  Portable: the start-up routine
// of the shell calls READ_SETTINGS_AT_START once the program folder is known.
#pragma once
#include <istream>
#include <string>
#include <string_view>

namespace nolt {

// The code of a settings line is 49 plus its line number; it names the line from which the built-in
// defaults are applied.
constexpr int SETTINGS_CODE_BASE = 49;

// Writes the whole settings file from the values in memory.  A file that cannot be written is not an
// error: the settings stay in memory and the next rewrite tries again.  Returns whether it was written.
bool SETDEFAULTS();
// The 37 lines as SETDEFAULTS writes them (each without its line end).
std::string SETTINGS_FILE_TEXT();

// Reads lines 7 to 37 from `file` (positioned after line 6; null when there is no settings file),
// validates them, applies the built-in defaults from the first bad line on, and sets LEFT_LIMIT and
// RIGHT_LIMIT from the limit texts of the chosen radiation.
void GETDEFAULTS(std::istream* file);
// Every setting of lines `line` to 37 takes its built-in default, then the limits in use are set
// from the chosen radiation (see GETDEFAULTS).
void APPLY_DEFAULTS_FROM(int line);
// 0 when all settings are acceptable, else the code of the first bad one.
void CHK_DEFAULT_VALUES(int& code);
// The highest listing cut-off the settings file accepts.  Listed intensities run from 0 to 100, so a
// higher cut-off lists at most the strongest line; the dialog that sets it refuses more.
constexpr float MAX_INTENSITY_CUTOFF = 99.99f;

// Start-up reading: SETTINGS_PATH and the other paths from PROGRAM_FOLDER (which the caller has set,
// ending with its separator), the recent files and the last folder of lines 1 to 6 (entries that
// name no existing file are dropped), then GETDEFAULTS.
void READ_SETTINGS_AT_START();

// A colour of the colour table as one colour value (red + 256 green + 65536 blue), from the low
// byte of each component.
unsigned COLOR_VALUE(int item);

}  // namespace nolt
