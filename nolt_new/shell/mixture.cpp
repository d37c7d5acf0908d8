#include "mixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "char.h"
#include "computepattern.h"
#include "file_titles.h"
#include "filenames.h"
#include "formatted_text.h"
#include "frame_state.h"
#include "handle_data.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "peak_functions.h"
#include "read_data_file.h"
#include "read_qem.h"
#include "typed_text.h"

namespace nolt {

namespace {

std::FILE* g_scratch = nullptr;
// The named file used when the system gives no unnamed temporary file (the runtime of some systems
// makes those in the root folder of the drive, where a user may not write); removed when closed.
std::string g_scratch_name;

std::FILE* new_scratch_file() {
    if (std::FILE* f = std::tmpfile()) return f;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) return nullptr;
    for (int i = 0; i < 100; ++i) {
        std::filesystem::path p = folder / ("nolt_phases_" + std::to_string(std::rand()) + ".tmp");
        if (std::filesystem::exists(p, ec)) continue;
        if (std::FILE* f = std::fopen(p.string().c_str(), "w+b")) {
            g_scratch_name = p.string();
            return f;
        }
    }
    return nullptr;
}

// Closes a scratch file; a named one is removed.
void close_scratch(std::FILE* f, std::string& name) {
    if (f) std::fclose(f);
    if (!name.empty()) std::remove(name.c_str());
    name.clear();
}

// Records of one phase, one after another: the mineral name (100 characters), GSTAR (9 reals of 64
// bits in storage order), NUC, per unit-cell atom x y z, element number, B and occupancy, DETG, and
// last the phase's cell block (cell parameters, operators and lattice translations), so that every
// phase is recomputed with its own cell and merges its reflections with its own symmetry.
static_assert(std::is_trivially_copyable<common::CellBlock>::value, "the cell block is stored as it is");
template <class T>
bool put(const T& v) { return std::fwrite(&v, sizeof v, 1, g_scratch) == 1; }
template <class T>
bool get(T& v) { return std::fread(&v, sizeof v, 1, g_scratch) == 1; }

bool write_phase() {
    const PhaseStructure& ph = PHASE_STRUCTURE;
    bool ok = std::fwrite(ph.MINERAL_NAME.data(), 1, LINELEN, g_scratch) == static_cast<size_t>(LINELEN);
    ok = ok && std::fwrite(ph.GSTAR.data(), sizeof(double), 9, g_scratch) == 9;
    std::int32_t nuc = ph.NUC;
    ok = ok && put(nuc);
    for (int n = 1; n <= ph.NUC && ok; ++n) {
        ok = put(ph.UC_OXYZ(n, 2)) && put(ph.UC_OXYZ(n, 3)) && put(ph.UC_OXYZ(n, 4)) &&
             put(static_cast<std::int32_t>(ph.UC_Z(n))) && put(ph.UC_B(n)) && put(ph.UC_OXYZ(n, 1));
    }
    return ok && put(ph.DETG) && put(ph.CELL);
}

// Skips (restore false) or restores the records of the next phase.
bool read_phase(bool restore) {
    PhaseStructure& ph = PHASE_STRUCTURE;
    char name[LINELEN];
    if (std::fread(name, 1, LINELEN, g_scratch) != static_cast<size_t>(LINELEN)) return false;
    double gstar[9];
    if (std::fread(gstar, sizeof(double), 9, g_scratch) != 9) return false;
    std::int32_t nuc = 0;
    if (!get(nuc) || nuc < 0 || nuc > MAXUCATOMS) return false;
    if (restore) {
        for (int i = 0; i < 9; ++i) ph.GSTAR.data()[i] = gstar[i];
        ph.NUC = nuc;
    }
    for (int n = 1; n <= nuc; ++n) {
        double x, y, z, b, occ;
        std::int32_t zel;
        if (!(get(x) && get(y) && get(z) && get(zel) && get(b) && get(occ))) return false;
        if (restore) {
            ph.UC_OXYZ(n, 2) = x;
            ph.UC_OXYZ(n, 3) = y;
            ph.UC_OXYZ(n, 4) = z;
            ph.UC_Z(n) = zel;
            ph.UC_B(n) = b;
            ph.UC_OXYZ(n, 1) = occ;
        }
    }
    double detg;
    if (!get(detg)) return false;
    if (restore) ph.DETG = detg;
    common::CellBlock cell;
    if (!get(cell)) return false;
    if (restore) ph.CELL = cell;
    return true;
}

// Copies the records of the next phase from the scratch file to `to` (another scratch file).
bool copy_phase(std::FILE* to) {
    long start = std::ftell(g_scratch);
    if (start < 0 || !read_phase(false)) return false;
    long end = std::ftell(g_scratch);
    std::vector<char> bytes(static_cast<size_t>(end - start));
    std::fseek(g_scratch, start, SEEK_SET);
    if (std::fread(bytes.data(), 1, bytes.size(), g_scratch) != bytes.size()) return false;
    return std::fwrite(bytes.data(), 1, bytes.size(), to) == bytes.size();
}

}  // namespace

void REMOVE_MIXTURE_DETAILS() {
    Mixture& m = MIXTURE;
    for (int p = 1; p <= m.NPHASE && p <= MAXPHASE; ++p) {
        m.PHASE_NAME(p).clear();
        m.PHASE_PATH(p).clear();
        m.PHASE_PERCENT(p) = 0.0f;
        m.PHASE_SHOWN(p) = false;
        m.PHASE_COLOR(p) = 0;
    }
    FRAME_PORT().create_pens();
}

std::FILE* PHASE_SCRATCH_FILE() { return g_scratch; }

void CLOSE_PHASE_SCRATCH_FILE() {
    close_scratch(g_scratch, g_scratch_name);
    g_scratch = nullptr;
}

void SAVE_STRUCTURAL_VALUES() {
    Mixture& m = MIXTURE;
    if (m.NPHASE > 1 && g_scratch) {
        std::rewind(g_scratch);
        for (int k = 1; k < m.NPHASE; ++k)
            if (!read_phase(false)) break;
        // The new phase is written where the earlier ones end; a following write needs a seek.
        std::fseek(g_scratch, 0, SEEK_CUR);
    } else {
        CLOSE_PHASE_SCRATCH_FILE();
        g_scratch = new_scratch_file();
    }
    int n = m.NPHASE < 1 ? 1 : m.NPHASE;
    if (g_scratch) {
        write_phase();
        std::fflush(g_scratch);
    }
    const PhaseStructure& ph = PHASE_STRUCTURE;
    if (n <= MAXPHASE) {
        m.PHASE_VOLUME(n) = std::sqrt(ph.DETG);
        float mass = 0.0f;
        for (int i = 1; i <= ph.NUC; ++i) mass += ATOMICWT(ph.UC_Z(i));
        m.PHASE_MASS(n) = mass;
    }
}

void GENERATE_DIFFRACTION_DATA(int p) {
    if (p < 1 || p > MAXPHASE) return;
    DataFile data;
    if (!data.open(MIXTURE.PHASE_PATH(p).str())) {
        MESG_DISPLAY(FRAME_OWNER, 12);
        return;
    }
    int result = 0;
    if (MIXTURE.PHASE_FILE_TYPE(p) == "nlt") READ_THE_DATA_FILE(data, result);
    else READ_THE_QEM_FILES(data, result);
    data.close();
    if (result != 0) {
        if (result > 0) MESSAGE(result);   // a negative result was shown by the reader
        return;
    }
    if (!PROCESS_THE_DATA()) return;
    COMPUTE_THE_DIFFRACTION_PATTERN();
    COMPUTE_INTENSITIES_AT_EACH_PIXEL(PLOT_GEOMETRY.PLOT_WIDTH);
    MIXTURE.PHASE_IN_MEMORY = p;
}

bool READ_PHASE_RECORDS(int k) {
    if (!g_scratch || k < 1) return false;
    std::rewind(g_scratch);
    for (int i = 1; i < k; ++i)
        if (!read_phase(false)) return false;
    return read_phase(true);
}


// ---------------------------------------------------------------------------------------------
// Phases added and removed.

void ASSIGN_COLORS() {
    Mixture& m = MIXTURE;
    const int n = m.NPHASE;
    if (n < 1 || n > MAXPHASE) return;
    int* c = m.COLOR_STATE;
    if (n == 2) {
        c[0] = 255;
        c[1] = 1;
        c[2] = 1;
    } else if (n > 2) {
        // The component that is not 1 moves on to the next one; from blue it comes back to red at
        // half the strength.  Once all three are 1 the rotation has nothing left to move.
        if (c[0] != 1) {
            c[1] = c[0];
            c[0] = 1;
        } else if (c[1] != 1) {
            c[2] = c[1];
            c[1] = 1;
        } else if (c[2] != 1) {
            c[0] = c[2] / 2;
            c[2] = 1;
        }
    }
    m.PHASE_COLOR(n) = MIX_RGB(c[0], c[1], c[2]);
    m.PHASE_COLOR_EDIT(n) = m.PHASE_COLOR(n);
}

void DELETE_MIXTURE_ELEMENT(int n) {
    Mixture& m = MIXTURE;
    if (n < 1 || n > m.NPHASE) return;
    const int count = m.NPHASE;
    for (int i = n; i < count; ++i) {
        m.PHASE_NAME(i) = m.PHASE_NAME(i + 1);
        m.PHASE_PATH(i) = m.PHASE_PATH(i + 1);
        m.PHASE_FILE_TYPE(i) = m.PHASE_FILE_TYPE(i + 1);
        m.PHASE_PERCENT(i) = m.PHASE_PERCENT(i + 1);
        m.PHASE_PERCENT_EDIT(i) = m.PHASE_PERCENT_EDIT(i + 1);
        m.PERCENT_TEXT(i) = m.PERCENT_TEXT(i + 1);
        m.PHASE_WIDTH(i) = m.PHASE_WIDTH(i + 1);
        m.PHASE_WIDTH_EDIT(i) = m.PHASE_WIDTH_EDIT(i + 1);
        m.WIDTH_TEXT(i) = m.WIDTH_TEXT(i + 1);
        m.PHASE_SHOWN(i) = m.PHASE_SHOWN(i + 1);
        m.PHASE_SHOWN_EDIT(i) = m.PHASE_SHOWN_EDIT(i + 1);
        m.PHASE_COLOR(i) = m.PHASE_COLOR(i + 1);
        m.PHASE_COLOR_EDIT(i) = m.PHASE_COLOR_EDIT(i + 1);
        m.PHASE_VOLUME(i) = m.PHASE_VOLUME(i + 1);
        m.PHASE_MASS(i) = m.PHASE_MASS(i + 1);
        m.PHASE_IMAX_V2(i) = m.PHASE_IMAX_V2(i + 1);
    }
    // The reflections in memory keep their phase, which has a new number (or none, when it is gone).
    if (m.PHASE_IN_MEMORY == n) m.PHASE_IN_MEMORY = 0;
    else if (m.PHASE_IN_MEMORY > n) m.PHASE_IN_MEMORY -= 1;
    // The pixel rows move down with their phases.
    const size_t npix = static_cast<size_t>(m.PHASE_NPIX);
    if (npix > 0 && m.PHASE_PIXELS.size() >= npix * static_cast<size_t>(count)) {
        auto row = [&](int k) { return m.PHASE_PIXELS.begin() + static_cast<std::ptrdiff_t>(npix * static_cast<size_t>(k - 1)); };
        std::copy(row(n + 1), row(count + 1), row(n));
    }
    // The scratch file is written anew without the phase.
    if (g_scratch) {
        std::string old_name = g_scratch_name;
        g_scratch_name.clear();
        std::FILE* rest = new_scratch_file();
        bool ok = rest != nullptr;
        std::rewind(g_scratch);
        for (int k = 1; k <= count && ok; ++k) {
            if (k == n) ok = read_phase(false);
            else ok = copy_phase(rest);
        }
        if (ok) {
            close_scratch(g_scratch, old_name);
            g_scratch = rest;
            std::fflush(g_scratch);
        } else {
            close_scratch(rest, g_scratch_name);
            g_scratch_name = old_name;
        }
    }
    m.NPHASE = count - 1 < 1 ? 1 : count - 1;
}

// ---------------------------------------------------------------------------------------------
// The texts of the Mixtures dialog.

namespace {

// Reads texts(1..NPHASE) into values(1..NPHASE); the number of the first text that is not a plain
// number, or 0.
template <class Texts, class Values>
int read_phase_texts(const Texts& texts, Values& values) {
    for (int p = 1; p <= MIXTURE.NPHASE && p <= MAXPHASE; ++p) {
        // The box text ends at its NUL; what follows it is not part of the text.
        const FText<10>& t = texts(p);
        std::string_view text(t.data(), strnlen(t.data(), 10));
        double v = 0;
        if (!READ_PLAIN_NUMBER(text, 10, v) || std::fabs(v) > 3.0e38) return p;
        values(p) = static_cast<float>(v);
    }
    return 0;
}

}  // namespace

void GET_PERCENTAGE(int& err) { err = read_phase_texts(MIXTURE.PERCENT_TEXT, MIXTURE.PHASE_PERCENT_EDIT); }

void GET_PEAKWIDTH(int& err) {
    int p = read_phase_texts(MIXTURE.WIDTH_TEXT, MIXTURE.PHASE_WIDTH_EDIT);
    err = p == 0 ? 0 : 10 + p;
}

std::string MIXTURE_NUMBER_TEXT(float value) {
    std::string s = ftext::F(value, 8, 2);
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string MIXTURE_TOTAL_TEXT() {
    float sum = 0.0f;
    for (int p = 1; p <= MIXTURE.NPHASE && p <= MAXPHASE; ++p) sum += MIXTURE.PHASE_PERCENT_EDIT(p);
    return MIXTURE_NUMBER_TEXT(sum);
}

void SAVE_MIXTURE_DETAILS(const std::string& folder) {
    Mixture& m = MIXTURE;
    const std::string path = folder.empty() ? std::string("wtfile.txt") : JOIN_PATH(folder, "wtfile.txt");
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) MESG_DISPLAY(FRAME_OWNER, 12);
    if (f) std::fputs((ftext::X(14) + "MP " + ftext::X(8) + "Tmp" + ftext::X(9) + "V" + ftext::X(9) + "WT\n").c_str(), f);
    for (int p = 1; p <= m.NPHASE && p <= MAXPHASE; ++p) {
        m.PHASE_SHOWN(p) = m.PHASE_SHOWN_EDIT(p);
        m.PHASE_PERCENT(p) = m.PHASE_PERCENT_EDIT(p);
        if (f) {
            std::string line = ftext::A(m.PHASE_NAME(p).view(), 50) + ftext::F(m.PHASE_PERCENT(p), 8, 2) +
                               ftext::F(m.PHASE_PERCENT_EDIT(p), 8, 2) + ftext::F(m.PHASE_VOLUME(p), 8, 2) +
                               ftext::F(m.PHASE_MASS(p), 8, 2) + "\n";
            std::fputs(line.c_str(), f);
        }
        m.PHASE_COLOR(p) = m.PHASE_COLOR_EDIT(p);
        m.PHASE_WIDTH(p) = m.PHASE_WIDTH_EDIT(p);
        RADIATION_IN_USE.USER_PEAK_WIDTH = m.PHASE_WIDTH(1);
    }
    if (f) std::fclose(f);
    m.PHASE_COLOR(TOTAL_CURVE) = m.PHASE_COLOR_EDIT(TOTAL_CURVE);
    m.PHASE_SHOWN(TOTAL_CURVE) = m.PHASE_SHOWN_EDIT(TOTAL_CURVE);
}

// ---------------------------------------------------------------------------------------------
// The curves of a mixture.

void CLEAR_PHASE_PIXELS() {
    Mixture& m = MIXTURE;
    const long npix = std::lround(SAMPLES_PER_CLIENT_PIXEL * PLOT_GEOMETRY.PLOT_WIDTH);
    m.PHASE_NPIX = npix > 0 ? static_cast<int>(npix) : 0;
    m.PHASE_PIXELS.assign(static_cast<size_t>(m.PHASE_NPIX) * static_cast<size_t>(MAXPHASE), 0.0f);
}

void COMPUTE_MIXTURES() {
    Mixture& m = MIXTURE;
    const int n = m.NPHASE < MAXPHASE ? m.NPHASE : MAXPHASE;
    if (n < 1 || !g_scratch) return;
    CLEAR_PHASE_PIXELS();
    for (int k = 1; k <= n; ++k) {
        if (!READ_PHASE_RECORDS(k)) break;
        RADIATION_IN_USE.USER_PEAK_WIDTH = m.PHASE_WIDTH(k);
        COMPUTE_THE_DIFFRACTION_PATTERN();
        COMPUTE_INTENSITIES_AT_EACH_PIXEL(PLOT_GEOMETRY.PLOT_WIDTH);
        m.PHASE_IMAX_V2(k) = REFLECTION_LIST.MAX_INTENSITY_V2;
        // A phase without a reflection in the window keeps nothing of the phase computed before it.
        if (REFLECTION_LIST.NREFL == 0) m.PHASE_IMAX_V2(k) = 0.0;
        SAVE_PIXEL_INTENSITIES(k);
        m.PHASE_IN_MEMORY = k;
    }
}

namespace {

// The share of phase k: its percentage by volume, or by weight through its cell volume over its
// cell mass.
long double phase_fraction(int k) {
    const Mixture& m = MIXTURE;
    if (m.MIX_BY_WEIGHT != 1) return m.PHASE_PERCENT(k);
    // A phase without a cell mass cannot be weighed: it adds nothing.
    return m.PHASE_MASS(k) > 0.0f ? static_cast<long double>(m.PHASE_VOLUME(k)) / m.PHASE_MASS(k) * m.PHASE_PERCENT(k) : 0.0L;
}

}  // namespace

void SAVE_PIXEL_INTENSITIES(int k) {
    Mixture& m = MIXTURE;
    if (k < 1 || k > MAXPHASE) return;
    const int npix = m.PHASE_NPIX;
    if (m.PHASE_PIXELS.size() < static_cast<size_t>(npix) * static_cast<size_t>(k)) return;
    const long double f = phase_fraction(k);
    const auto& I = PIXEL_PROFILE.PIXEL_INTENSITY;
    for (int i = 1; i <= npix; ++i) {
        const float sample = i <= I.count() ? I(i) : 0.0f;
        // The scale is linear in the intensity per squared cell volume: the pattern's counts grow
        // with the number of cells the phase puts in the beam, as its structure factors square.
        long double v = static_cast<long double>(m.PHASE_IMAX_V2(k)) * sample * f;
        m.PHASE_PIXELS[static_cast<size_t>(k - 1) * static_cast<size_t>(npix) + static_cast<size_t>(i - 1)] =
            static_cast<float>(v);
    }
}

float FIND_MAX_INTENSITY_VALUE() {
    const Mixture& m = MIXTURE;
    const int npix = m.PHASE_NPIX;
    const int n = m.NPHASE < MAXPHASE ? m.NPHASE : MAXPHASE;
    if (m.PHASE_PIXELS.size() < static_cast<size_t>(npix) * static_cast<size_t>(n)) return 0.0f;
    float top = 0.0f;
    for (int i = 0; i < npix; ++i) {
        float sum = 0.0f;
        for (int k = 0; k < n; ++k) sum += m.PHASE_PIXELS[static_cast<size_t>(k) * static_cast<size_t>(npix) + static_cast<size_t>(i)];
        if (sum > top) top = sum;
    }
    return top;
}

void MIXTURE_CURVE(int k, float scale) {
    const Mixture& m = MIXTURE;
    const int npix = m.PHASE_NPIX;
    const int n = m.NPHASE < MAXPHASE ? m.NPHASE : MAXPHASE;
    auto& I = PIXEL_PROFILE.PIXEL_INTENSITY;
    I.assign(npix + 1, 0.0f);
    PIXEL_PROFILE.NPIX = npix;
    if (!(scale > 0.0f) || m.PHASE_PIXELS.size() < static_cast<size_t>(npix) * static_cast<size_t>(n)) return;
    for (int i = 1; i <= npix; ++i) {
        float v = 0.0f;
        if (k == TOTAL_CURVE) {
            for (int p = 1; p <= n; ++p) v += m.PHASE_PIXELS[static_cast<size_t>(p - 1) * static_cast<size_t>(npix) + static_cast<size_t>(i - 1)];
        } else if (k >= 1 && k <= n) {
            v = m.PHASE_PIXELS[static_cast<size_t>(k - 1) * static_cast<size_t>(npix) + static_cast<size_t>(i - 1)];
        }
        I(i) = v / scale * 100.0f;
    }
}

bool MIXTURE_CURVES_SHOWN() {
    const Mixture& m = MIXTURE;
    if (m.NPHASE <= 1) return false;
    for (int k = 1; k <= m.NPHASE && k <= MAXPHASE; ++k)
        if (m.PHASE_SHOWN_EDIT(k)) return true;
    return m.PHASE_SHOWN_EDIT(TOTAL_CURVE);
}

float MIXTURE_LABEL_SCALE() {
    if (!MIXTURE_CURVES_SHOWN()) return 1.0f;
    const Mixture& m = MIXTURE;
    const int n = m.NPHASE < MAXPHASE ? m.NPHASE : MAXPHASE;
    const float scale = FIND_MAX_INTENSITY_VALUE();
    if (!(scale > 0.0f)) return 0.0f;   // every curve lies flat on the baseline
    // The labels name the reflections in memory: those of the phase listed last by View Diffraction
    // Data, or of the last phase after the curves were computed.  That phase's curve is its own
    // profile times its weight over the common scale (as SAVE_PIXEL_INTENSITIES and MIXTURE_CURVE
    // compute it).
    const int p = m.PHASE_IN_MEMORY >= 1 && m.PHASE_IN_MEMORY <= n ? m.PHASE_IN_MEMORY : n;
    const float weight = static_cast<float>(static_cast<long double>(m.PHASE_IMAX_V2(p)) * phase_fraction(p));
    return weight / scale * 100.0f;
}

void PATTERN_COLOR_CHANGED() {
    Mixture& m = MIXTURE;
    if (m.NPHASE < 1) return;
    m.PHASE_COLOR(1) = COLOR_VALUE(3);
    m.PHASE_COLOR_EDIT(1) = m.PHASE_COLOR(1);
}

void PHASES_DELETED() {
    const Mixture& m = MIXTURE;
    if (m.NPHASE < 1) return;
    if (m.NPHASE == 1) READ_PHASE_RECORDS(1);
    PATTERN_STALE = true;
    FRAME_PORT().set_frame_title(PHASE_TITLE(m.NPHASE));
}

}  // namespace nolt
