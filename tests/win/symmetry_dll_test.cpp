// The drawing program's binding of symmetry.dll under Windows: the library is loaded from the
// program folder for each call and freed after it; a missing library or routine gives its error box.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dll_test_fixture.h"

#include "fixedtext.h"
#include "folders.h"
#include "symmetry.h"
#include "vrekfeedback.h"

using namespace morvalin;

namespace {

using testsupport::box_texts;
using testsupport::shown_boxes;
using boxtest::program_folder;
using boxtest::test_folder;

struct DllBinding : boxtest::ProgramFolderTest {
    bool run(const std::string& folder, const std::string& cell_line) {
        set_fixed(PROGRAM_FOLDER, PATHLEN, folder);
        char line[100];
        set_fixed(line, 100, cell_line);
        LineFile f;
        bool failed = false, is_cell = false;
        GET_SYMMETRY(failed, line, 100, is_cell, f);
        EXPECT_TRUE(is_cell);
        return failed;
    }
};

TEST_F(DllBinding, LoadsTheLibraryFromTheProgramFolderAndFillsTheCellBlock) {
    EXPECT_FALSE(run(program_folder(), "5.43 5.43 5.43 90 90 90 Fd-3m"));
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(NSG, 227);
    EXPECT_EQ(NSYM, 48);
    EXPECT_EQ(NLAT, 4);
    EXPECT_EQ(LATT[0], 'F');
    EXPECT_FLOAT_EQ(LATVEC(2, 2), 0.5f);
    // Freed after the call: the library is not left loaded in the program.
    EXPECT_EQ(GetModuleHandleA("symmetry.dll"), nullptr);

    // A second call loads it again.
    EXPECT_FALSE(run(program_folder(), "4.9 4.9 5.4 90 90 120 P3_221"));
    EXPECT_EQ(NSG, 154);
    EXPECT_EQ(NSYM, 6);
    EXPECT_EQ(NLAT, 1);
}

TEST_F(DllBinding, MissingLibraryOrRoutineShowsItsErrorBox) {
    EXPECT_TRUE(run(test_folder() + "no_such_folder\\", "5.43 5.43 5.43 90 90 90 Fd-3m"));
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Unable to load Symmetry.dll");

    shown_boxes().clear();
    EXPECT_TRUE(run(test_folder() + "no_routine\\", "5.43 5.43 5.43 90 90 90 Fd-3m"));
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Unable to load Symmetry routine");
    EXPECT_EQ(GetModuleHandleA("symmetry.dll"), nullptr);
}

}  // namespace
