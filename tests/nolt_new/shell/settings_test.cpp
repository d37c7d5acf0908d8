// The settings file Nolt.INI: what a write and a read keep, and which lines fall back to their
// built-in defaults when one line is damaged.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "computepattern.h"
#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "shell_fixture.h"

using namespace nolt;

namespace {

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

void write_file(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";   // as the program writes them on Windows
}

// The state a fresh start has before the settings are read.
void reset_memory() {
    PLOT_SETTINGS = PlotSettings();
    INTENSITY_CUTOFF = 1.0f;
    RADIATION_SETTINGS = RadiationSettings();
    RADIATION_IN_USE.LEFT_LIMIT = 0.0f;
    RADIATION_IN_USE.RIGHT_LIMIT = 0.0f;
    MIXTURE.NPHASE = 0;
    MIXTURE.PHASE_COLOR(1) = 0;
}

// Settings that differ from the defaults on every line 8 to 37 and pass every check.  The text
// colour value of line 27 is the colour of line 8, so that it reads the same whether line 27 was kept
// or recomputed from a kept line 8.
void set_custom() {
    PlotSettings& s = PLOT_SETTINGS;
    int colors[6][3] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}, {200, 210, 220}, {230, 240, 250}};
    for (int i = 1; i <= 6; ++i)
        for (int c = 1; c <= 3; ++c) s.COLOR_TABLE(i, c) = colors[i - 1][c - 1];
    s.PEN_WIDTHS(1) = 3;
    s.PEN_WIDTHS(2) = 4;
    s.PEN_WIDTHS(3) = 1;
    FontRecord& f = s.TEXT_FONT;
    f.lfHeight = -20; f.lfWidth = 5; f.lfEscapement = 1; f.lfOrientation = 2; f.lfWeight = 400;
    f.lfItalic = 1; f.lfUnderline = 1; f.lfStrikeOut = 1; f.lfCharSet = 1; f.lfOutPrecision = 4;
    f.lfQuality = 2; f.lfPitchAndFamily = 34;
    std::memset(f.lfFaceName, 0, 32);
    std::strcpy(f.lfFaceName, "Times New Roman");
    s.TEXT_COLOR = 10 + 256 * 20 + 65536 * 30;
    INTENSITY_CUTOFF = 2.5f;
    s.VERTICAL_LINE_FLAG = 0;
    s.HORIZONTAL_LINE_FLAG = 1;
    s.EDITOR_PATH = "c:\\program files\\my editor\\ed.exe";
    RadiationSettings& r = RADIATION_SETTINGS;
    r.RADIATION_CHOICE = Radiation::Neutron;
    r.XRAY_TARGET_TEXT = "Mo";
    r.XRAY_LEFT_TEXT = "5";
    r.XRAY_RIGHT_TEXT = "60";
    r.NEUTRON_WAVELENGTH_TEXT = "1.54";
    r.NEUTRON_LEFT_TEXT = "10";
    r.NEUTRON_RIGHT_TEXT = "80";
    r.ENERGY_ANGLE_TEXT = "7.5";
    r.ENERGY_LEFT_TEXT = "1";
    r.ENERGY_RIGHT_TEXT = "50";
    r.KALPHA_MODE = "Ka1 ";
    s.X_INTERVAL_MODE = "C ";
    s.TICK_START = 15.0f;
    s.X_INTERVAL = 5.0f;
}

struct Texts {
    std::vector<std::string> custom;     // lines as written from set_custom()
    std::vector<std::string> defaults;   // lines as written after a start without a settings file
};

Texts reference_texts(shelltest::ProgramFolder& dir) {
    Texts t;
    reset_memory();
    READ_SETTINGS_AT_START();   // no file yet: every default
    t.defaults = split_lines(SETTINGS_FILE_TEXT());
    set_custom();
    t.custom = split_lines(SETTINGS_FILE_TEXT());
    return t;
}

// Reads the file at a fresh start and returns the lines as they would be written again.
std::vector<std::string> read_back() {
    reset_memory();
    READ_SETTINGS_AT_START();
    return split_lines(SETTINGS_FILE_TEXT());
}

}  // namespace

TEST(SettingsFile, DefaultsWithoutAFile) {
    shelltest::ProgramFolder dir("defaults");
    reset_memory();
    READ_SETTINGS_AT_START();
    const PlotSettings& s = PLOT_SETTINGS;
    EXPECT_EQ(s.COLOR_TABLE(1, 3), 255);
    EXPECT_EQ(s.COLOR_TABLE(3, 2), 128);
    EXPECT_EQ(s.COLOR_TABLE(4, 3), 253);
    EXPECT_EQ(s.PEN_WIDTHS(2), 2);
    EXPECT_EQ(s.TEXT_FONT.lfHeight, -16);
    EXPECT_EQ(s.TEXT_FONT.lfWeight, 700);
    EXPECT_STREQ(s.TEXT_FONT.lfFaceName, "Arial");
    EXPECT_EQ(s.TEXT_COLOR, 255 * 65536);
    EXPECT_FLOAT_EQ(INTENSITY_CUTOFF, 1.0f);
    EXPECT_EQ(s.EDITOR_PATH.str(), "write.exe");
    EXPECT_EQ(RADIATION_SETTINGS.XRAY_TARGET_TEXT.str(), "Cu");
    EXPECT_EQ(RADIATION_SETTINGS.KALPHA_MODE.str(), "avg");
    EXPECT_EQ(s.X_INTERVAL_MODE.str(), "D");
    EXPECT_FLOAT_EQ(s.TICK_START, 0.0f);
    EXPECT_FLOAT_EQ(s.X_INTERVAL, 10.0f);
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.LEFT_LIMIT, 0.0f);
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.RIGHT_LIMIT, 45.0f);
    EXPECT_EQ(MIXTURE.PHASE_COLOR(1), 0u + 256u * 128u + 65536u * 64u);
    EXPECT_EQ(PROGRAM_PATHS.SETTINGS_PATH.str(), dir.path("Nolt.INI"));
    EXPECT_EQ(PROGRAM_PATHS.OUTPUT_FILE_1.str(), dir.path("nolt1.out"));
    EXPECT_EQ(PROGRAM_PATHS.LAST_FOLDER.str(), dir.folder());
}

TEST(SettingsFile, WrittenLayout) {
    shelltest::ProgramFolder dir("layout");
    reset_memory();
    READ_SETTINGS_AT_START();
    std::vector<std::string> l = split_lines(SETTINGS_FILE_TEXT());
    ASSERT_EQ(l.size(), 37u);
    EXPECT_EQ(l[0].size(), 255u);
    EXPECT_EQ(l[6], " Colors");
    EXPECT_EQ(l[7], "   0   0 255 ! text colors");
    EXPECT_EQ(l[8], "   0   0   0   2 ! Bounding Rectangle colors and pen width");
    EXPECT_EQ(l[13], " -16 ! font height");
    EXPECT_EQ(l[25], std::string("Arial") + '\0' + std::string(26, ' ') + " ! font facename");
    EXPECT_EQ(l[26], "16711680 !textcolor");
    EXPECT_EQ(l[27], "  1.00  ! Cut-off Value for intensity in diffraction data");
    EXPECT_EQ(l[28], " 1 1 !Vertical and Horizontal lines");
    EXPECT_EQ(l[29], "write.exe" + std::string(246, ' ') + " !Editor Type");
    EXPECT_EQ(l[30], "X  !Radiation Type");
    EXPECT_EQ(l[31], "Cu             0         45         ! X-ray parameters");
    EXPECT_EQ(l[34], "avg  !K-alpha param");
    EXPECT_EQ(l[35], "D  !X-interval :Default/Custom ");
    EXPECT_EQ(l[36], "     0.00    10.00  ! Start value and Value of X interval ");
}

TEST(SettingsFile, WriteAndReadKeepEverySetting) {
    shelltest::ProgramFolder dir("roundtrip");
    std::string recent = dir.touch("quartz.nlt");
    reset_memory();
    READ_SETTINGS_AT_START();
    set_custom();
    PROGRAM_PATHS.RECENT_FILES(1) = recent;
    PROGRAM_PATHS.LAST_FOLDER = dir.folder();
    const std::string written = SETTINGS_FILE_TEXT();
    ASSERT_TRUE(SETDEFAULTS());
    reset_memory();
    READ_SETTINGS_AT_START();
    EXPECT_EQ(SETTINGS_FILE_TEXT(), written);
    // Texts with blanks come back whole: they are read by column.
    EXPECT_EQ(PLOT_SETTINGS.EDITOR_PATH.str(), "c:\\program files\\my editor\\ed.exe");
    EXPECT_STREQ(PLOT_SETTINGS.TEXT_FONT.lfFaceName, "Times New Roman");
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(1).str(), recent);
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.LEFT_LIMIT, 10.0f);   // the neutron limits are chosen
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.RIGHT_LIMIT, 80.0f);
}

// The radiation kind is held in the file as a letter and a blank, and read back as the same kind.
TEST(SettingsFile, EachRadiationKindKeepsItsText) {
    const struct {
        Radiation kind;
        const char* line;
    } cases[] = {{Radiation::XRay, "X  !Radiation Type"},
                 {Radiation::Neutron, "N  !Radiation Type"},
                 {Radiation::EnergyDispersive, "E  !Radiation Type"}};
    shelltest::ProgramFolder dir("kinds");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        reset_memory();
        READ_SETTINGS_AT_START();
        set_custom();
        RADIATION_SETTINGS.RADIATION_CHOICE = c.kind;
        EXPECT_EQ(split_lines(SETTINGS_FILE_TEXT())[30], c.line);
        ASSERT_TRUE(SETDEFAULTS());
        reset_memory();
        RADIATION_SETTINGS.RADIATION_CHOICE = c.kind == Radiation::XRay ? Radiation::Neutron : Radiation::XRay;
        READ_SETTINGS_AT_START();
        EXPECT_EQ(RADIATION_SETTINGS.RADIATION_CHOICE, c.kind);
    }
}

TEST(SettingsFile, UnwritableFileIsNoError) {
    shelltest::ProgramFolder dir("unwritable");
    PROGRAM_PATHS.SETTINGS_PATH = dir.path("no such folder") + nolt::PATH_SEPARATOR + "Nolt.INI";
    EXPECT_FALSE(SETDEFAULTS());
    EXPECT_TRUE(testsupport::shown_boxes().empty());
}

// One damaged line: the lines before the first line that resets keep their values, that line and
// every later one take the defaults.
struct Damage {
    int line;                 // 1-based line that is replaced (0: the file ends after line `reset - 1`)
    const char* text;
    int reset;                // first line that takes its default; 38 when nothing resets
};

class SettingsDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SettingsDamage, ResetsFromTheNamedLine) {
    const Damage d = GetParam();
    shelltest::ProgramFolder dir("damage");
    Texts t = reference_texts(dir);
    std::vector<std::string> file = t.custom;
    if (d.line == 0) file.resize(static_cast<size_t>(d.reset - 1));
    else file[static_cast<size_t>(d.line - 1)] = d.text;
    write_file(PROGRAM_PATHS.SETTINGS_PATH.str(), file);
    std::vector<std::string> got = read_back();
    ASSERT_EQ(got.size(), 37u);
    for (int n = 7; n <= 37; ++n) {
        std::string want;
        if (n == d.line && n < d.reset) want = got[static_cast<size_t>(n - 1)];   // the accepted damaged line
        else if (n < d.reset) want = t.custom[static_cast<size_t>(n - 1)];
        // Line 27 is recomputed from the text colour of line 8 as it stands then.
        else if (n == 27 && d.reset > 8) want = t.custom[26];
        else want = t.defaults[static_cast<size_t>(n - 1)];
        EXPECT_EQ(got[static_cast<size_t>(n - 1)], want) << "line " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsDamage,
    ::testing::Values(Damage{0, "", 8},                        // heading line 7 missing
                      Damage{8, "  -1   0 255 ! text colors", 8},
                      Damage{8, "   0   0 ! text colors", 8},   // a value short
                      Damage{9, " 300   0   0   2 ! Bounding Rectangle", 9},
                      Damage{11, " 300 128 253   2 ! Position Line", 38},   // not range-checked
                      Damage{14, "abc ! font height", 14},
                      Damage{18, " 7.5 ! font weight", 18},
                      Damage{20, "", 20},
                      Damage{27, "      -5 !textcolor", 27},
                      Damage{28, "100.00  ! Cut-off", 28},
                      Damage{28, " 99.99  ! Cut-off", 38},
                      Damage{29, " 2 1 !Vertical and Horizontal lines", 29},
                      Damage{31, "Q  !Radiation Type", 31},
                      Damage{31, "n  !Radiation Type", 31},   // the letters are capitals
                      Damage{31, "NE !Radiation Type", 31},
                      Damage{32, "Zz             5         60        ", 32},
                      Damage{32, "Mo             5         200       ", 32},
                      Damage{32, "1.5406         5         60        ", 38},   // a wavelength
                      Damage{33, "1.54           200       80        ", 33},
                      Damage{33, "1.54           30        30        ", 37},   // equal limits
                      Damage{34, "x              1         50        ", 34},
                      Damage{35, "Kb   !K-alpha param", 35},
                      Damage{36, "Z  !X-interval", 36},
                      Damage{37, "    95.00     5.00", 37},
                      Damage{37, "    15.00     0.00", 37},   // no interval
                      Damage{37, "    15.00    -5.00", 37},
                      Damage{37, "    15.00    0.005", 37},   // finer than the dialog takes
                      Damage{37, "    15.00     0.01", 38},
                      Damage{0, "", 37}));                    // the file ends after line 36

TEST(SettingsFile, PositionLineColourIsUsedModulo256) {
    shelltest::ProgramFolder dir("modulo");
    Texts t = reference_texts(dir);
    std::vector<std::string> file = t.custom;
    file[10] = " 300 128 253   2 ! Position Line";
    write_file(PROGRAM_PATHS.SETTINGS_PATH.str(), file);
    read_back();
    EXPECT_EQ(PLOT_SETTINGS.COLOR_TABLE(4, 1), 300);
    EXPECT_EQ(COLOR_VALUE(4) & 0xFFu, 44u);
}

TEST(SettingsFile, ReversedAxisTickStartCheck) {
    shelltest::ProgramFolder dir("reversed");
    Texts t = reference_texts(dir);
    std::vector<std::string> file = t.custom;
    file[30] = "X  !Radiation Type";
    file[31] = "Cu             90        10         ! X-ray parameters";
    file[36] = "    20.00    10.00  ! Start value and Value of X interval ";
    write_file(PROGRAM_PATHS.SETTINGS_PATH.str(), file);
    read_back();
    EXPECT_FLOAT_EQ(PLOT_SETTINGS.TICK_START, 20.0f);
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.LEFT_LIMIT, 90.0f);
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.RIGHT_LIMIT, 10.0f);
    file[36] = "    95.00    10.00  ! Start value and Value of X interval ";
    write_file(PROGRAM_PATHS.SETTINGS_PATH.str(), file);
    read_back();
    EXPECT_FLOAT_EQ(PLOT_SETTINGS.TICK_START, 0.0f);   // reset: the left limit in use, 0 before it is known
    EXPECT_FLOAT_EQ(PLOT_SETTINGS.X_INTERVAL, 10.0f);
}

TEST(SettingsFile, HandEditedShortTextLinesEndAtTheirComment) {
    shelltest::ProgramFolder dir("short");
    Texts t = reference_texts(dir);
    std::vector<std::string> file = t.custom;
    file[29] = "c:\\my tools\\ed.exe !Editor Type";
    file[25] = "Courier New ! font facename";
    write_file(PROGRAM_PATHS.SETTINGS_PATH.str(), file);
    read_back();
    EXPECT_EQ(PLOT_SETTINGS.EDITOR_PATH.str(), "c:\\my tools\\ed.exe");
    EXPECT_STREQ(PLOT_SETTINGS.TEXT_FONT.lfFaceName, "Courier New");
}

TEST(SettingsFile, RecentFilesThatNoLongerExistAreDropped) {
    shelltest::ProgramFolder dir("recent");
    Texts t = reference_texts(dir);
    std::string a = dir.touch("a.nlt"), c = dir.touch("c.qem"), e = dir.touch("e.nlt");
    std::vector<std::string> file = t.custom;
    file[0] = a;
    file[1] = dir.path("gone1.nlt");
    file[2] = c;
    file[3] = "";
    file[4] = e;
    file[5] = dir.path("no folder here");
    write_file(PROGRAM_PATHS.SETTINGS_PATH.str(), file);
    read_back();
    const ProgramPaths& p = PROGRAM_PATHS;
    EXPECT_EQ(p.RECENT_FILES(1).str(), a);
    EXPECT_EQ(p.RECENT_FILES(2).str(), c);
    EXPECT_EQ(p.RECENT_FILES(3).str(), e);
    EXPECT_TRUE(p.RECENT_FILES(4).blank());
    EXPECT_TRUE(p.RECENT_FILES(5).blank());
    EXPECT_EQ(p.LAST_FOLDER.str(), dir.folder());
    // A file of two lines: the existing one stays, the rest is default.
    write_file(PROGRAM_PATHS.SETTINGS_PATH.str(), {c, dir.path("gone2.nlt")});
    read_back();
    EXPECT_EQ(p.RECENT_FILES(1).str(), c);
    EXPECT_TRUE(p.RECENT_FILES(2).blank());
    EXPECT_EQ(PLOT_SETTINGS.EDITOR_PATH.str(), "write.exe");
}

TEST(SettingsFile, AnAnodeStoredInAnotherCaseIsKeptAndUsed) {
    shelltest::ProgramFolder dir("anodecase");
    Texts t = reference_texts(dir);
    std::vector<std::string> file = t.custom;
    ASSERT_EQ(file[31].substr(0, 2), "Mo");
    file[31].replace(0, 2, "cu");
    write_file(PROGRAM_PATHS.SETTINGS_PATH.str(), file);
    read_back();
    EXPECT_EQ(RADIATION_SETTINGS.XRAY_TARGET_TEXT.trim(), "cu");
    EXPECT_EQ(RADIATION_SETTINGS.NEUTRON_WAVELENGTH_TEXT.trim(), "1.54");   // the check passed: nothing reset
    // The pattern's radiation finds the anode without a box.
    RADIATION_SETTINGS.RADIATION_CHOICE = Radiation::XRay;
    testsupport::shown_boxes().clear();
    GET_RADIATION_PARAMETERS();
    EXPECT_TRUE(testsupport::shown_boxes().empty());
    EXPECT_FLOAT_EQ(RADIATION_IN_USE.WAVELENGTH1, 1.540562f);
    EXPECT_EQ(RADIATION_IN_USE.N_WAVELENGTHS, 2);
}
