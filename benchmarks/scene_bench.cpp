// The processor's share of a frame, without rasterising: the view transform, the world box and the
// scene walk with its polyhedron faces, drawn into the graphics module's backend that draws nothing.
#include <benchmark/benchmark.h>

#include "scene_structures.h"
#include "vrekplot.h"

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

BENCHMARK(BM_FrameTypicalSpheres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTypicalOctahedra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFullTableSpheres)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFullTableOctahedra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolydetOctahedron)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace morvalin
