// The database example structures load with our space-group code, and each gives the number of atoms
// in the unit cell that the multiplicities of its Wyckoff positions give (worked out by hand from
// International Tables).  The two files that describe a structure in a second setting give the
// same unit cell as the standard one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Qem2vrek.h"
#include "linefile.h"
#include "linked_symmetry.h"
#include "box_recorder.h"
#include "shellstate.h"
#include "symmetry.h"
#include "tables.h"
#include "vrekfeedback.h"

using namespace morvalin;

namespace {

const std::string EXAMPLES = std::string(MV_TEST_DATA) + "/../../examples/";

using testsupport::box_texts;
using testsupport::shown_boxes;

using Site = std::array<double, 3>;

double reduce(double v) {
    v -= std::floor(v);
    return v > 0.99999 ? 0.0 : v;
}
bool same_site(const Site& a, const Site& b) {
    for (int k = 0; k < 3; ++k) {
        double d = std::fabs(a[k] - b[k]);
        if (std::min(d, 1.0 - d) > 2e-4) return false;
    }
    return true;
}

// Every image of the atoms in the loaded tables within one cell, each site once, moved by shift.
std::vector<Site> cell_contents(const Site& shift = {0, 0, 0}) {
    std::vector<Site> sites;
    for (int n = 1; n <= NATOM; ++n) {
        const float* x = ATOM(n).xyz;
        for (int s = 1; s <= NSYM; ++s) {
            for (int l = 1; l <= NLAT; ++l) {
                Site p;
                for (int i = 1; i <= 3; ++i) {
                    double v = SYMOP(i, 4, s) + LATVEC(l, i) + shift[i - 1];
                    for (int j = 1; j <= 3; ++j) v += SYMOP(i, j, s) * x[j - 1];
                    p[i - 1] = reduce(v);
                }
                if (std::none_of(sites.begin(), sites.end(), [&](const Site& q) { return same_site(p, q); }))
                    sites.push_back(p);
            }
        }
    }
    return sites;
}

bool same_contents(const std::vector<Site>& a, const std::vector<Site>& b) {
    if (a.size() != b.size()) return false;
    for (const Site& p : a)
        if (std::none_of(b.begin(), b.end(), [&](const Site& q) { return same_site(p, q); })) return false;
    return true;
}

struct QemExamples : ::testing::Test {
    void SetUp() override {
        CLEAR_STRUCTURE_TABLES();
        NOT_WRITABLE = false;
        shown_boxes().clear();
        SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
    }
    void TearDown() override {
        SET_SYMMETRY_BINDING(nullptr);
    }
    // Opens an example file and loads its next data set.
    void open(const std::string& name) { ASSERT_TRUE(file.open(EXAMPLES + name)) << name; }
    int next() {
        int result = -99;
        READ_QEM_FILE(file, result, titles);
        return result;
    }
    LineFile file;
    char titles[MAXTITLE][TITLELEN];
    testsupport::RecordBoxes recorded_boxes_;
};

TEST_F(QemExamples, EachLoadsWithTheAtomsOfItsUnitCell) {
    struct C { std::string file; int natom, ncat, in_cell; };
    const C cases[] = {
        {"quartz.qem", 2, 1, 3 + 6},                             // 3a, 6c
        {"halite.qem", 2, 1, 4 + 4},                             // 4a, 4b
        {"rutile.qem", 2, 1, 2 + 4},                             // 2a, 4f
        {"forsterite.qem", 6, 3, 4 + 4 + 4 + 4 + 4 + 8},         // 4a, 4c x 4, 8d
        {"forsterite_pnma_setting.qem", 6, 3, 28},
        {"calcite.qem", 3, 2, 6 + 6 + 18},                       // 6b, 6a, 18e
        {"diopside.qem", 6, 3, 4 + 4 + 8 + 8 + 8 + 8},           // 4e, 4e, 8f x 4
        {"spinel.qem", 3, 2, 8 + 16 + 32},                       // 8a, 16d, 32e
    };
    for (const auto& c : cases) {
        open(c.file);
        ASSERT_EQ(next(), QEM_READ) << c.file;
        EXPECT_EQ(NATOM, c.natom) << c.file;
        EXPECT_EQ(NCAT, c.ncat) << c.file;
        EXPECT_EQ(cell_contents().size(), static_cast<size_t>(c.in_cell)) << c.file;
        EXPECT_FALSE(trimmed(DATASET_TITLE, PATHLEN).empty());
        EXPECT_EQ(next(), QEM_END_OF_FILE) << c.file << " holds one data set";
    }
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(QemExamples, ASettingGivenByLinesDescribesTheSameStructure) {
    // Forsterite in Pbnm, by the symbol and as new axes of Pnma.
    open("forsterite.qem");
    ASSERT_EQ(next(), QEM_READ);
    std::vector<Site> by_symbol = cell_contents();
    open("forsterite_pnma_setting.qem");
    ASSERT_EQ(next(), QEM_READ);
    EXPECT_EQ(LATT[0], '*');
    EXPECT_TRUE(same_contents(cell_contents(), by_symbol));

    // Quartz at the standard origin, then at the published one: the second set's cell moved by the
    // origin shift is the first one's.
    open("quartz_two_origins.qem");
    ASSERT_EQ(next(), QEM_READ);
    std::vector<Site> standard = cell_contents();
    EXPECT_EQ(trimmed(DATASET_TITLE, PATHLEN), "alpha-Quartz, SiO2");
    ASSERT_EQ(next(), QEM_READ);
    EXPECT_EQ(trimmed(DATASET_TITLE, PATHLEN), "alpha-Quartz, SiO2, at the origin of the publication");
    EXPECT_TRUE(QEM_DATASET.QEM_HAS_SHIFT);
    EXPECT_FLOAT_EQ(ATOM(1).xyz[2], 0.0f);
    EXPECT_TRUE(same_contents(cell_contents({0, 0, 2.0 / 3.0}), standard));
    EXPECT_FALSE(same_contents(cell_contents(), standard));
    EXPECT_EQ(next(), QEM_END_OF_FILE);
    EXPECT_TRUE(box_texts().empty());
}

}  // namespace
