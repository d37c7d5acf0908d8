// The texts of the cursor read-out.
#include <gtest/gtest.h>

#include "mouse_readout.h"
#include "frame_state.h"
#include "nolt_newmod.h"

using namespace nolt;

namespace {

void set_plot(float left, float right, Radiation type) {
    PLOT_GEOMETRY.PLOT_WIDTH = 1000;
    PLOT_GEOMETRY.PLOT_HEIGHT = 600;
    RADIATION_IN_USE.LEFT_LIMIT = left;
    RADIATION_IN_USE.RIGHT_LIMIT = right;
    RADIATION_IN_USE.RADIATION_TYPE = type;
}

struct ReadoutCase {
    float left, right;
    Radiation type;
    int px, py;
    const char* want_position;
    const char* want_intensity;
};

class Readout : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(Readout, Texts) {
    const ReadoutCase c = GetParam();
    set_plot(c.left, c.right, c.type);
    ASSERT_TRUE(UPDATE_READOUT_TEXTS(c.px, c.py));
    EXPECT_EQ(READOUT_POSITION_TEXT.str(), c.want_position);
    EXPECT_EQ(READOUT_INTENSITY_TEXT.str(), c.want_intensity);
}

// With W 1000 and H 600 the plot runs from column 100 to 900 and from row 30 (105) to row 510 (0);
// one row is 105/480 = 0.21875 of intensity.
INSTANTIATE_TEST_SUITE_P(
    Cases, Readout,
    ::testing::Values(ReadoutCase{10, 80, Radiation::XRay, 500, 270, "2-theta: 45.00", "Intensity: 52.5"},
                      ReadoutCase{10, 80, Radiation::XRay, 40, 270, "2-theta: 10.00", "Intensity: 52.5"},    // left of the plot
                      ReadoutCase{10, 80, Radiation::XRay, 990, 270, "2-theta: 80.00", "Intensity: 52.5"},   // right of it
                      ReadoutCase{80, 10, Radiation::XRay, 100, 270, "2-theta: 80.00", "Intensity: 52.5"},   // reversed axis
                      ReadoutCase{10, 80, Radiation::XRay, 500, 510, "2-theta: 45.00", "Intensity:  0.0"},
                      ReadoutCase{10, 80, Radiation::XRay, 500, 509, "2-theta: 45.00", "Intensity:  0.2"},
                      ReadoutCase{10, 80, Radiation::XRay, 500, 224, "2-theta: 45.00", "Intensity: 62.6"},   // 62.5625: not snapped
                      ReadoutCase{10, 80, Radiation::XRay, 500, 10, "2-theta: 45.00", "Intensity:109.4"},    // above: not clamped
                      ReadoutCase{10, 80, Radiation::XRay, 500, 900, "2-theta: 45.00", "Intensity:-85.3"},   // below
                      ReadoutCase{10, 80, Radiation::XRay, 500, -5000, "2-theta: 45.00", "Intensity:*****"},
                      ReadoutCase{0, 2000, Radiation::EnergyDispersive, 900, 270, "Energy:******", "Intensity: 52.5"},
                      ReadoutCase{1, 50, Radiation::EnergyDispersive, 500, 270, "Energy: 25.50", "Intensity: 52.5"}));

TEST(Readout, IntensityRounding) {
    // Within 0.12 of a whole value the intensity shows that value; otherwise it is rounded to one
    // decimal as the value was meant, halves away from zero.
    set_plot(10, 80, Radiation::XRay);
    // H chosen so that one pixel row is a small step of intensity: rows near 49.93 and 49.85.
    PLOT_GEOMETRY.PLOT_HEIGHT = 10500;   // 0.8 H = 8400 rows for 105: 0.0125 per row
    // wy = (8925 - py) * 105 / 8400 = (8925 - py) / 80.
    ASSERT_TRUE(UPDATE_READOUT_TEXTS(500, 8925 - 3994));   // 49.925: within 0.12 of 50
    EXPECT_EQ(READOUT_INTENSITY_TEXT.str(), "Intensity: 50.0");
    ASSERT_TRUE(UPDATE_READOUT_TEXTS(500, 8925 - 3988));   // 49.85
    EXPECT_EQ(READOUT_INTENSITY_TEXT.str(), "Intensity: 49.9");
    ASSERT_TRUE(UPDATE_READOUT_TEXTS(500, 8925 - 3990));   // 49.875: 0.125 from 50
    EXPECT_EQ(READOUT_INTENSITY_TEXT.str(), "Intensity: 49.9");
}

TEST(Readout, FailedConversionKeepsTheTexts) {
    set_plot(10, 80, Radiation::XRay);
    ASSERT_TRUE(UPDATE_READOUT_TEXTS(500, 270));
    PLOT_GEOMETRY.PLOT_WIDTH = 1;
    EXPECT_FALSE(UPDATE_READOUT_TEXTS(700, 100));
    EXPECT_EQ(READOUT_POSITION_TEXT.str(), "2-theta: 45.00");
    EXPECT_EQ(READOUT_INTENSITY_TEXT.str(), "Intensity: 52.5");
    EXPECT_EQ(READOUT_POSITION_TEXT.view().size(), 255u);
}

}  // namespace
