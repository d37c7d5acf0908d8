// The Atom Attributes dialog's logic without its window: the shape shown per entry, the numbers
// read from its fields and the "+"/"-" steps, the edits of the selected entries, the radios, Cancel,
// the reorder of the types on OK, the colour chooser's custom colours and the tricolour bands, and
// the merge into the per-element attribute file.
#include "atomattr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Genxyz.h"
#include "shellstate.h"
#include "parameters.h"
#include "structlimits.h"
#include "drawsettings.h"
#include "redobonds.h"
#include "resource.h"
#include "shell_fixture.h"
#include "structure_fixture.h"
#include "vrekreaddata.h"

using namespace morvalin;
using namespace mvtest;

namespace {

struct AtomDialogTest : StructureTest {
    shelltest::RecordingPort port;
    void SetUp() override {
        StructureTest::SetUp();
        RESET_DISPLAY_SETTINGS();
        SET_MAIN_WINDOW_PORT(&port);
        CATION_CHANGED = false;
        ATOM_DIALOG_START = 0;
    }
    void TearDown() override {
        SET_MAIN_WINDOW_PORT(nullptr);
        StructureTest::TearDown();
    }
    // Types given as (name, cation), then the unit-cell pseudo-atom; flags as the dialog sets them.
    void types(std::initializer_list<std::pair<const char*, bool>> list) {
        NCAT = 0;
        for (auto& t : list) {
            add_atom(t.first, 0, 0, 0, 1.0f);
            if (t.second) ++NCAT;
        }
        add_atom("Unit Cell", 0, 0, 0);
        INIT_CATION_FLAGS();
        LIST_ENTRY_TEXTS();
    }
    void select(std::vector<int> entries) {
        for (int& e : entries) e -= 1;
        SELECT_ENTRIES(entries);
    }
};

TEST_F(AtomDialogTest, ShapeListShowsTheEntrysShapeByItsRole) {
    types({{"Si1", true}, {"O1", false}});
    struct Case { int entry; int code; int item; };
    const Case cases[] = {
        {1, SHAPE_SPHERE, 0}, {1, SHAPE_ELLIPSOID, 1}, {1, SHAPE_POLYHEDRON, 2}, {1, SHAPE_NONE, 3},
        {1, SHAPE_HIDDEN_CORNER, -1},   // a cation shown as a hidden corner: no item
        {2, SHAPE_SPHERE, 0}, {2, SHAPE_ELLIPSOID, 1}, {2, SHAPE_HIDDEN_CORNER, 2}, {2, SHAPE_NONE, 2},
    };
    for (const Case& c : cases) {
        ATOM(c.entry).shape = static_cast<std::int8_t>(c.code);
        EXPECT_EQ(DISPLAYSHAPE(c.entry), c.item) << "entry " << c.entry << " code " << c.code;
    }
    EXPECT_EQ(SHAPE_ITEMS(1).size(), 4u);
    EXPECT_EQ(SHAPE_ITEMS(2), (std::vector<std::string>{"Sphere", "Ellipsoid", "None"}));
    CELL_SHOWN = false;
    BOND = true;
    EXPECT_EQ(SHAPE_ITEMS(3), (std::vector<std::string>{"On", "Off"}));
    EXPECT_EQ(DISPLAYSHAPE(3), 1);   // unit cell off
    EXPECT_EQ(DISPLAYSHAPE(4), 0);   // bonds on
    EXPECT_TRUE(SHAPE_ITEMS(5).empty());
    EXPECT_EQ(ENTRY_CAPTION(3), "UnitCell - Atom Attributes");
    EXPECT_EQ(ENTRY_CAPTION(1), "Si1 - Atom Attributes");
}

TEST_F(AtomDialogTest, StartEntryAndListTexts) {
    types({{"Na", true}, {"Cl", false}});
    EXPECT_EQ(LIST_ENTRY_TEXTS(), (std::vector<std::string>{"Na", "Cl", "Unit Cell", "Bonds", "Borders", "Background"}));
    EXPECT_EQ(LIST_COUNT, 6);
    const struct { int start; int position; const char* caption; } cases[] = {
        {0, 0, "Na - Atom Attributes"}, {-1, 0, "Na - Atom Attributes"}, {2, 1, "Cl - Atom Attributes"},
        {6, 5, "Background - Atom Attributes"},
    };
    for (auto& c : cases) {
        ATOM_DIALOG_START = c.start;
        EXPECT_EQ(START_POSITION(), c.position) << c.start;
        EXPECT_EQ(START_CAPTION(), c.caption) << c.start;
    }
}

TEST_F(AtomDialogTest, FieldNumbersDropEverythingButDigitsPointsAndSlashes) {
    const struct { const char* text; int max; bool ok; float value; } cases[] = {
        {"-1.5", 12, true, 1.5f},
        {"1.5e2", 12, true, 1.5f},    // the e becomes a blank and the reading stops there
        {"  0.25", 10, true, 0.25f},
        {"abc", 12, false, 0},
        {"", 12, false, 0},
        {"          12.5", 10, false, 0},   // past the field's 10 characters
        {"           12.5", 12, true, 1.0f},
    };
    for (auto& c : cases) {
        float v = -7;
        EXPECT_EQ(READ_FIELD_NUMBER(c.text, c.max, v), c.ok) << c.text;
        if (c.ok) EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
}

TEST_F(AtomDialogTest, PlusAndMinusStepFromTheNearestTenth) {
    const struct { const char* text; bool up; bool whole; const char* out; } cases[] = {
        {"0.04", true, false, "  0.1"},
        {"0.05", false, false, "  0.0"},   // 0.5 rounds up to 1, minus 1 is 0
        {"0.0", false, false, "  0.0"},
        {"  1.23", true, false, "  1.3"},
        {"-2", true, false, "  0.1"},      // a negative value counts as 0
        {"999.9", true, false, "*****"},   // does not fit: the field shows asterisks
        {" 1", true, true, " 2"},
        {" 0", false, true, " 0"},
        {"12", false, true, "11"},
    };
    for (auto& c : cases) {
        std::string out;
        ASSERT_TRUE(STEP_FIELD(c.text, c.up, c.whole, out)) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
        float ignored;
        if (std::string(c.out) == "*****") EXPECT_FALSE(READ_FIELD_NUMBER(out, 12, ignored));
    }
    std::string out = "kept";
    EXPECT_FALSE(STEP_FIELD("none", true, false, out));
    EXPECT_EQ(out, "kept");
}

TEST_F(AtomDialogTest, EditsApplyToEverySelectedEntryByItsKind) {
    types({{"Na", true}, {"K", true}, {"Cl", false}});
    select({1, 2, 5, 6});   // Na, K, Bonds, Borders
    APPLY_SIZE(12.0f);
    EXPECT_EQ(ATOM(1).radius, 12.0f);
    EXPECT_EQ(ATOM(2).radius, 12.0f);
    EXPECT_EQ(BONDRAD, 12.0f);
    EXPECT_EQ(NEDGE, 10);   // at most 10
    select({6});
    APPLY_SIZE(2.9f);
    EXPECT_EQ(NEDGE, 2);
    EXPECT_EQ(SIZE_TEXT(6), " 2");

    select({4});   // the unit cell alone: the bond-radius field is the coloured proportion
    APPLY_BONDRAD(1.7f);
    EXPECT_EQ(UNITCELL_COLORED_FRACTION, 1.0f);
    select({1, 3});
    APPLY_BONDRAD(-1.0f);
    EXPECT_EQ(ATOM(1).bondrad, 0.0f);
    EXPECT_EQ(BONDRADIUS_TEXT(1), "      0.00");
    // No bond is longer than 10 A: a larger bonding radius is refused for every selected type.
    select({1, 2});
    APPLY_BONDRAD(10.0f);
    EXPECT_EQ(ATOM(2).bondrad, 10.0f);
    EXPECT_TRUE(box_texts().empty());
    APPLY_BONDRAD(10.5f);
    EXPECT_EQ(ATOM(1).bondrad, 10.0f);
    EXPECT_EQ(ATOM(2).bondrad, 10.0f);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Bonding radius out of range for atom: Na"});
    shown_boxes().clear();
    // A larger radius the type already has (from the attribute file) is shown without a box.
    ATOM(1).bondrad = 15.004f;
    select({1});
    APPLY_BONDRAD(15.0f);   // as the field shows it, "     15.00"
    EXPECT_TRUE(box_texts().empty());
    APPLY_BONDRAD(15.1f);
    EXPECT_EQ(box_texts().size(), 1u);
    shown_boxes().clear();
    select({4});
    APPLY_BONDRAD(15.0f);   // the unit cell's proportion is no radius
    EXPECT_EQ(UNITCELL_COLORED_FRACTION, 1.0f);
    EXPECT_TRUE(box_texts().empty());

    select({3});
    APPLY_SHAPE("None");
    EXPECT_EQ(ATOM(3).shape, SHAPE_NONE);   // an anion's None is 5, not 3
    select({4, 5});
    APPLY_SHAPE("Off");
    EXPECT_FALSE(CELL_SHOWN);
    EXPECT_FALSE(BOND);
    EXPECT_FALSE(port.checked.at(IDM_UNIT_CELL));
    EXPECT_FALSE(port.checked.at(IDM_BONDS));

    // Only the first SELECTION_COUNT entries are edited (the display writes one entry's values).
    select({1, 2});
    SELECTION_COUNT = 1;
    APPLY_SIZE(0.5f);
    EXPECT_EQ(ATOM(1).radius, 0.5f);
    EXPECT_EQ(ATOM(2).radius, 12.0f);
}

TEST_F(AtomDialogTest, SwatchColourGoesToEachEntryButATricolourCell) {
    types({{"Na", true}, {"Cl", false}});
    const float before[3] = {UnitCellcolor[0], UnitCellcolor[1], UnitCellcolor[2]};
    CURRENT_COLOR[0] = 0.2f; CURRENT_COLOR[1] = 0.4f; CURRENT_COLOR[2] = 0.6f;
    select({1, 3, 6});
    UNITCELL_TRICOLOR = true;
    STORE_SWATCH_COLOR();
    EXPECT_EQ(ATOM(1).colour[1], 0.4f);
    EXPECT_EQ(UnitCellcolor[0], before[0]);
    EXPECT_EQ(BackGroundcolor[2], 0.6f);
    UNITCELL_TRICOLOR = false;
    STORE_SWATCH_COLOR();
    EXPECT_EQ(UnitCellcolor[2], 0.6f);
}

TEST_F(AtomDialogTest, RadiosChangeRolesAndShapes) {
    types({{"Si", true}, {"Ti", true}, {"O", false}});
    ATOM(3).shape = SHAPE_ELLIPSOID;
    select({3});
    EXPECT_EQ(MAKEITCATION(), std::vector<int>{1});
    EXPECT_EQ(ATOM(3).shape, SHAPE_SPHERE);
    EXPECT_TRUE(CATION_FLAG[3]);
    EXPECT_TRUE(CATION_CHANGED);

    ATOM(1).shape = SHAPE_POLYHEDRON;
    ATOM(2).shape = SHAPE_ELLIPSOID;
    select({1, 2});
    MAKEITANION();
    EXPECT_EQ(ATOM(1).shape, SHAPE_SPHERE);
    EXPECT_EQ(ATOM(2).shape, SHAPE_ELLIPSOID);
    EXPECT_FALSE(CATION_FLAG[1]);

    select({4});   // unit cell alone: Tricolor / Unicolor
    UNITCELL_TRICOLOR = true;
    MAKEITANION();
    EXPECT_FALSE(UNITCELL_TRICOLOR);
    MAKEITCATION();
    EXPECT_TRUE(UNITCELL_TRICOLOR);
}

TEST_F(AtomDialogTest, SelectionTests) {
    types({{"Na", true}, {"Cl", false}});
    select({1, 2});
    EXPECT_FALSE(FINDIFNOTATOM(2));
    EXPECT_TRUE(FINDIFNOTCATION(2));
    EXPECT_TRUE(FINDIFBOTHCATIONANDANION(2));
    EXPECT_FALSE(FINDIFNOTCATION(1));
    select({1, 4});
    EXPECT_TRUE(FINDIFNOTATOM(2));
    select({3});
    EXPECT_TRUE(UNIT_CELL_ALONE());
}

TEST_F(AtomDialogTest, CancelRestoresEveryEditButTheCellAndBondSwitches) {
    types({{"Na", true}, {"Cl", false}});
    ATOM(2).bondrad = 1.5f;
    ATOM(2).shape = SHAPE_ELLIPSOID;
    TAKE_ATOM_DIALOG_BACKUP();
    // The anion made a cation, its bonding radius and colour edited, the settings changed.
    select({2});
    MAKEITCATION();
    APPLY_BONDRAD(3.0f);
    CURRENT_COLOR[0] = 1; CURRENT_COLOR[1] = 0; CURRENT_COLOR[2] = 0;
    STORE_SWATCH_COLOR();
    select({3, 4, 5, 6});
    APPLY_SIZE(7.0f);
    APPLY_SHAPE("Off");
    UNITCELL_TRICOLOR = false;
    ACELL_COLOR[1] = 0.5f;
    ATOM_DIALOG_START = 2;

    ATOM_DIALOG_CANCEL();
    EXPECT_EQ(ATOM(2).bondrad, 1.5f);
    EXPECT_EQ(ATOM(2).shape, SHAPE_ELLIPSOID);   // the Cation radio made it a sphere
    EXPECT_EQ(ATOM(2).colour[0], 0.0f);
    EXPECT_EQ(ATOM(3).radius, 0.0f);
    EXPECT_EQ(BONDRAD, 0.08f);
    EXPECT_EQ(NEDGE, 1);
    EXPECT_TRUE(UNITCELL_TRICOLOR);
    EXPECT_EQ(ACELL_COLOR[1], 0.0f);
    EXPECT_FALSE(CATION_CHANGED);
    EXPECT_EQ(ATOM_DIALOG_START, 0);
    EXPECT_FALSE(CELL_SHOWN);   // On/Off stays as chosen
    EXPECT_FALSE(BOND);
}

TEST_F(AtomDialogTest, OkAfterARoleChangeMovesTheCationsFirstWithTheirTables) {
    // Na (cation), Cl (anion), K (anion), one unit-cell atom of each type.
    add_atom("Na", 0, 0, 0, 3.0f);
    add_atom("Cl", 0.5f, 0, 0);
    add_atom("K", 0, 0.5f, 0, 3.0f);
    add_atom("Unit Cell", 0, 0, 0);
    NCAT = 1;
    for (int t = 1; t <= 3; ++t) {
        ITEMP(t) = t;
        for (int k = 1; k <= 6; ++k) {
            BETA(k, t) = 10.0f * t + k;
            TEMPIN(k, t) = 100.0f * t + k;
        }
        ++NUC;
        IUCPAR(NUC) = t;
        for (int k = 1; k <= 3; ++k) XUC(NUC, k) = ATOM(t).xyz[k - 1];
        BETAUC(1, NUC) = -1.0f;
    }
    CART(CELLPAR.data(), CARTM.data());
    HIDEGEN = 2;
    DRAW_LIMITS(4) = 3.0f;
    INIT_CATION_FLAGS();
    LIST_ENTRY_TEXTS();
    TAKE_ATOM_DIALOG_BACKUP();
    select({3});
    MAKEITCATION();
    PARM_FILE = temp / "reorder_VREKPARM.INI";
    ATOM_DIALOG_OK();

    EXPECT_EQ(NCAT, 2);
    const char* names[] = {"Na", "K", "Cl", "Unit Cell"};
    const int from[] = {1, 3, 2};
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(trimmed(ATOM(t).name, 10), names[t - 1]);
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(ITEMP(t), from[t - 1]);
        EXPECT_EQ(BETA(6, t), 10.0f * from[t - 1] + 6);
        EXPECT_EQ(TEMPIN(1, t), 100.0f * from[t - 1] + 1);
    }
    // Each unit-cell atom keeps its type: the one that was K (type 3) is now type 2.
    EXPECT_EQ(IUCPAR(1), 1);
    EXPECT_EQ(IUCPAR(2), 3);
    EXPECT_EQ(IUCPAR(3), 2);
    // Back to the unit cell: limits, no hide steps, drawn atoms regenerated with the K cations.
    EXPECT_EQ(DRAW_LIMITS(4), 1.0f);
    EXPECT_EQ(HIDEGEN, 0);
    int k_drawn = 0;
    for (int d = 1; d <= NDRAWN - 8; ++d)
        if (IDPAR(d) == 2) ++k_drawn;
    EXPECT_GT(k_drawn, 0);
    EXPECT_FALSE(CATION_CHANGED);
    EXPECT_EQ(shelltest::read_lines(PARM_FILE.str()).size(), 38u);
}

TEST_F(AtomDialogTest, OkRebuildsTheBondsOfATypeWhoseBondingRadiusChanged) {
    // One cation with two anions at 2 and 4 angstrom in a 10 angstrom cell.
    add_atom("Ca", 0.5f, 0.5f, 0.5f, 2.5f);
    add_atom("O1", 0.7f, 0.5f, 0.5f);
    add_atom("O2", 0.5f, 0.9f, 0.5f);
    add_atom("Unit Cell", 0, 0, 0);
    NCAT = 1;
    each_type_once_in_cell(3);
    CART(CELLPAR.data(), CARTM.data());
    ALTER_LIMITS0();
    auto bonds_of_ca = [] {
        for (int d = 1; d <= NDRAWN - 8; ++d)
            if (IDPAR(d) == 1) return partners(d).size();
        return size_t(99);
    };
    ASSERT_EQ(bonds_of_ca(), 1u);
    // O2 is drawn without a bond: raise the radius past it, then lower it below both.
    INIT_CATION_FLAGS();
    LIST_ENTRY_TEXTS();
    PARM_FILE = temp / "bonds_VREKPARM.INI";
    TAKE_ATOM_DIALOG_BACKUP();
    ATOM(1).bondrad = 4.5f;
    ATOM_DIALOG_OK();
    EXPECT_EQ(bonds_of_ca(), 2u);
    TAKE_ATOM_DIALOG_BACKUP();
    ATOM(1).bondrad = 1.0f;
    ATOM_DIALOG_OK();
    EXPECT_EQ(bonds_of_ca(), 0u);
    for (int d = 1; d <= NDRAWN - 8; ++d) EXPECT_TRUE(partners(d).empty()) << d;
}

TEST_F(AtomDialogTest, CustomColoursAreTheFirstSixteenDistinctTypeColours) {
    for (int i = 0; i < 20; ++i) {
        const int n = add_atom("X", 0, 0, 0);
        ATOM(n).colour[0] = static_cast<float>(i % 18) / 17.0f;   // types 19 and 20 repeat 1 and 2
    }
    unsigned c[16];
    CUSTOM_COLOURS(c);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(c[i], COLOR_TO_RGB8(ATOM(i + 1).colour)) << i;
    NATOM = 3;
    ATOM(3).colour[0] = ATOM(1).colour[0];
    CUSTOM_COLOURS(c);
    EXPECT_EQ(c[1], COLOR_TO_RGB8(ATOM(2).colour));
    EXPECT_EQ(c[2], 0u);   // the repeat fills no slot
    const float third[3] = {1.0f / 3, 0.999f, 0.0f};
    EXPECT_EQ(COLOR_TO_RGB8(third), 0x0000FE55u);   // truncated: 85, 254, 0
}

TEST_F(AtomDialogTest, EachTricolourBandIsChosenOnceEvenOnItsBorder) {
    // Swatch at screen x 100 .. 160, y 50 .. 70: borders at 120 and 140.
    const struct { int x, y, band; } cases[] = {
        {100, 60, 0}, {120, 60, 0}, {121, 60, 1}, {140, 50, 1}, {141, 70, 2}, {160, 60, 2},
        {99, 60, -1}, {161, 60, -1}, {130, 49, -1}, {130, 71, -1},
    };
    for (auto& c : cases) EXPECT_EQ(BAND_AT(100, 50, 160, 70, c.x, c.y), c.band) << c.x << "," << c.y;
}

struct AttributeFileTest : AtomDialogTest {
    std::string path;
    void SetUp() override {
        AtomDialogTest::SetUp();
        path = temp / "atomattr.INI";
        set_fixed(ATOMATTR_FILE, PATHLEN, path);
    }
    void type(const char* name, float r, float radius, float bondrad) {
        const int n = add_atom(name, 0, 0, 0, bondrad);
        ATOM(n).colour[0] = r;
        ATOM(n).radius = radius;
    }
};

TEST_F(AttributeFileTest, SaveMergesTypesByElementKeyKeepingOtherRows) {
    type("Si1", 0.333f, 1.005f, 2.0f);
    type("O1", 0.1f, 1.0f, 0.0f);
    type("O2", 0.2f, 1.2f, 0.0f);
    add_atom("Unit Cell", 0, 0, 0);
    SAVEATOMATTRIBUTES();
    auto lines = shelltest::read_lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "atom    r    g    b     radius bonding rad");
    EXPECT_EQ(lines[1], "SI   0.33 0.00 0.00       1.00       2.00");   // 1.005f lies below 1.005
    EXPECT_EQ(lines[2], "O    0.20 0.00 0.00       1.20       0.00");   // the later O wins

    // A second structure: O updated in place, SI kept, CA appended; a damaged row and what follows
    // are lost, a hand-written "xx" row is a row of its own.
    shelltest::write_file(path, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\nxx\nZn   abcd\nFE   0.10 0.10 0.10       1.00       1.00\n");
    CLEAR_STRUCTURE_TABLES();
    type("Ca", 0.5f, 1.5f, 2.5f);
    type("OW", 0.9f, 0.9f, 0.0f);
    type("XX1", 0.4f, 0.4f, 0.4f);
    add_atom("Unit Cell", 0, 0, 0);
    SAVEATOMATTRIBUTES();
    lines = shelltest::read_lines(path);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1].substr(0, 2), "SI");
    EXPECT_EQ(lines[2], "O    0.90 0.00 0.00       0.90       0.00");
    EXPECT_EQ(lines[3], "xx   0.00 0.00 0.00       0.00       0.00");
    EXPECT_EQ(lines[4], "CA   0.50 0.00 0.00       1.50       2.50");
    EXPECT_EQ(lines[5].substr(0, 2), "XX");
    // The structure reader takes the saved values back.
    ATOMCOL(1);
    EXPECT_FLOAT_EQ(ATOM(1).radius, 1.5f);
}

TEST_F(AttributeFileTest, ARowTheFileCannotHoldIsRefusedAndNoSaveLosesARow) {
    // A hand-edited radius of 1e9 A in the first row: the fixed fields cannot write it back.
    const std::string si = "SI   0.10 0.20 0.30 1000000000       1.00";
    const std::string mg = "MG   0.40 0.50 0.60       0.80       2.20";
    const std::string ca = "CA   0.70 0.80 0.90       1.10       2.80";
    const std::string header = ATOMATTR_HEADER;
    shelltest::write_file(path, header + "\n" + si + "\n" + mg + "\n" + ca + "\n");

    // Reading: the refused row leaves Si its built-in look, and the rows after it are still read.
    add_atom("Si1", 0, 0, 0, 2.0f);
    add_atom("Ca1", 0, 0, 0, 2.6f);
    ATOMCOL(1);
    ATOMCOL(2);
    EXPECT_LT(ATOM(1).radius, 10.0f);
    EXPECT_FLOAT_EQ(ATOM(1).bondrad, 2.0f);
    EXPECT_FLOAT_EQ(ATOM(2).radius, 1.1f);
    EXPECT_FLOAT_EQ(ATOM(2).bondrad, 2.8f);

    // Two saves of a structure without Si, Mg or Ca keep every row; the refused one as it stands.
    CLEAR_STRUCTURE_TABLES();
    type("Na", 0.5f, 1.0f, 2.4f);
    add_atom("Unit Cell", 0, 0, 0);
    const std::string na = "NA   0.50 0.00 0.00       1.00       2.40";
    for (int save = 1; save <= 2; ++save) {
        SAVEATOMATTRIBUTES();
        EXPECT_EQ(shelltest::read_lines(path), (std::vector<std::string>{header, si, mg, ca, na})) << "save " << save;
    }

    // A type of the refused row's key replaces it with values the file holds.  A type whose own
    // value does not fit (a sphere radius typed into the dialog) leaves its row as it was.
    CLEAR_STRUCTURE_TABLES();
    type("Si1", 0.25f, 0.5f, 1.5f);
    type("Mg", 0.9f, 2e8f, 2.0f);
    add_atom("Unit Cell", 0, 0, 0);
    SAVEATOMATTRIBUTES();
    EXPECT_EQ(shelltest::read_lines(path),
              (std::vector<std::string>{header, "SI   0.25 0.00 0.00       0.50       1.50", mg, ca, na}));
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(AttributeFileTest, AnUnwritableFileIsLeftAloneSilently) {
    type("Na", 0.5f, 1.0f, 1.0f);
    add_atom("Unit Cell", 0, 0, 0);
    set_fixed(ATOMATTR_FILE, PATHLEN, temp / "no_such_folder/atomattr.INI");
    SAVEATOMATTRIBUTES();
    EXPECT_TRUE(box_texts().empty());
}

}  // namespace
