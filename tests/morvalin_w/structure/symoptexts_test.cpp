// The operators of the cell block as texts: lattice translations, images of x, y, z and the action
// on h, k, l, from hand-built matrices against their written forms.
#include "symoptexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "structure_fixture.h"

using namespace morvalin;
using namespace mvtest;

namespace {

struct SymopTextTest : StructureTest {};

TEST_F(SymopTextTest, DirectComponentTexts) {
    const struct { std::initializer_list<float> row; const char* text; } cases[] = {
        {{1, 0, 0, 0}, " x"},
        {{-1, 1, 0, 1.0f / 3}, "-x+y+1/3"},
        {{0, 0, 1, 5.0f / 6}, " z+5/6"},
        {{-1, 1, 0, 11.0f / 12}, "-x+y+11/12"},
        {{0, -1, 0, -0.25f}, "-y-1/4"},
        {{2, 0, 0, 0}, " 2x"},
        {{0, 1, -1, 0.5f}, " y-z+1/2"},
        {{1, 0, 0, 0.02f}, " x"},     // no twelfth: the translation is dropped with its sign
        {{0, 0, -1, 1.02f}, "-z"},
    };
    for (const auto& c : cases) {
        std::vector<float> r(c.row);
        set_operators({{r[0], r[1], r[2], r[3], 0, 1, 0, 0, 0, 0, 1, 0}});
        const std::string t = ALPXYZ(1)[0];
        EXPECT_EQ(t.size(), 15u);
        EXPECT_EQ(rtrim(t), c.text);
    }
}

TEST_F(SymopTextTest, LatticeTranslationTexts) {
    set_operators({IDENTITY}, {{0, 0, 0}, {0.5f, 0.5f, 0}, {0.02f, 11.0f / 12, 5.0f / 12}, {-1.0f / 3, 1.5f, 0.0005f}});
    EXPECT_EQ(ALPLAT(1), "     0     0     0");
    EXPECT_EQ(ALPLAT(2), "   1/2   1/2     0");
    EXPECT_EQ(ALPLAT(3), "  0.02 11/12  5/12");
    EXPECT_EQ(ALPLAT(4), "   1/3  1.50     0");   // the sign of a fraction is not shown
}

TEST_F(SymopTextTest, SectionsOfTheThreefoldAxis) {
    // P3: x,y,z; -y,x-y,z; -x+y,-x,z.
    set_operators({IDENTITY, {0, -1, 0, 0, 1, -1, 0, 0, 0, 0, 1, 0}, {-1, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0}});
    std::vector<std::string> lines;
    WRITE_SYMMETRY_OPERATIONS(lines);
    const std::vector<std::string> expected = {
        "Symmetry Transformations",
        "Lattice vectors:",
        "   1       0     0     0",
        "Direct Symmetry Generators",
        "   1   x         y         z        ",
        "   2  -y         x-y       z        ",
        "   3  -x+y      -x         z        ",
        "Reciprocal Symmetry Generators",
        // Columns with a leading minus move the other texts right by one; the third has none.
        "    1      h     k    l     ",
        "    2      k    -h-k  l     ",
        "    3     -h-k   h    l     ",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(SymopTextTest, ReciprocalTextsAreTheTransposeWithoutBlankWhenNoMinus) {
    set_operators({IDENTITY, {0, 1, 0, 0.5f, 1, 0, 0, 0, 0, 0, 1, 0.25f}});
    std::vector<std::string> lines;
    RLV(lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "    1     h     k     l     ");
    EXPECT_EQ(lines[2], "    2     k     h     l     ");
    // A translation of 11/12 shows whole within the ten visible characters.
    set_operators({{-1, 1, 0, 11.0f / 12, 0, 1, 0, 0, 0, 0, 1, 0}});
    lines.clear();
    GENXYZ(lines);
    EXPECT_EQ(lines[4], "   1  -x+y+11/12 y         z        ");
}

}  // namespace
