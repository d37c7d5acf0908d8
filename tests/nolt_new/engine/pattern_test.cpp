// Reflection generation and intensities against hand-computed structure factors.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "nolt_test_util.h"
#include "read_qem.h"

using namespace nolt;
using namespace nolt_test;

namespace {

constexpr double PI = 3.141592653589793;

double fx(int z, double d) {
    double f = 0;
    SCATTX(z, 1.0 / (2.0 * d), f);
    return f;
}
double dw(double b, double d) { return std::exp(-b / (4.0 * d * d)); }
double lp_x(double lambda, double d) {
    double st = lambda / (2 * d), th = std::asin(st);
    return (1 + std::cos(2 * th) * std::cos(2 * th)) / (st * st * std::cos(th));
}
// M * raw intensity of reflection i as the engine stored it (scaled back from 0..100).
double raw(int i) { return REFLECTION_LIST.REFL_INTENSITY(i) / 100.0 * REFLECTION_LIST.MAX_INTENSITY; }

const double CU = (2 * 1.540562f + 1.54439f) / 3;

void compute() {
    ASSERT_TRUE(PROCESS_THE_DATA());
    COMPUTE_THE_DIFFRACTION_PATTERN();
}

}  // namespace

TEST(Pattern, FccCopperMultiplicitiesAndStoredIndices) {
    set_phase(3.615f, 3.615f, 3.615f, 90, 90, 90, m3m(), F_CENTRING);
    add_atom("Cu", 0, 0, 0, 1, 0.5f);
    radiation(Radiation::XRay, "Cu", "5", "90");
    compute();
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 4);
    const double a = 3.615f, d111 = a / std::sqrt(3.0), d200 = a / 2;
    int i111 = find_refl(d111), i200 = find_refl(d200);
    ASSERT_GT(i111, 0);
    ASSERT_GT(i200, 0);
    // Half of each Friedel-paired family is generated: 4 of the 8 members of {111}, 3 of the 6 of {200}.
    auto expected = [&](double d, int m) { double f = 4 * fx(29, d) * dw(0.5, d); return m * f * f * lp_x(CU, d); };
    EXPECT_NEAR(raw(i111) / expected(d111, 4), 1.0, 1e-5);
    EXPECT_NEAR(raw(i200) / expected(d200, 3), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(REFLECTION_LIST.REFL_INTENSITY(i111), 100.0f);
    // The stored member has the largest h + k + l; on a tie the one generated last.
    EXPECT_EQ(REFLECTION_LIST.REFL_H(i111) * 100 + REFLECTION_LIST.REFL_K(i111) * 10 + REFLECTION_LIST.REFL_L(i111), 111);
    EXPECT_EQ(REFLECTION_LIST.REFL_H(i200) * 100 + REFLECTION_LIST.REFL_K(i200) * 10 + REFLECTION_LIST.REFL_L(i200), 200);
    // Reflections that the F lattice forbids are generated like any other, with F = 0.
    int i100 = find_refl(a);
    ASSERT_GT(i100, 0);
    EXPECT_LT(REFLECTION_LIST.REFL_INTENSITY(i100), 1e-9);
    // Entries run by decreasing d.
    for (int i = 2; i <= REFLECTION_LIST.NREFL; ++i) EXPECT_GE(REFLECTION_LIST.REFL_D(i - 1), REFLECTION_LIST.REFL_D(i));
}

TEST(Pattern, RockSaltStructureFactors) {
    set_phase(5.64f, 5.64f, 5.64f, 90, 90, 90, m3m(), F_CENTRING);
    add_atom("Na", 0, 0, 0, 1, 1.2f);
    add_atom("Cl", 0.5f, 0.5f, 0.5f, 1, 0.9f);
    radiation(Radiation::XRay, "Cu", "5", "90");
    compute();
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 8);
    const double a = 5.64f;
    struct Case { double d; int m; int sign; } cases[] = {
        {a / std::sqrt(3.0), 4, -1}, {a / 2, 3, +1}, {a / std::sqrt(8.0), 6, +1}, {a / std::sqrt(11.0), 12, -1}};
    for (auto c : cases) {
        int i = find_refl(c.d);
        ASSERT_GT(i, 0) << c.d;
        double f = 4 * (fx(11, c.d) * dw(1.2, c.d) + c.sign * fx(17, c.d) * dw(0.9, c.d));
        EXPECT_NEAR(raw(i) / (c.m * f * f * lp_x(CU, c.d)), 1.0, 1e-5) << c.d;
    }
}

TEST(Pattern, SiliconForbiddenReflectionsAreZero) {
    // Diamond structure: two atoms and the F centring, identity only (so equivalents stay apart).
    set_phase(5.431f, 5.431f, 5.431f, 90, 90, 90, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})}, F_CENTRING);
    add_atom("Si", 0, 0, 0);
    add_atom("Si", 0.25f, 0.25f, 0.25f);
    radiation(Radiation::XRay, "Cu", "5", "90");
    compute();
    const double a = 5.431f;
    int n200 = 0, n222 = 0;
    for (int i = 1; i <= REFLECTION_LIST.NREFL; ++i) {
        double d = REFLECTION_LIST.REFL_D(i);
        if (std::fabs(d - a / 2) < 1e-4) { ++n200; EXPECT_LT(REFLECTION_LIST.REFL_INTENSITY(i), 1e-9); }
        if (std::fabs(d - a / std::sqrt(12.0)) < 1e-4) { ++n222; EXPECT_LT(REFLECTION_LIST.REFL_INTENSITY(i), 1e-9); }
    }
    EXPECT_EQ(n200, 3);
    EXPECT_EQ(n222, 4);
    EXPECT_GT(REFLECTION_LIST.REFL_INTENSITY(find_refl(a / std::sqrt(3.0))), 1.0f);
}

TEST(Pattern, CaesiumChlorideNeutronAndXray) {
    const double a = 4.123f;
    for (bool neutron : {false, true}) {
        set_phase(4.123f, 4.123f, 4.123f, 90, 90, 90, m3m());
        add_atom("Cs", 0, 0, 0, 1, 1.5f);
        add_atom("Cl", 0.5f, 0.5f, 0.5f, 1, 1.0f);
        if (neutron) radiation(Radiation::Neutron, "1.5", "10", "120");
        else radiation(Radiation::XRay, "1.5406", "10", "120");
        compute();
        const double lam = neutron ? 1.5f : 1.5406f;
        auto factor = [&](int z, double d) {
            if (!neutron) return fx(z, d);
            double b = 0;
            SCATTN(z, b);
            return b;
        };
        auto lp = [&](double d) {
            if (!neutron) return lp_x(lam, d);
            double st = lam / (2 * d), th = std::asin(st);
            return 1.0 / (st * st * std::cos(th));   // no polarisation term for neutrons
        };
        struct Case { double d; int m; int sign; } cases[] = {{a, 3, -1}, {a / std::sqrt(2.0), 6, +1}, {a / std::sqrt(3.0), 4, -1}};
        for (auto c : cases) {
            int i = find_refl(c.d);
            ASSERT_GT(i, 0);
            double f = factor(55, c.d) * dw(1.5, c.d) + c.sign * factor(17, c.d) * dw(1.0, c.d);
            EXPECT_NEAR(raw(i) / (c.m * f * f * lp(c.d)), 1.0, 1e-5) << neutron << " " << c.d;
        }
    }
}

TEST(Pattern, EnergyDispersivePositionsAndIntensities) {
    set_phase(4.123f, 4.123f, 4.123f, 90, 90, 90, m3m());
    add_atom("Cs", 0, 0, 0, 1, 1.5f);
    add_atom("Cl", 0.5f, 0.5f, 0.5f, 1, 1.0f);
    radiation(Radiation::EnergyDispersive, "6.5", "10", "60");
    compute();
    const double a = 4.123f;
    for (auto [d, m, sign] : {std::tuple{a, 3, -1}, std::tuple{a / std::sqrt(2.0), 6, 1}}) {
        int i = find_refl(d);
        ASSERT_GT(i, 0);
        double e = 6.1993 / (std::sin(6.5 * PI / 180) * d);
        EXPECT_NEAR(REFLECTION_LIST.REFL_POSITION(i), e, 1e-4);
        double f = fx(55, d) * dw(1.5, d) + sign * fx(17, d) * dw(1.0, d);
        EXPECT_NEAR(raw(i) / (m * f * f * std::exp(-0.07 * e)), 1.0, 1e-5);
    }
}

TEST(Pattern, IndexLimitsKeepEveryMemberInObliqueCells) {
    // Hexagonal cell in P1: all three members of {220} (with their Friedel mates, six) lie at 77.75
    // degrees; a bound taken from the reciprocal axes would lose (-2 4 0) and (4 -2 0).
    set_phase(4.9134f, 4.9134f, 5.4052f, 90, 90, 120, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
    add_atom("Si", 0.4697f, 0, 0);
    radiation(Radiation::XRay, "Cu", "5", "90");
    compute();
    const double d220 = 4.9134f / 4.0;
    int n = 0;
    for (int i = 1; i <= REFLECTION_LIST.NREFL; ++i)
        if (std::fabs(REFLECTION_LIST.REFL_D(i) - d220) < 1e-4) {
            ++n;
            EXPECT_NEAR(REFLECTION_LIST.REFL_POSITION(i), 77.75, 0.01);
        }
    EXPECT_EQ(n, 3);
    EXPECT_EQ(REFLECTION_LIST.INDEX_LIMITS[2], 4);   // hmax = floor(a / d_min)
}

TEST(Pattern, CountingPassMatchesAndCoincidentReflectionsStaySeparate) {
    // Primitive cubic: 221 and 300 share d = a/3 but are not equivalent.
    set_phase(4.0f, 4.0f, 4.0f, 90, 90, 90, m3m());
    add_atom("Fe", 0, 0, 0);
    radiation(Radiation::XRay, "Cu", "5", "120");
    compute();
    const auto& r = REFLECTION_LIST;
    EXPECT_EQ(ESTIMATE_KOUNT(r.INDEX_LIMITS[2], r.INDEX_LIMITS[1], r.INDEX_LIMITS[0]), r.NREFL);
    int n = 0;
    for (int i = 1; i <= r.NREFL; ++i)
        if (std::fabs(r.REFL_D(i) - 4.0 / 3.0) < 1e-5) ++n;
    EXPECT_EQ(n, 2);
    // Multiplicities: {100} 3, {110} 6, {111} 4 of the halved families.
    double f100 = raw(find_refl(4.0)) / lp_x(CU, 4.0), f110 = raw(find_refl(4.0 / std::sqrt(2.0))) / lp_x(CU, 4.0 / std::sqrt(2.0));
    double ff100 = fx(26, 4.0) * dw(0.7, 4.0), ff110 = fx(26, 4 / std::sqrt(2.0)) * dw(0.7, 4 / std::sqrt(2.0));
    EXPECT_NEAR((f110 / (ff110 * ff110)) / (f100 / (ff100 * ff100)), 2.0, 1e-5);
}

TEST(Pattern, PaddedWindowAndAutomaticWidth) {
    set_phase(4.0f, 4.0f, 4.0f, 90, 90, 90, m3m());
    add_atom("Fe", 0, 0, 0);
    radiation(Radiation::XRay, "Cu", "5", "85");
    compute();   // the first run pads by the width in force before it (0)
    EXPECT_TRUE(RADIATION_IN_USE.AUTO_PEAK_WIDTH);
    EXPECT_NEAR(RADIATION_IN_USE.PEAK_WIDTH, 0.1125f, 1e-6);
    for (int i = 1; i <= REFLECTION_LIST.NREFL; ++i)
        EXPECT_NEAR(REFLECTION_LIST.REFL_WIDTH(i), (REFLECTION_LIST.REFL_POSITION(i) / 140.0f + 1) * 0.1125f, 1e-6);
    // A user width is used as it is, and pads the window of the next run.
    radiation(Radiation::XRay, "Cu", "22.3", "85", "avg ", 0.2f);
    COMPUTE_THE_DIFFRACTION_PATTERN();
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.PEAK_WIDTH, 0.2f);
    COMPUTE_THE_DIFFRACTION_PATTERN();
    // 100 of iron with a = 4 lies at 22.21 degrees: below the left limit but inside the padding.
    int i100 = find_refl(4.0);
    ASSERT_GT(i100, 0);
    EXPECT_LT(REFLECTION_LIST.REFL_POSITION(i100), 22.3f);
}

TEST(Pattern, EmptyWindowKeepsMaximaAndSetsWidth) {
    set_phase(4.0f, 4.0f, 4.0f, 90, 90, 90, m3m());
    add_atom("Fe", 0, 0, 0);
    radiation(Radiation::XRay, "Cu", "5", "85");
    compute();
    double before = REFLECTION_LIST.MAX_INTENSITY;
    radiation(Radiation::XRay, "Cu", "1", "3");
    COMPUTE_THE_DIFFRACTION_PATTERN();
    EXPECT_EQ(REFLECTION_LIST.NREFL, 0);
    EXPECT_EQ(REFLECTION_LIST.MAX_INTENSITY, before);
    EXPECT_NEAR(RADIATION_IN_USE.PEAK_WIDTH, 0.00125f * 2 + 0.0125f, 1e-7);
}

TEST(Pattern, UnitCellAtomsWrapAndDuplicates) {
    set_phase(4.0f, 4.0f, 4.0f, 90, 90, 90, {op({1, 0, 0, 0, 1, 0, 0, 0, 1}), op({-1, 0, 0, 0, -1, 0, 0, 0, -1})});
    add_atom("Fe", 0.9995f, 0, 0);
    add_atom("O", 1.0003f, 0.5f, 0.5f);
    add_atom("Mn", 1.0003f, 0.5f, 0.5f);   // another element on the same site is kept
    RadiationInUse keep = RADIATION_IN_USE;
    ASSERT_TRUE(PROCESS_THE_DATA());
    const auto& p = PHASE_STRUCTURE;
    EXPECT_NEAR(p.UC_OXYZ(1, 2), -0.0005, 1e-6);
    EXPECT_NEAR(p.UC_OXYZ(2, 2), 0.0005, 1e-6);   // -x of 0.9995 is 0.0005: 0.001 apart, kept
    EXPECT_NEAR(p.UC_OXYZ(3, 2), 0.0003, 1e-6);
    // -x of 1.0003 is 0.9997, stored at -0.0003: within 0.0002? no (0.0006 apart): kept.
    EXPECT_EQ(p.NUC, 6);
    EXPECT_FLOAT_EQ(p.ATOM_BXYZ(1, 1), 0.7f);   // default B of iron
    RADIATION_IN_USE = keep;
}

TEST(Pattern, OrbitAndDIndexMergeAlike) {
    BindSymmetry bind;
    struct Case { const char* qem; const char* target; } cases[] = {
        {"Quartz\n4.9134 4.9134 5.4052 90 90 120 P3_221\natom x y z\nSi1 0.4697 0 2/3\nO1 0.4135 0.2669 0.7857\n", "Cu"},
        {"Mono\n7.0 5.5 8.2 90 108 90 P2_1/c\natom x y z\nCa 0.25 0.15 0.05\nS 0.6 0.35 0.3\n", "Mo"},
        {"Cubic\n5.1 5.1 5.1 90 90 90 Fd-3m:1\natom x y z\nSi 0 0 0\n", "Mo"}};
    for (auto c : cases) {
        LineFile f = LineFile::from_text(c.qem);
        int result = 0;
        READ_THE_QEM_FILES(f, result);
        ASSERT_EQ(result, 0);
        radiation(Radiation::XRay, c.target, "5", "120");
        ASSERT_TRUE(PROCESS_THE_DATA());
        COMPUTE_THE_DIFFRACTION_PATTERN();   // settles the peak width that pads the window
        COMPUTE_THE_DIFFRACTION_PATTERN();
        ReflectionList by_orbit = REFLECTION_LIST;
        COMPUTE_THE_DIFFRACTION_PATTERN(MergeSearch::BY_D);
        const ReflectionList& by_d = REFLECTION_LIST;
        ASSERT_EQ(by_orbit.NREFL, by_d.NREFL) << c.qem;
        EXPECT_GT(by_d.NREFL, 20);
        EXPECT_EQ(by_orbit.REFL_H.v, by_d.REFL_H.v);
        EXPECT_EQ(by_orbit.REFL_K.v, by_d.REFL_K.v);
        EXPECT_EQ(by_orbit.REFL_L.v, by_d.REFL_L.v);
        EXPECT_EQ(by_orbit.REFL_INTENSITY.v, by_d.REFL_INTENSITY.v);
    }
}

TEST(Pattern, ImpossibleCellAnglesAreRefusedByTheVolumeCheck) {
    // Angles that no cell can have (three angles of 150 degrees: the metric's determinant is
    // negative, far from 0).  The inversion alone would take such a metric, since it refuses only a
    // determinant near 0; the volume check against the product of the edges refuses it first, with
    // the cell message, the negative squared volume kept and the reciprocal metric left untouched.
    // No reflection may come of it.
    set_phase(5, 5, 5, 150, 150, 150, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
    add_atom("Fe", 0, 0, 0);
    radiation(Radiation::XRay, "Cu", "5", "90");
    RecordBoxes rec;
    REFLECTION_LIST.NREFL = 0;
    constexpr double UNTOUCHED = -7.0;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) PHASE_STRUCTURE.GSTAR(i, j) = UNTOUCHED;
    const bool accepted = PROCESS_THE_DATA();
    EXPECT_FALSE(accepted);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, std::string(MESSAGE_TABLE_TEXT(27)));
    // 1 - 3 cos^2(150) + 2 cos^3(150) of 5^6.
    const double c = std::cos(150.0 * PI / 180.0);
    EXPECT_NEAR(PHASE_STRUCTURE.DETG, (1 - 3 * c * c + 2 * c * c * c) * std::pow(5.0, 6), 1e-6 * std::pow(5.0, 6));
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(PHASE_STRUCTURE.GSTAR(i, j), UNTOUCHED) << i << j;
    if (accepted) COMPUTE_THE_DIFFRACTION_PATTERN();
    EXPECT_EQ(REFLECTION_LIST.NREFL, 0);
}

TEST(Pattern, TemperatureFactorThatOverflowsGivesNoNaN) {
    // A B value that reached the engine without a reader's check: exp(-B s^2) overflows for most
    // reflections.  Every stored number stays finite.
    set_phase(5, 5, 5, 90, 90, 90, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
    add_atom("Fe", 0, 0, 0, 1, -12633.0f);
    add_atom("O", 0.5f, 0.5f, 0.5f, 1, 0.5f);
    radiation(Radiation::XRay, "Cu", "5", "120");
    compute();
    const auto& r = REFLECTION_LIST;
    ASSERT_GT(r.NREFL, 10);
    EXPECT_TRUE(std::isfinite(r.MAX_INTENSITY));
    for (int i = 1; i <= r.NREFL; ++i) EXPECT_TRUE(std::isfinite(r.REFL_INTENSITY(i))) << i;
}

TEST(Pattern, FlatCellsAreRefusedWithTheCellMessage) {
    // Cells whose volume vanishes against the product of their edges: an angle of 0, and angles
    // that close up (alpha + beta = gamma).  The absolute determinant alone lets the first pass.
    const float cells[][6] = {{4.75f, 10.19f, 5.98f, 0, 90, 90}, {5, 5, 5, 60, 60, 120}, {20, 30, 40, 90, 180, 90}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c[3]);
        set_phase(c[0], c[1], c[2], c[3], c[4], c[5], {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
        add_atom("Fe", 0, 0, 0);
        RecordBoxes rec;
        EXPECT_FALSE(PROCESS_THE_DATA());
        ASSERT_EQ(shown_boxes().size(), 1u);
        EXPECT_EQ(shown_boxes()[0].text, std::string(MESSAGE_TABLE_TEXT(27)));
    }
    // A steep but real triclinic cell stays accepted.
    set_phase(5, 6, 7, 100, 110, 115, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
    add_atom("Fe", 0, 0, 0);
    RecordBoxes rec;
    EXPECT_TRUE(PROCESS_THE_DATA());
    EXPECT_TRUE(shown_boxes().empty());
}

TEST(Pattern, GenerationRulesFriedelHalfAndObliqueColumns) {
    // Oblique cell in P1 (a = c = 5, beta = 120): in the column h = -3, k = 1 the triple -3 1 0 lies
    // above the window (66.6 degrees) but -3 1 1 falls back inside (58.4): it is generated.  (The
    // column h = -3, k = 0 starts at l = 1: -3 0 0 is skipped as a Friedel mate.)
    set_phase(5, 6, 5, 90, 120, 90, {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
    add_atom("Fe", 0.1f, 0.2f, 0.3f);
    radiation(Radiation::XRay, "Cu", "5", "60", "avg ", 0.1f);
    ASSERT_TRUE(PROCESS_THE_DATA());
    COMPUTE_THE_DIFFRACTION_PATTERN();
    COMPUTE_THE_DIFFRACTION_PATTERN();   // padded by the width 0.1 now in force
    const auto& r = REFLECTION_LIST;
    bool seen_m311 = false, seen_m301 = false;
    for (int i = 1; i <= r.NREFL; ++i) {
        int h = r.REFL_H(i), k = r.REFL_K(i), l = r.REFL_L(i);
        ASSERT_GE(l, 0);
        if (l == 0) EXPECT_TRUE(k > 0 || (k == 0 && h > 0)) << h << " " << k;
        if (h == -3 && k == 1 && l == 1) seen_m311 = true;
        if (h == -3 && k == 0 && l == 1) seen_m301 = true;
    }
    EXPECT_TRUE(seen_m311);
    EXPECT_TRUE(seen_m301);
}

TEST(Pattern, ObliqueCellsGiveEveryLatticeReflectionOfTheWindow) {
    // In P1 no two generated triples are equivalent, so the list must hold exactly the lattice
    // reflections of the padded window, one of each Friedel pair: compared with a plain enumeration
    // of every triple of a box far larger than the window.
    struct Case { const char* what; float cell[6]; Radiation kind; const char* param; const char* left; const char* right; };
    const Case cases[] = {
        {"triclinic, neutrons 1.0 A, 5-120", {5.1f, 6.3f, 7.2f, 75, 112, 103}, Radiation::Neutron, "1.0", "5", "120"},
        {"monoclinic, Cu, 5-150", {9.7f, 8.9f, 5.3f, 90, 126, 90}, Radiation::XRay, "Cu", "5", "150"},
        {"monoclinic, energy-dispersive", {7.1f, 4.2f, 6.6f, 90, 99, 90}, Radiation::EnergyDispersive, "6.5", "10", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_phase(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5], {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
        add_atom("Fe", 0.1f, 0.2f, 0.3f);
        radiation(c.kind, c.param, c.left, c.right, "avg ", 0.1f);
        ASSERT_TRUE(PROCESS_THE_DATA());
        COMPUTE_THE_DIFFRACTION_PATTERN();
        COMPUTE_THE_DIFFRACTION_PATTERN();   // padded by the width 0.1 now in force
        const auto& in = RADIATION_IN_USE;
        const auto& g = PHASE_STRUCTURE.GSTAR;
        const double lo = std::max(0.0, double(std::min(in.LEFT_LIMIT, in.RIGHT_LIMIT)) - in.PEAK_WIDTH);
        const double hi = std::min(180.0, double(std::max(in.LEFT_LIMIT, in.RIGHT_LIMIT)) + in.PEAK_WIDTH);
        std::set<std::array<int, 3>> expected, got;
        for (int h = -40; h <= 40; ++h)
            for (int k = -40; k <= 40; ++k)
                for (int l = 0; l <= 40; ++l) {
                    if ((l == 0 && k < 0) || (l == 0 && k == 0 && h <= 0)) continue;
                    const int v[3] = {h, k, l};
                    double q2 = 0;
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < 3; ++j) q2 += g(i + 1, j + 1) * v[i] * v[j];
                    const double d = 1 / std::sqrt(q2);
                    double pos;
                    if (c.kind == Radiation::EnergyDispersive) {
                        pos = 6.1993 / (std::sin(in.WAVELENGTH1 * PI / 180) * d);
                    } else {
                        const double st = in.WAVELENGTH1 / (2 * d);
                        if (st > 1) continue;
                        pos = 2 * std::asin(st) * 180 / PI;
                    }
                    if (pos >= lo && pos <= hi) expected.insert({h, k, l});
                }
        const auto& r = REFLECTION_LIST;
        for (int i = 1; i <= r.NREFL; ++i) got.insert({r.REFL_H(i), r.REFL_K(i), r.REFL_L(i)});
        EXPECT_GT(expected.size(), 100u);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(r.NREFL, static_cast<int>(expected.size()));
    }
}

// A structure opened under X-rays and then computed with neutrons scatters deuterium as deuterium,
// exactly as when it was opened under neutrons; and back under X-rays deuterium scatters as hydrogen.
TEST(Pattern, RadiationSwitchKeepsDeuteriumApartFromHydrogen) {
    auto build = [] {
        set_phase(4.0f, 4.0f, 4.0f, 90, 90, 90, m3m());
        add_atom("O", 0, 0, 0, 1, 0.5f);
        add_atom("D", 0.5f, 0.5f, 0.5f, 1, 0.5f);
    };
    auto intensities = [] {
        std::vector<float> v;
        for (int i = 1; i <= REFLECTION_LIST.NREFL; ++i) v.push_back(REFLECTION_LIST.REFL_INTENSITY(i));
        return v;
    };
    radiation(Radiation::Neutron, "1.5", "10", "120");
    build();
    compute();
    const std::vector<float> opened_neutron = intensities();
    ASSERT_GE(opened_neutron.size(), 3u);

    radiation(Radiation::XRay, "Cu", "10", "120");
    build();
    ASSERT_TRUE(PROCESS_THE_DATA());
    radiation(Radiation::Neutron, "1.5", "10", "120");   // the Limits dialog's change; the file is not read again
    COMPUTE_THE_DIFFRACTION_PATTERN();
    EXPECT_EQ(intensities(), opened_neutron);

    // With D as H the (100) reflection (O minus D) would be far stronger: b(O) 5.8, b(D) 6.7, b(H) -3.7.
    int i100 = find_refl(4.0);
    ASSERT_GT(i100, 0);
    EXPECT_LT(REFLECTION_LIST.REFL_INTENSITY(i100), 5.0f);

    // Under X-rays deuterium has the form factor of hydrogen, whichever radiation it was opened with.
    radiation(Radiation::XRay, "Cu", "10", "120");
    COMPUTE_THE_DIFFRACTION_PATTERN();
    const std::vector<float> switched_x = intensities();
    build();
    PHASE_STRUCTURE.ATOM_SYMBOL(2) = "H";
    compute();
    EXPECT_EQ(intensities(), switched_x);
}
