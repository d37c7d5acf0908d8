// Every example structure loads, and its unit cell holds the atoms that the Wyckoff positions of its
// sites call for (multiplicities worked out by hand from International Tables, Vol. A), with the
// coordination that the mineral is known for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "readvrek.h"
#include "structure_fixture.h"
#include "vrekreaddata.h"

using namespace morvalin;
using namespace mvtest;

namespace {

struct Site {
    const char* name;
    int multiplicity;       // unit-cell atoms of the site
    int coordination;       // cations: anions bonded to the first drawn atom; -1 not checked
};
struct Example {
    const char* file;
    int nsg;
    std::vector<Site> sites;
};

const Example EXAMPLES[] = {
    // P3_221: Si 3a, O 6c.
    {"quartz.vrk", 154, {{"Si1", 3, 4}, {"O1", 6, -1}}},
    // Fm-3m: Na 4a, Cl 4b.
    {"halite.vrk", 225, {{"Na1", 4, 6}, {"Cl1", 4, -1}}},
    // P4_2/mnm: Ti 2a, O 4f.
    {"rutile.vrk", 136, {{"Ti1", 2, 6}, {"O1", 4, -1}}},
    {"rutile_aniso.vrk", 136, {{"Ti1", 2, 6}, {"O1", 4, -1}}},
    // Pbnm: M1 4a (inversion centres), M2 and Si 4c (mirror planes), O1, O2 4c, O3 8d.
    {"forsterite.vrk", 62, {{"Mg1", 4, 6}, {"Mg2", 4, 6}, {"Si1", 4, 4}, {"O1", 4, -1}, {"O2", 4, -1}, {"O3", 8, -1}}},
    // R-3c, hexagonal axes: Ca 6b, C 6a, O 18e.
    {"calcite.vrk", 167, {{"Ca1", 6, 6}, {"C1", 6, 3}, {"O1", 18, -1}}},
    // C2/c: Mg (M1) and Ca (M2) 4e on the twofold axes, Si and O1 to O3 8f.
    {"diopside.vrk", 15, {{"Mg1", 4, 6}, {"Ca1", 4, 8}, {"Si1", 8, 4}, {"O1", 8, -1}, {"O2", 8, -1}, {"O3", 8, -1}}},
    // Fd-3m, origin choice 2: Mg 8a, Al 16d, O 32e.
    {"spinel.vrk", 227, {{"Mg1", 8, 4}, {"Al1", 16, 6}, {"O1", 32, -1}}},
};

struct ExamplesTest : StructureTest {
    bool load(const std::string& file) {
        LineFile f;
        if (!f.open(std::string(MV_EXAMPLES_DIR) + "/" + file)) return false;
        char titles[MAXTITLE][VREK_TITLE_LINE];
        int result = 99;
        READ_VREK(f, result, titles);
        EXPECT_EQ(result, VREK_OK);
        // Every example names its source in a title line.
        EXPECT_GE(NTITLE, 2);
        float limits[6];
        int range[6];
        bool ok = false;
        COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
        EXPECT_TRUE(ok);
        return result == VREK_OK && ok;
    }
};

TEST_F(ExamplesTest, CrystalsHaveTheirWyckoffMultiplicities) {
    for (const Example& ex : EXAMPLES) {
        SCOPED_TRACE(ex.file);
        CLEAR_STRUCTURE_TABLES();
        ASSERT_TRUE(load(ex.file));
        EXPECT_EQ(NSG, ex.nsg);
        ASSERT_EQ(NATOM - 1, static_cast<int>(ex.sites.size()));
        std::vector<int> count(NATOM + 1, 0);
        for (int u = 1; u <= NUC; ++u) ++count[IUCPAR(u)];
        int total = 0;
        for (int t = 1; t <= NATOM - 1; ++t) {
            const Site& s = ex.sites[t - 1];
            SCOPED_TRACE(s.name);
            EXPECT_EQ(trimmed(ATOM(t).name, 10), s.name);
            EXPECT_EQ(count[t], s.multiplicity);
            total += s.multiplicity;
            if (s.coordination >= 0) EXPECT_EQ(ATOM(t).coordination, s.coordination);
        }
        EXPECT_EQ(NUC, total);
        EXPECT_EQ(MOLTEST == MOLECULE_MODE, false);
    }
}

TEST_F(ExamplesTest, AnisotropicExampleCarriesItsTensors) {
    ASSERT_TRUE(load("rutile_aniso.vrk"));
    EXPECT_EQ(ITEMP(1), 2);
    EXPECT_EQ(ITEMP(2), 2);
    for (int u = 1; u <= NUC; ++u) EXPECT_GT(BETAUC(1, u), 0.0f) << u;
    for (int d = 1; d <= NDRAWN - 8; ++d) EXPECT_GT(BETADR(1, d), 0.0f) << d;
    // O on (x, x, 0) and (-x, -x, 0) has the beta12 of the file; the fourfold screw axis turns it
    // into the sites (1/2 - x, 1/2 + x, 1/2) and (1/2 + x, 1/2 - x, 1/2), where beta12 changes sign.
    int positive = 0, negative = 0;
    for (int u = 1; u <= NUC; ++u)
        if (IUCPAR(u) == 2) {
            const bool diagonal = std::fabs(XUC(u, 3)) < 1e-4f;
            EXPECT_FLOAT_EQ(BETAUC(4, u), diagonal ? BETA(4, 2) : -BETA(4, 2)) << u;
            (BETAUC(4, u) > 0 ? positive : negative) += 1;
        }
    EXPECT_EQ(positive, 2);
    EXPECT_EQ(negative, 2);
}

TEST_F(ExamplesTest, MoleculeIsDrawnOnceInCartesianCoordinates) {
    ASSERT_TRUE(load("benzene.vrk"));
    EXPECT_EQ(MOLTEST, MOLECULE_MODE);
    EXPECT_EQ(NUC, 12);
    EXPECT_EQ(NDRAWN, 12 + 8);
    // No anions: every carbon bonds its two ring neighbours and its hydrogen.
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(partners(c).size(), 3u) << c;
    for (int h = 7; h <= 12; ++h) EXPECT_EQ(partners(h), std::vector<int>({h - 6})) << h;
}

}  // namespace
