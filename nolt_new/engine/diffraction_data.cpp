#include "diffraction_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "char.h"
#include "computepattern.h"
#include "filenames.h"
#include "formatted_text.h"
#include "handle_data.h"
#include "mathconst.h"
#include "nolt_newmod.h"
#include "peak_functions.h"
#include "port.h"
#include "read_qem.h"

namespace nolt {

std::FILE* LISTING_FULL = nullptr;
std::FILE* LISTING = nullptr;

namespace {

using ftext::E;
using ftext::F;
using ftext::I;
using ftext::X;

void put(std::FILE* f, const std::string& line) {
    if (!f) return;
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
}
void both(const std::string& line) {
    put(LISTING_FULL, line);
    put(LISTING, line);
}
void out_only(const std::string& line) { put(LISTING, line); }

bool energy() { return RADIATION_IN_USE.RADIATION_TYPE == Radiation::EnergyDispersive; }
bool ka_pair() { return RADIATION_IN_USE.N_WAVELENGTHS == 2; }

// The heading of the line that gives the one wavelength (or the fixed angle) of the radiation.
const char* wavelength_heading(Radiation kind) {
    switch (kind) {
    case Radiation::Neutron: return "NEUTRON WAVELENGTH: ";
    case Radiation::EnergyDispersive: return "ANGLE SET AT:       ";
    case Radiation::XRay: break;
    }
    return "X-RAY WAVELENGTH:   ";
}

std::string hkl(int i) {
    const ReflectionList& r = REFLECTION_LIST;
    return I(r.REFL_H(i), 4) + I(r.REFL_K(i), 4) + I(r.REFL_L(i), 4);
}

// Ka2 angle of reflection i; false when it has no Ka2 line.
bool ka2_angle(int i, double& angle) {
    double s = RADIATION_IN_USE.WAVELENGTH2 / (2.0 * REFLECTION_LIST.REFL_D(i));
    if (s > 1.0) return false;
    angle = 2.0 * std::asin(s) * 180.0 / common::PI;
    return true;
}

void closing_lines(bool view_all) {
    both(std::string(80, '='));
    both(std::string(view_all ? "      Reflections listed by" : "      Intensities computed by") +
         " nolt_new from the structure factors, Lorentz-polarisation factor and");
    both("      multiplicity of each reflection; see International Tables for Crystallography, Vol. C, ch. 6.");
}

}  // namespace

int KA2_FIELD_WIDTH() {
    const ReflectionList& r = REFLECTION_LIST;
    const int n = r.NREFL;
    if (n == 0) return 5;
    const int pairs = std::max(1, n / 2);
    for (int i = 1; i <= pairs; ++i) {
        double d = std::min(r.REFL_D(i), r.REFL_D(n - i + 1));
        double s = RADIATION_IN_USE.WAVELENGTH2 / (2.0 * d);
        if (s > 1.0) continue;
        double a = 2.0 * std::asin(s) * 180.0 / common::PI;
        if (a >= 100.0) return 6;
        if (a < 10.0) return 4;
        return 5;
    }
    return 5;
}

std::string GET_FORMAT_FOR_ALPHA12() {
    int w = KA2_FIELD_WIDTH();
    return "(11X,F6.2,' / ',F" + std::to_string(w) + ".2,3X,F6.2,' / ',F5.2,2X,F11.4,2X,3I4)";
}

std::string GET_FORMAT_FOR_ALPHA12_VIEWALL() {
    int w = KA2_FIELD_WIDTH();
    return "(11X,F6.2,' / ',F" + std::to_string(w) + ".2," + (w == 4 ? "5X" : "3X") + ",F11.4,2X,3I4)";
}

void WRITE_HEADER_TO_OUT(bool view_all) {
    const PhaseStructure& p = PHASE_STRUCTURE;
    const RadiationInUse& r = RADIATION_IN_USE;
    const common::CellBlock& c = p.CELL;
    if (p.FILE_TYPE.view() == "qem") {
        for (int i = 1; i <= p.NHEADER && i <= MAXHEADER; ++i) out_only(X(6) + p.HEADER_LINES(i).str());
    } else {
        both(X(6) + p.TITLE.str());
    }
    both("");
    both(X(6) + "CELL PARAMETERS: " + F(c.CELLPAR(1), 8, 4) + F(c.CELLPAR(2), 8, 4) + F(c.CELLPAR(3), 8, 4) +
         F(c.CELLPAR(4), 9, 3) + F(c.CELLPAR(5), 9, 3) + F(c.CELLPAR(6), 9, 3));
    const std::string spgr(c.SPGR, 10);
    if (len_trim(c.SPGR, 10) == 0) {
        if (c.NSG > 0) both(X(6) + "SPACE GROUP #:" + I(c.NSG, 4));
        else both(X(6) + "ALTERNATE SETTING FOR SPACE GROUP #:" + I(std::abs(c.NSG), 4));
    } else if (c.LATT[0] == '*') {
        both(X(6) + "ALTERNATE SETTING FOR SPACE GROUP: " + spgr);
    } else {
        both(X(6) + "SPACE GROUP: " + spgr);
    }
    if (!view_all) {
        both("");
        both(X(11) + "ATOM        X         Y         Z     OCCUPANCY  ISO(B)");
        for (int i = 1; i <= p.NATOM; ++i)
            both(X(12) + std::string(p.ATOM_SYMBOL(i).view()) + X(2) + F(p.ATOM_BXYZ(i, 2), 10, 5) +
                 F(p.ATOM_BXYZ(i, 3), 10, 5) + F(p.ATOM_BXYZ(i, 4), 10, 5) + F(p.ATOM_OCC(i), 10, 3) +
                 F(p.ATOM_BXYZ(i, 1), 10, 3));
    }
    both("");
    if (r.WAVELENGTH2 >= 0.00001f) {
        both(X(12) + "X-RAY WAVELENGTHS: " + F(r.WAVELENGTH1, 10, 6) + F(r.WAVELENGTH2, 10, 6));
    } else {
        both(X(12) + wavelength_heading(r.RADIATION_TYPE) + F(r.WAVELENGTH1, 10, 6));
    }
    both(X(12) + (energy() ? "BOUNDS ON ENERGY:    " : "BOUNDS ON TWO THETA: ") +
         F(std::min(r.LEFT_LIMIT, 180.0f), 6, 1) + F(std::min(r.RIGHT_LIMIT, 180.0f), 6, 1));
    const int* lim = REFLECTION_LIST.INDEX_LIMITS;
    both(X(12) + "LIMITS IMPOSED ON THE INDICES ARE: " + " +/-" + I(lim[2], 3) + " +/-" + I(lim[1], 3) + " +/-" +
         I(lim[0], 3));
    if (!view_all) {
        both(X(12) + "MAX. ABS. INTENSITY / VOLUME**2: " + E(2.0 * REFLECTION_LIST.MAX_INTENSITY / p.DETG, 20, 10));
        out_only(X(12) + "The INTENSITY cut off value is " + F(INTENSITY_CUTOFF, 6, 2));
    }
    both("");
    std::string full, interval;
    if (!view_all) {
        full = energy() ? "ENERGY       INTENSITY    D-SPACING   H   K   L" : "2-THETA      INTENSITY    D-SPACING   H   K   L";
        interval = (!energy() && ka_pair()) ? "2-THETA" + X(10) + "INTENSITY" + X(7) + "D-SPACING" + X(3) + "H   K   L" : full;
    } else {
        full = energy() ? "ENERGY       D-SPACING    H   K   L" : "2-THETA      D-SPACING    H   K   L";
        interval = (!energy() && ka_pair()) ? "2-THETA" + X(10) + "D-SPACING" + X(3) + "H   K   L" : full;
    }
    put(LISTING_FULL, X(15) + full);
    put(LISTING, X(15) + interval);
}

namespace {

// The reflection rows of both listings, then their closing lines.  The full listing has a row for
// each reflection (and one for its Ka2 line with a Ka1/Ka2 pair); the interval listing has the
// reflections up to the upper bound, a pair on one row.  The plain listing leaves out reflections
// below the intensity cut-off and shows intensities; the view-all listing shows every reflection
// without them.
void write_reflection_rows(bool view_all) {
    const ReflectionList& r = REFLECTION_LIST;
    const RadiationInUse& rad = RADIATION_IN_USE;
    const double upper = std::max(rad.LEFT_LIMIT, rad.RIGHT_LIMIT);
    const bool pair = ka_pair();
    const int w = pair ? KA2_FIELD_WIDTH() : 5;
    for (int i = 1; i <= r.NREFL; ++i) {
        const double in = view_all ? 0.0 : r.REFL_INTENSITY(i);   // not computed for the view-all listing
        if (!view_all && in < INTENSITY_CUTOFF) continue;
        const double pos = r.REFL_POSITION(i);
        std::string row = view_all ? X(7) + F(pos, 14, 2) + F(r.REFL_D(i), 14, 4) + X(3) + hkl(i)
                                   : X(7) + F(pos, 14, 2) + F(in, 14, 2) + F(r.REFL_D(i), 14, 4) + X(1) + hkl(i);
        put(LISTING_FULL, row);
        if (!pair) {
            if (pos <= upper) out_only(row);
            continue;
        }
        double a2 = 0;
        if (!ka2_angle(i, a2)) continue;
        put(LISTING_FULL, view_all ? X(7) + F(a2, 14, 2) : X(7) + F(a2, 14, 2) + F(in / 2.0, 14, 2));
        if (pos <= upper) {
            const std::string angles = X(11) + F(pos, 6, 2) + " / " + F(a2, w, 2);
            const std::string d_hkl = F(r.REFL_D(i), 11, 4) + X(2) + hkl(i);
            out_only(view_all ? angles + X(w == 4 ? 5 : 3) + d_hkl
                              : angles + X(3) + F(in, 6, 2) + " / " + F(in / 2.0, 5, 2) + X(2) + d_hkl);
        }
    }
    if (r.NREFL == 0) {
        out_only("");
        out_only(X(10) + "No peaks were found in the requested interval.");
    }
    closing_lines(view_all);
}

}  // namespace

void WRITE_DIFFRACTION_DATA() { write_reflection_rows(false); }

void WRITE_DIFFRACTION_DATA_VIEWALL() { write_reflection_rows(true); }

// ---------------------------------------------------------------------------------------------

namespace {

// File name without folders and extension.
std::string base_name(std::string_view name) {
    size_t slash = name.find_last_of("\\/");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

common::Port<TitleSetter> title_setter;

}  // namespace

TitleSetter* SET_TITLE_SETTER(TitleSetter* setter) { return title_setter.install(setter); }

std::string PROCESS_FILE_LIST(float plot_width) {
    // The run never waits for a person: every box is answered unseen.
    common::CountingBoxes quiet;
    common::ScopedInstall quiet_boxes(common::SET_BOX_HANDLER, &quiet);
    TitleSetter& titles = title_setter.get();
    const std::string folder(PROGRAM_PATHS.PROGRAM_FOLDER.trim());
    std::FILE* errors = std::fopen(JOIN_PATH(folder, "errorlist.txt").c_str(), "w");
    std::ifstream list(JOIN_PATH(folder, "filelist.txt"));
    std::FILE* saved_full = LISTING_FULL;
    std::FILE* saved = LISTING;
    std::string listed;   // the current line of filelist.txt, as the error list names it
    auto failed = [&]() {
        if (errors) std::fprintf(errors, "%s\n", listed.c_str());
    };
    // A reader that fails leaves part of its file in PHASE_STRUCTURE.  The structure of the last
    // input computed is kept aside and put back at the end, so that the structure in memory is
    // always the one whose reflections and profile are shown.
    const auto computed = std::make_unique<PhaseStructure>(PHASE_STRUCTURE);
    std::string last_computed;
    std::string raw;
    while (list && std::getline(list, raw)) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.size() > static_cast<size_t>(PATHLEN)) raw.resize(PATHLEN);
        // The error list names an input as its line reads, leading blanks and all; a blank line
        // names no file that exists, so it is listed as a blank line.
        listed = std::string(rtrim(raw));
        size_t lead = raw.find_first_not_of(" \t");
        const std::string name = lead == std::string::npos ? std::string() : std::string(rtrim(std::string_view(raw).substr(lead)));
        const std::string input = JOIN_PATH(folder, "qem_data\\" + name);
        titles.set_title("NOLT-" + input.substr(0, 250));

        DataFile file;
        if (!FILE_EXISTS(input) || !file.open(input)) {   // a folder is no input
            failed();
            continue;
        }
        NAMES_REPLACED = false;
        int result = 0;
        READ_THE_QEM_FILES(file, result);
        file.close();
        // A file that cannot be read is skipped: nothing is computed from the previous structure.
        if (result != 0) {
            failed();
            continue;
        }
        if (NAMES_REPLACED) failed();
        PHASE_STRUCTURE.FILE_TYPE = "qem";
        if (!PROCESS_THE_DATA()) {
            if (!NAMES_REPLACED) failed();
            continue;
        }
        COMPUTE_THE_DIFFRACTION_PATTERN();
        COMPUTE_INTENSITIES_AT_EACH_PIXEL(plot_width);
        PROGRAM_PATHS.DATA_FILE_NAME = input;
        *computed = PHASE_STRUCTURE;
        last_computed = input;

        std::FILE* out = std::fopen(JOIN_PATH(folder, "output\\" + base_name(name) + ".d").c_str(), "w");
        if (!out) {
            if (!NAMES_REPLACED) failed();
            continue;
        }
        if (INTENSITY_CUTOFF != 0.0f) VIEW_ALL = false;
        LISTING_FULL = nullptr;   // the batch run writes only the interval listing
        LISTING = out;
        WRITE_HEADER_TO_OUT(VIEW_ALL);
        if (VIEW_ALL) WRITE_DIFFRACTION_DATA_VIEWALL();
        else WRITE_DIFFRACTION_DATA();
        std::fclose(out);
        LISTING_FULL = saved_full;
        LISTING = saved;
    }
    if (errors) std::fclose(errors);
    PHASE_STRUCTURE = *computed;
    return last_computed;
}

}  // namespace nolt
