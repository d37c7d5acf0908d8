// The processor's share of a frame, without rasterising: the view transform, the world box and the
// scene walk with its polyhedron faces, drawn into the graphics module's backend that draws nothing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "counting_backend.h"
#include "linefile.h"
#include "linked_symmetry.h"
#include "readvrek.h"
#include "scene_structures.h"
#include "structlimits.h"
#include "vrekfeedback.h"
#include "vrekplot.h"
#include "drawsettings.h"
#include "windowstate.h"

namespace morvalin {
namespace {

void frame(benchmark::State& state, int n, bool polyhedra) {
    RESET_DISPLAY_SETTINGS();
    CLIENT_W = 1024;
    CLIENT_H = 768;
    build_rock_salt(n, polyhedra);
    VREKPLOT(0);
    for (auto _ : state) {
        GCART(0, 1, 0, 1, ANG, PENDROT);
        VREKPLOT(5);
    }
    state.counters["drawn"] = NDRAWN;
}

void BM_FrameTypicalSpheres(benchmark::State& s) { frame(s, 2, false); }
void BM_FrameTypicalOctahedra(benchmark::State& s) { frame(s, 2, true); }
void BM_FrameFullTableSpheres(benchmark::State& s) { frame(s, 10, false); }
void BM_FrameFullTableOctahedra(benchmark::State& s) { frame(s, 10, true); }

// The hull construction the face cache spares every frame: one octahedron.
void BM_PolydetOctahedron(benchmark::State& state) {
    RESET_DISPLAY_SETTINGS();
    build_rock_salt(2, true);
    int atom = 1;
    while (IDPAR(atom) != 1 || IBOND(atom, 6) == 0) ++atom;
    FaceTable faces;
    for (auto _ : state) {
        int nf = 0, err = 0;
        POLYDET(atom, faces, nf, err);
        benchmark::DoNotOptimize(nf);
    }
}

// The processor's steps from a structure file to its first frame and of a regeneration by one lattice
// translation (Alt+1), on the large structures of benchmarks/data: each step a benchmark of its own,
// the frames drawn into the backend that draws nothing, with the draw calls they make counted.
std::string file_text(const char* name) {
    std::ifstream f(std::string(MV_BENCH_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

bool read_structure(const std::string& text) {
    common::SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
    LineFile file = LineFile::from_text(text);
    char titles[MAXTITLE][VREK_TITLE_LINE];
    int result = 99;
    CLEAR_STRUCTURE_TABLES();
    READ_VREK(file, result, titles);
    return result == VREK_OK;
}

// The structure read, its unit cell computed and the view reset, as the program leaves them before
// the first frame.
bool open_structure(const std::string& text) {
    if (!read_structure(text)) return false;
    RESET_DISPLAY_SETTINGS();
    CLIENT_W = 1024;
    CLIENT_H = 768;
    for (int k = 1; k <= 6; ++k) DRAW_LIMITS(k) = k <= 3 ? 0.0f : 1.0f;
    int range[6];
    bool ok = false;
    COMPUTE_UNIT_CELL_CONTENTS(DRAW_LIMITS.data(), range, ok);
    POLY_CACHE_CLEAR();
    RESET_VIEW_FOR_NEW_DATASET();
    UPDATE_ATOM_ATTRIBUTES(1);
    FILE_IS_OPEN = true;
    return ok;
}

// Alt+1 by one lattice translation: the limits -1 to 2 in each direction.
void lattice_plus_minus_one() {
    for (int k = 1; k <= 3; ++k) {
        DRAW_LIMITS(k) = -1;
        DRAW_LIMITS(k + 3) = 2;
    }
    ADDATOMS(DRAW_LIMITS.data());
}

void count_frame(benchmark::State& state, int mode) {
    CountingBackend counter(&GW());
    GwBackend* old = GW_SET_BACKEND(&counter);
    VREKPLOT_FRAME(mode);
    GW_SET_BACKEND(old);
    state.counters["drawn"] = NDRAWN;
    state.counters["spheres"] = static_cast<double>(counter.spheres);
    state.counters["cylinders"] = static_cast<double>(counter.cylinders);
    state.counters["calls"] = static_cast<double>(counter.calls);
}

void open_step(benchmark::State& state, const char* name, int step) {
    const std::string text = file_text(name);
    if (text.empty() || !open_structure(text)) {
        state.SkipWithError("structure not read");
        return;
    }
    if (step >= 3) lattice_plus_minus_one();
    for (auto _ : state) {
        switch (step) {
        case 0: read_structure(text); break;
        case 1: {
            state.PauseTiming();
            read_structure(text);
            state.ResumeTiming();
            int range[6];
            bool ok = false;
            COMPUTE_UNIT_CELL_CONTENTS(DRAW_LIMITS.data(), range, ok);
            break;
        }
        case 2: VREKPLOT_FRAME(0); break;
        case 3: lattice_plus_minus_one(); break;
        case 4: VREKPLOT_FRAME(6); break;
        }
        benchmark::DoNotOptimize(NDRAWN);
    }
    if (step == 2) count_frame(state, 0);
    if (step == 4) count_frame(state, 6);
    state.counters["drawn"] = NDRAWN;
}

const char* const STEP_NAMES[5] = {"read", "unit_cell_atoms_bonds", "first_frame", "alt1_atoms_bonds", "alt1_frame"};
const char* const FILES[2] = {"dense_fm3m.vrk", "garnet.vrk"};

int register_open_steps() {
    for (const char* file : FILES)
        for (int step = 0; step < 5; ++step)
            benchmark::RegisterBenchmark((std::string("BM_Open/") + file + "/" + STEP_NAMES[step]).c_str(),
                                         [file, step](benchmark::State& s) { open_step(s, file, step); })
                ->Unit(benchmark::kMillisecond);
    return 0;
}
const int registered = register_open_steps();

BENCHMARK(BM_FrameTypicalSpheres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTypicalOctahedra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFullTableSpheres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFullTableOctahedra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolydetOctahedron)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvalin
