/*
 * Keeps one temporary file with a group of records per phase, because PHASE_STRUCTURE holds a
 * single structure at a time. SAVE_STRUCTURAL_VALUES writes the current structure behind the
 * earlier groups, and READ_PHASE_RECORDS walks from the start and restores one group. A group's
 * length depends on its atom count, so a phase is reached by reading through those before it.
 * GENERATE_DIFFRACTION_DATA takes another path: it parses the phase's data file again and
 * recomputes the pattern from that.
 */
#include "mixture.h"

#include <cmath>
#include <cstdint>

#include "char.h"
#include "computepattern.h"
#include "frame_state.h"
#include "handle_data.h"
#include "nolt_newmod.h"
#include "peak_functions.h"
#include "read_data_file.h"
#include "read_qem.h"

namespace nolt {

namespace {

std::FILE* g_scratch = nullptr;

// Records of one phase, one after another: the mineral name (100 characters), GSTAR (9 reals of 64
// bits in storage order), NUC, per unit-cell atom x y z, element number, B and occupancy, and DETG.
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
        // put writes as many bytes as the argument's type has, so types and order here must match
        // the locals in read_phase. Occupancy goes last although it is column 1 of UC_OXYZ.
        ok = put(ph.UC_OXYZ(n, 2)) && put(ph.UC_OXYZ(n, 3)) && put(ph.UC_OXYZ(n, 4)) &&
             put(static_cast<std::int32_t>(ph.UC_Z(n))) && put(ph.UC_B(n)) && put(ph.UC_OXYZ(n, 1));
    }
    return ok && put(ph.DETG);
}

// Skips (restore false) or restores the records of the next phase.
bool read_phase(bool restore) {
    PhaseStructure& ph = PHASE_STRUCTURE;
    char name[LINELEN];
    // The name is read only to move past it; a restore leaves MINERAL_NAME as it was.
    if (std::fread(name, 1, LINELEN, g_scratch) != static_cast<size_t>(LINELEN)) return false;
    double gstar[9];
    if (std::fread(gstar, sizeof(double), 9, g_scratch) != 9) return false;
    std::int32_t nuc = 0;
    // The count is checked before it drives the loop, which keeps the atom index within
    // MAXUCATOMS.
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
    return true;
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
    // Closing a tmpfile deletes it; the null pointer then makes SAVE_STRUCTURAL_VALUES start a new
    // one.
    if (g_scratch) std::fclose(g_scratch);
    g_scratch = nullptr;
}

void SAVE_STRUCTURAL_VALUES() {
    Mixture& m = MIXTURE;
    if (m.NPHASE > 1 && g_scratch) {
        std::rewind(g_scratch);
        // For NPHASE 3 this passes two groups, so the third is written behind them, over an older
        // third group if there was one.
        for (int k = 1; k < m.NPHASE; ++k)
            if (!read_phase(false)) break;
        // The new phase is written where the earlier ones end; a following write needs a seek.
        std::fseek(g_scratch, 0, SEEK_CUR);
    } else {
        CLOSE_PHASE_SCRATCH_FILE();
        g_scratch = std::tmpfile();
    }
    int n = m.NPHASE < 1 ? 1 : m.NPHASE;
    if (g_scratch) {
        write_phase();
        std::fflush(g_scratch);
    }
    const PhaseStructure& ph = PHASE_STRUCTURE;
    if (n <= MAXPHASE) {
        // The volume is the square root of DETG, so 10000 gives 100. With NPHASE 0 the values go
        // to phase 1.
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
    COMPUTE_INTENSITIES_AT_EACH_PIXEL();
}

bool READ_PHASE_RECORDS(int k) {
    if (!g_scratch || k < 1) return false;
    std::rewind(g_scratch);
    // For k = 3 phases 1 and 2 are read without being stored, then phase 3 replaces the values in
    // PHASE_STRUCTURE.
    for (int i = 1; i < k; ++i)
        if (!read_phase(false)) return false;
    return read_phase(true);
}

}  // namespace nolt
