// The chemical formula of a database data set: multiplicities under the operators, the reduction by
// 2 and 3, OH and water groups, merging of one element, site groups in parentheses, the coefficient
// texts and the scale factor.
#include "chemistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Qem2vrek.h"
#include "structure_fixture.h"

using namespace morvalin;
using namespace mvtest;

namespace {

// One atom site as a test writes it: a label, fractional coordinates, and an occupancy that is
// full unless given.
struct Entry {
    const char* label;
    float x, y, z;
    float occ = 1.0f;
};

// C2/c in its standard setting: 2/m with the C-centring.
const std::initializer_list<std::initializer_list<float>> C2C = {
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0.5f},
    {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0},
    {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0.5f},
};
// P2/c: every general position has four images.
const std::initializer_list<std::initializer_list<float>> P2C = {
    {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0},
    {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0.5f},
    {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0},
    {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0.5f},
};

// Feeds the formula code directly, without reading a database file: load fills the global
// CHEMISTRY table, and formula builds the text from it. Building works on that table in place, so
// a test that goes on afterwards calls RESTORE_CHEMISTRY to get the loaded entries back.
struct ChemistryTest : StructureTest {
    void load(std::vector<Entry> entries, bool occ_given = true) {
        CHEMISTRY.CHEM_COUNT = static_cast<int>(entries.size());
        CHEMISTRY.CHEM_OCC_GIVEN = occ_given;
        for (int i = 1; i <= CHEMISTRY.CHEM_COUNT; ++i) {
            const Entry& e = entries[static_cast<size_t>(i - 1)];
            // Two characters of the label are kept, so "Ca1" becomes "Ca", "O1" stays as it is,
            // and "Wat1" becomes "Wa", the name that is later turned into water. The table counts
            // from 1, the vector from 0.
            CHEMISTRY.CHEM_NAME(i) = std::string_view(e.label).substr(0, 2);
            CHEMISTRY.CHEM_XYZ(i, 1) = e.x;
            CHEMISTRY.CHEM_XYZ(i, 2) = e.y;
            CHEMISTRY.CHEM_XYZ(i, 3) = e.z;
            CHEMISTRY.CHEM_OCC(i) = occ_given ? e.occ : 0.0f;   // the loader stores 0 without an occ column
        }
    }
    // BUILD_CHEMISTRY_FORMULA returns its result in the global FORMULA_TEXT, which is copied here
    // before another build can replace it.
    std::string formula() {
        BUILD_CHEMISTRY_FORMULA();
        return FORMULA_TEXT.str();
    }
};

TEST_F(ChemistryTest, MultiplicitiesCountDistinctImagesInTheCell) {
    // Four operators times two centring translations give eight images of a general position. On
    // the axis, the second operator turns (0, y, 0.25) into itself, and at the origin the
    // inversion does the same, so the images coincide in pairs and four remain.
    set_operators(C2C, {{0, 0, 0}, {0.5f, 0.5f, 0}});
    EXPECT_EQ(GET_MULTIPLICITY(0.2862f, 0.0933f, 0.2293f), 8);   // general position
    EXPECT_EQ(GET_MULTIPLICITY(0.0f, 0.3015f, 0.25f), 4);        // on the 2-fold axis
    EXPECT_EQ(GET_MULTIPLICITY(0.0f, 0.0f, 0.0f), 4);            // on the inversion centre
    // The axis point from above, moved by -1, 2 and 1 whole cells: images are compared after being
    // brought back into one cell, so the count stays 4.
    EXPECT_EQ(GET_MULTIPLICITY(-1.0f, 2.3015f, 1.25f), 4);       // outside the cell
}

TEST_F(ChemistryTest, NamesKeepElementsAndOhAndTurnWaIntoWater) {
    const struct { const char* in; const char* out; } cases[] = {
        {"Si", "Si"}, {"O1", "O"}, {"OH", "OH"}, {"Wa", "H2O"}, {"D1", "D"}, {"Fe", "Fe"}, {"X1", "X"},
        {"si", "s"},   // case matters
    };
    for (const auto& c : cases) {
        // Three characters of room are needed because the name is changed in place and "Wa" grows
        // to "H2O".
        FText<3> name(c.in);
        FIX_ATOM_NAME_FOR_CHEMISTRY(name);
        EXPECT_EQ(name.str(), c.out) << c.in;
    }
}

TEST_F(ChemistryTest, DiopsideReducesAndMergesToCaMgSi2O6) {
    set_cell(9.746f, 8.899f, 5.251f, 90, 105.63f, 90);
    set_operators(C2C, {{0, 0, 0}, {0.5f, 0.5f, 0}});
    load({{"Ca1", 0, 0.3015f, 0.25f}, {"Mg1", 0, 0.9082f, 0.25f}, {"Si1", 0.2862f, 0.0933f, 0.2293f},
          {"O1", 0.1156f, 0.0873f, 0.1422f}, {"O2", 0.3611f, 0.25f, 0.318f}, {"O3", 0.3505f, 0.0176f, 0.9953f}});
    // Ca and Mg lie on the 2-fold axis with 4 images each, Si and the three oxygens have 8 each.
    // That makes Ca4 Mg4 Si8 O24 after merging the oxygens, and halving twice gives Ca Mg Si2 O6.
    EXPECT_EQ(formula(), "Ca Mg Si2 O6");
    // The dialog's Recalculate: a fraction halves every coefficient, an unreadable scale counts as
    // 1; the recalculated text keeps its leading blank.
    EXPECT_EQ(RECALCULATED_FORMULA("1/2"), " Ca.5 Mg.5 Si O3");
    EXPECT_EQ(RECALCULATED_FORMULA("abc"), " Ca Mg Si2 O6");
    EXPECT_EQ(RECALCULATED_FORMULA("3/0"), " Ca Mg Si2 O6");
    EXPECT_EQ(RECALCULATED_FORMULA("-2"), " Ca Mg Si2 O6");
    EXPECT_EQ(RECALCULATED_FORMULA("3"), " Ca3 Mg3 Si6 O18");
    // A scale of 0 makes every coefficient 0: no entry is written.
    EXPECT_EQ(RECALCULATED_FORMULA("0"), "");
    EXPECT_EQ(RECALCULATED_FORMULA("0/5"), "");
    // Closing the dialog puts the data back as loaded.
    RESTORE_CHEMISTRY();
    // Merging had joined the three oxygens and shortened their names; six entries and the label
    // "O1" show that both changes are undone.
    EXPECT_EQ(CHEMISTRY.CHEM_COUNT, 6);
    EXPECT_EQ(CHEMISTRY.CHEM_NAME(4).str(), "O1");
    EXPECT_EQ(formula(), "Ca Mg Si2 O6");
}

TEST_F(ChemistryTest, FormulaTable) {
    const float H = 0.097f;   // 0.97 angstrom in the 10 angstrom cubic cell
    // Each case brings its own operators, because the number of images decides the coefficients as
    // much as the atoms do.
    struct Case {
        const char* what;
        // Rows of twelve numbers: three of the rotation matrix and one translation for each of x,
        // y and z.
        std::initializer_list<std::initializer_list<float>> ops;
        std::vector<Entry> entries;
        bool occ_given;
        const char* formula;
    };
    // The first two cases have four images per site, which divide out and leave the occupancies:
    // 0.5, 0.5, 1, and 3 for the merged oxygens. Sites at one position get parentheses when they
    // add up to 1, as 0.5 + 0.5 does and 0.5 + 0.3 does not. In the water cases the offsets 0.075
    // and 0.06 are 0.75 and 0.6 angstrom, so each hydrogen is about 0.96 from the oxygen. The
    // mirrored hydrogen at 0.575 has its image at 0.425, while Mg doubles and the oxygen at 0.5
    // stays single.
    const Case cases[] = {
        {"full site shared", P2C,
         {{"Fe1", .1f, .2f, .3f, .5f}, {"Mg1", .1f, .2f, .3f, .5f}, {"Si1", .3f, .1f, .2f},
          {"O1", .6f, .2f, .1f}, {"O2", .7f, .3f, .2f}, {"O3", .8f, .4f, .1f}},
         true, "(Fe.5 Mg.5) Si O3"},
        {"partly occupied site", P2C, {{"Fe1", .1f, .2f, .3f, .5f}, {"Mg1", .1f, .2f, .3f, .3f}}, true, "Fe.5 Mg.3"},
        {"one bonded hydrogen", {IDENTITY}, {{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}, {"H1", .5f + H, .5f, .5f}}, true,
         "Mg (OH)"},
        {"deuterium", {IDENTITY}, {{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}, {"D1", .5f + H, .5f, .5f}}, true,
         "Mg (OD)"},
        {"hydrogen at other occupancy", {IDENTITY},
         {{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}, {"H1", .5f + H, .5f, .5f, .5f}}, true, "Mg O H.5"},
        {"two hydrogens 1.5 A apart", {IDENTITY},
         {{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}, {"H1", .575f, .56f, .5f}, {"H2", .425f, .56f, .5f}}, true,
         "Mg (H2O)"},
        {"heavy water", {IDENTITY},
         {{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}, {"D1", .575f, .56f, .5f}, {"D2", .425f, .56f, .5f}}, true,
         "Mg (D2O)"},
        {"water from two images of one hydrogen", {IDENTITY, {-1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0}},
         {{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}, {"H1", .575f, .56f, .5f}}, true, "Mg2 (H2O)"},
        {"two hydrogens closer than 0.01 A are one", {IDENTITY},
         {{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}, {"H1", .5f + H, .5f, .5f}, {"H2", .5f + H, .5005f, .5f}}, true,
         "Mg (OH) H"},
        {"two OH groups merge", {IDENTITY},
         {{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}, {"H1", .5f + H, .5f, .5f}, {"O2", .2f, .7f, .7f},
          {"H2", .2f, .7f + H, .7f}},
         true, "Mg (OH)2"},
        {"hydrogen before its oxygen", {IDENTITY},
         {{"H1", .5f + H, .5f, .5f}, {"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}}, true, "Mg (OH)"},
        // Removing a hydrogen that stands before its oxygen moves the next oxygen down a place: it is
        // still examined.
        {"hydrogen before its oxygen, another oxygen next", {IDENTITY},
         {{"H1", .5f + H, .5f, .5f}, {"O1", .5f, .5f, .5f}, {"O2", .2f, .7f, .7f}, {"H2", .2f, .7f + H, .7f},
          {"Mg1", .1f, .1f, .1f}},
         true, "(OH)2 Mg"},
        {"water after its hydrogens, another oxygen next", {IDENTITY},
         {{"H1", .575f, .56f, .5f}, {"H2", .425f, .56f, .5f}, {"O1", .5f, .5f, .5f}, {"O2", .2f, .7f, .7f},
          {"H3", .2f, .7f + H, .7f}, {"Mg1", .1f, .1f, .1f}},
         true, "(H2O) (OH) Mg"},
        {"water label", {IDENTITY}, {{"Mg1", .1f, .1f, .1f}, {"Wat1", .5f, .5f, .5f}}, true, "Mg (H2O)"},
        {"no occupancy column", {IDENTITY}, {{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}}, false, "Mg O"},
        {"no atoms", {IDENTITY}, {}, true, ""},
    };
    for (const Case& c : cases) {
        // Replaces the operators of the previous case before the entries are loaded, since the
        // multiplicities are counted when the formula is built.
        set_operators(c.ops);
        load(c.entries, c.occ_given);
        EXPECT_EQ(formula(), c.formula) << c.what;
        // Puts the entries back as closing the dialog would, so that the next load does not meet a
        // table still merged and renamed by this build.
        RESTORE_CHEMISTRY();
    }
}

TEST_F(ChemistryTest, NoOperatorsGivesAnEmptyFormulaInsteadOfEndlessHalving) {
    // Without operators no image is counted, so the coefficients would be 0, and 0 can be halved
    // for ever without becoming odd. Two atoms are loaded so that the empty text cannot come from
    // an empty table.
    NSYM = 0;
    load({{"Mg1", .1f, .1f, .1f}, {"O1", .5f, .5f, .5f}});
    EXPECT_EQ(formula(), "");
}

TEST(ChemistryText, CoefficientFormats) {
    // Three decimals are kept and trailing zeros, a leading zero and a coefficient of 1 are left
    // out. Rounding comes first, so 0.9999 becomes 1 and gives no text. The field is seven
    // characters wide: 1000.000 needs eight, and the field is filled with stars.
    const struct { float c; const char* text; } cases[] = {
        {2, "2"}, {1, ""}, {0.5f, ".5"}, {0.25f, ".25"}, {2.25f, "2.25"}, {0.6667f, ".667"}, {12.5f, "12.5"},
        {10, "10"}, {150, "150"}, {99.96f, "99.96"}, {0.9999f, ""}, {1000, "*******"},
    };
    for (const auto& c : cases) EXPECT_EQ(COEFFICIENT_TEXT(c.c), c.text) << c.c;
}

TEST(ChemistryText, ScaleTexts) {
    // Blanks around the slash are allowed. A missing numerator, a zero denominator and text on
    // either side that is no number are all reported through the status.
    const struct { const char* text; int status; float value; } cases[] = {
        {"1/2", 0, 0.5f}, {" 1 / 4 ", 0, 0.25f}, {"2.5", 0, 2.5f}, {"3", 0, 3.0f}, {"abc", 1, 0},
        {"", 1, 0}, {"/2", 1, 0}, {"3/0", 1, 0}, {"1/x", 1, 0},
    };
    for (const auto& c : cases) {
        float v = 0;
        int status = 0;
        CONVERT_STRING_WITH_A_SLASH_INTO_A_NUMBER(c.text, v, status);
        // The status is compared as zero or not zero, so its exact error code is left open, and
        // the value is checked just for texts that could be read.
        EXPECT_EQ(status != 0, c.status != 0) << c.text;
        if (c.status == 0) EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
}

}  // namespace
