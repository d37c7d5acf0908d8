// The x-axis tick and label engine and the pixel conversions of the plot.
#include <gtest/gtest.h>

#include "frame_state.h"
#include "nolt_newmod.h"
#include "plots_axis.h"

using namespace nolt;

namespace {

void set_plot(float w, float h, float left, float right, const char* mode, float tick_start, float interval) {
    PLOT_GEOMETRY.PLOT_WIDTH = w;
    PLOT_GEOMETRY.PLOT_HEIGHT = h;
    RADIATION_IN_USE.LEFT_LIMIT = left;
    RADIATION_IN_USE.RIGHT_LIMIT = right;
    PLOT_SETTINGS.X_INTERVAL_MODE = mode;
    PLOT_SETTINGS.TICK_START = tick_start;
    PLOT_SETTINGS.X_INTERVAL = interval;
}

// Runs the axis as the plot does: the default interval first in default mode.
std::vector<XTick> axis() {
    if (PLOT_SETTINGS.X_INTERVAL_MODE == "D ") SET_DEFAULT_X_INTERVAL();
    return X_LABEL_TICKS();
}

std::string labels(const std::vector<XTick>& ticks) {
    std::string s;
    for (const XTick& t : ticks) s += (s.empty() ? "" : " ") + t.label;
    return s;
}
std::string whole(const std::vector<XTick>& ticks) {
    std::string s;
    for (const XTick& t : ticks) s += t.whole ? 'L' : 's';
    return s;
}

struct AxisCase {
    float left, right;
    const char* mode;
    float tick_start, interval;   // custom mode only
    float want_interval;          // the interval in use afterwards
    float want_tick_start;
    const char* want_labels;
    const char* want_long;        // L: long tick at a whole value, s: short
};

class Axis : public ::testing::TestWithParam<AxisCase> {};

TEST_P(Axis, TicksAndLabels) {
    const AxisCase c = GetParam();
    set_plot(1000, 600, c.left, c.right, c.mode, c.tick_start, c.interval);
    std::vector<XTick> t = axis();
    EXPECT_FLOAT_EQ(PLOT_SETTINGS.X_INTERVAL, c.want_interval);
    EXPECT_FLOAT_EQ(PLOT_SETTINGS.TICK_START, c.want_tick_start);
    EXPECT_EQ(labels(t), c.want_labels);
    EXPECT_EQ(whole(t), c.want_long);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Axis,
    ::testing::Values(
        AxisCase{20, 80, "D ", 0, 0, 10, 20, "20 30 40 50 60 70 80", "LLLLLLL"},
        AxisCase{10.3f, 14, "D ", 0, 0, 0.5f, 10.5f, "10.5 11.0 11.5 12.0 12.5 13.0 13.5 14.0", "sLsLsLsL"},
        AxisCase{5.5f, 9, "D ", 0, 0, 0.5f, 6, "6.0 6.5 7.0 7.5 8.0 8.5 9.0", "LsLsLsL"},
        AxisCase{80, 20, "D ", 0, 0, 10, 80, "80 70 60 50 40 30 20", "LLLLLLL"},
        AxisCase{0, 1, "D ", 0, 0, 0.1f, 0, "0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0", "LsssssssssL"},
        // Single precision would drift off the hundredths here and lose the tick at 1.0 or 1.2.
        AxisCase{0.3f, 1.2f, "D ", 0, 0, 0.1f, 0.3f, "0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0 1.1 1.2", "sssssssLss"},
        AxisCase{5.25f, 9, "D ", 0, 0, 0.5f, 5.5f, "5.50 6.00 6.50 7.00 7.50 8.00 8.50 9.00", "sLsLsLsL"},
        AxisCase{5.25f, 12, "D ", 0, 0, 1, 6, "6.00 7.00 8.00 9.00 10.00 11.00 12.00", "LLLLLLL"},
        AxisCase{0, 2, "D ", 0, 0, 0.25f, 0, "0.00 0.25 0.50 0.75 1.00 1.25 1.50 1.75 2.00", "LsssLsssL"},
        AxisCase{10, 180, "D ", 0, 0, 20, 10, "10 30 50 70 90 110 130 150 170", "LLLLLLLLL"},
        AxisCase{10, 50, "C ", 15, 10, 10, 15, "15 25 35 45", "LLLL"},
        AxisCase{80, 10, "C ", 20, 10, 10, 20, "20 30 40 50 60 70 80", "LLLLLLL"},
        AxisCase{10, 50, "C ", 12.5f, 0, 0, 12.5f, "12.5", "s"}));   // step 0: one tick

TEST(Axis, TickPositionsFollowTheLimits) {
    set_plot(1000, 600, 20, 80, "D ", 0, 0);
    std::vector<XTick> t = axis();
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t.front().px, 100);
    EXPECT_EQ(t.back().px, 900);
    EXPECT_EQ(t.front().top, 510);
    EXPECT_EQ(t.front().bottom, 525);   // trunc(0.865 H) and a further 0.01 H for a whole value
    EXPECT_EQ(t.front().label_x, 100 - 2);
    EXPECT_EQ(t.front().label_y, 528);
    set_plot(1000, 600, 80, 20, "D ", 0, 0);
    t = axis();
    EXPECT_EQ(t.front().px, 100);   // 80 on the left of a reversed axis
    EXPECT_EQ(t.back().px, 900);
    set_plot(1000, 600, 10.3f, 14, "D ", 0, 0);
    t = axis();
    EXPECT_EQ(t.front().bottom, 519);   // 10.5: a short tick
}

TEST(Axis, EveryTickOfTheFinestAllowedAxisIsDrawnAndRunsAreBounded) {
    // The widest axis at the smallest interval the Limits and Radiation dialog takes: every tick up
    // to the right limit.
    set_plot(1000, 600, 0, 180, "C ", 0, 0.01f);
    std::vector<XTick> t = X_LABEL_TICKS();
    ASSERT_EQ(t.size(), 18001u);
    EXPECT_EQ(t[1000].label, "10.00");
    EXPECT_EQ(t.back().label, "180.00");
    EXPECT_EQ(t.back().px, 900);
    // Reversed, the custom run goes upward from the tick start to the left limit.
    set_plot(1000, 600, 180, 0, "C ", 0, 0.01f);
    t = X_LABEL_TICKS();
    ASSERT_EQ(t.size(), 18001u);
    EXPECT_EQ(t.back().px, 100);
    // An interval no check allowed still ends the run.
    set_plot(1000, 600, 0, 180, "C ", 0, 0.0001f);
    EXPECT_EQ(X_LABEL_TICKS().size(), static_cast<size_t>(MAX_X_TICKS));
    // Limits too wide for the two-decimal field are still labelled and the run ends.
    set_plot(1000, 600, 100000, 300000, "D ", 0, 0);
    t = axis();
    EXPECT_FLOAT_EQ(PLOT_SETTINGS.X_INTERVAL, 20);
    ASSERT_EQ(t.size(), 10001u);
    EXPECT_EQ(t.front().label, "100000");
    EXPECT_EQ(t.back().label, "300000");
}

TEST(Axis, DefaultIntervalBySpan) {
    struct { float l, r, want; } cases[] = {{0, 100.01f, 20}, {0, 100, 10}, {0, 10.01f, 10}, {0, 10, 1},
                                            {0, 5.01f, 1},    {0, 5, 0.5f}, {0, 2.51f, 0.5f}, {0, 2.5f, 0.25f},
                                            {0, 1.01f, 0.25f}, {0, 1, 0.1f}, {45, 0, 10}};
    for (auto c : cases) EXPECT_FLOAT_EQ(DEFAULT_X_INTERVAL(c.l, c.r), c.want) << c.l << " " << c.r;
}

TEST(Axis, LabelHelpers) {
    int n = 0, m = 0;
    CONVERT_TO_INTEGER(3.7f, n, m);
    EXPECT_EQ(n, 37);
    EXPECT_EQ(m, 10);
    CONVERT_TO_INTEGER(-60.0f, n, m);
    EXPECT_EQ(n, -60);
    EXPECT_EQ(m, 1);
    CONVERT_TO_INTEGER(0.25f, n, m);
    EXPECT_EQ(n, 25);
    EXPECT_EQ(m, 100);
    int w = 0;
    for (float x : {5.3f, 5.25f, 5.994f}) {
        NEAREST_WHOLE_NUMBER(x, w);
        EXPECT_EQ(w, 6) << x;
    }
    char out[10];
    X_LABEL_FORMAT("   12.50  ", 10, out, 10, 1);
    EXPECT_EQ(std::string(out, 10), "12.5      ");
    X_LABEL_FORMAT("   12.50  ", 10, out, 10, 0);
    EXPECT_EQ(std::string(out, 10), "12        ");
    bool whole = false;
    CHK_FOR_WHOLE("   12.00  ", 10, whole);
    EXPECT_TRUE(whole);
    CHK_FOR_WHOLE("   12.05  ", 10, whole);
    EXPECT_FALSE(whole);
}

TEST(Conversions, WorldAndPixels) {
    set_plot(1000, 600, 10, 80, "D ", 0, 10);
    int px = 0, py = 0;
    bool ok = false;
    CONVERT_WORLD_TO_PIXELS(10, 0, px, py, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(px, 100);
    EXPECT_EQ(py, 510);   // intensity 0 on the bottom edge, 0.85 H
    CONVERT_WORLD_TO_PIXELS(80, 105, px, py, ok);
    EXPECT_EQ(px, 900);
    EXPECT_EQ(py, 30);    // 105 on the top edge, 0.05 H
    float wx = 0, wy = 0;
    CONVERT_PIXELS_TO_WORLD(500, 270, wx, wy, ok);
    EXPECT_TRUE(ok);
    EXPECT_FLOAT_EQ(wx, 45.0f);
    EXPECT_FLOAT_EQ(wy, 52.5f);
    PLOT_GEOMETRY.PLOT_WIDTH = 1;
    CONVERT_PIXELS_TO_WORLD(500, 270, wx, wy, ok);
    EXPECT_FALSE(ok);
}

}  // namespace
