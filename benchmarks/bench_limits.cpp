// Typed limits of every size on rock salt (examples/halite.vrk), and the opening of structures in
// needle-shaped cells: the drawn atoms cost what can be drawn, however many cells the limits or the
// bond search span.  Ordinary limits and cells stand beside them for comparison.
#include <benchmark/benchmark.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "linefile.h"
#include "linked_symmetry.h"
#include "readvrek.h"
#include "shellstate.h"
#include "structlimits.h"
#include "tables.h"
#include "vrekreaddata.h"

namespace morvalin {
namespace {

// Rock salt with the cell line given: Na bonded to Cl within 3 angstrom.
std::string halite(const std::string& cell) {
    return "Halite (rock salt), NaCl\n" + cell + " 90 90 90 Fm-3m\nNa1\n0 0 0  3.0\nANION\nCl1\n1/2 1/2 1/2\nEND\n";
}

// Reads the structure and computes its unit cell with the drawn atoms of one cell, as opening a
// file does.  False when the structure was refused or its drawn atoms filled the table.
bool open_structure(const std::string& text) {
    common::SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
    blank_fixed(ATOMATTR_FILE, PATHLEN);
    LineFile file = LineFile::from_text(text);
    char titles[MAXTITLE][VREK_TITLE_LINE];
    int result = 99;
    CLEAR_STRUCTURE_TABLES();
    READ_VREK(file, result, titles);
    if (result != VREK_OK) return false;
    for (int k = 1; k <= 6; ++k) DRAW_LIMITS(k) = k <= 3 ? 0.0f : 1.0f;
    int range[6];
    bool ok = false;
    COMPUTE_UNIT_CELL_CONTENTS(DRAW_LIMITS.data(), range, ok);
    return ok;
}

// The limits lower a, b, c, upper a, b, c typed into the each-limit dialog, regenerated.
void BM_Limits(benchmark::State& state, const float lo[3], const float hi[3]) {
    if (!open_structure(halite("5.6402 5.6402 5.6402"))) {
        state.SkipWithError("structure not opened");
        return;
    }
    const int natom = NATOM;
    for (auto _ : state) {
        float lim[6] = {lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]};
        ADDATOMS(lim);
        benchmark::DoNotOptimize(NDRAWN);
    }
    NATOM = natom;
    state.counters["drawn"] = NDRAWN;
}

const float FAR = 1.0e30f;
const float SLAB_LO[3] = {-FAR, 0.6f, -FAR}, SLAB_HI[3] = {FAR, 0.61f, FAR};
const float SLAB4_LO[3] = {-10000, 0.6f, -10000}, SLAB4_HI[3] = {10000, 0.61f, 10000};
const float ALL4_LO[3] = {-10000, -10000, -10000}, ALL4_HI[3] = {10000, 10000, 10000};
const float CELLS3_LO[3] = {-1, -1, -1}, CELLS3_HI[3] = {2, 2, 2};
const float FULL_LO[3] = {-5, -5, -5}, FULL_HI[3] = {6, 6, 6};

BENCHMARK_CAPTURE(BM_Limits, empty_slab_1e30_cells, SLAB_LO, SLAB_HI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Limits, empty_slab_10000_cells, SLAB4_LO, SLAB4_HI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Limits, table_full_10000_cells, ALL4_LO, ALL4_HI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Limits, ordinary_3_cells, CELLS3_LO, CELLS3_HI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Limits, table_full_11_cells, FULL_LO, FULL_HI)->Unit(benchmark::kMillisecond);

// An example structure with the edges of its cell replaced (the angles kept).
std::string example_with_edges(const char* name, const char* edges) {
    std::ifstream f(std::string(MV_EXAMPLES) + "/" + name + ".vrk", std::ios::binary);
    std::string text, line;
    bool replaced = false;
    while (std::getline(f, line)) {
        if (!replaced && !line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            std::istringstream words(line);
            std::string w, rest;
            for (int n = 0; n < 3; ++n) words >> w;
            std::getline(words, rest);
            line = edges + rest;
            replaced = true;
        }
        text += line + "\n";
    }
    return text;
}

// A cation and an anion half a cell apart along c, P1: in a cell long in c they never bond, and
// the search for the anions bonded to the cation finds none.
std::string layers(const char* edges, const char* radius) {
    return std::string("Layers\n") + edges + " 90 90 90 P1\nNa1\n0 0 0 " + radius + "\nANION\nCl1\n0 0 1/2\nEND\n";
}

// Opening a structure in a cell of the edges given.  A cell the cell check refuses shows
// as opened = 0 with no drawn atoms; the time is then that of the reading and the check.
void BM_OpenCell(benchmark::State& state, const char* name, const char* edges) {
    const std::string kind = name;
    const std::string text = kind == "layers"     ? layers(edges, "3.0")
                             : kind == "layers10" ? layers(edges, "10")   // the largest bonding radius
                                                  : example_with_edges(name, edges);
    bool opened = false;
    for (auto _ : state) {
        opened = open_structure(text);
        benchmark::DoNotOptimize(NDRAWN);
    }
    state.counters["opened"] = opened ? 1 : 0;
    state.counters["drawn"] = NDRAWN;
}

#define OPEN_CELL(example, tag, edges) \
    BENCHMARK_CAPTURE(BM_OpenCell, example##_##tag, #example, edges)->Unit(benchmark::kMillisecond)

OPEN_CELL(halite, own_cell, "5.6402 5.6402 5.6402");
OPEN_CELL(halite, needle_0_001_32000, "0.001 0.001 32000");
OPEN_CELL(halite, needle_0_0001_3200000, "0.0001 0.0001 3200000");
OPEN_CELL(layers, own_cell, "5 5 5");
OPEN_CELL(layers, needle_0_001_32000, "0.001 0.001 32000");
OPEN_CELL(layers, needle_0_0001_3200000, "0.0001 0.0001 3200000");
// The closest planes the cell check lets pass, at the largest bonding radius.
OPEN_CELL(layers10, cube_0_5, "0.5 0.5 0.5");
OPEN_CELL(layers10, needle_0_5_1000000, "0.5 0.5 1000000");
OPEN_CELL(forsterite, needle_0_001_32000, "0.001 0.001 32000");

}  // namespace
}  // namespace morvalin

BENCHMARK_MAIN();
