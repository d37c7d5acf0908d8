// Unit-cell contents: molecule test, reduction into the cell, images and their duplicates, turned
// displacement tensors, colours and radii with and without the user's attribute file.
#include "vrekreaddata.h"

#include <gtest/gtest.h>

#include "Genxyz.h"
#include "atomattr_file.h"
#include "structure_fixture.h"

using namespace morvalin;
using namespace mvtest;

namespace {

struct UnitCellTest : StructureTest {
    float limits[6] = {};
    int range[6] = {};
    bool ok = false;
    void compute() { COMPUTE_UNIT_CELL_CONTENTS(limits, range, ok); }
};

TEST_F(UnitCellTest, InversionCentreGivesOneImageAtTheOriginAndTwoOffIt) {
    set_operators({IDENTITY, INVERSION});
    NSG = 2;
    add_atom("Na1", 0, 0, 0);
    add_atom("Cl1", 0.2f, 0.3f, 0.4f);
    NCAT = 2;
    compute();
    ASSERT_TRUE(ok);
    ASSERT_EQ(NUC, 3);
    EXPECT_EQ(IUCPAR(1), 1);
    EXPECT_EQ(IUCPAR(2), 2);
    EXPECT_EQ(IUCPAR(3), 2);
    EXPECT_FLOAT_EQ(XUC(3, 1), 0.8f);
    EXPECT_FLOAT_EQ(XUC(3, 2), 0.7f);
    EXPECT_FLOAT_EQ(XUC(3, 3), 0.6f);
    // The pseudo-atom closes the table.
    EXPECT_EQ(NATOM, 3);
    EXPECT_EQ(trimmed(ATOM(3).name, 10), "Unit Cell");
    EXPECT_EQ(ATOM(3).shape, SHAPE_NONE);
}

TEST_F(UnitCellTest, ImageJustBelowACellFaceDuplicatesOneJustAboveTheOpposite) {
    // The second operator shifts x by 0.99985: 0.0001 goes to 0.99995, stored as -0.00005.
    set_operators({IDENTITY, {1, 0, 0, 0.99985f, 0, 1, 0, 0, 0, 0, 1, 0}});
    add_atom("Na1", 0.0001f, 0.5f, 0.5f);
    NCAT = 1;
    bool ok2 = false;
    add_atom("Unit Cell", 0, 0, 0);   // GENATOMS leaves out the last record
    GENATOMS(ok2);
    ASSERT_TRUE(ok2);
    EXPECT_EQ(NUC, 1);

    // 0.99985 lies below 0.9999 and stays there: no duplicate of 0.0001 across the face.
    set_operators({IDENTITY, {1, 0, 0, 0.99975f, 0, 1, 0, 0, 0, 0, 1, 0}});
    GENATOMS(ok2);
    ASSERT_EQ(NUC, 2);
    EXPECT_NEAR(XUC(2, 1), 0.99985f, 1e-6);
}

TEST_F(UnitCellTest, CoordinatesAreReducedIntoTheCell) {
    const float cases[][2] = {{-0.25f, 0.75f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {-3.25f, 0.75f},
                              {2.5f, 0.5f},    {-1e-9f, 0.0f}, {123456.5f, 0.5f}, {-999999.75f, 0.25f}};
    for (auto& c : cases) add_atom("Na", c[0], 0.5f, 0.5f);
    NCAT = NATOM;
    compute();
    ASSERT_TRUE(ok);
    for (int n = 1; n <= 8; ++n) EXPECT_FLOAT_EQ(ATOM(n).xyz[0], cases[n - 1][1]) << "atom " << n;
}

TEST_F(UnitCellTest, MoleculeTestNeedsUnitCellAndSpaceGroupOne) {
    set_cell(1, 1, 1, 90, 90, 90);
    add_atom("C1", -2.5f, 3.25f, 0.0f, 1.6f);
    add_atom("C2", -1.0f, 3.25f, 0.0f, 1.6f);
    add_atom("O1", 7.0f, 7.0f, 7.0f);
    NCAT = 2;
    compute();
    ASSERT_TRUE(ok);
    EXPECT_EQ(MOLTEST, MOLECULE_MODE);
    // Cartesian coordinates stay as read; every atom is drawn once, whatever the limits.
    EXPECT_FLOAT_EQ(ATOM(1).xyz[0], -2.5f);
    EXPECT_EQ(NUC, 3);
    EXPECT_EQ(NDRAWN, 3 + 8);
    EXPECT_FLOAT_EQ(DXYZ(3, 1), 7.0f);
    EXPECT_EQ(limits[0], -100000.0f);
    EXPECT_EQ(limits[5], 100000.0f);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(range[k], 0);
    // With an anion in the structure cations do not bond among themselves; the anion is far away.
    EXPECT_TRUE(partners(1).empty());

    // The same cell in space group 2 is a crystal.
    CLEAR_STRUCTURE_TABLES();
    set_cell(1, 1, 1, 90, 90, 90);
    set_operators({IDENTITY, INVERSION});
    NSG = 2;
    add_atom("C1", -2.5f, 3.25f, 0.0f);
    NCAT = 1;
    compute();
    EXPECT_EQ(MOLTEST, 6);
    EXPECT_FLOAT_EQ(ATOM(1).xyz[0], 0.5f);
}

TEST_F(UnitCellTest, MoleculeWithoutAnionsBondsAllPairs) {
    set_cell(1, 1, 1, 90, 90, 90);
    add_atom("C1", 0, 0, 0, 1.5f);
    add_atom("C2", 1.5f, 0, 0, 0.5f);   // exactly at the larger radius: bonded
    add_atom("C3", 0, 1.6f, 0, 1.5f);   // beyond both radii
    NCAT = 3;
    compute();
    ASSERT_TRUE(ok);
    EXPECT_EQ(partners(1), std::vector<int>({2}));
    EXPECT_EQ(partners(2), std::vector<int>({1}));
    EXPECT_TRUE(partners(3).empty());
}

TEST_F(UnitCellTest, DisplacementTensorsAreTurnedByTheOperator) {
    // Fourfold axis along z: (x, y, z) -> (-y, x, z).
    set_operators({IDENTITY, {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}});
    add_atom("Ti1", 0.1f, 0.2f, 0.3f);
    add_atom("Ti2", 0.3f, 0.2f, 0.3f);
    add_atom("O1", 0.2f, 0.4f, 0.1f);
    NCAT = 2;
    const float b[6] = {0.01f, 0.02f, 0.03f, 0.004f, 0.005f, 0.006f};
    for (int k = 1; k <= 6; ++k) BETA(k, 1) = b[k - 1];
    BETA(1, 2) = 0.0f;   // a first value of 0 counts as none
    compute();
    ASSERT_TRUE(ok);
    ASSERT_EQ(NUC, 6);
    for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(BETAUC(k, 1), b[k - 1]);
    // beta' = R beta R^T: 11 and 22 swap, 12 and 13 change sign with the axes.
    const float turned[6] = {0.02f, 0.01f, 0.03f, -0.004f, -0.006f, 0.005f};
    for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(BETAUC(k, 2), turned[k - 1]) << k;
    for (int u = 3; u <= 6; ++u) EXPECT_EQ(BETAUC(1, u), -1.0f) << u;
    // The drawn images carry the tensors of their unit-cell atoms; the corners none.
    for (int d = 1; d <= NDRAWN; ++d) {
        if (IDPAR(d) == 1) {
            EXPECT_GT(BETADR(1, d), 0.0f);
        } else {
            EXPECT_EQ(BETADR(1, d), -1.0f) << d;
        }
    }
}

TEST_F(UnitCellTest, TooManyUnitCellAtomsShowMessage7) {
    // 48 translations along x: 209 atoms give 10032 distinct images.
    NSYM = 48;
    NLAT = 1;
    for (int s = 1; s <= 48; ++s) {
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 4; ++j) SYMOP(i, j, s) = (i == j) ? 1.0f : 0.0f;
        SYMOP(1, 4, s) = (s - 1) / 48.0f;
    }
    for (int n = 1; n <= 209; ++n) add_atom("Na", 0.001f, n / 210.0f, 0.5f);
    NCAT = NATOM;
    compute();
    EXPECT_FALSE(ok);
    ASSERT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(box_texts()[0], "The number of atoms exceeds the allocated memory.");
    EXPECT_EQ(NUC, MAXUC);
}

TEST_F(UnitCellTest, DefaultLookByNameKey) {
    struct Case { const char* name; float radius; float rgb[3]; };
    const Case cases[] = {
        {"O1", 0.4f * 1.36f, {1, 0, 0}},        {"OH", 0.4f * 1.36f, {1, 0, 0}},
        {"ow", 0.4f * 1.36f, {1, 0, 0}},        {"T1", 0.4f * 0.6f, {0, 0, 1}},       // as SI
        {"M2", 0.4f * 0.74f, {0, 0.75f, 0}},    {"H1", 0.4f * 0.6f, {0, 0, 0.75f}},   // as MG, AL
        {"Si1", 0.4f * 0.6f, {0, 0, 1}},        {"ca", 0.4f * 1.04f, {0, 0.75f, 0.75f}},
        {"U", 0.4f * 1.0f, {0.75f, 0.75f, 0.75f}},
    };
    for (auto& c : cases) add_atom(c.name, 0.5f, 0.5f, 0.5f, 1.25f);
    NCAT = NATOM;
    compute();
    ASSERT_TRUE(ok);
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(cases[n - 1].name);
        EXPECT_FLOAT_EQ(ATOM(n).radius, cases[n - 1].radius);
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(ATOM(n).colour[k], cases[n - 1].rgb[k]);
        EXPECT_EQ(ATOM(n).shape, SHAPE_SPHERE);
        EXPECT_FLOAT_EQ(ATOM(n).bondrad, 1.25f);   // untouched without an attribute file
    }
    // The pseudo-atom: entry UN, sphere 0.02 raised to 0.05, blue.
    EXPECT_FLOAT_EQ(ATOM(NATOM).radius, 0.05f);
    EXPECT_FLOAT_EQ(ATOM(NATOM).colour[2], 1.0f);
}

TEST_F(UnitCellTest, AttributeFileOverridesColourAndRadii) {
    std::string text = std::string(ATOMATTR_HEADER) + "\r\n";
    text += WRITE_ATOMATTR_ROW({{'S', 'I'}, {0.1f, 0.2f, 0.3f}, 0.45f, 1.75f, false, {}}) + "\r\n";
    text += "O    1.00 0.50 0.25       0.70       0.00\r\n";
    text += "UN   0.33 0.33 0.33       0.10       0.00\n";
    text += "xx   bad\n";
    text += "CA   1.00 1.00 1.00       9.00       9.00\n";   // after the damaged row: never read
    std::string path = temp_file("atomattr_override.INI", text);
    set_fixed(ATOMATTR_FILE, PATHLEN, path);
    add_atom("Si1", 0.5f, 0.5f, 0.5f, 2.0f);
    add_atom("Ca1", 0.2f, 0.5f, 0.5f, 2.6f);
    add_atom("Ow", 0.1f, 0.1f, 0.1f);
    NCAT = 2;
    compute();
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(ATOM(1).colour[0], 0.1f);
    EXPECT_FLOAT_EQ(ATOM(1).colour[2], 0.3f);
    EXPECT_FLOAT_EQ(ATOM(1).radius, 0.45f);
    EXPECT_FLOAT_EQ(ATOM(1).bondrad, 1.75f);
    EXPECT_FLOAT_EQ(ATOM(2).radius, 0.4f * 1.04f);   // defaults stay
    EXPECT_FLOAT_EQ(ATOM(2).bondrad, 2.6f);
    EXPECT_FLOAT_EQ(ATOM(3).colour[1], 0.5f);
    EXPECT_FLOAT_EQ(ATOM(3).radius, 0.7f);
    EXPECT_FLOAT_EQ(ATOM(4).radius, 0.1f);           // UN row for the pseudo-atom
    EXPECT_FLOAT_EQ(ATOM(4).colour[0], 0.33f);
    std::remove(path.c_str());
}

TEST(AtomAttrRows, RowsReadAndWriteInFixedColumns) {
    AtomAttrRow row;
    row.key[0] = 'F';
    row.key[1] = 'E';
    row.rgb[0] = 0.333f;
    row.rgb[1] = 1.0f;
    row.rgb[2] = 0.0f;
    row.radius = 1.005f;
    row.bondrad = 2.6f;
    const std::string s = WRITE_ATOMATTR_ROW(row);
    EXPECT_EQ(s, "FE   0.33 1.00 0.00       1.00       2.60");
    EXPECT_EQ(s.size(), 41u);
    AtomAttrRow back;
    ASSERT_EQ(READ_ATOMATTR_ROW(s, back), AtomAttrRead::ROW);
    EXPECT_FLOAT_EQ(back.rgb[0], 0.33f);
    EXPECT_FLOAT_EQ(back.bondrad, 2.6f);

    // Two letters only: a valid row with zero values.  Colour fields without a point carry two
    // implied decimals, radius fields none ("150" is 150 angstrom); a point is honoured where it stands.
    ASSERT_EQ(READ_ATOMATTR_ROW("xx", back), AtomAttrRead::ROW);
    EXPECT_EQ(back.key[0], 'x');
    EXPECT_EQ(back.radius, 0.0f);
    ASSERT_EQ(READ_ATOMATTR_ROW("AL     50   25  100        150          3", back), AtomAttrRead::ROW);
    EXPECT_FLOAT_EQ(back.rgb[0], 0.5f);
    EXPECT_FLOAT_EQ(back.rgb[2], 1.0f);
    EXPECT_FLOAT_EQ(back.radius, 150.0f);
    EXPECT_FLOAT_EQ(back.bondrad, 3.0f);
    ASSERT_EQ(READ_ATOMATTR_ROW("AL   0.5   .25  1.       1.5       2.60", back), AtomAttrRead::ROW);
    EXPECT_FLOAT_EQ(back.rgb[1], 0.25f);
    EXPECT_FLOAT_EQ(back.radius, 1.5f);
    EXPECT_FLOAT_EQ(back.bondrad, 2.6f);
    EXPECT_EQ(READ_ATOMATTR_ROW("AL   0.5a 0.25 1.00       2.00       3.00", back), AtomAttrRead::DAMAGED);
    EXPECT_EQ(READ_ATOMATTR_ROW("AL   0.50 0.25 1.00       2.00       x.00", back), AtomAttrRead::DAMAGED);

    char key[2];
    const char* names[][2] = {{"Si1       ", "SI"}, {"O2-       ", "O "}, {"Ow        ", "O "},
                              {"C1        ", "C1"}, {"C         ", "C "}};
    for (auto& n : names) {
        ATOMATTR_KEY(n[0], key);
        EXPECT_EQ(std::string(key, 2), n[1]) << n[0];
    }
}

TEST(AtomAttrRows, ValuesTheFixedFieldsCannotHoldAreRefusedNotRead) {
    // Each row reads as numbers, but a value would come back from the writer as asterisks.  Such a
    // row is refused (its values unused, its line kept as it stands); its neighbours are unaffected.
    const struct { const char* line; AtomAttrRead how; } cases[] = {
        {"SI   0.10 0.20 0.30 1000000000       1.00", AtomAttrRead::REFUSED},   // radius 1e9 A
        {"SI   0.10 0.20 0.30  99999999.       1.00", AtomAttrRead::REFUSED},   // 1e8 in a float
        {"SI   0.10 0.20 0.30   99999992       1.00", AtomAttrRead::ROW},       // the largest that fits
        {"SI   0.10 0.20 0.30       1.00   -1.0E+07", AtomAttrRead::REFUSED},
        {"SI   0.10 0.20 0.30       1.00   -9999999", AtomAttrRead::ROW},
        {"MG   100. 0.20 0.30       1.00       1.00", AtomAttrRead::REFUSED},   // colour 100
        {"MG   0.1099.99 0.30       1.00       1.00", AtomAttrRead::ROW},
        {"MG   0.10 0.20 -10.       1.00       1.00", AtomAttrRead::REFUSED},
        {"MG   0.10 0.20 1E99       1.00       1.00", AtomAttrRead::REFUSED},   // beyond single precision
        {"CA   0.10 0.20 0.30***********       1.00", AtomAttrRead::REFUSED},   // left by an earlier save
        {"CA   0.10 0.20 0.30***********       x.00", AtomAttrRead::DAMAGED},   // a damaged field wins
        {"CA   0.10 0.20 0.30       1*00       1.00", AtomAttrRead::DAMAGED},
    };
    for (const auto& c : cases) {
        AtomAttrRow row;
        row.radius = -5.0f;
        const AtomAttrRead how = READ_ATOMATTR_ROW(c.line, row);
        EXPECT_EQ(how, c.how) << c.line;
        if (how == AtomAttrRead::REFUSED) {
            EXPECT_TRUE(row.refused) << c.line;
            EXPECT_EQ(row.text, c.line);
            EXPECT_EQ(std::string(row.key, 2), std::string(c.line, 2));
            EXPECT_EQ(row.radius, 0.0f) << "no value of a refused row is taken";
        } else if (how == AtomAttrRead::ROW) {
            EXPECT_FALSE(row.refused) << c.line;
            EXPECT_EQ(WRITE_ATOMATTR_ROW(row).find('*'), std::string::npos) << c.line;
        }
    }
}

}  // namespace
