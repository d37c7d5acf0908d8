// The values the small View dialogs set: rotation step, screen scale, window size, view centre and
// perspective, and the re-centring on an atom or on the clicked point.
#include "viewdialogs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "parameters.h"
#include "picking.h"
#include "scene_fixture.h"
#include "drawsettings.h"
#include "windowstate.h"

using namespace morvalin;

namespace {

// The fixture behind the cell-based tests: a cubic cell of 10 with an open view, so one fractional
// unit is ten units of view space. The drawn atoms sit elsewhere than the type table's positions
// (type 1 at 0.1 0.2 0.3, drawn atom 1 at 0.5 0.5 0.5), which shows which of the two a dialog
// reads. PARM_FILE points into the temp folder before any setter can save.
struct ViewDialogs : mvtest::SceneTest {
    void SetUp() override {
        SceneTest::SetUp();
        cell(10, 10, 10, 90, 90, 90);
        PARM_FILE = temp / "viewdialogs_VREKPARM.INI";
        mvtest::add_atom("Na", 0.1f, 0.2f, 0.3f);
        mvtest::add_atom("Cl", 0.5f, 0.5f, 0.5f);
        mvtest::add_atom("Unit Cell", 0, 0, 0);
        NCAT = 1;
        drawn(1, 0.5f, 0.5f, 0.5f);
        drawn(2, 0.7f, 0.6f, 0.5f);
        corners();
        open_view();
    }
    // True as soon as the file can be opened; its contents are not looked at.
    static bool saved() { return std::ifstream(PARM_FILE.str()).good(); }
    // Counts the recorded clears, one per redraw, so tests compare it with a count taken
    // beforehand.
    size_t frames() const { return rec.of(GwOp::CLEAR).size(); }
};

TEST_F(ViewDialogs, RotationStepIsStoredAsItsSizeAndSaved) {
    EXPECT_TRUE(SET_ROTATION_STEP("  -7.5 "));
    EXPECT_EQ(ANG, 7.5f);
    EXPECT_TRUE(saved());
    // Removed so that the last check proves the refused texts wrote nothing.
    std::remove(PARM_FILE.str().c_str());
    EXPECT_FALSE(SET_ROTATION_STEP("abc"));
    EXPECT_FALSE(SET_ROTATION_STEP("   "));
    EXPECT_EQ(ANG, 7.5f);
    EXPECT_FALSE(saved());
}

TEST_F(ViewDialogs, ScreenScaleFixesTheWorldWidthAndResetsTheZoom) {
    struct Case {
        const char* text;
        bool ok;
        float scale, width;
    };
    const Case cases[] = {
        {"-20", true, 20.0f, 20.0f},
        {"0", true, 0.0f, 0.0f},   // automatic: the longer body diagonal of the cell, times 1.5
        {"  ", false, 0.0f, 0.0f},
        {"x1", false, 0.0f, 0.0f},
    };
    // For the cube of 10 this is sqrt(3 * 100) * 1.5, about 25.98.
    const float automatic = std::sqrt(300.0f) * 1.5f;
    for (const Case& c : cases) {
        // Starting from a zoom of 2 tells an accepted scale, which resets it to 1, from a refused
        // one, which leaves it alone.
        ZOOM = 2.0f;
        SCALE = 0.0f;
        EXPECT_EQ(SET_SCREEN_SCALE(c.text), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(ZOOM, 2.0f) << c.text;
            continue;
        }
        EXPECT_EQ(SCALE, c.scale) << c.text;
        EXPECT_EQ(ZOOM, 1.0f) << c.text;
        EXPECT_NEAR(XMAX - XMIN, c.width > 0 ? c.width : automatic, 1e-3f) << c.text;
    }
    SCALE = 20.0f;
    ZOOM = 3.0f;
    RESET_SCREEN_SCALE();
    EXPECT_EQ(SCALE, 0.0f);
    EXPECT_EQ(ZOOM, 1.0f);
    EXPECT_NEAR(XMAX - XMIN, automatic, 1e-3f);
}

TEST(WindowSize, SizesAreCheckedAgainstTheMaximaAndTheDrawingArea) {
    WINDOW_MAXW = 1024;
    WINDOW_MAXH = 768;
    struct Case {
        const char *w, *h;
        WindowSizeCheck check;
    };
    // Both maxima are inclusive, and the smallest side accepted is 2. A side of 1, zero or below
    // counts as unreadable, just like text that is no whole number.
    const Case cases[] = {
        {"1024", "768", WindowSizeCheck::Accepted},
        {" 640 ", "480", WindowSizeCheck::Accepted},
        {"2", "2", WindowSizeCheck::Accepted},
        {"1025", "768", WindowSizeCheck::TooLarge},
        {"1024", "769", WindowSizeCheck::TooLarge},
        {"abc", "480", WindowSizeCheck::Unreadable},
        {"640", "", WindowSizeCheck::Unreadable},
        {"640.5", "480", WindowSizeCheck::Unreadable},
        {"1", "480", WindowSizeCheck::Unreadable},
        {"640", "0", WindowSizeCheck::Unreadable},
        {"-640", "480", WindowSizeCheck::Unreadable},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(CHECK_WINDOW_SIZE(c.w, c.h, w, h), c.check) << c.w << " x " << c.h;
        if (c.check == WindowSizeCheck::Accepted) EXPECT_GE(w, 2);
    }
}

TEST_F(ViewDialogs, TheCentreListOffersTheAtomsAndTwoSpecialPoints) {
    // The unit-cell pseudo-atom is left out, so the two atoms take positions 1 and 2 and the
    // special points 3 and 4. Positions count from 1, hence the refusals of 0 and 5.
    EXPECT_EQ(CENTRE_LIST_ITEMS(), (std::vector<std::string>{"Na", "Cl", "[1/2 1/2 1/2]", "[0 0 0]"}));
    std::string f[3];
    ASSERT_TRUE(CENTRE_LIST_FIELDS(1, f));
    EXPECT_EQ(f[0], "0.1000  ");
    EXPECT_EQ(f[2], "0.3000  ");
    ASSERT_TRUE(CENTRE_LIST_FIELDS(3, f));
    EXPECT_EQ(f[1], "1/2");
    ASSERT_TRUE(CENTRE_LIST_FIELDS(4, f));
    EXPECT_EQ(f[2], "0");
    EXPECT_FALSE(CENTRE_LIST_FIELDS(0, f));
    EXPECT_FALSE(CENTRE_LIST_FIELDS(5, f));
}

TEST_F(ViewDialogs, TypedCentresAcceptFractionsAndABadFieldKeepsTheCentre) {
    const size_t before = frames();
    const std::string typed[3] = {"1/3", "0.25", "  1"};
    SET_CENTRE_FROM_TEXTS(typed);
    EXPECT_NEAR(CENTRE[0], 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(CENTRE[1], 0.25f);
    EXPECT_EQ(CENTRE[2], 1.0f);
    // One bad field refuses all three: the valid 0.5 in the second field must not replace 0.25.
    const std::string bad[3] = {"1/0", "0.5", "0.5"};
    SET_CENTRE_FROM_TEXTS(bad);
    EXPECT_EQ(CENTRE[1], 0.25f);
    // Redrawn both times, the new centre at the origin of view space.
    EXPECT_EQ(frames(), before + 2);
    // The offset of drawn atom 1 from the new centre, about (1.67, 2.5, -5). Only its length,
    // about 5.83, is compared, because a rotation of the view keeps lengths but not components.
    const float off[3] = {(0.5f - 1.0f / 3.0f) * 10.0f, (0.5f - 0.25f) * 10.0f, (0.5f - 1.0f) * 10.0f};
    const float view[3] = {VXYZ(1, 1), VXYZ(1, 2), VXYZ(1, 3)};
    EXPECT_NEAR(CARTL(view), CARTL(off), 1e-4f);
}

TEST_F(ViewDialogs, RecentringOnAnAtomOrOnTheClickedPoint) {
    CENTRE_ON_DRAWN_ATOM(2);
    EXPECT_EQ(CENTRE[0], 0.7f);
    EXPECT_NEAR(VXYZ(2, 1), 0.0f, 1e-5f);
    // Turned a quarter about the view axis, the point clicked becomes the centre: the click lies
    // in the plane through the old centre parallel to the screen, as atom 2 does.
    CENTRE_ON_DRAWN_ATOM(1);
    GCART(0, 0, 1, 1, 90, PENDROT);
    // The turn waits in PENDROT until this redraw folds it in, so the click must be taken from
    // VXYZ afterwards.
    VREKPLOT(5);
    MOUSE_WX = VXYZ(2, 1);
    MOUSE_WY = VXYZ(2, 2);
    // A click carries no depth. Atom 2's position can be recovered from it only while its depth is
    // zero, so the test stops here otherwise.
    ASSERT_NEAR(VXYZ(2, 3), 0.0f, 1e-4f);
    ALTER_SCREEN_CENTER_MOUSE();
    EXPECT_NEAR(CENTRE[0], 0.7f, 1e-5f);
    EXPECT_NEAR(CENTRE[1], 0.6f, 1e-5f);
    EXPECT_NEAR(CENTRE[2], 0.5f, 1e-5f);
    EXPECT_NEAR(VXYZ(2, 1), 0.0f, 1e-4f);
    EXPECT_NEAR(VXYZ(2, 2), 0.0f, 1e-4f);
}

TEST_F(ViewDialogs, PerspectiveIsCappedByTheLongestAxisAndRedrawnOnlyWhenItChanged) {
    cell(12, 8, 5, 90, 90, 90);
    PERS = 0.0f;
    size_t before = frames();
    EXPECT_TRUE(SET_PERSPECTIVE("0.5"));
    // 0.5 exceeds the cap of 1 / 12, taken from the longest axis of the new cell.
    EXPECT_NEAR(PERS, 1.0f / 12.0f, 1e-7f);
    EXPECT_EQ(frames(), before + 1);
    PERS = 0.0f;
    before = frames();
    // The sign is dropped and the value stored, but a change from 0 to 0.0005 is too small to
    // redraw. The result therefore tells that the text was read, not that a frame was drawn.
    EXPECT_TRUE(SET_PERSPECTIVE("-0.0005"));
    EXPECT_EQ(PERS, 0.0005f);
    EXPECT_EQ(frames(), before);
    EXPECT_FALSE(SET_PERSPECTIVE("  "));
    EXPECT_EQ(PERS, 0.0005f);
}

TEST(LeftField, NumbersAreLeftJustifiedInTheirField) {
    EXPECT_EQ(LEFT_FIELD(5.0, 6, 2), "5.00  ");
    EXPECT_EQ(LEFT_FIELD(-12.3456, 10, 4), "-12.3456  ");
    // 123456.00 needs nine characters, so a field of six is filled with asterisks instead of a
    // cut-off number.
    EXPECT_EQ(LEFT_FIELD(123456.0, 6, 2), "******");
}

}  // namespace
