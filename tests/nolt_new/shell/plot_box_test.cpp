// The plot box: the frame, the ticks and the conversions stand at the same pixels at every window
// size, on screen and on a printed page of the same size.  The expected pixels were worked out
// once, in single precision, from the proportions the plot has always used.
#include <gtest/gtest.h>

#include "dialog_values.h"
#include "frame_state.h"
#include "nolt_newmod.h"
#include "plots_axis.h"
#include "print_page.h"

using namespace nolt;

namespace {

struct BoxCase {
    float w, h;
    int left, right, top, bottom;                      // the drawn frame (rounded)
    int fill_left, fill_right, fill_top, fill_bottom;  // the filled inside (cut)
    int columns;                                       // pattern samples across the frame
    int px_left, px_right, py_zero, py_top;            // limits 10 and 80, intensity 0 and 105
    int tick_end, long_tick_end, label_row;            // horizontal-axis ticks and labels
};

class PlotBoxAt : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override {
        const BoxCase& c = GetParam();
        PLOT_GEOMETRY.PLOT_WIDTH = c.w;
        PLOT_GEOMETRY.PLOT_HEIGHT = c.h;
        RADIATION_IN_USE.LEFT_LIMIT = 10;
        RADIATION_IN_USE.RIGHT_LIMIT = 80;
        PLOT_SETTINGS.X_INTERVAL_MODE = "C ";
        PLOT_SETTINGS.X_INTERVAL = 10;
    }
};

TEST_P(PlotBoxAt, FrameEdges) {
    const BoxCase& c = GetParam();
    const PlotBox box = PLOT_BOX();
    EXPECT_EQ(NINT(box.left()), c.left);
    EXPECT_EQ(NINT(box.right()), c.right);
    EXPECT_EQ(NINT(box.top()), c.top);
    EXPECT_EQ(NINT(box.bottom()), c.bottom);
    EXPECT_EQ(TRUNC(box.left()), c.fill_left);
    EXPECT_EQ(TRUNC(box.right()), c.fill_right);
    EXPECT_EQ(TRUNC(box.top()), c.fill_top);
    EXPECT_EQ(TRUNC(box.bottom()), c.fill_bottom);
    int npix = 0;
    float xstep = 0;
    PROPOSE_PROFILE_SAMPLING(c.w, 10, 80, npix, xstep);
    EXPECT_EQ(npix, c.columns);
    EXPECT_EQ(PRINT_CURVE_COLUMN(1, c.w), c.left + 1);
}

TEST_P(PlotBoxAt, ScreenAndPageConversionsAgree) {
    const BoxCase& c = GetParam();
    const struct {
        float x, intensity;
        int px, py;
    } points[] = {{10, 0, c.px_left, c.py_zero}, {80, 105, c.px_right, c.py_top}};
    for (const auto& p : points) {
        int px = 0, py = 0;
        bool ok = false;
        CONVERT_WORLD_TO_PIXELS(p.x, p.intensity, px, py, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(px, p.px) << p.x;
        EXPECT_EQ(py, p.py) << p.intensity;
        CONVERT_WORLD_TO_PRINTPIXELS(p.x, p.intensity, px, py, c.w, c.h);
        EXPECT_EQ(px, p.px) << "page " << p.x;
        EXPECT_EQ(py, p.py) << "page " << p.intensity;
    }
}

TEST_P(PlotBoxAt, AxisTicksAndLabels) {
    const BoxCase& c = GetParam();
    PLOT_SETTINGS.TICK_START = 10;   // whole values: long ticks
    std::vector<XTick> t = X_LABEL_TICKS();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].top, c.bottom);
    EXPECT_EQ(t[0].bottom, c.long_tick_end);
    EXPECT_EQ(t[0].label_y, c.label_row);
    PLOT_SETTINGS.TICK_START = 10.5f;   // between whole values: short ticks
    t = X_LABEL_TICKS();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].bottom, c.tick_end);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PlotBoxAt,
    ::testing::Values(BoxCase{1000, 600, 100, 900, 30, 510, 100, 900, 30, 510, 800, 100, 900, 510, 30, 519, 525, 528},
                      BoxCase{333, 207, 33, 300, 10, 176, 33, 299, 10, 175, 266, 33, 300, 176, 10, 179, 181, 182},
                      BoxCase{640, 454, 64, 576, 23, 386, 64, 576, 22, 385, 512, 64, 576, 385, 22, 392, 396, 400},
                      BoxCase{1017, 713, 102, 915, 36, 606, 101, 915, 35, 606, 814, 102, 915, 605, 35, 616, 623, 627},
                      BoxCase{7, 3, 1, 6, 0, 3, 0, 6, 0, 2, 6, 1, 6, 2, 0, 2, 2, 3}));

}  // namespace
