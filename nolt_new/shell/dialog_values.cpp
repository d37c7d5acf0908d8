/*
 * Checks what the user typed in the dialogs and formats values for display, apart from the windows
 * themselves. Text is cleaned to a fixed length, read as a number and tested against the program's
 * limits; the LIMITS and PROFILE checks answer 0 or the number of the failed test. Accepted
 * profile values go straight into PROFILE_REQUEST, whereas the limits check stores nothing. The
 * last part finds the reflection nearest to a plot position and builds its status text, for which
 * the search must have succeeded first.
 */
#include "dialog_values.h"

#include <cmath>
#include <cstring>

#include "fixedtext.h"
#include "formatted_text.h"
#include "input_checks.h"
#include "mathconst.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "peak_functions.h"
#include "plots_axis.h"
#include "typed_text.h"

namespace nolt {

namespace {

bool digit_or_dot(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string DECIMAL_TEXT(double value, int decimals) {
    std::string s = ftext::F(value, 8 + decimals, decimals);
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

bool STEP_BOX_VALUE(std::string_view text, bool up, bool has_floor, double floor, std::string& out, double& value) {
    std::string t = CLEAN_BOX_TEXT(text, 9);
    double v = 0;
    if (t.empty() || !ftext::read_real(t, v) || !std::isfinite(v)) return false;
    v += up ? 0.01 : -0.01;
    // The floor acts only on a step down; a value already below it can still be stepped up.
    if (!up && has_floor && v < floor) v = floor;
    // Three decimals with the third set to 0: the value keeps two decimals, cut rather than rounded.
    std::string f = ftext::F(v, 8, 3);
    size_t dot = f.find('.');
    if (dot == std::string::npos || dot + 3 >= f.size()) return false;
    // Stepping 1.239 up gives 1.249, which becomes 1.240 and not 1.25.
    f[dot + 3] = '0';
    double back = 0;
    // The number is read back from the shortened text, so the box and the stored value agree.
    if (!ftext::read_real(rtrim(f.substr(f.find_first_not_of(' '))), back)) return false;
    out = f.substr(f.find_first_not_of(' '));
    value = back;
    return true;
}

// ---------------------------------------------------------------------------------------------

bool READ_INTENSITY_CUTOFF(std::string_view text, float& cutoff) {
    double v = 0;
    if (!READ_PLAIN_NUMBER(text, 9, v)) return false;
    const float c = static_cast<float>(v);
    // Compared after the conversion to float, so the value tested is the one stored; a refusal
    // leaves cutoff as it was.
    if (c > MAX_INTENSITY_CUTOFF) return false;
    cutoff = c;
    return true;
}

std::string INTENSITY_CUTOFF_TEXT(float cutoff) {
    std::string s = ftext::F(cutoff, 6, 2);
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// ---------------------------------------------------------------------------------------------

bool VALIDATE_TEXT(std::string_view text) {
    std::string t = CLEAN_BOX_TEXT(text, 9);
    double v = 0;
    if (t.empty() || !ftext::read_real(t, v)) return false;
    // read_real alone would let signs and exponents through. Allowing only digits and dots refuses
    // "-5" and "1e3", so an accepted value is never negative.
    for (char c : t)
        if (!digit_or_dot(c)) return false;
    return true;
}

// True means the entry is refused, the opposite of VALIDATE_TEXT. A first character that is a
// digit or dot selects the numeric test, a letter the element test, and anything else is refused.
bool VALIDATE_COMBO_EDIT(std::string_view parameter, Radiation kind) {
    const bool xray = kind == Radiation::XRay;
    std::string t = CLEAN_BOX_TEXT(parameter, xray ? 9 : 14);
    if (t.empty()) return true;
    if (digit_or_dot(t[0])) {
        for (char c : t)
            if (!digit_or_dot(c)) return true;
        // A wavelength below 0.1 angstrom, or an energy-dispersive angle of 0, gives no pattern
        // (every reflection would fall outside the window or at an infinite energy).
        double v = 0;
        if (!ftext::read_real(t, v)) return true;
        if (kind == Radiation::EnergyDispersive) return !(v > 0.0);
        return v < MIN_WAVELENGTH;
    }
    if (letter(t[0])) {
        // Only X-ray radiation can be chosen by element, and a symbol has at most two letters.
        if (!xray || t.size() > 2) return true;
        char symbol[10];
        set_fixed(symbol, 10, t);
        bool found = false;
        CHK_FOR_ELEMENT(symbol, symbol, found);
        return !found;
    }
    return true;
}

// Returns the number of the first failing test, so the order decides what is reported when several
// entries are wrong. The left limit may exceed the right one, in which case the axis runs
// downwards.
int CHECK_LIMITS_ENTRIES(const LimitsEntries& e) {
    if (!VALIDATE_TEXT(e.left)) return 1;
    if (!VALIDATE_TEXT(e.right)) return 2;
    double L = 0, R = 0, T = 0;
    ftext::read_real(CLEAN_BOX_TEXT(e.left, 9), L);
    ftext::read_real(CLEAN_BOX_TEXT(e.right, 9), R);
    // The result is kept and judged only when the user sets the ticks, since default ticks make
    // this entry irrelevant.
    bool tick_read = ftext::read_real(CLEAN_BOX_TEXT(e.tick, 9), T);
    // Angles above 180 degrees do not exist; the same bound holds for energies in keV.
    if (L == R || std::fabs(L - R) > MAX_AXIS_LIMIT || L > MAX_AXIS_LIMIT || R > MAX_AXIS_LIMIT) return 7;
    if (!e.default_ticks) {
        if (!VALIDATE_TEXT(e.tick) || !tick_read) return 5;
        // The first tick may lie on either limit but not outside both, whichever way the axis
        // runs.
        if ((T > L && T > R) || (T < L && T < R)) return 5;
        if (!VALIDATE_TEXT(e.interval)) return 3;
        double D = 0;
        ftext::read_real(CLEAN_BOX_TEXT(e.interval, 9), D);
        // Ticks closer than 0.01 cannot be labelled with two decimals and would number in the
        // millions across the axis.
        if (D < MIN_X_INTERVAL) return 3;
        // At least one full interval must fit: from 10 to 50 an interval of 40 passes and 45
        // fails. The other branch mirrors this for a falling axis.
        if (L < R) {
            if (L + D > R) return 3;
        } else if (L - D < R) {
            return 3;
        }
    }
    if (VALIDATE_COMBO_EDIT(e.parameter, e.kind)) return 4;
    return 0;
}

// ---------------------------------------------------------------------------------------------

int CHECK_PROFILE_ENTRIES(const ProfileEntries& e) {
    ProfileRequest& r = PROFILE_REQUEST;
    // The file is sampled across the limits in use; a sampling that the profile routine would not
    // write is refused here, where the user can still change it.
    const RadiationInUse& in_use = RADIATION_IN_USE;
    // The absolute value serves axes running either way.
    const double span = std::fabs(static_cast<double>(in_use.RIGHT_LIMIT) - in_use.LEFT_LIMIT);
    // Each value is stored as soon as it passes, so a later refusal keeps what went before.
    if (e.by_increment) {
        double xstep = 0;
        if (!READ_PLAIN_NUMBER(e.xstep, 14, xstep)) return 17;
        const float stored = static_cast<float>(xstep);
        // The count is tested with the float that will be stored, since the double typed by the
        // user could round to a different step.
        if (PROFILE_POINT_COUNT(true, 0, stored, span) < 0) return 17;
        r.PROFILE_XSTEP = stored;
    } else {
        // A profile needs two points to have a step.
        int npix = 0;
        if (!READ_PLAIN_WHOLE(e.npix, 14, npix) || npix < 2 || PROFILE_POINT_COUNT(false, npix, 0.0f, span) < 0) return 16;
        r.PROFILE_NPIX = npix;
    }
    double background = 0, scale = 0;
    if (!READ_PLAIN_NUMBER(e.background, 9, background)) return 14;
    r.PROFILE_BACKGROUND = static_cast<float>(background);
    if (!READ_PLAIN_NUMBER(e.scale, 9, scale)) return 15;
    r.PROFILE_SCALE = static_cast<float>(scale);
    return 0;
}

void PROPOSE_PROFILE_SAMPLING(float plot_width, float left, float right, int& npix, float& xstep) {
    npix = NINT(PlotBox{plot_width, 0.0f}.width());
    const float span = std::fabs(right - left);
    // npix points enclose npix - 1 steps, so 401 points over 40 degrees give 0.1. With one point
    // or none the whole span is proposed, which avoids a division by zero.
    xstep = npix > 1 ? span / static_cast<float>(npix - 1) : span;
}

// ---------------------------------------------------------------------------------------------

namespace {

bool quoted_line(std::string_view program, std::string_view file, std::string& line) {
    // Both parts are quoted so that blanks in a path do not split it. A line over MAX_COMMAND_LINE
    // is refused and the caller's text left unchanged.
    std::string l = "\"" + std::string(rtrim(program)) + "\" \"" + std::string(rtrim(file)) + "\"";
    if (static_cast<int>(l.size()) > MAX_COMMAND_LINE) return false;
    line = l;
    return true;
}

}  // namespace

bool EDITOR_COMMAND_LINE(std::string_view program, std::string_view file, std::string& line) {
    std::string_view p = rtrim(program);
    size_t first = p.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    return quoted_line(p.substr(first), file, line);
}

bool NOTEPAD_COMMAND_LINE(std::string_view file, std::string& line) { return quoted_line("NOTEPAD", file, line); }

// ---------------------------------------------------------------------------------------------

bool FIND_NEAREST_LINE(float X, FoundPeak& found) {
    const ReflectionList& list = REFLECTION_LIST;
    const RadiationInUse& r = RADIATION_IN_USE;
    if (list.NREFL <= 0) return false;
    double best = 1.0e10;
    found = FoundPeak();
    auto consider = [&](int i, bool ka2, float x) {
        double d = std::fabs(static_cast<double>(x) - X);
        // The strict comparison keeps the earlier candidate when two are equally near.
        if (d < best) {
            best = d;
            found.refl = i;
            found.ka2 = ka2;
            found.x = x;
        }
    };
    for (int i = 1; i <= list.NREFL; ++i) {
        consider(i, false, list.REFL_POSITION(i));
        if (r.N_WAVELENGTHS == 2) {
            // Bragg's law gives sin(theta) = wavelength / (2d): 1.5 for both gives 0.5 and a
            // 2-theta of 60. Above 1 the second wavelength has no reflection at this spacing, and
            // asin would give NaN.
            double s = r.WAVELENGTH2 / (2.0 * list.REFL_D(i));
            if (s <= 1.0) consider(i, true, static_cast<float>(2.0 * std::asin(s) * (180.0 / common::PI)));
        }
    }
    if (found.refl == 0) return false;
    float I = list.REFL_INTENSITY(found.refl);
    // With two wavelengths half the listed intensity is reported, 50 for 100, whichever of the two
    // lines was nearest.
    found.intensity = r.N_WAVELENGTHS == 2 ? 0.5f * I : I;
    return true;
}

std::string INDEX_TEXT(int index) { return ftext::I(index, 2); }

std::string PEAK_STATUS_TEXT(const FoundPeak& f) {
    const ReflectionList& list = REFLECTION_LIST;
    const bool energy = RADIATION_IN_USE.RADIATION_TYPE == Radiation::EnergyDispersive;
    return "ID: (" + INDEX_TEXT(list.REFL_H(f.refl)) + INDEX_TEXT(list.REFL_K(f.refl)) + INDEX_TEXT(list.REFL_L(f.refl)) +
           (energy ? " )   Energy:" : " )   2-theta:") + ftext::F(f.x, 6, 2) + "  Intensity: " + ftext::F(f.intensity, 5, 1) +
           "   d-spacing: " + ftext::F(list.REFL_D(f.refl), 7, 3);
}

int LABEL_BOTTOM_ROW(int y, float plot_height) {
    const PlotBox box{0.0f, plot_height};
    const float top = box.y(plot_box::PEAK_LABEL_TOP);
    // Rows count downwards and the label reaches 45 rows above y. If that meets the top bound the
    // label is moved down: with top at 20, y = 50 becomes 65. A y at or below the box bottom is
    // pulled back to it.
    if (static_cast<float>(y - 45) <= top) return TRUNC(top + 45.0f);
    if (static_cast<float>(y) >= box.bottom()) return TRUNC(box.bottom());
    return y;
}

}  // namespace nolt
