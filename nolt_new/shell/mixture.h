// The mixture of phases: clearing the phases when a new single file replaces a mixture, the colour
// of an added phase, deleting a phase, reading and committing the Mixtures dialog's texts with the
// report file wtfile.txt, the phase scratch file that keeps the structure of every phase while only
// one structure lives in PHASE_STRUCTURE, and the computation of every phase's curve on a common
// scale.  Portable: the dialog and the drawing (win/) call these.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "nolt_newmod.h"

namespace nolt {

// Blank names and paths, zero percentages, hidden curves and black colours for phases 1 to NPHASE,
// then the plot pens are made again (CREATEPENS).  NPHASE itself is left to the caller.
void REMOVE_MIXTURE_DETAILS();

// Stores the current structure as phase NPHASE in the phase scratch file (a new file when NPHASE is
// 1 or less) and sets PHASE_VOLUME and PHASE_MASS of that phase.
void SAVE_STRUCTURAL_VALUES();

// The scratch file (null before the first phase); closed, and so deleted, when the frame window is
// destroyed.
std::FILE* PHASE_SCRATCH_FILE();
void CLOSE_PHASE_SCRATCH_FILE();
// Reads phase k's records back into PHASE_STRUCTURE (GSTAR, NUC, the unit-cell atoms, DETG); the
// phases before it are skipped.  False when the file does not hold that phase.
bool READ_PHASE_RECORDS(int k);

// Reads phase p's data file again and computes its reflections and pixel profile, so that the
// listings show that phase (and the peak labels stand on its curve: PHASE_IN_MEMORY becomes p).
// The pattern is not marked stale and the scratch file is not changed.
// A file that cannot be opened shows input error 12, one that cannot be read its numbered message.
void GENERATE_DIFFRACTION_DATA(int p);

// Entry of the Total curve in PHASE_SHOWN and PHASE_COLOR.
constexpr int TOTAL_CURVE = MAXPHASE + 1;

// Gives the phase just added (phase NPHASE) its colour: the second phase is (255, 1, 1); each later
// one rotates the last colour produced, (255,1,1) -> (1,255,1) -> (1,1,255) -> (127,1,1) ...
void ASSIGN_COLORS();
// A colour as the mixture keeps it: red in the lowest byte.
constexpr std::uint32_t MIX_RGB(int r, int g, int b) {
    return static_cast<std::uint32_t>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}

// Removes phase n: the phases after it move down one place with all their values, their row of
// PHASE_PIXELS and their structure in the scratch file.  NPHASE never drops below 1.
void DELETE_MIXTURE_ELEMENT(int n);

// Reads PERCENT_TEXT (WIDTH_TEXT) of phases 1 to NPHASE into PHASE_PERCENT_EDIT (PHASE_WIDTH_EDIT).
// err is 0 when every text is a plain number; else p (10 + p for a width) of the first phase whose
// text is not, and that phase and the later ones keep their values.
void GET_PERCENTAGE(int& err);
void GET_PEAKWIDTH(int& err);

// A percentage or width as the dialog writes it: fixed point, 8 wide with 2 decimals (eight
// asterisks when it does not fit), left-justified without blanks.
std::string MIXTURE_NUMBER_TEXT(float value);
// The Total box: the sum of the working percentages of all phases, in single precision.
std::string MIXTURE_TOTAL_TEXT();

// Commits the dialog's working values (OK of the Mixtures dialog) and writes the report wtfile.txt
// into `folder` (the current folder of the process when empty).  A report that cannot be written
// shows input error 12; the values are committed all the same.
void SAVE_MIXTURE_DETAILS(const std::string& folder = "");

// Sizes PHASE_PIXELS for the plot width in force (PHASE_NPIX pixels, one per sample of the plotted
// curve, for each of MAXPHASE phases) and sets every pixel to 0.
void CLEAR_PHASE_PIXELS();
// Recomputes every phase from the scratch file with its committed width and fills PHASE_PIXELS:
// each phase's pixel profile scaled by its intensity per squared cell volume and its percentage
// (by volume, or by weight through its cell volume over its cell mass).
void COMPUTE_MIXTURES();
void SAVE_PIXEL_INTENSITIES(int k);
// Largest pixel of the sum over all phases (shown or not): the common scale of the curves.
float FIND_MAX_INTENSITY_VALUE();
// Puts the curve of phase k (or of the Total, k = TOTAL_CURVE) on the common scale, 0 to 100, into
// PIXEL_INTENSITY, as the plot draws it.  A mixture whose pixels are all 0 gives flat curves.
void MIXTURE_CURVE(int k, float scale);
// Whether a mixture plot draws curves of its own: more than one phase, and a phase curve or the
// Total shown.  Otherwise the plot draws the pixel profile as the last computation left it.
bool MIXTURE_CURVES_SHOWN();
// The factor that takes the intensities of the reflections in REFLECTION_LIST (0 to 100 of their
// own strongest line) to the heights at which the plot draws their phase, PHASE_IN_MEMORY (the last
// phase after COMPUTE_MIXTURES, the phase listed after GENERATE_DIFFRACTION_DATA), so that the peak
// labels stand on that phase's curve: 1 when the plot shows a profile on its own scale (one phase,
// or a mixture whose curves are all hidden).
float MIXTURE_LABEL_SCALE();

// Phase 1 is the pattern of the file opened: its colour, committed and working, follows the pattern
// colour of the settings (item 3 of COLOR_TABLE) whenever that changes.
void PATTERN_COLOR_CHANGED();
// After the Mixtures dialog deleted phases: the pattern is computed again (the reflections in
// memory may be those of a deleted phase; with one phase left its own structure is read back), and
// the window title, which names the file read last, names the last phase left.
void PHASES_DELETED();

}  // namespace nolt
