// The values behind the powder program's dialogs: checking the typed entries (read as typed_text.h
// reads them, against the bounds of input_checks.h), the "+"/"-" steps of the value boxes, the
// command lines of the outside editor, and the peak identification and labelling arithmetic.
// Portable: the dialog procedures in win/ read the boxes, call these and show what they return.
#pragma once
#include <string>
#include <string_view>

#include "radiation.h"

namespace nolt {

// Fixed-decimal text of a value, left-justified without blanks (Fw.d with w = 8 + decimals).
std::string DECIMAL_TEXT(double value, int decimals);

// One "+" or "-" step of 0.01 on a value box: the text is read (false when it does not read), the
// step applied, a result below `floor` raised to it (when has_floor), then written with 3 decimals
// and its third decimal set to 0.  `out` is the new box text, `value` its value.
bool STEP_BOX_VALUE(std::string_view text, bool up, bool has_floor, double floor, std::string& out, double& value);

// ---------------------------------------------------------------------------------------------
// View Diffraction Data: the cut-off box.  The box text at OK reads as a plain number no higher
// than the settings file accepts (false: input error 8); a cut-off the file refused would at the
// next start reset the radiation and tick settings stored after it.
bool READ_INTENSITY_CUTOFF(std::string_view text, float& cutoff);
// The cut-off as the box shows it: 2 decimals in 6 columns, left-justified.
std::string INTENSITY_CUTOFF_TEXT(float cutoff);

// ---------------------------------------------------------------------------------------------
// Limits and Radiation: the entries of the dialog at OK.
struct LimitsEntries {
    std::string left, right;        // boxes 1049 and 1050 as typed
    std::string tick, interval;     // boxes 1054 and 1053
    std::string parameter;          // the combo box (X-ray) or box 1077 (neutron, energy-dispersive)
    Radiation kind = Radiation::XRay;
    bool default_ticks = true;      // "Default" checked
};
// The number check of a limit, tick or interval box (at most 9 characters).
bool VALIDATE_TEXT(std::string_view text);
// The radiation-parameter check: bad (true) when the parameter does not suit the radiation kind.
bool VALIDATE_COMBO_EDIT(std::string_view parameter, Radiation kind);
// The checks of OK in their order: 0 when every entry is good, else the input-error number (1 to 5
// or 7) of the first bad one.
int CHECK_LIMITS_ENTRIES(const LimitsEntries& e);

// ---------------------------------------------------------------------------------------------
// Create Profile File: the entries at OK, checked in the order sampling, background, scale.  Each
// good value is stored into PROFILE_REQUEST before the next is checked; the result is 0 when all
// are good, otherwise the input-error number (16, 17, 14 or 15) of the first bad entry.  A sampling
// that gives more points across the limits in use than a profile file may hold is refused.
struct ProfileEntries {
    std::string xstep, npix, background, scale;
    bool by_increment = false;
};
int CHECK_PROFILE_ENTRIES(const ProfileEntries& e);
// The proposals of the dialog for a plot width and the limits in use: PROFILE_NPIX and PROFILE_XSTEP.
void PROPOSE_PROFILE_SAMPLING(float plot_width, float left, float right, int& npix, float& xstep);

// ---------------------------------------------------------------------------------------------
// Command lines of the outside programs.  The program and the file are each in double quotes, so
// that paths with blanks arrive whole.  A line longer than the system allows for it is refused
// (false) rather than cut.
constexpr int MAX_COMMAND_LINE = 255;
bool EDITOR_COMMAND_LINE(std::string_view program, std::string_view file, std::string& line);
// The editor's command line when the editor path is blank or cannot be started: Notepad.
bool NOTEPAD_COMMAND_LINE(std::string_view file, std::string& line);
// Shown when a command line would be too long.
constexpr const char* COMMAND_LINE_TOO_LONG = "The path of the editor and the file together are too long to start the editor";

// ---------------------------------------------------------------------------------------------
// Peaks.
struct FoundPeak {
    int refl = 0;           // reflection number, 0 when none
    bool ka2 = false;       // the Ka2 line of that reflection
    float x = 0;            // x value of the line
    float intensity = 0;    // intensity shown (half of the reflection's with the Ka pair)
};
// The line of the current reflection list nearest to the x value X (ties: the earlier reflection,
// and Ka1 before Ka2 of the same reflection).  False when the list is empty.
bool FIND_NEAREST_LINE(float X, FoundPeak& found);
// The status-bar text of an identified line.
std::string PEAK_STATUS_TEXT(const FoundPeak& found);
// The bottom row of a label stack whose line top is at row y, kept inside the plot.
int LABEL_BOTTOM_ROW(int y, float plot_height);
// An index as a 2-column integer ("**" when it does not fit).
std::string INDEX_TEXT(int index);

}  // namespace nolt
