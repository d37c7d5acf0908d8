// The Object Attributes dialog's logic: what its track bars show for spheres and polyhedra, what a
// move of them stores, OK and Cancel, and the number of slices of a sphere.
#include "objectattr.h"

#include <gtest/gtest.h>

#include "windowstate.h"
#include "drawsettings.h"
#include "objects.h"
#include "parameters.h"
#include "shell_fixture.h"
#include "transform.h"

using namespace morvalin;

namespace {

// Starts each test from the reset display settings with OBJECT_KIND 1, under which the dialog
// shows sphere values. The tests then follow the dialog's own order: INITIALIZEOBJECTS fills the
// view, UPDATE_PROGRESSBAR takes moved positions, and OBJECT_DIALOG_OK or OBJECT_DIALOG_CANCEL
// ends it.
struct ObjectDialogTest : shelltest::ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        RESET_DISPLAY_SETTINGS();
        OBJECT_KIND = 1;
    }
};

TEST_F(ObjectDialogTest, OpeningShowsTheKindsValues) {
    ObjectDialogView v = INITIALIZEOBJECTS();
    EXPECT_EQ(v.caption, "Sphere - Object Attributes");
    EXPECT_EQ(v.position[0], 0);     // ambient
    EXPECT_EQ(v.position[1], 10);    // diffuse
    EXPECT_EQ(v.position[2], 10);    // specular
    EXPECT_EQ(v.position[3], 128);   // shine
    EXPECT_EQ(v.position[4], 10);    // resolution
    EXPECT_TRUE(v.specular_and_shine_enabled && v.resolution_enabled);

    OBJECT_KIND = 3;
    v = INITIALIZEOBJECTS();
    EXPECT_EQ(v.caption, "Polyhedron - Object Attributes");
    EXPECT_EQ(v.position[0], 1);
    EXPECT_EQ(v.position[1], 7);
    EXPECT_FALSE(v.specular_and_shine_enabled || v.resolution_enabled);
    // The table is copied and later compared with exact equality. A value rebuilt from a bar
    // position, such as 7 tenths, could differ in its last bits, so OK without a move has to leave
    // the floats alone.
    float before[4][4];
    std::copy(&POLY_MATERIAL[0][0], &POLY_MATERIAL[0][0] + 16, &before[0][0]);
    OBJECT_DIALOG_OK();   // untouched: unchanged
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(POLY_MATERIAL[i][c], before[i][c]);

    OBJECT_KIND = 0;   // nothing picked yet
    EXPECT_EQ(INITIALIZEOBJECTS().caption, "Object Attributes");
}

TEST_F(ObjectDialogTest, MovesAreStoredByOkAndWrittenToTheParameterFile) {
    ObjectDialogView v = INITIALIZEOBJECTS();
    v.position[1] = 4;    // diffuse
    v.position[2] = 5;    // specular
    v.position[3] = 64;
    v.position[4] = 20;
    UPDATE_PROGRESSBAR(v.position);
    EXPECT_EQ(PIXELS_PER_SLICE, 20);        // at once
    EXPECT_EQ(SPHERE_MATERIAL[MAT_DIFFUSE][0], 1.0f);   // not before OK
    OBJECT_DIALOG_OK();
    for (int c = 0; c < 4; ++c) {
        // The material bars count in tenths: position 4 is stored as 0.4 in all four components.
        // Shine and resolution are stored as they stand, 64 and 20.
        EXPECT_FLOAT_EQ(SPHERE_MATERIAL[MAT_DIFFUSE][c], 0.4f);   // alpha too
        EXPECT_FLOAT_EQ(SPHERE_MATERIAL[LIGHT_SPECULAR][c], 0.5f);
        EXPECT_FLOAT_EQ(SPHERE_MATERIAL[MAT_SPECULAR][c], 1.0f);  // the other specular vector stays
    }
    EXPECT_EQ(SPHERE_SHINE, 64);
    auto lines = shelltest::read_lines(dir + "VREKPARM.INI");
    ASSERT_GE(lines.size(), 27u);
    EXPECT_EQ(lines[21], "Sphere Specular  0.5 0.5 0.5 0.5");
    EXPECT_EQ(lines[22], "Sphere Diffuse  0.4 0.4 0.4 0.4");
    EXPECT_EQ(lines[23], "Sphere Shine   64");
    EXPECT_EQ(lines[26], "Pixels per Slice   20");
}

TEST_F(ObjectDialogTest, CancelPutsTheResolutionBackAndStoresNothing) {
    ObjectDialogView v = INITIALIZEOBJECTS();
    v.position[0] = 9;
    v.position[4] = 20;
    UPDATE_PROGRESSBAR(v.position);
    OBJECT_DIALOG_CANCEL();
    EXPECT_EQ(PIXELS_PER_SLICE, 10);
    EXPECT_EQ(SPHERE_MATERIAL[MAT_AMBIENT][0], 0.0f);
    // read_lines gives an empty vector for a missing file too, and SetUp emptied the folder, so
    // this fails as soon as Cancel writes a line.
    EXPECT_TRUE(shelltest::read_lines(dir + "VREKPARM.INI").empty());
}

TEST(SphereSlices, FollowTheSphereSizeAndTheResolution) {
    CLIENT_W = 1000;
    WORLD_W = 10;
    // The expected counts fit (100 + 300 * r) / pixels_per_slice with the fraction dropped, 100
    // being the 1000 pixels over 10 world units. Radius 0.5 gives 250 / 10 = 25, radius 5 gives
    // 1600 / 3 = 533, and radius 0 still gives 100 / 3 = 33.
    const struct { float r; int pixels_per_slice; int slices; } cases[] = {
        {0.5f, 10, 25}, {0.5f, 25, 10}, {0.0f, 10, 10}, {0.0f, 25, 4}, {0.0f, 3, 33}, {5.0f, 3, 533},
    };
    for (auto& c : cases) {
        PIXELS_PER_SLICE = c.pixels_per_slice;
        EXPECT_EQ(NOOFSLICES(c.r), c.slices) << c.r << " " << c.pixels_per_slice;
    }
    RESET_DISPLAY_SETTINGS();
}

}  // namespace
