// The pixel profile and the profile file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "nolt_test_util.h"
#include "peak_functions.h"
#include "temp_folder.h"

using namespace nolt;
using namespace nolt_test;

namespace {

// Feeds hand-made reflection lists to COMPUTE_INTENSITIES_AT_EACH_PIXEL and checks the curve it
// leaves in PIXEL_PROFILE, or the text file it writes when PROFILE_MODE is set. The engine's input
// and output are globals, so a test fills them with set_list and limits before it calls screen,
// which runs the engine and returns the samples with the scaling undone. The file test calls the
// engine directly and puts PROFILE_REQUEST back to its defaults at the end.
struct R { float pos, intensity, width, d; };

// The engine's arrays count from 1, so entry i takes rs[i - 1]. An empty rs gives NREFL = 0.
void set_list(const std::vector<R>& rs) {
    auto& l = REFLECTION_LIST;
    int n = static_cast<int>(rs.size());
    l.NREFL = n;
    for (auto* v : {&l.REFL_INTENSITY, &l.REFL_D, &l.REFL_POSITION, &l.REFL_WIDTH}) v->assign(n);
    for (auto* v : {&l.REFL_H, &l.REFL_K, &l.REFL_L, &l.REFL_ORDER}) v->assign(n);
    for (int i = 1; i <= n; ++i) {
        l.REFL_POSITION(i) = rs[static_cast<size_t>(i - 1)].pos;
        l.REFL_INTENSITY(i) = rs[static_cast<size_t>(i - 1)].intensity;
        l.REFL_WIDTH(i) = rs[static_cast<size_t>(i - 1)].width;
        l.REFL_D(i) = rs[static_cast<size_t>(i - 1)].d;
    }
}

// Replaces the whole radiation record, so no wavelength survives from an earlier test. It also
// clears PROFILE_MODE, so a test of the file must set that flag after this call.
void limits(float left, float right, int n_wavelengths = 1, float w2 = 0) {
    RADIATION_IN_USE = RadiationInUse();
    RADIATION_IN_USE.LEFT_LIMIT = left;
    RADIATION_IN_USE.RIGHT_LIMIT = right;
    RADIATION_IN_USE.N_WAVELENGTHS = n_wavelengths;
    RADIATION_IN_USE.WAVELENGTH2 = w2;
    PROFILE_REQUEST.PROFILE_MODE = false;
}

// Screen samples, unscaled.
std::vector<double> screen(int n) {
    // The argument is a plot width, of which 0.8 becomes samples: n = 4001 passes 5001.25.
    COMPUTE_INTENSITIES_AT_EACH_PIXEL(n / 0.8f);
    std::vector<double> s;
    for (int p = 1; p <= PIXEL_PROFILE.NPIX; ++p) s.push_back(double(PIXEL_PROFILE.PIXEL_INTENSITY(p)) * PIXEL_PROFILE.PIXEL_SCALE);
    return s;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Profile, PeakAreaIsIndependentOfWidth) {
    // The step is 20 / 4000 = 0.005. A Gaussian of height 2I/w and sigma w has the area 2I sqrt(2
    // pi), in which w cancels. At w = 1 the limits are still 10 sigma away, so the cut tails do
    // not count.
    const double pi = 3.141592653589793;
    for (float w : {0.05f, 0.2f, 1.0f}) {
        set_list({{50.0f, 60.0f, w, 1.8f}});
        limits(40, 60);
        std::vector<double> s = screen(4001);
        ASSERT_EQ(s.size(), 4001u);
        double area = 0;
        for (double y : s) area += y * 0.005;
        EXPECT_NEAR(area / (2 * std::sqrt(2 * pi) * 60.0), 1.0, 1e-6) << w;
        EXPECT_FLOAT_EQ(*std::max_element(PIXEL_PROFILE.PIXEL_INTENSITY.v.begin() + 1, PIXEL_PROFILE.PIXEL_INTENSITY.v.end() - 1), 100.0f);
    }
}

TEST(Profile, SamplesSpanTheLimitsInEitherOrder) {
    set_list({{10.0f, 40.0f, 0.1f, 4.0f}, {15.0f, 100.0f, 0.1f, 3.0f}});
    limits(10, 20);
    std::vector<double> a = screen(801);
    EXPECT_NEAR(a[0], 2 * 40.0 / 0.1 + 2 * 100 / 0.1 * std::exp(-0.5 * 2500), 1e-3);   // 2I/w at sample 1
    EXPECT_NEAR(a[400], 2 * 100.0 / 0.1, 1e-3);    // sample 401 lies at 15
    EXPECT_EQ(PIXEL_PROFILE.PIXEL_INTENSITY(802), 0.0f);   // the spare value is written, not left over
    // Swapped limits must give exactly the same samples, not merely close ones.
    limits(20, 10);
    std::vector<double> b = screen(801);
    EXPECT_EQ(a, b);
}

TEST(Profile, Kalpha2LineAtHalfWeight) {
    // Cu Ka pair; the second reflection's Ka2 line does not exist and lies at 180 degrees.
    set_list({{40.0f, 100.0f, 0.1f, 2.2523f}, {170.0f, 50.0f, 0.1f, 0.77f}});
    limits(30, 180, 2, 1.54439f);
    std::vector<double> s = screen(15001);   // step 0.01
    // Bragg's law puts this line near 40.10, about one width from the first line at 40, so both
    // add to the sample there.
    double a2 = 2 * std::asin(1.54439 / (2 * 2.2523f)) * 57.295776;
    int p2 = static_cast<int>(std::lround((a2 - 30) / 0.01));
    double x = 30 + p2 * 0.01;
    double ka1 = 200.0 / 0.1 * std::exp(-0.5 * std::pow((x - 40) / 0.1, 2));
    EXPECT_NEAR(s[static_cast<size_t>(p2)], ka1 + 100.0 / 0.1 * std::exp(-0.5 * std::pow((x - a2) / 0.1, 2)), 1e-2);
    // For d = 0.77 the sine would be 1.54439 / 1.54 > 1. The height is I/w = 500, half of 2I/w.
    EXPECT_NEAR(s.back(), 50.0 / 0.1, 1e-2);   // the Ka2 line of reflection 2 at 180
}

TEST(Profile, EmptyPatternAndTinySampleCountsAreGuarded) {
    set_list({});
    limits(5, 85);
    std::vector<double> s = screen(100);
    // With no peak the maximum is 0, so the scale stays 1 instead of becoming a zero divisor.
    EXPECT_EQ(PIXEL_PROFILE.PIXEL_SCALE, 1.0f);
    for (double y : s) EXPECT_EQ(y, 0.0);
    set_list({{5.0f, 10.0f, 0.1f, 3.0f}});
    s = screen(1);   // one sample: on the lower limit
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(PIXEL_PROFILE.PIXEL_INTENSITY(1), 100.0f, 1e-4);
    s = screen(0);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(PIXEL_PROFILE.PIXEL_INTENSITY.count(), 1);   // only the spare value
}

TEST(Profile, ProfileFileLayout) {
    const testsupport::TempFolder temp("nolt_profile");
    const std::string dir = temp.path();
    PROGRAM_PATHS.PROGRAM_FOLDER = dir;
    set_list({{6.0f, 100.0f, 1.0f, 3.0f}});
    limits(5, 7);
    PROFILE_REQUEST = ProfileRequest();
    PROFILE_REQUEST.PROFILE_MODE = true;
    PROFILE_REQUEST.PROFILE_NPIX = 5;
    PROFILE_REQUEST.PROFILE_SCALE = 2.0f;
    PROFILE_REQUEST.PROFILE_BACKGROUND = 10.0f;
    // A marker value that shows whether the file run overwrites the screen profile.
    PIXEL_PROFILE.NPIX = 77;
    COMPUTE_INTENSITIES_AT_EACH_PIXEL(0);   // the file's sampling does not depend on the plot width
    EXPECT_EQ(slurp(dir + "profile.txt"), slurp(data_dir() + "/profile_golden.txt"));
    EXPECT_EQ(PIXEL_PROFILE.NPIX, 77);   // the screen profile is not touched

    // By increment: 0.02 over 5 to 85 is 4001 points.
    limits(5, 85);
    PROFILE_REQUEST.PROFILE_MODE = true;
    PROFILE_REQUEST.PROFILE_BY_INCREMENT = 1;
    PROFILE_REQUEST.PROFILE_XSTEP = 0.02f;
    COMPUTE_INTENSITIES_AT_EACH_PIXEL(0);
    std::string text = slurp(dir + "profile.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4002);
    // The background of 10 is still set, and the peak at 6 is 79 widths away.
    EXPECT_NE(text.find("    85.000    10.000\n"), std::string::npos);

    // An increment of 0 is refused: the file is not rewritten.
    std::filesystem::remove(dir + "profile.txt");
    PROFILE_REQUEST.PROFILE_MODE = true;
    PROFILE_REQUEST.PROFILE_XSTEP = 0.0f;
    COMPUTE_INTENSITIES_AT_EACH_PIXEL(0);
    EXPECT_FALSE(std::filesystem::exists(dir + "profile.txt"));
    PROFILE_REQUEST = ProfileRequest();
}
