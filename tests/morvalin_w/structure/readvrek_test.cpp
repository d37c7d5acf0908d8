// The native structure file: titles, data sets one after another, keywords and their scope,
// parameter lines of every word count, default bonding radii, capacities and the failures.
#include "readvrek.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "structure_fixture.h"
#include "vrekreaddata.h"

using namespace morvalin;
using namespace mvtest;

namespace {

constexpr float TWO_PI2 = 2.0f * 3.1415927f * 3.1415927f;
constexpr double PI_D = 3.14159265358979323846;

struct ReadVrekTest : StructureTest {
    LineFile file;
    char titles[MAXTITLE][VREK_TITLE_LINE];
    int result = 99;

    int read_text(const std::string& text) {
        file = LineFile::from_text(text);
        return read();
    }
    int read() {
        result = 99;
        READ_VREK(file, result, titles);
        return result;
    }
    std::string title(int t) const { return trimmed(titles[t - 1], VREK_TITLE_LINE); }
    std::string name(int n) const { return trimmed(ATOM(n).name, 10); }
};

const std::string CUBIC = "Title\n4 4 4 90 90 90 P1\n";

TEST_F(ReadVrekTest, TwoDataSetsBackToBack) {
    ASSERT_TRUE(file.open(std::string(MV_TEST_DATA) + "/vrk/two_datasets.vrk"));
    ASSERT_EQ(read(), VREK_OK);
    EXPECT_EQ(NTITLE, 1);
    EXPECT_EQ(title(1), "First data set: rock salt");
    EXPECT_EQ(NATOM, 2);
    EXPECT_EQ(NCAT, 1);
    EXPECT_EQ(NSYM * NLAT, 192);
    EXPECT_FLOAT_EQ(ATOM(1).bondrad, 3.0f);   // Na: not in the table of bonding radii
    EXPECT_FLOAT_EQ(ATOM(2).xyz[2], 0.5f);

    ASSERT_EQ(read(), VREK_OK);
    EXPECT_EQ(NTITLE, 2);
    EXPECT_EQ(title(2), "Title two of the second data set");
    EXPECT_EQ(name(1), "Ti1");
    EXPECT_FLOAT_EQ(ATOM(1).bondrad, 2.5f);
    EXPECT_FLOAT_EQ(CELLPAR(3), 2.96f);
    EXPECT_EQ(NSYM * NLAT, 16);

    // Nothing further: the file ends before a cell line.
    EXPECT_EQ(read(), VREK_NO_CELL);
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(ReadVrekTest, DataSetWithoutEndRunsToTheEndOfTheFile) {
    ASSERT_TRUE(file.open(std::string(MV_TEST_DATA) + "/vrk/no_end.vrk"));
    ASSERT_EQ(read(), VREK_OK);
    EXPECT_EQ(NATOM, 2);
    EXPECT_EQ(NCAT, 1);
    EXPECT_EQ(name(2), "O1");
    EXPECT_EQ(read(), VREK_NO_CELL);
}

TEST_F(ReadVrekTest, LinesEndingInCrLfReadAsTheirText) {
    ASSERT_TRUE(file.open(std::string(MV_TEST_DATA) + "/vrk/crlf.vrk"));
    ASSERT_EQ(read(), VREK_OK);
    EXPECT_EQ(title(1), "Lines ending in CR LF");
    EXPECT_EQ(name(1), "Al1");
    EXPECT_FLOAT_EQ(ATOM(1).bondrad, 1.9f);
}

TEST_F(ReadVrekTest, TitlesOnlyAndElevenTitles) {
    EXPECT_EQ(read_text("one\ntwo\nthree\n"), VREK_NO_CELL);
    EXPECT_EQ(read_text(""), VREK_NO_CELL);
    EXPECT_TRUE(box_texts().empty());

    std::string text;
    for (int t = 1; t <= 11; ++t) text += "Title line " + std::to_string(t) + "\n";
    text += "5 5 5 90 90 90 P1\nNa\n0 0 0\nEND\n";
    ASSERT_EQ(read_text(text), VREK_OK);
    EXPECT_EQ(NTITLE, 10);
    EXPECT_EQ(title(9), "Title line 9");
    EXPECT_EQ(title(10), "Title line 11");
}

TEST_F(ReadVrekTest, KeywordScope) {
    struct Case { const char* section; int cation_itemp, anion_itemp; };
    const Case cases[] = {
        // Before the first atom a keyword sets both kinds.
        {"ANISOB\n", 1, 1},
        {"anisob\n", 3, 3},      // lower-case b as sixth letter: B values
        {"AnisoB\n", 1, 1},
        {"ANISOU\n", 2, 2},
        // After the anion line only the anions' keyword changes.
        {"ANISOU\nANION\nanisob\n", 2, 3},
        {"ANION\nANISOU\n", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        std::string s = c.section;
        // Cation first, then (after any anion line in the section) the anion.
        const size_t anion_at = s.find("ANION\n");
        std::string text = CUBIC;
        const std::string cation = "Mg1\n0 0 0 0.1 0.2 0.3 0 0 0\n";
        const std::string anion = "O1\n0.5 0.5 0.5 0.4 0.5 0.6 0 0 0\n";
        if (anion_at == std::string::npos) {
            text += s + cation + "ANION\n" + anion + "END\n";
        } else {
            text += s.substr(0, anion_at) + cation + s.substr(anion_at) + anion + "END\n";
        }
        ASSERT_EQ(read_text(text), VREK_OK);
        EXPECT_EQ(ITEMP(1), c.cation_itemp);
        EXPECT_EQ(ITEMP(2), c.anion_itemp);
    }

    // A keyword after an atom but before the anion line changes the cations only.
    ASSERT_EQ(read_text(CUBIC + "Mg1\n0 0 0\nANISOU\nMg2\n0 0 0 0.1 0.1 0.1 0 0 0\nANION\nO1\n0.5 0.5 0.5 1 1 1 0 0 0\nEND\n"),
              VREK_OK);
    EXPECT_EQ(ITEMP(2), 2);
    EXPECT_EQ(ITEMP(3), 1);
    EXPECT_FLOAT_EQ(BETA(1, 3), 1.0f);
}

TEST_F(ReadVrekTest, ParameterLinesOfEveryWordCount) {
    // Cell 4 A cubic: gstar(i, i) = 1/16.
    const std::string six = " 0.016 0.032 0.048 0.0016 0 0";
    const std::string twelve = " 0.1 0 90 90  0.1 90 0 90  0.1 90 90 0";
    const std::string text = CUBIC +
        "C3\n0.1 0.1 0.1\n"
        "C4\n0.1 0.1 0.1 1.5\n"
        "C5\n0.1 0.1 0.1 7 1.6\n"
        "C9\n0.1 0.1 0.1" + six + "\n"
        "C10\n0.1 0.1 0.1" + six + " 1.7\n"
        "C11\n0.1 0.1 0.1" + six + " 7 1.8\n"
        "C15\n0.1 0.1 0.1" + six + " 1 2 3 4 5 6\n"
        "ANISOA\n"
        "A15\n0.1 0.1 0.1" + twelve + "\n"
        "A16\n0.1 0.1 0.1" + twelve + " 1.9\n"
        "A17\n0.1 0.1 0.1" + twelve + " 7 2.1\n"
        "ANION\n"
        "O4\n0.2 0.2 0.2 9\n"
        "O17\n0.2 0.2 0.2" + twelve + " 7 9\n"
        "END\n";
    ASSERT_EQ(read_text(text), VREK_OK);
    ASSERT_EQ(NATOM, 12);
    EXPECT_EQ(NCAT, 10);
    const float radius[] = {2.0f, 1.5f, 1.6f, 2.0f, 1.7f, 1.8f, 2.0f, 3.0f, 1.9f, 2.1f, 0.0f, 0.0f};
    const int itemp[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1};
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(name(n));
        EXPECT_FLOAT_EQ(ATOM(n).bondrad, radius[n - 1]);
        EXPECT_EQ(ITEMP(n), itemp[n - 1]);
    }
    for (int n : {1, 2, 3, 11}) {
        EXPECT_EQ(BETA(1, n), -1.0f);
        EXPECT_EQ(TEMPIN(1, n), 0.0f);
    }
    // Six beta values as read; a 15-word line without ANISOA takes words 4 to 9.
    EXPECT_FLOAT_EQ(BETA(2, 5), 0.032f);
    EXPECT_FLOAT_EQ(BETA(1, 7), 0.016f);
    EXPECT_FLOAT_EQ(TEMPIN(4, 7), 0.0016f);
    // Principal axes along a, b, c with 0.1 A amplitudes: beta(i, i) = 2 pi^2 0.01 / 16.
    for (int n : {8, 9, 10}) {
        EXPECT_NEAR(BETA(1, n), TWO_PI2 * 0.01f / 16.0f, 1e-7) << n;
        EXPECT_NEAR(BETA(4, n), 0.0f, 1e-7) << n;
        EXPECT_FLOAT_EQ(TEMPIN(3, n), BETA(3, n));
    }
    // ANISOA came after the first atom, so the anions kept ISO: words 4 to 9 of the 17.
    const float iso[6] = {0.1f, 0, 90, 90, 0.1f, 90};
    for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(BETA(k, 12), iso[k - 1]);
}

TEST_F(ReadVrekTest, WrongWordCountNamesTheAtom) {
    EXPECT_EQ(read_text(CUBIC + "Si1\n0 0 0\n  Si2  \n0 0 0 1 2 3\nEND\n"), VREK_WORD_COUNT);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Number of parameters incorrect for atom: Si2");
}

TEST_F(ReadVrekTest, UnreadableParameterLines) {
    struct Case { const char* atoms; const char* box; };
    const Case cases[] = {
        {"Si1\n0 0 0\nSi2\n", " Data input problem: The last atom successfully read was Si1"},   // missing at the end
        {"Si1\n", nullptr},                                                                    // the first atom: no box
        {"Si1\n0 0 0\nSi2\n0 x 0\nEND\n", " Data input problem: The last atom successfully read was Si1"},
        {"Si1\n0 0 0 r\nEND\n", nullptr},
        {"ANISOA\nSi1\n0 0 0 1 2 3 4 5 6\nEND\n", nullptr},   // twelve values wanted
        // Coordinates that no cell can hold fail the data set.
        {"Si1\n0 0 0\nSi2\n1/0 0 0\nEND\n", " Data input problem: The last atom successfully read was Si1"},
        {"Si1\n2e6 0 0\nEND\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atoms);
        shown_boxes().clear();
        EXPECT_EQ(read_text(CUBIC + c.atoms), VREK_BAD_PARAMETERS);
        if (c.box) {
            ASSERT_EQ(box_texts().size(), 1u);
            EXPECT_EQ(box_texts()[0], c.box);
        } else {
            EXPECT_TRUE(box_texts().empty());
        }
    }
    // A large coordinate within the bound is read.
    EXPECT_EQ(read_text(CUBIC + "Si1\n-999999 0 0\nEND\n"), VREK_OK);
}

TEST_F(ReadVrekTest, UnknownAnisoKeywordEndsTheAtomSection) {
    ASSERT_EQ(read_text(CUBIC + "Si1\n0 0 0\nAnisoX more words\nSi2\n0 0 0\nEND\n"), VREK_OK);
    EXPECT_EQ(NATOM, 1);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Temperature factor code character string AnisoX not recognized by program");
}

TEST_F(ReadVrekTest, NamesCommentsAndBlankLines) {
    ASSERT_EQ(read_text(CUBIC + "! a comment\n14\n0 0 0\n\n0.5 0.5 0.5\nthisnameistoolong\n0.1 0.1 0.1\nend\n"),
              VREK_OK);
    ASSERT_EQ(NATOM, 3);
    EXPECT_EQ(name(1), "Si");   // atomic number 14
    EXPECT_EQ(name(2), "");     // a blank line is an atom with an empty name
    EXPECT_FLOAT_EQ(ATOM(2).xyz[0], 0.5f);
    EXPECT_EQ(name(3), "thisnameis");
}

TEST_F(ReadVrekTest, DefaultBondingRadii) {
    struct Case { const char* name; const char* params; float radius; };
    const Case cases[] = {
        {"Si1", "0 0 0", 2.0f},   {"SI1", "0 0 0", 2.0f},  // key S
        {"Fe1", "0 0 0", 3.0f},   {"Mg", "0 0 0", 2.6f},   {"V1", "0 0 0", 2.7f},
        {"H", "0 0 0", 2.0f},     {"O1", "0 0 0", 0.0f},   {"Cl", "0 0 0", 0.0f},
        {"Ca", "0 0 0 7 0", 0.0f},                          // a radius of 0 stays
        {"Ca", "0 0 0 -1", 2.6f},                           // a negative one takes the default
        {"Mo", "0 0 0 0.1 0.1 0.1 0 0 0", 2.5f},
        {"Mg", "0.5,0.3 0 0 1.25,7", 1.25f},                // numbers end at a comma
    };
    std::string text = CUBIC;
    for (const Case& c : cases) text += std::string(c.name) + "\n" + c.params + "\n";
    ASSERT_EQ(read_text(text + "END\n"), VREK_OK);
    for (int n = 1; n <= static_cast<int>(sizeof cases / sizeof cases[0]); ++n)
        EXPECT_FLOAT_EQ(ATOM(n).bondrad, cases[n - 1].radius) << cases[n - 1].name;
    EXPECT_FLOAT_EQ(ATOM(12).xyz[0], 0.5f);
}

TEST_F(ReadVrekTest, AtomCapacity) {
    std::string text = CUBIC;
    for (int n = 1; n <= 999; ++n) text += "Na\n0 0 " + std::to_string(n / 1000.0) + "\n";
    ASSERT_EQ(read_text(text + "END\n"), VREK_OK);
    EXPECT_EQ(NATOM, 999);
    EXPECT_EQ(read_text(text + "Na\n0 0 0\nEND\n"), VREK_TOO_MANY_ATOMS);
    EXPECT_EQ(NATOM, 999);
}

TEST_F(ReadVrekTest, OverlongLinesAreCutAndTheirRestConsumed) {
    // A title of 150 characters keeps its first 100; a parameter line is read to column 120, so a
    // fourth word beyond it is not seen.
    const std::string title(150, 't');
    const std::string params = "0.1 0.2 0.3" + std::string(120 - 11, ' ') + "2.5";
    ASSERT_EQ(read_text(title + "\n4 4 4 90 90 90 P1\nSi1\n" + params + "\nEND\n"), VREK_OK);
    EXPECT_EQ(this->title(1), std::string(100, 't'));
    EXPECT_FLOAT_EQ(ATOM(1).bondrad, 2.0f);
}

TEST_F(ReadVrekTest, DataSetWithoutAtomsGivesOnlyTheCellCorners) {
    ASSERT_EQ(read_text(CUBIC + "END\n"), VREK_OK);
    EXPECT_EQ(NATOM, 0);
    float limits[6];
    int range[6];
    bool ok = false;
    COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(NATOM, 1);
    EXPECT_EQ(NUC, 0);
    EXPECT_EQ(NDRAWN, 8);
}

TEST_F(ReadVrekTest, CellAndSymmetryFailures) {
    // A zero edge, and flat cells whose determinant alone passes: an angle of 0, angles that close up.
    for (const char* cell : {"0 4 4 90 90 90", "4.75 10.19 5.98 0 90 90", "5 5 5 60 60 120"}) {
        SCOPED_TRACE(cell);
        shown_boxes().clear();
        EXPECT_EQ(read_text(std::string("Bad cell\n") + cell + " P1\nNa\n0 0 0\nEND\n"), VREK_BAD_METRIC);
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_EQ(box_texts()[0], "The cell parameters do not make sense, the metric is not invertible.");
    }
    // A bonding radius that no bond has, in each form of the atom line that carries one.
    for (const char* atom : {"Na1\n0 0 0 1e11\n", "Na1\n0 0 0 0.01 0.01 0.01 0 0 0 10.5\n"}) {
        SCOPED_TRACE(atom);
        shown_boxes().clear();
        EXPECT_EQ(read_text(std::string("Radius\n4 4 4 90 90 90 P1\n") + atom + "END\n"), VREK_BAD_RADIUS);
        ASSERT_EQ(box_texts().size(), 1u);
        EXPECT_EQ(box_texts()[0], "Bonding radius out of range for atom: Na1");
    }
    ASSERT_EQ(read_text("Radius\n4 4 4 90 90 90 P1\nNa1\n0 0 0 10\nEND\n"), VREK_OK);
    EXPECT_FLOAT_EQ(ATOM(1).bondrad, 10.0f);
    // A setting that cannot be read, after a title: message 33 and result 6.
    shown_boxes().clear();
    EXPECT_EQ(read_text("Title\n4 4 4 90 90 90 -14\nNa\n0 0 0\nEND\n"), VREK_BAD_SYMMETRY);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Expected to read alternate setting info for space group");
    // A first setting line written with a fraction is unreadable too.
    shown_boxes().clear();
    EXPECT_EQ(read_text("Title\n4 4 4 90 90 90 -14\n1/2 0 0\nNa\n0 0 0\nEND\n"), VREK_BAD_SYMMETRY);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "Expected to read alternate setting info for space group");
    // One setting line, then the atom line is given back to the atom section.
    ASSERT_EQ(read_text("Title\n4 4 4 90 90 120 -152\n0 0 0.5\nSi1\n0.47 0 0.5\nEND\n"), VREK_OK);
    EXPECT_EQ(NATOM, 1);
    EXPECT_EQ(NSYM, 6);
}

TEST_F(ReadVrekTest, CellsWhosePlanesLieTooCloseForTheBondSearchAreRefused) {
    // Needle-shaped cells that have a volume, and a cell whose planes lie close by a steep angle,
    // against the smallest cells whose planes lie half an angstrom apart.
    struct Case {
        const char* cell;
        bool refused;
    };
    const Case cases[] = {
        {"0.001 0.001 32000 90 90 90", true},
        {"0.0001 0.0001 3200000 90 90 90", true},
        {"5 5 20 90 178 90", true},
        {"0.49 0.49 0.49 90 90 90", true},
        {"0.5 0.5 0.5 90 90 90", false},
        {"0.5 0.5 1000000 90 90 90", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        shown_boxes().clear();
        const int result =
            read_text(std::string("Needle\n") + c.cell + " P1\nNa1\n0 0 0 3.0\nANION\nCl1\n0 0 1/2\nEND\n");
        if (c.refused) {
            EXPECT_EQ(result, VREK_BAD_METRIC);
            ASSERT_EQ(box_texts().size(), 1u);
            EXPECT_EQ(box_texts()[0], "The cell parameters do not make sense, the metric is not invertible.");
        } else {
            ASSERT_EQ(result, VREK_OK);
            float limits[6];
            int range[6];
            bool ok = false;
            COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok);
            EXPECT_TRUE(ok);
            EXPECT_TRUE(box_texts().empty());
        }
    }
}

TEST(Displacements, MkbetaConvertsByKeyword) {
    const float gstar[9] = {1.0f / 16, 0, 0, 0, 1.0f / 25, 0, 0, 0, 1.0f / 36};
    static float beta[6 * MAXATOM];
    float six[6] = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
    MKBETA(six, gstar, 2, "ISO       ", beta);
    EXPECT_FLOAT_EQ(beta[6], 0.01f);
    EXPECT_FLOAT_EQ(beta[11], 0.006f);
    float u[6] = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
    MKBETA(u, gstar, 1, "ANISOU    ", beta);
    EXPECT_FLOAT_EQ(beta[0], TWO_PI2 * 0.01f / 16);
    EXPECT_FLOAT_EQ(beta[3], TWO_PI2 * 0.004f / 20);
    EXPECT_FLOAT_EQ(beta[5], TWO_PI2 * 0.006f / 30);
    float b[6] = {1, 1, 1, 1, 1, 1};
    MKBETA(b, gstar, 1, "ANISOb    ", beta);
    EXPECT_FLOAT_EQ(beta[1], 0.25f / 25);
    EXPECT_FLOAT_EQ(beta[4], 0.25f / 24);
}

TEST(Displacements, MktempOfASphereIsTheReciprocalMetric) {
    // Triclinic cell; any three perpendicular principal axes with equal amplitudes give a sphere:
    // beta(i, j) = 2 pi^2 r^2 gstar(i, j).
    const double a = 5.1, b = 6.3, c = 7.2, al = 81 * PI_D / 180, be = 97 * PI_D / 180, ga = 104 * PI_D / 180;
    const float cell[6] = {5.1f, 6.3f, 7.2f, 81, 97, 104};
    // Cell axes in a Cartesian frame.
    const double ax[3][3] = {
        {a, 0, 0},
        {b * std::cos(ga), b * std::sin(ga), 0},
        {c * std::cos(be), c * (std::cos(al) - std::cos(be) * std::cos(ga)) / std::sin(ga), 0}};
    double axes[3][3];
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) axes[i][k] = ax[i][k];
    axes[2][2] = std::sqrt(c * c - ax[2][0] * ax[2][0] - ax[2][1] * ax[2][1]);
    set_cell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
    // Principal axes: a rotation of the Cartesian frame.
    const double t = 0.7, s = 0.4;
    const double e[3][3] = {{std::cos(t), std::sin(t), 0},
                            {-std::sin(t) * std::cos(s), std::cos(t) * std::cos(s), std::sin(s)},
                            {std::sin(t) * std::sin(s), -std::cos(t) * std::sin(s), std::cos(s)}};
    float amplitudes[3] = {0.12f, 0.12f, 0.12f};
    float angles[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double len = std::sqrt(axes[j][0] * axes[j][0] + axes[j][1] * axes[j][1] + axes[j][2] * axes[j][2]);
            double cosang = (e[i][0] * axes[j][0] + e[i][1] * axes[j][1] + e[i][2] * axes[j][2]) / len;
            angles[i + 3 * j] = static_cast<float>(std::acos(cosang) * 180 / PI_D);
        }
    float six[6];
    MKTEMP(cell, GSTAR.data(), amplitudes, angles, six);
    const int pair[6][2] = {{1, 1}, {2, 2}, {3, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(six[k], TWO_PI2 * 0.0144f * GSTAR(pair[k][0], pair[k][1]), 2e-6) << k;
}

}  // namespace
