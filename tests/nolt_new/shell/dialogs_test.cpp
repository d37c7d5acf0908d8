// The values behind the powder program's dialogs: the checks of typed entries, the "+"/"-" steps,
// the editor command lines, the peak identification and labels, and the printed page's arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialog_values.h"
#include "nolt_newmod.h"
#include "print_page.h"
#include "plots_axis.h"
#include "typed_text.h"

namespace {

using nolt::LimitsEntries;

constexpr double PI = 3.141592653589793;

LimitsEntries limits(const char* l, const char* r, nolt::Radiation kind = nolt::Radiation::XRay, const char* param = "Cu", bool dflt = true,
                     const char* tick = "", const char* interval = "") {
    LimitsEntries e;
    e.left = l;
    e.right = r;
    e.kind = kind;
    e.parameter = param;
    e.default_ticks = dflt;
    e.tick = tick;
    e.interval = interval;
    return e;
}

TEST(LimitsDialog, ChecksInOrderWithTheFirstBadEntryReported) {
    struct Case {
        LimitsEntries e;
        int error;
    } cases[] = {
        {limits("10", "90"), 0},
        {limits("5", "5"), 7},
        {limits("10", "200"), 7},
        {limits("170", "300"), 7},          // no axis goes beyond 180
        {limits("181", "100"), 7},
        {limits("0", "180"), 0},
        {limits("-5", "90"), 1},
        {limits("1e2", "90"), 1},
        {limits("12,5", "90"), 1},
        {limits("", "90"), 1},
        {limits("10", "9 0"), 2},
        {limits("10", "1.2.3"), 2},
        // Custom ticks, reversed axis.
        {limits("80", "10", nolt::Radiation::XRay, "Cu", false, "70", "10"), 0},
        {limits("80", "10", nolt::Radiation::XRay, "Cu", false, "70", "75"), 3},
        {limits("10", "80", nolt::Radiation::XRay, "Cu", false, "80", "10"), 0},    // the tick may lie on a limit
        {limits("10", "80", nolt::Radiation::XRay, "Cu", false, "5", "10"), 5},
        {limits("10", "80", nolt::Radiation::XRay, "Cu", false, "-5", "10"), 5},
        {limits("10", "80", nolt::Radiation::XRay, "Cu", false, "20", "0"), 3},
        {limits("10", "80", nolt::Radiation::XRay, "Cu", false, "20", "0.009"), 3},
        {limits("10", "80", nolt::Radiation::XRay, "Cu", false, "20", "0.01"), 0},
        {limits("0", "180", nolt::Radiation::XRay, "Cu", false, "0", "0.01"), 0},    // 18001 ticks, all drawn
        {limits("10", "80", nolt::Radiation::XRay, "Cu", true, "junk", "0"), 0},     // default ticks: boxes not examined
        // Radiation parameter.
        {limits("10", "80", nolt::Radiation::XRay, "cu"), 0},
        {limits("10", "80", nolt::Radiation::XRay, "U"), 0},
        {limits("10", "80", nolt::Radiation::XRay, "Xx"), 4},
        {limits("10", "80", nolt::Radiation::XRay, "Cu1"), 4},
        {limits("10", "80", nolt::Radiation::XRay, "1.5406"), 0},
        {limits("10", "80", nolt::Radiation::XRay, "0.1"), 0},
        {limits("10", "80", nolt::Radiation::XRay, "0.09"), 4},
        {limits("10", "80", nolt::Radiation::XRay, "1.5a"), 4},
        {limits("10", "80", nolt::Radiation::XRay, ""), 4},
        {limits("10", "80", nolt::Radiation::XRay, "-1"), 4},
        {limits("10", "80", nolt::Radiation::Neutron, "Cu"), 4},
        {limits("10", "80", nolt::Radiation::Neutron, "1.54"), 0},
        {limits("10", "80", nolt::Radiation::Neutron, "0.05"), 4},
        {limits("10", "80", nolt::Radiation::EnergyDispersive, "6.5"), 0},
        {limits("10", "80", nolt::Radiation::EnergyDispersive, "0"), 4},
        {limits("10", "80", nolt::Radiation::EnergyDispersive, "0.000"), 4},
        // The first bad entry wins.
        {limits("-1", "5000", nolt::Radiation::XRay, "Xx"), 1},
        {limits("10", "10", nolt::Radiation::XRay, "Xx"), 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nolt::CHECK_LIMITS_ENTRIES(c.e), c.error)
            << c.e.left << " " << c.e.right << " " << nolt::radiation_text(c.e.kind) << " " << c.e.parameter << " tick " << c.e.tick << " interval "
            << c.e.interval;
}

TEST(PlainNumbers, OnlyDigitsAndAPointPass) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12.5", true, 12.5}, {"150", true, 150}, {"  0.25", true, 0.25}, {"-1", false, 0}, {"1e1", false, 0},
        {"", false, 0},       {"1,5", false, 0},  {"1 5", false, 0},      {".", false, 0},  {"0", true, 0},
    };
    for (const Case& c : cases) {
        double v = -7;
        EXPECT_EQ(nolt::READ_PLAIN_NUMBER(c.text, 9, v), c.ok) << c.text;
        if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    int n = 0;
    EXPECT_TRUE(nolt::READ_PLAIN_WHOLE("800", 14, n));
    EXPECT_EQ(n, 800);
    EXPECT_FALSE(nolt::READ_PLAIN_WHOLE("1.5", 14, n));
    EXPECT_FALSE(nolt::READ_PLAIN_WHOLE("800.", 14, n));
    // Only the first 9 characters of a box are read.
    double v = 0;
    EXPECT_TRUE(nolt::READ_PLAIN_NUMBER("123456789xyz", 9, v));
    EXPECT_DOUBLE_EQ(v, 123456789.0);
}

TEST(CutoffBox, OnlyCutoffsTheSettingsFileKeepsAreTaken) {
    // A cut-off above 99.99 would be refused by the settings file at the next start, which then
    // resets the radiation, limits and editor stored after it.
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {
        {"12.5", true, 12.5f}, {"0", true, 0.0f},    {"99.99", true, 99.99f}, {"99.991", false, 0},
        {"99.995", false, 0},  {"100", false, 0},    {"150", false, 0},       {"-1", false, 0},
        {"1e1", false, 0},     {"", false, 0},
    };
    for (const Case& c : cases) {
        float v = -7;
        EXPECT_EQ(nolt::READ_INTENSITY_CUTOFF(c.text, v), c.ok) << c.text;
        EXPECT_FLOAT_EQ(v, c.ok ? c.value : -7.0f) << c.text;
    }
    // The box shows the cut-off with 2 decimals in 6 columns.
    EXPECT_EQ(nolt::INTENSITY_CUTOFF_TEXT(12.5f), "12.50");
    EXPECT_EQ(nolt::INTENSITY_CUTOFF_TEXT(0.0f), "0.00");
    EXPECT_EQ(nolt::INTENSITY_CUTOFF_TEXT(99.99f), "99.99");
    EXPECT_EQ(nolt::INTENSITY_CUTOFF_TEXT(1000.0f), "******");
}

TEST(ValueSteps, CutToTwoDecimalsWithTheirFloors) {
    struct Case {
        const char* text;
        bool up;
        bool has_floor;
        double floor;
        const char* shown;
    } cases[] = {
        {"1", false, true, 1.0, "1.000"},        // scale never below 1
        {"0.005", false, true, 0.0, "0.000"},    // background never below 0
        {"0.015", true, true, 0.0, "0.020"},     // 0.025 cut to two decimals
        {"0.00", false, false, 0.0, "-0.010"},   // the peak width has no floor
        {"0.25", true, false, 0.0, "0.260"},
        {"2.999", true, true, 0.0, "3.000"},
    };
    for (const Case& c : cases) {
        std::string out;
        double value = 0;
        ASSERT_TRUE(nolt::STEP_BOX_VALUE(c.text, c.up, c.has_floor, c.floor, out, value)) << c.text;
        EXPECT_EQ(out, c.shown) << c.text;
    }
    std::string out = "kept";
    double value = 0;
    EXPECT_FALSE(nolt::STEP_BOX_VALUE("abc", true, false, 0, out, value));
    EXPECT_FALSE(nolt::STEP_BOX_VALUE("", true, false, 0, out, value));
    EXPECT_EQ(out, "kept");
}

TEST(ProfileDialog, ProposalAndChecks) {
    int npix = 0;
    float step = 0;
    nolt::PROPOSE_PROFILE_SAMPLING(1000, 10, 90, npix, step);
    EXPECT_EQ(npix, 800);
    EXPECT_EQ(nolt::DECIMAL_TEXT(step, 3), "0.100");
    nolt::PROPOSE_PROFILE_SAMPLING(1, 10, 90, npix, step);   // one point: no division by zero
    EXPECT_TRUE(std::isfinite(step));

    struct Case {
        nolt::ProfileEntries e;
        int error;
    } cases[] = {
        {{"0.1", "800", "0.0", "1.0", false}, 0},
        {{"0.1", "1.5", "0", "1", false}, 16},
        {{"0.1", "1", "0", "1", false}, 16},     // one point has no step
        {{"0.1", "0", "0", "1", false}, 16},
        {{"0", "800", "0", "1", true}, 17},      // a step of 0 samples nothing
        {{"-1", "800", "0", "1", true}, 17},
        {{"0.05", "junk", "0", "1", true}, 0},   // the other sampling box is not read
        {{"0.1", "800", "-1", "1", false}, 14},
        {{"0.1", "800", "2", "0.5", false}, 0},
        {{"0.1", "800", "0", "0", false}, 0},    // a scale of 0 is accepted
        {{"0.1", "800", "0", "", false}, 15},
        // More points across the limits in use (10 to 90) than a profile file holds would leave the
        // file unwritten: refused with the sampling's own error.
        {{"0.1", "10000000", "0", "1", false}, 0},
        {{"0.1", "10000001", "0", "1", false}, 16},
        {{"0.1", "99999999999999", "0", "1", false}, 16},
        {{"0.00001", "800", "0", "1", true}, 0},     // 8000001 points
        {{"0.000008", "800", "0", "1", true}, 17},   // 10000001 points
        {{"0.0000001", "800", "0", "1", true}, 17},
    };
    nolt::RADIATION_IN_USE.LEFT_LIMIT = 10;
    nolt::RADIATION_IN_USE.RIGHT_LIMIT = 90;
    for (const Case& c : cases) {
        nolt::PROFILE_REQUEST = nolt::ProfileRequest();
        EXPECT_EQ(nolt::CHECK_PROFILE_ENTRIES(c.e), c.error)
            << c.e.xstep << " " << c.e.npix << " " << c.e.background << " " << c.e.scale;
    }
    nolt::PROFILE_REQUEST = nolt::ProfileRequest();
    ASSERT_EQ(nolt::CHECK_PROFILE_ENTRIES({"x", "640", "2", "0.5", false}), 0);
    EXPECT_EQ(nolt::PROFILE_REQUEST.PROFILE_NPIX, 640);
    EXPECT_FLOAT_EQ(nolt::PROFILE_REQUEST.PROFILE_BACKGROUND, 2.0f);
    EXPECT_FLOAT_EQ(nolt::PROFILE_REQUEST.PROFILE_SCALE, 0.5f);
    // Entries that passed before a refused one are stored; the refused one and those after it are not.
    nolt::PROFILE_REQUEST = nolt::ProfileRequest();
    ASSERT_EQ(nolt::CHECK_PROFILE_ENTRIES({"x", "640", "2", "-1", false}), 15);
    EXPECT_EQ(nolt::PROFILE_REQUEST.PROFILE_NPIX, 640);
    EXPECT_FLOAT_EQ(nolt::PROFILE_REQUEST.PROFILE_BACKGROUND, 2.0f);
    EXPECT_FLOAT_EQ(nolt::PROFILE_REQUEST.PROFILE_SCALE, 1.0f);
    nolt::PROFILE_REQUEST = nolt::ProfileRequest();
    ASSERT_EQ(nolt::CHECK_PROFILE_ENTRIES({"0.05", "x", "-2", "0.5", true}), 14);
    EXPECT_FLOAT_EQ(nolt::PROFILE_REQUEST.PROFILE_XSTEP, 0.05f);
    EXPECT_FLOAT_EQ(nolt::PROFILE_REQUEST.PROFILE_BACKGROUND, 0.0f);
    EXPECT_FLOAT_EQ(nolt::PROFILE_REQUEST.PROFILE_SCALE, 1.0f);
    nolt::PROFILE_REQUEST = nolt::ProfileRequest();
    ASSERT_EQ(nolt::CHECK_PROFILE_ENTRIES({"0.1", "10000001", "2", "0.5", false}), 16);
    EXPECT_EQ(nolt::PROFILE_REQUEST.PROFILE_NPIX, 0);
    EXPECT_FLOAT_EQ(nolt::PROFILE_REQUEST.PROFILE_BACKGROUND, 0.0f);
    nolt::PROFILE_REQUEST = nolt::ProfileRequest();
    nolt::RADIATION_IN_USE = nolt::RadiationInUse();
}

TEST(EditorCommandLine, ProgramAndFileQuotedAndLengthBounded) {
    std::string line;
    ASSERT_TRUE(nolt::EDITOR_COMMAND_LINE("c:\\program files\\my editor\\ed.exe   ", "c:\\my data\\nolt.out  ", line));
    EXPECT_EQ(line, "\"c:\\program files\\my editor\\ed.exe\" \"c:\\my data\\nolt.out\"");
    ASSERT_TRUE(nolt::NOTEPAD_COMMAND_LINE("c:\\my data\\profile.txt", line));
    EXPECT_EQ(line, "\"NOTEPAD\" \"c:\\my data\\profile.txt\"");
    // A blank editor path is no program.
    EXPECT_FALSE(nolt::EDITOR_COMMAND_LINE("   ", "c:\\a.out", line));

    // 255 characters fit; one more is refused, not cut.
    std::string editor = "write.exe";
    std::string file(255 - 5 - editor.size(), 'f');
    ASSERT_TRUE(nolt::EDITOR_COMMAND_LINE(editor, file, line));
    EXPECT_EQ(line.size(), 255u);
    line = "unchanged";
    EXPECT_FALSE(nolt::EDITOR_COMMAND_LINE(editor, file + "g", line));
    EXPECT_EQ(line, "unchanged");
}

// A reflection list of (position, intensity, d, h, k, l) rows.
struct Row {
    float pos, intensity, d;
    int h, k, l;
};
void set_reflections(std::initializer_list<Row> rows, float width = 0.1f) {
    auto& r = nolt::REFLECTION_LIST;
    r = nolt::ReflectionList();
    int n = static_cast<int>(rows.size());
    r.NREFL = n;
    r.REFL_POSITION.assign(n);
    r.REFL_INTENSITY.assign(n);
    r.REFL_D.assign(n);
    r.REFL_WIDTH.assign(n);
    r.REFL_H.assign(n);
    r.REFL_K.assign(n);
    r.REFL_L.assign(n);
    int i = 0;
    for (const Row& row : rows) {
        ++i;
        r.REFL_POSITION(i) = row.pos;
        r.REFL_INTENSITY(i) = row.intensity;
        r.REFL_D(i) = row.d;
        r.REFL_WIDTH(i) = width;
        r.REFL_H(i) = row.h;
        r.REFL_K(i) = row.k;
        r.REFL_L(i) = row.l;
    }
}

// d of a 2-theta angle at a wavelength.
float d_of(float two_theta, double lambda) { return static_cast<float>(lambda / (2 * std::sin(two_theta / 2 * PI / 180))); }

TEST(NearestPeak, NearerLineWinsTiesGoToTheEarlierLine) {
    auto& r = nolt::RADIATION_IN_USE;
    r = nolt::RadiationInUse();
    r.RADIATION_TYPE = nolt::Radiation::XRay;
    nolt::FoundPeak f;
    set_reflections({});
    EXPECT_FALSE(nolt::FIND_NEAREST_LINE(30, f));

    set_reflections({{20, 100, d_of(20, 1.5406), 1, 1, 1}, {30, 40, d_of(30, 1.5406), 2, 0, 0}, {40, 60, d_of(40, 1.5406), 2, 2, 0}});
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(33, f));
    EXPECT_EQ(f.refl, 2);
    EXPECT_FLOAT_EQ(f.intensity, 40);
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(35, f));   // 5 from both 30 and 40: the earlier reflection
    EXPECT_EQ(f.refl, 2);
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(-100, f));
    EXPECT_EQ(f.refl, 1);

    // The Ka pair: reflection 2 has its Ka1 line at 30.00 (and its own Ka2 line at 30.077);
    // reflection 1's Ka2 line lies at 30.08.
    const double ka1 = 1.540598, ka2 = 1.544426;
    r.N_WAVELENGTHS = 2;
    r.WAVELENGTH1 = static_cast<float>(ka1);
    r.WAVELENGTH2 = static_cast<float>(ka2);
    float d1 = static_cast<float>(ka2 / (2 * std::sin(30.08 / 2 * PI / 180)));
    float p1 = static_cast<float>(2 * std::asin(ka1 / (2 * d1)) * 180 / PI);
    set_reflections({{p1, 80, d1, 3, 1, 1}, {30.0f, 50, d_of(30, ka1), 2, 2, 2}});
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(30.085f, f));
    EXPECT_EQ(f.refl, 1);
    EXPECT_TRUE(f.ka2);
    EXPECT_NEAR(f.x, 30.08, 1e-3);
    EXPECT_FLOAT_EQ(f.intensity, 40);   // half of the reflection's intensity, for either line
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(30.075f, f));
    EXPECT_EQ(f.refl, 2);
    EXPECT_TRUE(f.ka2);
    EXPECT_FLOAT_EQ(f.intensity, 25);
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(29.99f, f));   // reflection 1's Ka1 line is at 30.003
    EXPECT_EQ(f.refl, 2);
    EXPECT_FALSE(f.ka2);
    EXPECT_FLOAT_EQ(f.intensity, 25);
    // Two reflections on the same line: the earlier one.
    set_reflections({{30, 10, d_of(30, ka1), 1, 0, 0}, {30, 20, d_of(30, ka1), 0, 1, 0}});
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(30.2f, f));
    EXPECT_EQ(f.refl, 1);
    r = nolt::RadiationInUse();
}

TEST(NearestPeak, StatusTextAndLabels) {
    auto& r = nolt::RADIATION_IN_USE;
    r = nolt::RadiationInUse();
    r.RADIATION_TYPE = nolt::Radiation::XRay;
    set_reflections({{31.69f, 100, 2.8207f, 2, 0, 0}, {10, 5, 5.0f, -10, 100, 3}});
    nolt::FoundPeak f;
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(31.5f, f));
    EXPECT_EQ(nolt::PEAK_STATUS_TEXT(f), "ID: ( 2 0 0 )   2-theta: 31.69  Intensity: 100.0   d-spacing:   2.821");
    ASSERT_TRUE(nolt::FIND_NEAREST_LINE(10, f));
    EXPECT_EQ(nolt::PEAK_STATUS_TEXT(f).substr(0, 13), "ID: (**** 3 )");   // indices beyond 2 columns
    r.RADIATION_TYPE = nolt::Radiation::EnergyDispersive;
    EXPECT_NE(nolt::PEAK_STATUS_TEXT(f).find(" )   Energy: 10.00"), std::string::npos);
    EXPECT_EQ(nolt::INDEX_TEXT(-9), "-9");
    EXPECT_EQ(nolt::INDEX_TEXT(7), " 7");

    // Label stacks stay inside the plot: the top (45 above the bottom row) not above 0.1 H, the
    // bottom not below 0.85 H.
    EXPECT_EQ(nolt::LABEL_BOTTOM_ROW(300, 500), 300);
    EXPECT_EQ(nolt::LABEL_BOTTOM_ROW(60, 500), 95);
    EXPECT_EQ(nolt::LABEL_BOTTOM_ROW(95, 500), 95);
    EXPECT_EQ(nolt::LABEL_BOTTOM_ROW(425, 500), 425);
    EXPECT_EQ(nolt::LABEL_BOTTOM_ROW(430, 500), 425);
    r = nolt::RadiationInUse();
}

TEST(PrintedPage, SamplesSpanTheLimitsWithTheLastOnTheUpperOne) {
    auto& r = nolt::RADIATION_IN_USE;
    r = nolt::RadiationInUse();
    r.LEFT_LIMIT = 10;
    r.RIGHT_LIMIT = 50;
    set_reflections({{30, 40, 3, 1, 1, 1}, {50, 80, 2, 2, 0, 0}}, 0.2f);
    nolt::PIXEL_PROFILE = nolt::PixelProfile();
    nolt::PIXEL_PROFILE.NPIX = 7;
    nolt::COMPUTE_INTENSITIES_FOR_PRINTER(4800);
    const auto& p = nolt::PRINT_PROFILE;
    ASSERT_EQ(p.n, 3840);
    EXPECT_DOUBLE_EQ(p.step, 40.0 / 3840);
    EXPECT_EQ(p.PRINT_INTENSITY.size(), 3842u);   // samples 1 .. n + 1
    EXPECT_DOUBLE_EQ(nolt::PRINT_SAMPLE_X(1), 10.0);
    EXPECT_NEAR(nolt::PRINT_SAMPLE_X(3841), 50.0, 1e-12);
    // The tallest reflection sits on the last sample, which is scaled to 100; the other peak to 50.
    EXPECT_NEAR(p.PRINT_INTENSITY[3841], 100.0f, 1e-3);
    EXPECT_NEAR(p.PRINT_INTENSITY[1921], 50.0f, 1e-2);   // x = 30
    float top = 0;
    for (int c = 1; c <= 3841; ++c) top = std::max(top, p.PRINT_INTENSITY[static_cast<size_t>(c)]);
    EXPECT_NEAR(top, 100.0f, 1e-3);

    // The screen profile is not touched.
    EXPECT_EQ(nolt::PIXEL_PROFILE.NPIX, 7);
    EXPECT_EQ(nolt::PIXEL_PROFILE.PIXEL_INTENSITY.count(), 0);
    nolt::PIXEL_PROFILE = nolt::PixelProfile();

    // Page coordinates: the limits on 10 % and 90 % of the width, intensity 0 on 0.85 H and a
    // peak of 100 at 100/105 of the plot height above its bottom edge.
    const float W = 4800, H = 3600;
    int x = 0, y = 0;
    nolt::CONVERT_WORLD_TO_PRINTPIXELS(10, 0, x, y, W, H);
    EXPECT_EQ(x, 480);
    EXPECT_EQ(y, 3060);
    nolt::CONVERT_WORLD_TO_PRINTPIXELS(50, 105, x, y, W, H);
    EXPECT_EQ(x, 4320);
    EXPECT_EQ(y, 180);
    nolt::CONVERT_WORLD_TO_PRINTPIXELS(50, 100, x, y, W, H);
    EXPECT_NEAR(3060 - y, 100.0 / 105 * (3060 - 180), 1.0);
    EXPECT_EQ(nolt::PRINT_CURVE_COLUMN(1, W), 481);
    EXPECT_EQ(nolt::PRINT_CURVE_COLUMN(3840, W), 4320);
    // Falling limits: the curve starts at the right edge of the plot area.
    r.LEFT_LIMIT = 50;
    r.RIGHT_LIMIT = 10;
    EXPECT_EQ(nolt::PRINT_CURVE_COLUMN(1, W), 4319);
    nolt::CONVERT_WORLD_TO_PRINTPIXELS(50, 0, x, y, W, H);
    EXPECT_EQ(x, 480);
    r = nolt::RadiationInUse();
}

TEST(PrintedPage, EmptyReflectionListIsAFlatLine) {
    auto& r = nolt::RADIATION_IN_USE;
    r = nolt::RadiationInUse();
    r.LEFT_LIMIT = 10;
    r.RIGHT_LIMIT = 50;
    set_reflections({});
    nolt::COMPUTE_INTENSITIES_FOR_PRINTER(1000);
    const auto& p = nolt::PRINT_PROFILE;
    ASSERT_EQ(p.n, 800);
    EXPECT_GT(p.PRINT_SCALE, 0.0f);
    for (int c = 1; c <= p.n + 1; ++c) ASSERT_EQ(p.PRINT_INTENSITY[static_cast<size_t>(c)], 0.0f) << c;
    // A page without width gives no samples and no fault.
    nolt::COMPUTE_INTENSITIES_FOR_PRINTER(0);
    EXPECT_EQ(p.n, 0);
    r = nolt::RadiationInUse();
}

}  // namespace
