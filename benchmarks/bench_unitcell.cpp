// COMPUTE_UNIT_CELL_CONTENTS on rock-salt supercells of growing size: from a few hundred drawn atoms
// to a full table of 10000.  The supercell of nx x ny x nz conventional cells is described by the
// atoms of one slab of cells along z and nz translation operators, so that the unit-cell generation,
// the duplicate test and the bond search all work as for a real structure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "dense_case.h"
#include "atom_records.h"
#include "fixedtext.h"
#include "matrix.h"
#include "shellstate.h"
#include "tables.h"
#include "vrekreaddata.h"

using namespace morvalin;

namespace {

void build_supercell(int nx, int ny, int nz) {
    CLEAR_STRUCTURE_TABLES();
    blank_fixed(ATOMATTR_FILE, PATHLEN);
    const float a = 5.6402f;
    const float cell[6] = {a * nx, a * ny, a * nz, 90, 90, 90};
    for (int k = 1; k <= 6; ++k) CELLPAR(k) = cell[k - 1];
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) GMET(i, j) = i == j ? cell[i - 1] * cell[i - 1] : 0.0f;
    float det = 0;
    INV3(GMET.data(), GSTAR.data(), det);
    NSG = 225;
    NSYM = nz;
    NLAT = 1;
    for (int s = 1; s <= nz; ++s) {
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 4; ++j) SYMOP(i, j, s) = i == j ? 1.0f : 0.0f;
        SYMOP(3, 4, s) = static_cast<float>(s - 1) / nz;
    }
    const float na[4][3] = {{0, 0, 0}, {0.5f, 0.5f, 0}, {0.5f, 0, 0.5f}, {0, 0.5f, 0.5f}};
    const float cl[4][3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}, {0.5f, 0.5f, 0.5f}};
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j)
                for (const auto& f : pass == 0 ? na : cl)
                    mvtest::add_atom(pass == 0 ? "Na" : "Cl", (i + f[0]) / nx, (j + f[1]) / ny, f[2] / nz, pass == 0 ? 3.0f : 0.0f);
        if (pass == 0) NCAT = NATOM;
    }
}

void BM_ComputeUnitCellContents(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1)),
              nz = static_cast<int>(state.range(2));
    build_supercell(nx, ny, nz);
    const int natom = NATOM;
    float limits[6];
    int range[6];
    bool ok = false;
    for (auto _ : state) {
        NATOM = natom;   // the computation appends the pseudo-atom each time
        COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
        benchmark::DoNotOptimize(NDRAWN);
    }
    if (!ok) state.SkipWithError("unit-cell contents failed");
    state.counters["unit_cell_atoms"] = NUC;
    state.counters["drawn_atoms"] = NDRAWN;
}

// A dense structure without anions: 52 cations at general positions of Fm-3m in a cell of 5 A, with
// the default bonding radius of 3 A.  Its 9984 drawn atoms each lie within reach of thousands of
// others, and every one of them ends with a full list of 24 partners.
void build_dense_fm3m() {
    CLEAR_STRUCTURE_TABLES();
    blank_fixed(ATOMATTR_FILE, PATHLEN);
    const float a = 5.0f;
    for (int k = 1; k <= 3; ++k) CELLPAR(k) = a;
    for (int k = 4; k <= 6; ++k) CELLPAR(k) = 90.0f;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) GMET(i, j) = i == j ? a * a : 0.0f;
    float det = 0;
    INV3(GMET.data(), GSTAR.data(), det);
    NSG = 225;
    // The 48 rotations of m-3m: every permutation of the axes with every choice of signs.
    const int perms[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {1, 0, 2}, {0, 2, 1}, {2, 1, 0}};
    NSYM = 0;
    for (const auto& p : perms)
        for (int signs = 0; signs < 8; ++signs) {
            ++NSYM;
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 4; ++j) SYMOP(i, j, NSYM) = 0.0f;
            for (int i = 0; i < 3; ++i) SYMOP(i + 1, p[i] + 1, NSYM) = (signs >> i & 1) ? -1.0f : 1.0f;
        }
    const float cent[4][3] = {{0, 0, 0}, {0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}};
    NLAT = 4;
    for (int l = 1; l <= 4; ++l)
        for (int k = 1; k <= 3; ++k) LATVEC(l, k) = cent[l - 1][k - 1];
    const auto xyz = bench::dense_fm3m_positions();
    for (int n = 0; n < bench::DENSE_CATIONS; ++n) {
        const float x = xyz[n][0], y = xyz[n][1], z = xyz[n][2];
        mvtest::add_atom("M", x, y, z, 3.0f);
    }
    NCAT = NATOM;
}

void BM_DenseStructureWithoutAnions(benchmark::State& state) {
    build_dense_fm3m();
    const int natom = NATOM;
    float limits[6];
    int range[6];
    bool ok = false;
    for (auto _ : state) {
        NATOM = natom;
        COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
        benchmark::DoNotOptimize(NDRAWN);
    }
    if (!ok) state.SkipWithError("unit-cell contents failed");
    state.counters["unit_cell_atoms"] = NUC;
    state.counters["drawn_atoms"] = NDRAWN;
}

}  // namespace

BENCHMARK(BM_DenseStructureWithoutAnions)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_ComputeUnitCellContents)
    ->Args({2, 2, 2})
    ->Args({3, 3, 2})
    ->Args({3, 3, 4})
    ->Args({4, 4, 4})
    ->Args({6, 5, 5})
    ->Args({7, 7, 6})
    ->Args({9, 9, 8})
    ->Args({10, 10, 9})
    ->Unit(benchmark::kMillisecond)
    // The machine is shared: the least time of several runs is the figure that compares sizes.
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
