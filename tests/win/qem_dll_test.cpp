// The database loader under Windows with the real symmetry.dll from the program folder: a setting
// given by setting lines reaches the library, and a folder without the library fails the data set
// with the structure before it left in place.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dll_test_fixture.h"

#include "Qem2vrek.h"
#include "fixedtext.h"
#include "folders.h"
#include "shellstate.h"
#include "tables.h"
#include "vrekfeedback.h"

using namespace morvalin;

namespace {

using testsupport::box_texts;
using testsupport::shown_boxes;
using boxtest::program_folder;

struct QemDll : boxtest::ProgramFolderTest {
    void SetUp() override {
        ProgramFolderTest::SetUp();
        NOT_WRITABLE = false;
        set_fixed(PROGRAM_FOLDER, PATHLEN, program_folder());
    }
    int load(std::vector<std::string> lines) {
        LineFile f(std::move(lines));
        int result = -99;
        READ_QEM_FILE(f, result, titles);
        return result;
    }
    char titles[MAXTITLE][TITLELEN];
};

TEST_F(QemDll, LoadsThroughTheLibraryOfTheProgramFolder) {
    // Forsterite's setting Pbnm, as new axes of Pnma: the operators are those of Pbnm.
    ASSERT_EQ(load({"Forsterite", "4.7535 10.1943 5.9807 90 90 90 *Pnma", "0 0 1", "1 0 0", "0 1 0",
                    "atom      x     y     z", "Mg1       0     0     0", "O1     0.77  0.09  0.25"}),
              QEM_READ);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(NSYM, 8);
    EXPECT_EQ(NLAT, 1);
    EXPECT_EQ(LATT[0], '*');
    // The b glide of Pbnm, -x+1/2, y+1/2, z, is one of the operators (it is no operator of Pnma).
    bool glide = false;
    for (int s = 1; s <= NSYM; ++s)
        glide = glide || (SYMOP(1, 1, s) == -1 && SYMOP(2, 2, s) == 1 && SYMOP(3, 3, s) == 1 &&
                          SYMOP(1, 4, s) == 0.5f && SYMOP(2, 4, s) == 0.5f && SYMOP(3, 4, s) == 0);
    EXPECT_TRUE(glide);
    EXPECT_EQ(NATOM, 2);
    EXPECT_EQ(NCAT, 1);

    // Without the library in the folder the next data set fails and this one stays.
    set_fixed(PROGRAM_FOLDER, PATHLEN, program_folder() + "nowhere\\");
    EXPECT_EQ(load({"Halite", "5.64 5.64 5.64 90 90 90 Fm-3m", "Na 0 0 0", "Cl 0.5 0.5 0.5"}), QEM_LOAD_FAILED);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Unable to load Symmetry.dll");
    EXPECT_EQ(NSYM, 8);
    EXPECT_FLOAT_EQ(CELLPAR(2), 10.1943f);
    EXPECT_EQ(trimmed(DATASET_TITLE, PATHLEN), "Forsterite");
}

}  // namespace
