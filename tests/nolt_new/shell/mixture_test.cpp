// Mixtures of phases in the powder program: phases added through the file opening, their colours,
// the checked percentages and widths, the committed values with their report file, deleting a phase,
// and the curves of every phase on the common scale against the single patterns of the same files.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "computepattern.h"
#include "frame_state.h"
#include "handle_data.h"
#include "linked_symmetry.h"
#include "mixture.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "openfilestuff.h"
#include "peak_functions.h"
#include "shell_fixture.h"

using namespace nolt;

namespace {

// The file the open-file dialog of Add Data "chooses".
std::string g_chosen;

// The frame window's stand-in: its file dialog returns g_chosen; the window title is kept.
struct ChoosingPort : FramePort {
    std::string title;
    void choose_data_file() override {
        PROGRAM_PATHS.DIALOG_FILE = g_chosen;
        FILE_CHOSEN = true;
    }
    void set_frame_title(const std::string& t) override { title = t; }
} choosing_port;

std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

class Mixtures : public ::testing::Test {
protected:
    shelltest::ProgramFolder dir{"mixture"};
    void SetUp() override {
        common::SET_SYMMETRY_BINDING(&symtest::linked_symmetry);
        SET_FRAME_PORT(&choosing_port);
        READ_SETTINGS_AT_START();
        MIXTURE = Mixture();
        CLOSE_PHASE_SCRATCH_FILE();
        PLOT_GEOMETRY.PLOT_WIDTH = 626;   // 501 pixels per phase
    }
    void TearDown() override {
        common::SET_SYMMETRY_BINDING(nullptr);
        SET_FRAME_PORT(nullptr);
        CLOSE_PHASE_SCRATCH_FILE();
    }
    void open_single(const std::string& path) {
        WORK_TEXT = path;
        GETFILENAME(OpenMode::CommandLine);
    }
    void add_phase(const std::string& path) {
        g_chosen = path;
        GETFILENAME(OpenMode::AddPhase);
    }
    // The percentages typed and committed as OK of the dialog does.
    void commit(const std::vector<std::string>& percents) {
        for (size_t i = 0; i < percents.size(); ++i) MIXTURE.PERCENT_TEXT(static_cast<int>(i) + 1) = percents[i];
        for (int p = 1; p <= MIXTURE.NPHASE; ++p) {
            MIXTURE.WIDTH_TEXT(p) = "0.00";
            MIXTURE.PHASE_SHOWN_EDIT(p) = true;
        }
        int err = 1;
        GET_PERCENTAGE(err);
        ASSERT_EQ(err, 0);
        GET_PEAKWIDTH(err);
        ASSERT_EQ(err, 0);
        SAVE_MIXTURE_DETAILS(dir.folder());
    }
    // The pixel profile and the intensity per squared volume of one file on its own.
    struct Single {
        std::vector<float> pixels;
        double imax_v2 = 0;
        double volume = 0;
        float mass = 0;
    };
    Single single(const std::string& path) {
        const Mixture saved = MIXTURE;
        MIXTURE = Mixture();
        open_single(path);
        Single s;
        s.volume = MIXTURE.PHASE_VOLUME(1);
        s.mass = MIXTURE.PHASE_MASS(1);
        RADIATION_IN_USE.USER_PEAK_WIDTH = 0;
        COMPUTE_THE_DIFFRACTION_PATTERN();
        COMPUTE_INTENSITIES_AT_EACH_PIXEL(PLOT_GEOMETRY.PLOT_WIDTH);
        s.imax_v2 = REFLECTION_LIST.MAX_INTENSITY_V2;
        for (int i = 1; i <= PIXEL_PROFILE.NPIX; ++i) s.pixels.push_back(PIXEL_PROFILE.PIXEL_INTENSITY(i));
        MIXTURE = saved;
        return s;
    }
    static std::vector<float> curve(int k, float scale) {
        MIXTURE_CURVE(k, scale);
        std::vector<float> c;
        for (int i = 1; i <= PIXEL_PROFILE.NPIX; ++i) c.push_back(PIXEL_PROFILE.PIXEL_INTENSITY(i));
        return c;
    }
};

TEST_F(Mixtures, IdenticalPhasesAtHalfEachGiveTheSinglePattern) {
    const std::string halite = dir.example("halite.nlt");
    const Single alone = single(halite);
    ASSERT_EQ(alone.pixels.size(), 501u);
    open_single(halite);
    add_phase(halite);
    ASSERT_EQ(MIXTURE.NPHASE, 2);
    commit({"50", "50.00"});
    COMPUTE_MIXTURES();
    ASSERT_EQ(MIXTURE.PHASE_NPIX, 501);
    // A phase whose curve is hidden still counts in the common scale.
    MIXTURE.PHASE_SHOWN_EDIT(2) = false;
    const float scale = FIND_MAX_INTENSITY_VALUE();
    ASSERT_GT(scale, 0.0f);
    const std::vector<float> first = curve(1, scale), second = curve(2, scale), total = curve(TOTAL_CURVE, scale);
    float top = 0;
    for (size_t i = 0; i < alone.pixels.size(); ++i) {
        EXPECT_NEAR(first[i], alone.pixels[i] / 2, 1e-3) << i;
        EXPECT_NEAR(second[i], first[i], 1e-6) << i;
        EXPECT_NEAR(total[i], alone.pixels[i], 2e-3) << i;
        top = std::max(top, total[i]);
    }
    EXPECT_NEAR(top, 100.0f, 1e-3);
    // All percentages 0: nothing to scale, flat curves.
    commit({"0", "0"});
    COMPUTE_MIXTURES();
    EXPECT_EQ(FIND_MAX_INTENSITY_VALUE(), 0.0f);
    for (float v : curve(TOTAL_CURVE, 0.0f)) EXPECT_EQ(v, 0.0f);
}

// A hexagonal and a cubic phase: each is recomputed with its own cell and its own operators (the
// structure in memory is that of the phase read last), and weighted by its intensity per squared
// cell volume and its percentage, by volume or by weight.
TEST_F(Mixtures, AHexagonalAndACubicPhaseAgainstTheirSinglePatterns) {
    const std::string quartz = dir.example("quartz.nlt"), halite = dir.example("halite.nlt");
    const Single q = single(quartz), h = single(halite);
    for (int by_weight : {0, 1}) {
        SCOPED_TRACE(by_weight);
        MIXTURE = Mixture();
        open_single(quartz);
        add_phase(halite);
        ASSERT_EQ(MIXTURE.NPHASE, 2);
        commit({"30", "70"});
        MIXTURE.MIX_BY_WEIGHT = by_weight;
        COMPUTE_MIXTURES();
        const double fq = by_weight ? q.volume / q.mass * 30 : 30, fh = by_weight ? h.volume / h.mass * 70 : 70;
        std::vector<double> wq(q.pixels.size()), wh(h.pixels.size());
        double top = 0;
        for (size_t i = 0; i < q.pixels.size(); ++i) {
            wq[i] = q.imax_v2 * q.pixels[i] * fq;
            wh[i] = h.imax_v2 * h.pixels[i] * fh;
            top = std::max(top, wq[i] + wh[i]);
        }
        const float scale = FIND_MAX_INTENSITY_VALUE();
        EXPECT_NEAR(scale / top, 1.0, 1e-5);
        const std::vector<float> cq = curve(1, scale), ch = curve(2, scale), total = curve(TOTAL_CURVE, scale);
        for (size_t i = 0; i < q.pixels.size(); ++i) {
            EXPECT_NEAR(cq[i], 100 * wq[i] / top, 1e-3) << i;
            EXPECT_NEAR(ch[i], 100 * wh[i] / top, 1e-3) << i;
            EXPECT_NEAR(total[i], 100 * (wq[i] + wh[i]) / top, 2e-3) << i;
        }
    }
}

// The peak labels of a mixture stand on the last phase's curve as the plot draws it (on the common
// scale), not at the heights of that phase's own pattern; a plot that shows a profile on its own
// scale labels at the reflections' own intensities.
TEST_F(Mixtures, PeakLabelsStandOnTheLastPhasesCurve) {
    const std::string quartz = dir.example("quartz.nlt"), halite = dir.example("halite.nlt");
    open_single(halite);
    EXPECT_EQ(MIXTURE_LABEL_SCALE(), 1.0f);   // one phase
    add_phase(quartz);
    commit({"70", "30"});
    for (int by_weight : {0, 1}) {
        SCOPED_TRACE(by_weight);
        MIXTURE.MIX_BY_WEIGHT = by_weight;
        COMPUTE_MIXTURES();
        ASSERT_GT(REFLECTION_LIST.NREFL, 0);   // quartz's, the last phase computed
        std::vector<float> own;
        for (int i = 1; i <= PIXEL_PROFILE.NPIX; ++i) own.push_back(PIXEL_PROFILE.PIXEL_INTENSITY(i));
        const float height = MIXTURE_LABEL_SCALE();
        EXPECT_GT(height, 0.05f);
        EXPECT_LT(height, 0.95f);
        const std::vector<float> drawn = curve(2, FIND_MAX_INTENSITY_VALUE());
        ASSERT_EQ(drawn.size(), own.size());
        for (size_t i = 0; i < own.size(); ++i) EXPECT_NEAR(drawn[i], own[i] * height, 1e-3) << i;
    }
    // The Total alone still draws the phases on the common scale.
    for (int k = 1; k <= 2; ++k) MIXTURE.PHASE_SHOWN_EDIT(k) = false;
    MIXTURE.PHASE_SHOWN_EDIT(TOTAL_CURVE) = true;
    EXPECT_LT(MIXTURE_LABEL_SCALE(), 0.95f);
    // Every curve hidden: the plot shows the last phase's own profile.
    MIXTURE.PHASE_SHOWN_EDIT(TOTAL_CURVE) = false;
    EXPECT_FALSE(MIXTURE_CURVES_SHOWN());
    EXPECT_EQ(MIXTURE_LABEL_SCALE(), 1.0f);
    // All percentages 0: the curves lie on the baseline, and so do the labels.
    commit({"0", "0"});
    COMPUTE_MIXTURES();
    EXPECT_EQ(MIXTURE_LABEL_SCALE(), 0.0f);
}

// View Diffraction Data of a phase puts that phase's reflections in memory: the labels then stand on
// that phase's curve, whichever phase it is, until the curves are computed again.  Deleting a phase
// before it leaves its labels on its curve under its new number; a phase that cannot be read again
// leaves the reflections, and their curve, as they were.
TEST_F(Mixtures, PeakLabelsStandOnTheCurveOfThePhaseListed) {
    const std::string halite = dir.example("halite.nlt"), quartz = dir.example("quartz.nlt"), rutile = dir.example("rutile.nlt");
    open_single(halite);
    add_phase(quartz);
    add_phase(rutile);
    ASSERT_EQ(MIXTURE.NPHASE, 3);
    commit({"60", "30", "10"});
    COMPUTE_MIXTURES();
    // How far the labels stand from curve k as drawn: the profile in memory (that of the reflections
    // in memory) at the label height, against the curve.  The profile is kept, as the drawing does.
    auto labels_on_curve = [&](int k) {
        const PixelProfile kept = PIXEL_PROFILE;
        std::vector<float> own;
        for (int i = 1; i <= PIXEL_PROFILE.NPIX; ++i) own.push_back(PIXEL_PROFILE.PIXEL_INTENSITY(i));
        const float height = MIXTURE_LABEL_SCALE();
        const std::vector<float> drawn = curve(k, FIND_MAX_INTENSITY_VALUE());
        PIXEL_PROFILE = kept;
        EXPECT_EQ(drawn.size(), own.size());
        float worst = 0;
        for (size_t i = 0; i < own.size() && i < drawn.size(); ++i) worst = std::max(worst, std::fabs(drawn[i] - own[i] * height));
        return worst;
    };
    for (int p : {1, 2, 3, 1}) {
        SCOPED_TRACE(p);
        GENERATE_DIFFRACTION_DATA(p);
        EXPECT_LT(labels_on_curve(p), 1e-3f);
    }
    // Phase 3 listed, then phase 1 deleted: the labels follow phase 3 to its new place.
    GENERATE_DIFFRACTION_DATA(3);
    DELETE_MIXTURE_ELEMENT(1);
    EXPECT_LT(labels_on_curve(2), 1e-3f);
    // The curves computed again after phase 1 was listed: the reflections in memory are the last
    // phase's.
    GENERATE_DIFFRACTION_DATA(1);
    EXPECT_LT(labels_on_curve(1), 1e-3f);
    COMPUTE_MIXTURES();
    EXPECT_LT(labels_on_curve(2), 1e-3f);
    // Phase 1's file gone: the reflections in memory are still the last phase's.
    std::filesystem::remove(MIXTURE.PHASE_PATH(1).str());
    GENERATE_DIFFRACTION_DATA(1);
    EXPECT_LT(labels_on_curve(2), 1e-3f);
}

// After phases are deleted the pattern is computed again (the reflections in memory may be a
// deleted phase's) and the title, which named the file read last, names the last phase left; a
// database file's title carries its first header line.
TEST_F(Mixtures, DeletingPhasesRecomputesAndRetitles) {
    const std::string quartz = dir.example("quartz.nlt"), halite = dir.example("halite.qem"), rutile = dir.example("rutile.nlt");
    open_single(quartz);
    add_phase(halite);
    add_phase(rutile);
    ASSERT_EQ(MIXTURE.NPHASE, 3);
    const std::string quartz_path = MIXTURE.PHASE_PATH(1).str(), halite_path = MIXTURE.PHASE_PATH(2).str();
    EXPECT_EQ(choosing_port.title, "NOLT-" + MIXTURE.PHASE_PATH(3).str());
    DELETE_MIXTURE_ELEMENT(3);
    PATTERN_STALE = false;
    PHASES_DELETED();
    EXPECT_TRUE(PATTERN_STALE);
    EXPECT_EQ(choosing_port.title, "NOLT-" + halite_path + ": Halite (rock salt), NaCl");
    // Down to one phase: its own structure is back in memory for the single pattern.
    DELETE_MIXTURE_ELEMENT(2);
    PHASES_DELETED();
    EXPECT_EQ(choosing_port.title, "NOLT-" + quartz_path);
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 9);   // quartz
}

TEST_F(Mixtures, ColoursOfAddedPhases) {
    const std::vector<std::uint32_t> expected = {
        MIX_RGB(255, 1, 1), MIX_RGB(1, 255, 1), MIX_RGB(1, 1, 255), MIX_RGB(127, 1, 1), MIX_RGB(1, 127, 1),
        MIX_RGB(1, 1, 127), MIX_RGB(63, 1, 1),  MIX_RGB(1, 63, 1),  MIX_RGB(1, 1, 63)};
    MIXTURE.NPHASE = 1;
    for (int n = 2; n <= 10; ++n) {
        MIXTURE.NPHASE = n;
        ASSIGN_COLORS();
        EXPECT_EQ(MIXTURE.PHASE_COLOR(n), expected[static_cast<size_t>(n - 2)]) << n;
        EXPECT_EQ(MIXTURE.PHASE_COLOR_EDIT(n), MIXTURE.PHASE_COLOR(n));
    }
    // The second phase restarts the sequence; after a deletion the rotation goes on from the last
    // colour produced.
    for (int n = 2; n <= 4; ++n) {
        MIXTURE.NPHASE = n;
        ASSIGN_COLORS();
    }
    EXPECT_EQ(MIXTURE.PHASE_COLOR(2), MIX_RGB(255, 1, 1));
    EXPECT_EQ(MIXTURE.PHASE_COLOR(4), MIX_RGB(1, 1, 255));
    DELETE_MIXTURE_ELEMENT(4);
    EXPECT_EQ(MIXTURE.NPHASE, 3);
    MIXTURE.NPHASE = 4;
    ASSIGN_COLORS();
    EXPECT_EQ(MIXTURE.PHASE_COLOR(4), MIX_RGB(127, 1, 1));
}

TEST_F(Mixtures, AddingPhasesUpToTen) {
    const std::string halite = dir.example("halite.nlt"), rutile = dir.example("rutile.nlt");
    open_single(halite);
    for (int n = 2; n <= 10; ++n) add_phase(n % 2 ? halite : rutile);
    ASSERT_EQ(MIXTURE.NPHASE, 10);
    EXPECT_EQ(MIXTURE.PHASE_NAME(10).str(), "rutile");
    EXPECT_FLOAT_EQ(MIXTURE.PHASE_PERCENT(10), 100.0f);
    EXPECT_TRUE(MIXTURE.PHASE_SHOWN(10));
    EXPECT_EQ(MIXTURE.PHASE_FILE_TYPE(10).str(), "nlt");
    EXPECT_TRUE(READ_PHASE_RECORDS(10));
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 6);
    ASSERT_TRUE(testsupport::shown_boxes().empty());
    // An eleventh is refused with a message before any file is asked for.
    g_chosen = "";
    add_phase(halite);
    EXPECT_EQ(MIXTURE.NPHASE, 10);
    ASSERT_EQ(testsupport::shown_boxes().size(), 1u);
    EXPECT_EQ(testsupport::shown_boxes()[0].text, TEN_PHASES_TEXT);
    // A new single file replaces the whole mixture.
    open_single(rutile);
    EXPECT_EQ(MIXTURE.NPHASE, 1);
    EXPECT_TRUE(MIXTURE.PHASE_NAME(2).blank());
    EXPECT_EQ(MIXTURE.PHASE_COLOR(1), COLOR_VALUE(3));
}

TEST_F(Mixtures, TypedPercentagesAndWidths) {
    struct Case {
        const char* text;
        bool good;
        float value;
    } cases[] = {{"12.5", true, 12.5f}, {"7", true, 7.0f}, {"  3.25", true, 3.25f}, {"", false, 0},
                 {"-1", false, 0},      {"1e2", false, 0},  {"1,5", false, 0},      {"ab", false, 0}};
    MIXTURE.NPHASE = 2;
    for (const Case& c : cases) {
        MIXTURE.PERCENT_TEXT(1) = "40";
        MIXTURE.PERCENT_TEXT(2) = c.text;
        MIXTURE.PHASE_PERCENT_EDIT(2) = -5.0f;
        int err = -1;
        GET_PERCENTAGE(err);
        EXPECT_EQ(err, c.good ? 0 : 2) << c.text;
        EXPECT_FLOAT_EQ(MIXTURE.PHASE_PERCENT_EDIT(1), 40.0f);
        EXPECT_FLOAT_EQ(MIXTURE.PHASE_PERCENT_EDIT(2), c.good ? c.value : -5.0f) << c.text;
    }
    // What follows the NUL of a box text is not part of it.
    MIXTURE.PERCENT_TEXT(2) = "25";
    MIXTURE.PERCENT_TEXT(2)[2] = '\0';
    MIXTURE.PERCENT_TEXT(2)[3] = 'x';
    int err = -1;
    GET_PERCENTAGE(err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(MIXTURE_TOTAL_TEXT(), "65.00");
    // Two bad widths: the first phase is named, 10 above its number.
    MIXTURE.WIDTH_TEXT(1) = "x";
    MIXTURE.WIDTH_TEXT(2) = "-0.1";
    GET_PEAKWIDTH(err);
    EXPECT_EQ(err, 11);
    EXPECT_EQ(MIXTURE_NUMBER_TEXT(100.0f), "100.00");
    EXPECT_EQ(MIXTURE_NUMBER_TEXT(123456.0f), "********");
}

TEST_F(Mixtures, CommittingWritesTheReportFile) {
    MIXTURE.NPHASE = 2;
    MIXTURE.PHASE_NAME(1) = "quartz";
    MIXTURE.PHASE_NAME(2) = "a heavy phase";
    MIXTURE.PHASE_VOLUME(1) = 113.01;
    MIXTURE.PHASE_MASS(1) = 180.25f;
    MIXTURE.PHASE_VOLUME(2) = 2000.5;
    MIXTURE.PHASE_MASS(2) = 123456.5f;   // six digits before the point: no room in 8 characters
    MIXTURE.PHASE_PERCENT_EDIT(1) = 60.0f;
    MIXTURE.PHASE_PERCENT_EDIT(2) = 40.0f;
    MIXTURE.PHASE_WIDTH_EDIT(1) = 0.2f;
    MIXTURE.PHASE_WIDTH_EDIT(2) = 0.3f;
    MIXTURE.PHASE_SHOWN_EDIT(2) = true;
    MIXTURE.PHASE_COLOR_EDIT(2) = MIX_RGB(1, 255, 1);
    MIXTURE.PHASE_SHOWN_EDIT(TOTAL_CURVE) = true;
    MIXTURE.PHASE_COLOR_EDIT(TOTAL_CURVE) = MIX_RGB(9, 9, 9);
    SAVE_MIXTURE_DETAILS(dir.folder());
    const std::vector<std::string> lines = lines_of(dir.path("wtfile.txt"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "              MP         Tmp         V         WT");
    EXPECT_EQ(lines[0].size(), 49u);
    EXPECT_EQ(lines[1], "quartz" + std::string(44, ' ') + "   60.00   60.00  113.01  180.25");
    EXPECT_EQ(lines[2], "a heavy phase" + std::string(37, ' ') + "   40.00   40.00 2000.50********");
    EXPECT_FLOAT_EQ(MIXTURE.PHASE_PERCENT(2), 40.0f);
    EXPECT_FLOAT_EQ(MIXTURE.PHASE_WIDTH(2), 0.3f);
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.USER_PEAK_WIDTH, 0.2f);
    EXPECT_TRUE(MIXTURE.PHASE_SHOWN(2));
    EXPECT_EQ(MIXTURE.PHASE_COLOR(2), MIX_RGB(1, 255, 1));
    EXPECT_TRUE(MIXTURE.PHASE_SHOWN(TOTAL_CURVE));
    EXPECT_EQ(MIXTURE.PHASE_COLOR(TOTAL_CURVE), MIX_RGB(9, 9, 9));
    // A folder where the report cannot be written: the values are committed all the same.
    MIXTURE.PHASE_PERCENT_EDIT(1) = 10.0f;
    SAVE_MIXTURE_DETAILS(dir.path("no such folder") + PATH_SEPARATOR);
    EXPECT_FLOAT_EQ(MIXTURE.PHASE_PERCENT(1), 10.0f);
    ASSERT_EQ(testsupport::shown_boxes().size(), 1u);
    EXPECT_EQ(testsupport::shown_boxes()[0].text, "Unable to open output file");
}

TEST_F(Mixtures, DeletingAPhaseMovesTheLaterOnesDown) {
    const std::string quartz = dir.example("quartz.nlt"), halite = dir.example("halite.nlt"), rutile = dir.example("rutile.nlt");
    open_single(quartz);
    add_phase(halite);
    add_phase(rutile);
    ASSERT_EQ(MIXTURE.NPHASE, 3);
    commit({"10", "20", "30"});
    COMPUTE_MIXTURES();
    const Mixture before = MIXTURE;
    const int npix = MIXTURE.PHASE_NPIX;
    DELETE_MIXTURE_ELEMENT(2);
    const Mixture& m = MIXTURE;
    ASSERT_EQ(m.NPHASE, 2);
    EXPECT_EQ(m.PHASE_NAME(2).str(), "rutile");
    EXPECT_EQ(m.PHASE_PATH(2).str(), before.PHASE_PATH(3).str());
    EXPECT_FLOAT_EQ(m.PHASE_PERCENT(2), 30.0f);
    EXPECT_EQ(m.PERCENT_TEXT(2).view(), before.PERCENT_TEXT(3).view());
    EXPECT_EQ(m.PHASE_COLOR(2), before.PHASE_COLOR(3));
    EXPECT_DOUBLE_EQ(m.PHASE_VOLUME(2), before.PHASE_VOLUME(3));
    EXPECT_FLOAT_EQ(m.PHASE_MASS(2), before.PHASE_MASS(3));
    EXPECT_DOUBLE_EQ(m.PHASE_IMAX_V2(2), before.PHASE_IMAX_V2(3));
    for (int i = 0; i < npix; ++i)
        ASSERT_EQ(m.PHASE_PIXELS[static_cast<size_t>(npix + i)], before.PHASE_PIXELS[static_cast<size_t>(2 * npix + i)]);
    ASSERT_TRUE(READ_PHASE_RECORDS(2));
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 6);   // rutile: Ti2O4
    EXPECT_FALSE(READ_PHASE_RECORDS(3));
    // A phase added now is written right after the remaining ones.
    add_phase(dir.example("calcite.nlt"));
    ASSERT_EQ(m.NPHASE, 3);
    ASSERT_TRUE(READ_PHASE_RECORDS(3));
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 30);
    ASSERT_TRUE(READ_PHASE_RECORDS(1));
    EXPECT_EQ(PHASE_STRUCTURE.NUC, 9);   // quartz
    // The last phase is never deleted.
    DELETE_MIXTURE_ELEMENT(1);
    DELETE_MIXTURE_ELEMENT(1);
    DELETE_MIXTURE_ELEMENT(1);
    EXPECT_EQ(m.NPHASE, 1);
    EXPECT_EQ(m.PHASE_NAME(1).str(), "calcite");
}

}  // namespace

namespace {

// Each phase keeps the identity of its elements: deuterium read while X-rays were chosen scatters
// as deuterium once neutrons are chosen, not as the hydrogen whose electrons it has.
TEST_F(Mixtures, AnElementKeepsItsIdentityWhenTheRadiationChanges) {
    const std::string lid = dir.touch("lid.nlt",
                                      "Lithium deuteride LiD\n1.540562\n4.07 4.07 4.07 90 90 90 Fm-3m\n"
                                      "Li1   0.0   0.0   0.0   1.0  1.0\nD1    0.5   0.5   0.5   1.0  1.0\nend\n");
    RADIATION_SETTINGS.RADIATION_CHOICE = Radiation::XRay;
    open_single(lid);
    add_phase(lid);
    ASSERT_EQ(MIXTURE.NPHASE, 2);
    commit({"50", "50"});
    RADIATION_SETTINGS.RADIATION_CHOICE = Radiation::Neutron;
    RADIATION_SETTINGS.NEUTRON_LEFT_TEXT = "10";
    RADIATION_SETTINGS.NEUTRON_RIGHT_TEXT = "90";
    RADIATION_SETTINGS.NEUTRON_WAVELENGTH_TEXT = "1.5";
    COMPUTE_MIXTURES();
    const std::vector<float> mixed = curve(1, FIND_MAX_INTENSITY_VALUE());
    const Single alone = single(lid);   // read with neutrons chosen
    ASSERT_EQ(mixed.size(), alone.pixels.size());
    for (size_t i = 0; i < mixed.size(); ++i) EXPECT_NEAR(mixed[i], alone.pixels[i] / 2, 1e-3) << i;
}

}  // namespace
