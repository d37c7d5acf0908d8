// The reports of metric.dll on a dense structure the drawing program draws normally: 52 cations at
// general positions of Fm-3m in a cell of 5 A with a bonding radius of 3 A and no anions, so that
// every atom has thousands of atom images within reach.  Each report of such a structure has to
// come back at once, since the drawing program waits for the library.  The bond-geometry report is
// also timed at the largest bonding radius (10 A), on the same atoms in a cell of 0.32 A, and on
// flat cells that the cell check accepts (180 x 180 x 1e-6 A and 6000 x 6000 x 1e-9 A), where every
// atom has millions of its own translations within reach.
#include <benchmark/benchmark.h>

#include "dense_case.h"
#include "metric_input.h"

namespace {

metrictest::MetricInput dense_fm3m(float edge = 5, float bondrad = 3) {
    metrictest::MetricInput in;
    const float cell[6] = {edge, edge, edge, 90, 90, 90};
    in.cell(cell, "Fm-3m");
    const auto xyz = bench::dense_fm3m_positions();
    for (int n = 0; n < bench::DENSE_CATIONS; ++n) {
        const float x = xyz[n][0], y = xyz[n][1], z = xyz[n][2];
        // A small anisotropic tensor on each atom, so that the displacement and rigid-body reports
        // have work to do.
        const float beta[6] = {0.004f + 0.0001f * static_cast<float>(n % 7), 0.005f, 0.006f, 0.0005f, 0, 0};
        in.add("M" + std::to_string(n + 1), x, y, z, bondrad, true, beta);
    }
    in.close();
    return in;
}

void BM_DenseBondGeometry(benchmark::State& state) {
    const metric::Structure s = dense_fm3m().structure();
    const metric::Coordination first = metric::coordination(s, 0, metric::all_cell_images(s));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string r = metric::bond_geometry_report(s);
        bytes = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["report_bytes"] = static_cast<double>(bytes);
    state.counters["neighbours_of_first"] = static_cast<double>(first.found);
}

void BM_DenseDisplacements(benchmark::State& state) {
    const metric::Structure s = dense_fm3m().structure();
    for (auto _ : state) {
        const std::string r = metric::displacement_report(s);
        benchmark::DoNotOptimize(r.data());
    }
}

void BM_DenseRigidBody(benchmark::State& state) {
    metrictest::MetricInput in = dense_fm3m();
    in.sort += 10;
    const metric::Structure s = in.structure();
    for (auto _ : state) {
        const std::string r = metric::tls_report(s);
        benchmark::DoNotOptimize(r.data());
    }
}

// Two cations in a flat P1 cell with the largest bonding radius.
metrictest::MetricInput flat_cell(float a, float c) {
    metrictest::MetricInput in;
    const float cell[6] = {a, a, c, 90, 90, 90};
    in.cell(cell, "P1");
    in.add("Fe1", 0.1f, 0.2f, 0.3f, 10.0f, true);
    in.add("Fe2", 0.6f, 0.7f, 0.35f, 10.0f, true);
    in.close();
    return in;
}

void BM_BondGeometryAtLargestRadius(benchmark::State& state, metrictest::MetricInput in) {
    const metric::Structure s = in.structure();
    const metric::Coordination first = metric::coordination(s, 0, metric::all_cell_images(s));
    for (auto _ : state) {
        const std::string r = metric::bond_geometry_report(s);
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["neighbours_of_first"] = static_cast<double>(first.found);
    state.counters["counted_all"] = first.counted_all ? 1 : 0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_BondGeometryAtLargestRadius, dense_cell_5A, dense_fm3m(5, 10))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BondGeometryAtLargestRadius, dense_cell_032A, dense_fm3m(0.32f, 10))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BondGeometryAtLargestRadius, flat_180_1e6, flat_cell(180, 1e-6f))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BondGeometryAtLargestRadius, flat_6000_1e9, flat_cell(6000, 1e-9f))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseBondGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseDisplacements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseRigidBody)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
