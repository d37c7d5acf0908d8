// The reports of metric.dll on a dense structure the drawing program draws normally: 52 cations at
// general positions of Fm-3m in a cell of 5 A with a bonding radius of 3 A and no anions, so that
// every atom has thousands of atom images within reach.  Each report of such a structure has to
// come back at once, since the drawing program waits for the library.
#include <benchmark/benchmark.h>

#include "dense_case.h"
#include "metric_input.h"

namespace {

metrictest::MetricInput dense_fm3m() {
    metrictest::MetricInput in;
    const float cell[6] = {5, 5, 5, 90, 90, 90};
    in.cell(cell, "Fm-3m");
    const auto xyz = bench::dense_fm3m_positions();
    for (int n = 0; n < bench::DENSE_CATIONS; ++n) {
        const float x = xyz[n][0], y = xyz[n][1], z = xyz[n][2];
        // A small anisotropic tensor on each atom, so that the displacement and rigid-body reports
        // have work to do.
        const float beta[6] = {0.004f + 0.0001f * static_cast<float>(n % 7), 0.005f, 0.006f, 0.0005f, 0, 0};
        in.add("M" + std::to_string(n + 1), x, y, z, 3.0f, true, beta);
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

}  // namespace

BENCHMARK(BM_DenseBondGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseDisplacements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseRigidBody)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
