// The parameter file: layout of the written lines, the round trip, and the damage rule (a line that
// cannot be read, and every later one, takes its default; lines without a default keep their values).
#include "parameters.h"

#include <gtest/gtest.h>

#include <cmath>

#include "reportsettings.h"
#include "drawsettings.h"
#include "filenames.h"
#include "resource.h"
#include "shell_fixture.h"

using namespace morvalin;
using shelltest::read_lines;
using shelltest::write_file;

namespace {

// The caller must pass an array with room for three floats; nothing here checks it.
void set3(float* c, float a, float b, float d) { c[0] = a; c[1] = b; c[2] = d; }
// Called with one row of a material table, so the row needs four floats. The fourth value goes to
// the file like the others, as in "Sphere Ambient  0.2 0.2 0.2 1.0".
void set4(float* c, float a, float b, float d, float e) { c[0] = a; c[1] = b; c[2] = d; c[3] = e; }

// Every setting away from its default.
void custom_settings() {
    // PERS is set like the rest but is the exception on reading: its line is written as 0.30000,
    // and GETDEFAULTS still leaves PERS at 0.
    ANG = 7.5f; PERS = 0.3f; PROB = 50.0f; PROBFC = 2.5f; NEDGE = 3;
    // This direction has length one (0.36 + 0 + 0.64 = 1), so a reader that scales the light to
    // unit length returns the same three numbers.
    LIGHTX = 0.6f; LIGHTY = 0.0f; LIGHTZ = 0.8f;
    NGON = true; ELLIPSOIDS = true; CELL_SHOWN = false; BOND = false; IUCOlogic = true;
    IUCO[0] = 0.25f; IUCO[1] = 0.75f; BONDRAD = 0.12f;
    // The colours fit the two decimals their lines hold, so rounding in the file loses nothing:
    // 0.25 is written as "0.25".
    set3(Bondcolor, 1, 0.5f, 0.25f); set3(UnitCellcolor, 0.1f, 0.2f, 0.3f);
    set3(BackGroundcolor, 0.2f, 0.3f, 0.4f); set3(Bordercolor, 0.9f, 0.8f, 0.7f);
    set4(SPHERE_MATERIAL[MAT_AMBIENT], 0.2f, 0.2f, 0.2f, 1); set4(SPHERE_MATERIAL[LIGHT_SPECULAR], 0.5f, 0.5f, 0.5f, 1);
    set4(SPHERE_MATERIAL[MAT_DIFFUSE], 0.8f, 0.7f, 0.6f, 1); SPHERE_SHINE = 64;
    set4(POLY_MATERIAL[MAT_AMBIENT], 0.3f, 0.3f, 0.3f, 1); set4(POLY_MATERIAL[MAT_DIFFUSE], 0.6f, 0.5f, 0.4f, 1);
    PIXELS_PER_SLICE = 12; EDITOR_PATH = "c:\\ed\\ed.exe"; NUM_DECIMALS = 3; SORT_TYPE = 1;
    MOVIE_FILE_SETTING = "c:\\m\\a.vmv"; UNITCELL_TRICOLOR = false; UNITCELL_COLORED_FRACTION = 0.5f;
    set3(ACELL_COLOR, 0.5f, 0, 0); set3(BCELL_COLOR, 0, 0.5f, 0); set3(CCELL_COLOR, 0, 0, 0.5f);
    NOLT_EXE = "c:\\n\\nolt.exe"; ALT1_TYPE = 2; ALT1_VALUE = 1.5f;
}

// The settings are globals shared by every test here. SETDEFAULTS writes them from memory to
// PARM_FILE and GETDEFAULTS reads the file back into the same globals, so a test fills memory,
// writes, changes memory or the file, and only then reads and compares.
struct ParameterFile : shelltest::ShellTest {
    // Evaluated at each call, so it follows PARM_FILE if a test points that elsewhere.
    std::string parm() const { return PARM_FILE.str(); }
};

TEST_F(ParameterFile, WritesEveryLineInItsColumns) {
    custom_settings();
    SETDEFAULTS();
    auto lines = read_lines(parm());
    // An assertion that stops the test, because the indexes below run up to 37 and a shorter
    // vector would be read past its end. Index i holds file line i + 1.
    ASSERT_EQ(lines.size(), 38u);
    EXPECT_EQ(lines[0], "PARAMETERS        VALUES");
    EXPECT_EQ(lines[1], "ANG              7.50000");
    EXPECT_EQ(lines[2], "PERS             0.30000");
    EXPECT_EQ(lines[5], "NEDGE                  3");
    EXPECT_EQ(lines[6], "LIGHTX             0.600");
    EXPECT_EQ(lines[9], "NGON                   T");
    EXPECT_EQ(lines[10], "ELLIPSOIDS             T");
    EXPECT_EQ(lines[11], "CELL                   F");
    EXPECT_EQ(lines[14], "IUCO             0.25000   0.75000");
    EXPECT_EQ(lines[15], "BONDRAD           0.1200");
    // The three values stand in four columns each with no blank between them, so only the column
    // positions separate 1.00, 0.50 and 0.25.
    EXPECT_EQ(lines[16], "Bondcolor 1.000.500.25");
    EXPECT_EQ(lines[20], "Sphere Ambient  0.2 0.2 0.2 1.0");
    EXPECT_EQ(lines[23], "Sphere Shine   64");
    EXPECT_EQ(lines[27], "Editor Type c:\\ed\\ed.exe");
    EXPECT_EQ(lines[31], "Unit Cell tricolored? F");
    EXPECT_EQ(lines[32], "Unit Cell tricolored proportion 0.500");
    EXPECT_EQ(lines[33], "a Cell Color 0.5000.0000.000");
    EXPECT_EQ(lines[36], "Nolt exe file name c:\\n\\nolt.exe");
    EXPECT_EQ(lines[37], "alt-1 last settings  2   1.50000");
}

TEST_F(ParameterFile, RoundTripRestoresEverySettingButPerspective) {
    custom_settings();
    SETDEFAULTS();
    // Scramble memory, then read back.
    ANG = PROB = PROBFC = BONDRAD = -1; NEDGE = SPHERE_SHINE = PIXELS_PER_SLICE = -1;
    // Each flag gets the opposite of what was written, and the numbers above get -1, which no line
    // holds, so a line that was not read shows up as a mismatch.
    NGON = ELLIPSOIDS = IUCOlogic = false; CELL_SHOWN = BOND = true;
    EDITOR_PATH.clear(); NOLT_EXE.clear(); MOVIE_FILE_SETTING.clear();
    GETDEFAULTS();
    EXPECT_FLOAT_EQ(ANG, 7.5f);
    EXPECT_EQ(PERS, 0.0f);
    EXPECT_FLOAT_EQ(PROB, 50.0f);
    EXPECT_FLOAT_EQ(PROBFC, 2.5f);
    EXPECT_EQ(NEDGE, 3);
    EXPECT_NEAR(LIGHTX, 0.6f, 1e-6); EXPECT_NEAR(LIGHTY, 0.0f, 1e-6); EXPECT_NEAR(LIGHTZ, 0.8f, 1e-6);
    EXPECT_TRUE(NGON); EXPECT_TRUE(ELLIPSOIDS); EXPECT_FALSE(CELL_SHOWN); EXPECT_FALSE(BOND); EXPECT_TRUE(IUCOlogic);
    EXPECT_FLOAT_EQ(IUCO[0], 0.25f); EXPECT_FLOAT_EQ(IUCO[1], 0.75f);
    EXPECT_FLOAT_EQ(BONDRAD, 0.12f);
    // Half a unit of the last written decimal is allowed: 0.005 for two-decimal colours, 0.05 for
    // the one-decimal materials below.
    EXPECT_NEAR(Bondcolor[1], 0.5f, 0.005); EXPECT_NEAR(Bordercolor[2], 0.7f, 0.005);
    EXPECT_NEAR(SPHERE_MATERIAL[MAT_DIFFUSE][1], 0.7f, 0.05); EXPECT_NEAR(POLY_MATERIAL[MAT_AMBIENT][0], 0.3f, 0.05);
    EXPECT_EQ(SPHERE_SHINE, 64); EXPECT_EQ(PIXELS_PER_SLICE, 12);
    EXPECT_EQ(EDITOR_PATH.str(), "c:\\ed\\ed.exe");
    EXPECT_EQ(NUM_DECIMALS, 3); EXPECT_EQ(SORT_TYPE, 1);
    EXPECT_EQ(MOVIE_FILE_SETTING.str(), "c:\\m\\a.vmv");
    EXPECT_FALSE(UNITCELL_TRICOLOR); EXPECT_FLOAT_EQ(UNITCELL_COLORED_FRACTION, 0.5f);
    EXPECT_FLOAT_EQ(CCELL_COLOR[2], 0.5f);
    EXPECT_EQ(NOLT_EXE.str(), "c:\\n\\nolt.exe");
    EXPECT_EQ(ALT1_TYPE, 2); EXPECT_FLOAT_EQ(ALT1_VALUE, 1.5f);
    // Polyhedron mode from the file: its menu item is checked instead of Spheres.
    EXPECT_TRUE(port.checked[IDM_POLYGONS]); EXPECT_FALSE(port.checked[IDM_SPHERES]);
    EXPECT_TRUE(port.checked[IDM_ORIENTATION_FIGURE]);
    EXPECT_FALSE(port.checked[IDM_BONDS]);
    EXPECT_FALSE(port.checked[IDM_UNIT_CELL]);
    // NGON and ELLIPSOIDS are both on in the file, and the polyhedron mode wins: kind 3, where the
    // default settings give 1.
    EXPECT_EQ(OBJECT_KIND, 3);
}

// How line k of a good file is damaged: replaced by a text, or the file ends before it.
struct Damage {
    const char* what;
    int line;
    const char* replacement;   // nullptr: the file ends after line k - 1
};

TEST_F(ParameterFile, DamageResetsThatLineAndEveryLaterOne) {
    const Damage cases[] = {
        {"header only", 2, nullptr},
        {"bad logical in IUCOlogic", 14, "IUCOlogic              X"},
        {"bad number in LIGHTY", 8, "LIGHTY           0.x00"},
        {"file ends after line 27", 28, nullptr},
        {"bad alt-1 integer", 38, "alt-1 last settings  a   1.50000"},
        // Lines cut short before their value field: damaged, not read through an empty field.
        {"NGON line without its T/F column", 10, "NGON"},
        {"tricolour line without its T/F column", 32, "Unit Cell tricolored?"},
        {"PROBFC line cut after its key", 5, "PROBFC "},
        {"IUCO line without its second value", 15, "IUCO             0.25000"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        // Memory and file are rebuilt for every case, since the previous read left defaults in
        // memory and a damaged file on disk.
        custom_settings();
        SETDEFAULTS();
        auto lines = read_lines(parm());
        std::string text;
        for (int k = 1; k <= 38; ++k) {
            if (k == c.line) {
                if (!c.replacement) break;
                text += std::string(c.replacement) + "\n";
            } else {
                text += lines[k - 1] + "\n";
            }
        }
        write_file(parm(), text);
        // Must come after SETDEFAULTS, or 5 would be written to the file and could not be told
        // from the 64 read from it.
        SPHERE_SHINE = 5;          // values in memory of lines without a default
        NOLT_EXE = "in memory";
        GETDEFAULTS();
        auto kept = [&](int line) { return line < c.line; };
        EXPECT_FLOAT_EQ(ANG, kept(2) ? 7.5f : 5.0f);
        if (c.line > 9) {
            EXPECT_NEAR(LIGHTX, 0.6f, 1e-6);
        } else {
            // The light direction is reset as a whole, even when LIGHTX was read.
            EXPECT_NEAR(LIGHTX, 0.30151f, 1e-5); EXPECT_NEAR(LIGHTY, -0.30151f, 1e-5); EXPECT_NEAR(LIGHTZ, 0.90453f, 1e-5);
        }
        EXPECT_EQ(NGON, kept(10));
        // Negated because the file holds F and the default is true; NGON and IUCOlogic are the
        // other way round.
        EXPECT_EQ(BOND, !kept(13));
        EXPECT_EQ(IUCOlogic, kept(14));
        EXPECT_FLOAT_EQ(IUCO[0], kept(15) ? 0.25f : 0.1f);
        EXPECT_FLOAT_EQ(Bondcolor[0], kept(17) ? 1.0f : 0.0f);
        EXPECT_EQ(SPHERE_SHINE, kept(24) ? 64 : 5);
        EXPECT_EQ(EDITOR_PATH.str(), kept(28) ? "c:\\ed\\ed.exe" : JOIN_PATH(dir, "write.exe"));
        EXPECT_EQ(NUM_DECIMALS, kept(29) ? 3 : 4);
        EXPECT_EQ(MOVIE_FILE_SETTING.str(), kept(31) ? "c:\\m\\a.vmv" : dir);
        EXPECT_FLOAT_EQ(CCELL_COLOR[2], kept(36) ? 0.5f : 1.0f);
        EXPECT_EQ(NOLT_EXE.str(), kept(37) ? "c:\\n\\nolt.exe" : "in memory");
        EXPECT_EQ(ALT1_TYPE, kept(38) ? 2 : 0);
        EXPECT_EQ(PERS, 0.0f);
    }
}

TEST_F(ParameterFile, MissingOrEmptyFileGivesDefaults) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty file" : "no file");
        // Only memory is changed, without SETDEFAULTS, so the first pass runs with no file and the
        // defaults must overwrite these values.
        custom_settings();
        if (empty) write_file(parm(), "");
        GETDEFAULTS();
        EXPECT_FLOAT_EQ(ANG, 5.0f);
        EXPECT_FLOAT_EQ(PROB, 99.99999f);
        EXPECT_FALSE(NGON);
        EXPECT_TRUE(CELL_SHOWN);
        EXPECT_FLOAT_EQ(BONDRAD, 0.08f);
        EXPECT_NEAR(LIGHTZ, 0.90453f, 1e-5);
        EXPECT_EQ(OBJECT_KIND, 1);
        EXPECT_TRUE(port.checked[IDM_SPHERES]);
        // Clears the file between passes; removing one that does not exist is no error for
        // std::filesystem.
        std::filesystem::remove(parm());
    }
}

TEST_F(ParameterFile, KeysAreNotComparedAndValuesWithoutPointTakeImpliedDecimals) {
    custom_settings();
    SETDEFAULTS();
    auto lines = read_lines(parm());
    lines[1] = "ANX             12      ";        // lines 2 to 9 have no implied decimals
    lines[15] = "BONDRAX            1200";        // 17.4 without a point: 0.1200
    // Read in fields of four columns after the first ten: "   1" gives 1 and so 0.01, " 5 0" gives
    // 50 and so 0.50, "  25" gives 0.25. If blanks counted as zeros, the second would be 5.00 or
    // more.
    lines[16] = "Bondkolor    1 5 0  25";            // blanks ignored, 2 implied decimals each
    std::string text;
    for (auto& l : lines) text += l + "\n";
    write_file(parm(), text);
    GETDEFAULTS();
    // The blanks after 12 are ignored too, and without implied decimals the value stays 12.
    EXPECT_FLOAT_EQ(ANG, 12.0f);
    EXPECT_FLOAT_EQ(BONDRAD, 0.12f);
    EXPECT_FLOAT_EQ(Bondcolor[0], 0.01f);
    EXPECT_FLOAT_EQ(Bondcolor[1], 0.50f);
    EXPECT_FLOAT_EQ(Bondcolor[2], 0.25f);
}

TEST_F(ParameterFile, LightOfLengthZeroTakesTheDefaultDirection) {
    custom_settings();
    // Zeros are readable numbers, so this is not the damage rule: the three lines are read, and
    // the vector they form has no direction to use.
    LIGHTX = LIGHTY = LIGHTZ = 0;
    SETDEFAULTS();
    GETDEFAULTS();
    EXPECT_NEAR(LIGHTX, 0.30151f, 1e-5);
    EXPECT_NEAR(LIGHTY, -0.30151f, 1e-5);
    EXPECT_NEAR(LIGHTZ, 0.90453f, 1e-5);
}

TEST_F(ParameterFile, UnwritableFileKeepsItsContents) {
    custom_settings();
    // The folder does not exist, so the file cannot be opened for writing.
    PARM_FILE = dir + "no_such_folder" + PATH_SEPARATOR() + "VREKPARM.INI";
    SETDEFAULTS();   // silently nothing
    // Also shows that SETDEFAULTS does not create the missing folder to get its file written.
    EXPECT_FALSE(FILE_EXISTS(PARM_FILE.view()));
}

}  // namespace
