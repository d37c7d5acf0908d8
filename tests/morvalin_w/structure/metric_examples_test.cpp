// The example structures read as the drawing program reads them and handed to the report code as
// METRIC receives them: every cation gets the coordination that the structure is known for, so the
// operators rebuilt from the space-group block are those of each file's setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Qem2vrek.h"
#include "linefile.h"
#include "linked_symmetry.h"
#include "metric_reports.h"
#include "readvrek.h"
#include "shellstate.h"
#include "symmetry.h"
#include "tables.h"
#include "vrekreaddata.h"

using namespace morvalin;

namespace {

bool load(const std::string& file) {
    CLEAR_STRUCTURE_TABLES();
    blank_fixed(ATOMATTR_FILE, PATHLEN);
    LineFile f;
    if (!f.open(std::string(MV_EXAMPLES_DIR) + "/" + file)) return false;
    int result = -1;
    if (file.size() > 4 && file.substr(file.size() - 4) == ".qem") {
        char titles[MAXTITLE][TITLELEN];
        READ_QEM_FILE(f, result, titles);
    } else {
        char titles[MAXTITLE][VREK_TITLE_LINE];
        READ_VREK(f, result, titles);
    }
    if (result != 0) return false;
    float limits[6];
    int range[6];
    bool ok = false;
    COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
    return ok;
}

metric::Structure structure() {
    char titles[5][80];
    blank_fixed(&titles[0][0], 400);
    return metric::structure_from_arguments(&titles[0][0], 80, NSG, CELLPAR.data(), SGAUX12A.data(), SGAUX12B.data(),
                                            LATVEC.data(), NLAT, SPGR, 10, LATT, 1, NATOM, NCAT, ATOM.data(), BETA.data(),
                                            4, 1);
}

TEST(MetricExamples, CationsHaveTheirKnownCoordination) {
    SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
    struct Case {
        const char* file;
        std::vector<int> cn;   // per cation, in file order
    } cases[] = {
        {"quartz.vrk", {4}},
        {"halite.vrk", {6}},
        {"rutile.vrk", {6}},
        {"forsterite.vrk", {6, 6, 4}},
        {"forsterite.qem", {6, 6, 4}},
        {"forsterite_pnma_setting.qem", {6, 6, 4}},
        {"calcite.vrk", {6, 3}},
        {"diopside.vrk", {6, 8, 4}},
        {"spinel.vrk", {4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(load(c.file));
        metric::Structure s = structure();
        EXPECT_TRUE(s.group_rebuilt);
        ASSERT_EQ(NCAT, static_cast<int>(c.cn.size()));
        auto images = metric::all_cell_images(s);
        for (int i = 0; i < NCAT; ++i)
            EXPECT_EQ(static_cast<int>(metric::neighbours(s, i, images).size()), c.cn[static_cast<size_t>(i)])
                << s.atoms[static_cast<size_t>(i)].name;
    }
    SET_SYMMETRY_BINDING(nullptr);
}

}  // namespace
