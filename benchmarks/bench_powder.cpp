// Speed of the powder engine: reflections and intensities of quartz and of a 1000-atom triclinic
// cell, the pixel profile, and the growth of the merge with the number of reflections.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "computepattern.h"
#include "handle_data.h"
#include "nolt_newmod.h"
#include "peak_functions.h"
#include "read_data_file.h"
#include "read_qem.h"
#include "symmetry_binding.h"
#include "symmetry_dll.h"

using namespace nolt;

namespace {

// Times the powder engine by filling its global settings and structure, then running the pattern
// or profile computation repeatedly. The structure comes either from a text that is read and
// processed or from direct writes to PHASE_STRUCTURE. The profile case bypasses both and writes
// REFLECTION_LIST itself. Since the cases share these globals, each one sets its own radiation and
// data before its timed loop, and the counters read what the last iteration left. DirectBinding
// answers symmetry requests with the routine linked into the program.
struct DirectBinding : common::SymmetryBinding {
    int open(const char*, int, common::SYMMETRY_ROUTINE* r) override {
        *r = sgcore::symmetry_entry;
        return common::SYMBIND_OK;
    }
};
// Lives at file scope because the binding is registered by address and has to stay valid after
// load_qem returns.
DirectBinding direct_binding;

void radiation(const char* target, const char* left, const char* right) {
    RADIATION_SETTINGS.RADIATION_CHOICE = Radiation::XRay;
    RADIATION_SETTINGS.KALPHA_MODE = "avg ";
    RADIATION_SETTINGS.XRAY_TARGET_TEXT = target;
    RADIATION_SETTINGS.XRAY_LEFT_TEXT = left;
    RADIATION_SETTINGS.XRAY_RIGHT_TEXT = right;
    // Starts from a fresh record so that values set by an earlier benchmark, such as the two
    // wavelengths of the profile case, cannot carry over.
    RADIATION_IN_USE = RadiationInUse();
    GET_RADIATION_PARAMETERS();
}

void load_qem(const char* text) {
    common::SET_SYMMETRY_BINDING(&direct_binding);
    LineFile f = LineFile::from_text(text);
    int result = 0;
    READ_THE_QEM_FILES(f, result);
    if (result != 0 || !PROCESS_THE_DATA()) std::abort();
}

void BM_QuartzCuKa(benchmark::State& state) {
    radiation("Cu", "5", "90");
    load_qem("Quartz\n4.9134 4.9134 5.4052 90 90 120 P3_221\natom      x      y      z\n"
             "Si1  0.4697      0    2/3\nO1   0.4135 0.2669 0.7857\n");
    for (auto _ : state) {
        COMPUTE_THE_DIFFRACTION_PATTERN();
        benchmark::DoNotOptimize(REFLECTION_LIST.NREFL);
    }
    state.counters["reflections"] = REFLECTION_LIST.NREFL;
}
BENCHMARK(BM_QuartzCuKa)->Unit(benchmark::kMicrosecond);

// A P1 cell with n unit-cell atoms of four elements at random positions (set directly: a structure
// file holds at most 300 atoms).
void p1_cell(int n) {
    CLEAR_PHASE_STRUCTURE();
    auto& p = PHASE_STRUCTURE;
    const float cell[6] = {20, 21, 22, 80, 95, 100};
    for (int i = 0; i < 6; ++i) p.CELL.CELLPAR(i + 1) = cell[i];
    p.CELL.NSYM = 1;
    p.CELL.NLAT = 1;
    // Only the diagonal is written: the identity relies on CLEAR_PHASE_STRUCTURE for the other
    // elements.
    p.CELL.SYMOP(1, 1, 1) = p.CELL.SYMOP(2, 2, 1) = p.CELL.SYMOP(3, 3, 1) = 1;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int z[4] = {14, 8, 26, 20};
    for (int i = 1; i <= n; ++i) {
        // Elements and B values cycle with i: atom 1 gets 8 and 0.6, atom 2 gets 26 and 0.7, atom
        // 3 gets 20 and 0.5. With 1000 atoms each element occurs 250 times.
        p.UC_Z(i) = z[i % 4];
        p.UC_B(i) = 0.5 + 0.1 * (i % 3);
        p.UC_OXYZ(i, 1) = 1.0;
        for (int c = 2; c <= 4; ++c) p.UC_OXYZ(i, c) = u(rng);
    }
    p.NUC = n;
    float det = 0;
    if (!METR(p.CELL.CELLPAR, p.GSTAR, det)) std::abort();
}

void BM_P1Cell1000AtomsMoKa(benchmark::State& state) {
    radiation("Mo", "5", "40");
    p1_cell(1000);
    for (auto _ : state) {
        COMPUTE_THE_DIFFRACTION_PATTERN();
        benchmark::DoNotOptimize(REFLECTION_LIST.NREFL);
    }
    state.counters["reflections"] = REFLECTION_LIST.NREFL;
    state.counters["atoms"] = PHASE_STRUCTURE.NUC;
}
BENCHMARK(BM_P1Cell1000AtomsMoKa)->Unit(benchmark::kMillisecond);

void BM_Profile1000PixelsOver10000Reflections(benchmark::State& state) {
    RADIATION_IN_USE = RadiationInUse();
    RADIATION_IN_USE.LEFT_LIMIT = 5;
    RADIATION_IN_USE.RIGHT_LIMIT = 90;
    RADIATION_IN_USE.N_WAVELENGTHS = 2;
    RADIATION_IN_USE.WAVELENGTH2 = 1.54439f;
    auto& l = REFLECTION_LIST;
    const int n = 10000;
    l.NREFL = n;
    for (auto* v : {&l.REFL_INTENSITY, &l.REFL_D, &l.REFL_POSITION, &l.REFL_WIDTH}) v->assign(n);
    for (int i = 1; i <= n; ++i) {
        // Midpoints of n equal steps, so every peak lies inside the limits: the first at 5.00425,
        // the last at 89.99575, 0.0085 apart.
        double pos = 5.0 + 85.0 * (i - 0.5) / n;
        l.REFL_POSITION(i) = static_cast<float>(pos);
        // Bragg's law with pos as two-theta in degrees: pi/360 halves it and converts to radians.
        // A position of 60 would give d = 1.540562.
        l.REFL_D(i) = static_cast<float>(1.540562 / (2 * std::sin(pos * 3.141592653589793 / 360)));
        // As 37 and 100 share no factor, each run of 100 reflections takes every intensity from 1
        // to 100 once, beginning 38, 75, 12.
        l.REFL_INTENSITY(i) = static_cast<float>(1 + (i * 37) % 100);
        l.REFL_WIDTH(i) = static_cast<float>((pos / 140 + 1) * 0.11);
    }
    PROFILE_REQUEST.PROFILE_MODE = false;
    for (auto _ : state) {
        COMPUTE_INTENSITIES_AT_EACH_PIXEL(1250);   // 1000 pixels
        benchmark::DoNotOptimize(PIXEL_PROFILE.PIXEL_SCALE);
    }
    state.counters["pixels"] = PIXEL_PROFILE.NPIX;
}
BENCHMARK(BM_Profile1000PixelsOver10000Reflections)->Unit(benchmark::kMillisecond);

// The merge alone dominates a one-atom primitive cubic cell with its 48 operators: the number of
// reflections grows with the cube of the edge.
void BM_MergeGrowth(benchmark::State& state) {
    radiation("Mo", "2", "170");
    common::SET_SYMMETRY_BINDING(&direct_binding);
    std::string text = "Cubic\n" + std::to_string(state.range(0)) + " " + std::to_string(state.range(0)) + " " +
                       std::to_string(state.range(0)) + " 90 90 90 Pm-3m\natom x y z\nFe 0.1 0.2 0.3\n";
    load_qem(text.c_str());
    for (auto _ : state) {
        COMPUTE_THE_DIFFRACTION_PATTERN();
        benchmark::DoNotOptimize(REFLECTION_LIST.NREFL);
    }
    // The fit is against the reflection count, known only after a run, and not against the edge,
    // whose doubling gives about eight times the reflections.
    state.SetComplexityN(REFLECTION_LIST.NREFL);
    state.counters["reflections"] = REFLECTION_LIST.NREFL;
}
BENCHMARK(BM_MergeGrowth)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
