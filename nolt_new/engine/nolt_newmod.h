// State of the powder program that the engine reads or writes: the current phase, the radiation
// settings as typed and as used, the reflection list, the pixel profile, the listing choices, the
// mixture record and the program paths.  Plain data (no windows.h); the shell uses it too, and keeps
// the state only it uses in shell/frame_state.h.  Rows are numbered from 1 as in the program's
// description.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "farray.h"
#include "fixedtext.h"
#include "pathsep.h"
#include "cellblock.h"
#include "radiation.h"
#include "recentmenu.h"

namespace nolt {

// Capacities.
constexpr int MAXATOMS = 300;        // asymmetric-unit atoms of one phase
constexpr int MAXUCATOMS = 4000;     // unit-cell atoms of one phase
constexpr int MAXHEADER = 20;        // header lines kept from a database file
constexpr int LINELEN = 100;         // structure-file lines are read as texts of this length
constexpr int PATHLEN = 255;         // paths and the shared work text
constexpr int MAXPHASE = 10;         // phases of a mixture

// A growable list indexed from 1 (slot 0 unused), for the lists that are sized per computation.
template <class T>
struct List1 {
    std::vector<T> v;
    void assign(int n, const T& value = T()) { v.assign(static_cast<size_t>(n) + 1, value); }
    void clear() { v.clear(); }
    int count() const { return v.empty() ? 0 : static_cast<int>(v.size()) - 1; }
    T& operator()(int i) { return v.at(static_cast<size_t>(i)); }
    const T& operator()(int i) const { return v.at(static_cast<size_t>(i)); }
};

// ---------------------------------------------------------------------------------------------
// The current phase.  The symmetry block is the drawing program's cell block (same fields in the
// same order), so that the one space-group routine fills both programs' tables.
struct PhaseStructure {
    FText<LINELEN> TITLE;                       // first line of a .nlt file
    FText<LINELEN> MINERAL_NAME;                // short name of the phase
    FArray1<FText<LINELEN>, MAXHEADER> HEADER_LINES;
    int NHEADER = 0;
    FText<3> FILE_TYPE;                         // "nlt" or "qem"
    common::CellBlock CELL;                   // CELLPAR, LATT, SPGR, LATVEC, SYMOP, NLAT, NSYM, NSG, ...
    FArray2<double, 3, 3> GSTAR;                // reciprocal metric tensor
    double DETG = 0;                            // determinant of the direct metric, V^2
    int NATOM = 0;
    FArray1<FText<2>, MAXATOMS> ATOM_SYMBOL;
    FArray2<float, MAXATOMS, 5> ATOM_BXYZ;      // ATOM_BXYZ(i, 1) = B, (i, 2..4) = x y z, (i, 5) = 1
    FArray1<float, MAXATOMS> ATOM_OCC;
    FArray1<int, MAXATOMS> ATOM_Z;              // element number used for scattering
    int NUC = 0;
    FArray1<int, MAXUCATOMS> UC_Z;
    FArray1<double, MAXUCATOMS> UC_B;
    FArray2<double, MAXUCATOMS, 4> UC_OXYZ;     // UC_OXYZ(n, 1) = occupancy, (n, 2..4) = x y z
};
extern PhaseStructure PHASE_STRUCTURE;

// The whole name line of a database file (shown in window titles).
extern FText<LINELEN> QEM_FIRST_LINE;
// Set when a database reader had to replace an unknown atom label by hydrogen.
extern bool NAMES_REPLACED;

// Empties the phase: no atoms, no operators, blank texts, zero metric.
void CLEAR_PHASE_STRUCTURE();

// ---------------------------------------------------------------------------------------------
// Radiation settings as typed in the Limits and Radiation dialog and stored in the settings file.
struct RadiationSettings {
    Radiation RADIATION_CHOICE = Radiation::XRay;
    FText<15> XRAY_TARGET_TEXT;                 // anode symbol or wavelength
    FText<10> XRAY_LEFT_TEXT, XRAY_RIGHT_TEXT;
    FText<15> NEUTRON_WAVELENGTH_TEXT;
    FText<10> NEUTRON_LEFT_TEXT, NEUTRON_RIGHT_TEXT;
    FText<15> ENERGY_ANGLE_TEXT;
    FText<10> ENERGY_LEFT_TEXT, ENERGY_RIGHT_TEXT;
    FText<4> KALPHA_MODE;                       // "Ka1 " or "avg "
};
extern RadiationSettings RADIATION_SETTINGS;

// The numbers of one computation, derived from the settings by GET_RADIATION_PARAMETERS.
struct RadiationInUse {
    Radiation RADIATION_TYPE = Radiation::XRay;
    float WAVELENGTH1 = 0;                      // angstrom; the fixed angle in degrees if energy-dispersive
    float WAVELENGTH2 = 0;                      // Ka2 when two lines are in use, else 0
    float PEAK_WIDTH = 0;                       // Gaussian width base in use
    float USER_PEAK_WIDTH = 0;                  // 1e-6 or less: automatic
    float RIGHT_LIMIT = 0, LEFT_LIMIT = 0;      // 2-theta in degrees, or energy in keV
    int N_WAVELENGTHS = 1;                      // 2 only for an anode in Ka1/Ka2 mode
    bool AUTO_PEAK_WIDTH = false;
};
extern RadiationInUse RADIATION_IN_USE;

// ---------------------------------------------------------------------------------------------
// Reflections of the last computation, in order of decreasing d (increasing position).
struct ReflectionList {
    int NREFL = 0;
    List1<std::int32_t> REFL_H, REFL_K, REFL_L;    // indices of the representative member
    List1<float> REFL_INTENSITY;                // 0 to 100, multiplicity included
    List1<float> REFL_D;                        // angstrom
    List1<float> REFL_POSITION;                 // 2-theta in degrees or energy in keV
    List1<float> REFL_WIDTH;                    // Gaussian width in the unit of the position
    List1<std::int32_t> REFL_ORDER;             // generation-order permutation sorting by ascending d
    double MAX_INTENSITY = 0;                   // normalisation base (raw scale)
    double MAX_INTENSITY_V2 = 0;                // 2 * MAX_INTENSITY / DETG
    int INDEX_LIMITS[3] = {0, 0, 0};            // lmax, kmax, hmax of the last run

    int REFL_HKL(int i, int c) const { return c == 1 ? REFL_H(i) : c == 2 ? REFL_K(i) : REFL_L(i); }
};
extern ReflectionList REFLECTION_LIST;

// ---------------------------------------------------------------------------------------------
// The pattern sampled at the plotted pixels (screen mode of the profile computation).
struct PixelProfile {
    List1<float> PIXEL_INTENSITY;               // 1 .. NPIX, scaled 0 to 100; NPIX + 1 spare
    int NPIX = 0;                               // number of samples of the last screen profile
    float PIXEL_SCALE = 0;                      // largest unscaled sample / 100 (never 0 after a run)
};
extern PixelProfile PIXEL_PROFILE;

// Parameters of the profile file.
struct ProfileRequest {
    int PROFILE_BY_INCREMENT = 0;               // 1: by x increment, 0: by number of points
    float PROFILE_XSTEP = 0;
    int PROFILE_NPIX = 0;
    float PROFILE_BACKGROUND = 0.0f;
    float PROFILE_SCALE = 1.0f;
    bool PROFILE_MODE = false;                  // write profile.txt instead of the screen profile
};
extern ProfileRequest PROFILE_REQUEST;

// ---------------------------------------------------------------------------------------------
// Listing choices of the View Diffraction Data dialog, also used by the batch run: the lowest
// intensity listed (kept in the settings file) and whether every reflection is listed.
extern float INTENSITY_CUTOFF;
extern bool VIEW_ALL;

// ---------------------------------------------------------------------------------------------
// Mixture of phases (phase 1 is the file opened in the ordinary way).
struct Mixture {
    int NPHASE = 0;
    int MIX_BY_WEIGHT = 0;
    FArray1<FText<50>, MAXPHASE> PHASE_NAME;
    FArray1<FText<PATHLEN>, MAXPHASE> PHASE_PATH;
    FArray1<FText<3>, MAXPHASE> PHASE_FILE_TYPE;
    FArray1<float, MAXPHASE> PHASE_PERCENT, PHASE_PERCENT_EDIT;
    FArray1<FText<10>, MAXPHASE> PERCENT_TEXT;
    FArray1<float, MAXPHASE> PHASE_WIDTH, PHASE_WIDTH_EDIT;
    FArray1<FText<10>, MAXPHASE> WIDTH_TEXT;
    FArray1<bool, MAXPHASE + 1> PHASE_SHOWN, PHASE_SHOWN_EDIT;
    FArray1<std::uint32_t, MAXPHASE + 1> PHASE_COLOR, PHASE_COLOR_EDIT;
    FArray1<double, MAXPHASE> PHASE_VOLUME;
    FArray1<float, MAXPHASE> PHASE_MASS;
    FArray1<double, MAXPHASE> PHASE_IMAX_V2;
    std::vector<float> PHASE_PIXELS;            // phase k, pixel i at (k - 1) * PHASE_NPIX + (i - 1)
    int PHASE_NPIX = 0;                         // pixels per phase in PHASE_PIXELS
    int PHASE_IN_MEMORY = 0;                    // the phase whose reflections REFLECTION_LIST holds (0: unknown)
    int COLOR_STATE[3] = {0, 0, 0};
    bool SINGLE_FILE_OPENED = false;
    bool MIXTURE_RETRY = false;
};
extern Mixture MIXTURE;

// ---------------------------------------------------------------------------------------------
// Paths.  PROGRAM_FOLDER ends with the path separator.
struct ProgramPaths {
    FText<PATHLEN> PROGRAM_FOLDER;
    FText<PATHLEN> SETTINGS_PATH;
    FText<PATHLEN> OUTPUT_FILE_1;               // nolt1.out
    FText<PATHLEN> OUTPUT_FILE;                 // nolt.out
    FArray1<FText<PATHLEN>, NRECENT + 1> RECENT_FILES;   // newest first; the last entry only ever blank
    FText<PATHLEN> LAST_FOLDER;
    FText<PATHLEN> DIALOG_FOLDER;
    FText<PATHLEN> DIALOG_FILE;
    FText<PATHLEN> RECENT_OPENED_FILE;
    FText<PATHLEN> DATA_FILE_NAME;
    FText<PATHLEN>& DATA_FILE_PATH() { return RECENT_FILES(1); }
};
extern ProgramPaths PROGRAM_PATHS;

// The powder program's name for the platform's path separator (pathsep.h); its paths are built with
// JOIN_PATH of filenames.h.
constexpr char PATH_SEPARATOR = PATH_SEPARATOR_CHAR;

}  // namespace nolt
