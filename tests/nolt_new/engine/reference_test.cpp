// Intensities against an independent calculator (pymatgen), generated once by
// tests/tools/powder_reference.py: X-rays within 2 %, neutrons within 0.5 %, after grouping by d.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "nolt_test_util.h"

using namespace nolt;
using namespace nolt_test;

namespace {

struct Peak {
    double d, intensity;
};
struct Case {
    std::string name;
    float cell[6];
    char kind;
    std::string lambda;
    double lo, hi;
    struct Atom { std::string sym; float x, y, z, b; };
    std::vector<Atom> atoms;
    std::vector<Peak> peaks;
};

std::vector<Case> load() {
    std::ifstream in(data_dir() + "/reference_intensities.txt");
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string key;
        f >> key;
        if (key == "structure") { cases.emplace_back(); f >> cases.back().name; }
        else if (key == "cell") for (float& v : cases.back().cell) f >> v;
        else if (key == "radiation") f >> cases.back().kind >> cases.back().lambda >> cases.back().lo >> cases.back().hi;
        else if (key == "atom") { Case::Atom a; f >> a.sym >> a.x >> a.y >> a.z >> a.b; cases.back().atoms.push_back(a); }
        else if (key == "peak") { Peak p; f >> p.d >> p.intensity; cases.back().peaks.push_back(p); }
    }
    return cases;
}

// The engine's reflections inside [lo, hi], grouped by d and scaled so that the strongest is 100.
std::vector<Peak> grouped(double lo, double hi) {
    const auto& r = REFLECTION_LIST;
    std::vector<Peak> g;
    for (int i = 1; i <= r.NREFL; ++i) {
        if (r.REFL_POSITION(i) < lo || r.REFL_POSITION(i) > hi) continue;
        double d = r.REFL_D(i);
        if (!g.empty() && std::fabs(g.back().d - d) < 2e-6) g.back().intensity += r.REFL_INTENSITY(i);
        else g.push_back({d, r.REFL_INTENSITY(i)});
    }
    double top = 0;
    for (auto& p : g) top = std::max(top, p.intensity);
    for (auto& p : g) p.intensity *= 100.0 / top;
    return g;
}

}  // namespace

TEST(Reference, IntensitiesAgreeWithIndependentCalculator) {
    std::vector<Case> cases = load();
    ASSERT_EQ(cases.size(), 7u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_phase(c.cell[0], c.cell[1], c.cell[2], c.cell[3], c.cell[4], c.cell[5], {op({1, 0, 0, 0, 1, 0, 0, 0, 1})});
        for (const auto& a : c.atoms) add_atom(a.sym.c_str(), a.x, a.y, a.z, 1.0f, a.b);
        // The engine runs up to 180 degrees and is compared inside the reference's range: a column of
        // an oblique cell stops at its first index beyond the upper limit, so a limit inside the
        // compared range could drop reflections that the reference keeps.
        std::string lo = std::to_string(c.lo);
        radiation(c.kind == 'X' ? Radiation::XRay : Radiation::Neutron, c.lambda.c_str(), lo.c_str(), "180");
        ASSERT_TRUE(PROCESS_THE_DATA());
        COMPUTE_THE_DIFFRACTION_PATTERN();
        std::vector<Peak> ours = grouped(c.lo, c.hi);
        const double tol = c.kind == 'X' ? 0.02 : 0.005;
        size_t compared = 0;
        for (const Peak& ref : c.peaks) {
            auto it = std::find_if(ours.begin(), ours.end(), [&](const Peak& p) { return std::fabs(p.d - ref.d) < 2e-6; });
            if (ref.intensity < 0.5) continue;
            ASSERT_NE(it, ours.end()) << "d " << ref.d;
            // Peaks below 1 % of the strongest are differences of nearly equal form factors, where
            // the two analytical fits differ most: they are held to 0.1 on the scale of 100.
            double allowed = ref.intensity >= 1.0 ? tol * ref.intensity : 0.1;
            EXPECT_NEAR(it->intensity, ref.intensity, allowed) << "d " << ref.d;
            ++compared;
        }
        for (const Peak& p : ours) {
            if (p.intensity < 0.5) continue;
            bool there = std::any_of(c.peaks.begin(), c.peaks.end(), [&](const Peak& r) { return std::fabs(p.d - r.d) < 2e-6; });
            EXPECT_TRUE(there) << "extra peak at d " << p.d;
        }
        EXPECT_GT(compared, 5u);
    }
}
