/*
 * Checks the reading and writing of numbers in free-form and fixed-width text, mostly against
 * small tables of input and expected result. Readers signal bad input by returning false, and the
 * tables compare the value only where success is expected. The output functions return the
 * finished field instead, filled with asterisks when the number does not fit.
 */
#include "formatted_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// fraction is handed to parse_real and decides whether "1/3" is a value or a failure.
struct RealCase { const char* text; bool fraction; bool ok; double value; };

TEST(FormattedText, FreeFormatReals) {
    const RealCase cases[] = {
        {"1.5", false, true, 1.5},        {"-2", false, true, -2},          {"+.25", false, true, 0.25},
        {"3.", false, true, 3.0},         {"1.5E-3", false, true, 1.5e-3},  {"1.5D-3", false, true, 1.5e-3},
        {"1.5d2", false, true, 150},      {"1.5-3", false, true, 1.5e-3},   {"2.0+1", false, true, 20},
        {"1/3", true, true, 1.0 / 3},     {"-1/4", true, true, -0.25},      {"1/3", false, false, 0},
        {"1/0", true, false, 0},          {"1/", true, false, 0},           {"/2", true, false, 0},
        {"x", false, false, 0},           {"1.2.3", false, false, 0},       {"E5", false, false, 0},
        {"1E", false, false, 0},          {"1e999", false, false, 0},       {"", false, false, 0},
        {"-", false, false, 0},           {"12a", false, false, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(ftext::parse_real(c.text, v, c.fraction), c.ok) << c.text;
        if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(FormattedText, ReaderWalksBlanksCommasAndTexts) {
    // The empty middle text is passed over and the comma separates like a blank, so four reads
    // give 1, 2, 3/4 and 7 and a fifth fails.
    ftext::FreeReader r(std::vector<std::string_view>{"  1.0, 2  ", "", " 3/4  7"});
    double a, b, c;
    int n;
    ASSERT_TRUE(r.real(a));
    ASSERT_TRUE(r.real(b));
    ASSERT_TRUE(r.real(c, true));
    ASSERT_TRUE(r.integer(n));
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 2.0);
    EXPECT_EQ(c, 0.75);
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(r.at_end());
    EXPECT_FALSE(r.real(a));

    int i = 0;
    EXPECT_FALSE(ftext::read_int("2.5", i));
    EXPECT_FALSE(ftext::read_int("1 2", i));
    EXPECT_TRUE(ftext::read_int(" -12 ", i));
    EXPECT_EQ(i, -12);
    EXPECT_FALSE(ftext::read_int("99999999999", i));
}

TEST(FormattedText, FixedFields) {
    // implied is the number of decimals assumed when the field has no point: " 1234" with 2 gives
    // 12.34, but "12.34" with 3 stays 12.34. Blanks are dropped, not read as zeros, so " -5  "
    // with 1 is -0.5.
    struct C { const char* f; int implied; bool ok; double v; };
    const C cases[] = {
        {"     ", 0, true, 0},  {" 1 2 ", 0, true, 12}, {"  1.5", 0, true, 1.5}, {" 1234", 2, true, 12.34},
        {"12.34", 3, true, 12.34}, {" -5  ", 1, true, -0.5}, {" 1.x ", 0, false, 0}, {"1.5-3", 0, true, 1.5e-3},
    };
    for (const auto& c : cases) {
        double v = -1;
        EXPECT_EQ(ftext::read_fixed_real(c.f, v, c.implied), c.ok) << c.f;
        if (c.ok) EXPECT_NEAR(v, c.v, 1e-12) << c.f;
    }
    int n = -1;
    EXPECT_TRUE(ftext::read_fixed_int("    ", n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(ftext::read_fixed_int(" 4 2", n));
    EXPECT_EQ(n, 42);
    // The first number is a column counted from 1, the second a width; a field running past the
    // text is shortened or empty.
    EXPECT_EQ(ftext::field("abcdef", 3, 2), "cd");
    EXPECT_EQ(ftext::field("abc", 3, 5), "c");
    EXPECT_EQ(ftext::field("abc", 7, 2), "");
}

TEST(FormattedText, OutputFieldsAndOverflow) {
    EXPECT_EQ(ftext::I(42, 5), "   42");
    EXPECT_EQ(ftext::I(-42, 3), "-42");
    EXPECT_EQ(ftext::I(12345, 4), "****");
    EXPECT_EQ(ftext::F(3.14159, 8, 3), "   3.142");
    EXPECT_EQ(ftext::F(-0.5, 6, 2), " -0.50");
    // The zero before the point is given up when the width is one short.
    EXPECT_EQ(ftext::F(0.5, 3, 2), ".50");
    EXPECT_EQ(ftext::F(-0.5, 4, 2), "-.50");
    EXPECT_EQ(ftext::F(123.456, 5, 2), "*****");
    // 2.5 is exact in binary, so this is a true half; it goes away from zero, not to the even 2.
    EXPECT_EQ(ftext::F(2.5, 4, 0), "  3.");
    EXPECT_EQ(ftext::F(-0.125, 6, 2), " -0.13");
    EXPECT_EQ(ftext::F(9.995, 5, 2), " 9.99") << "9.995 is stored just below the half";
    EXPECT_EQ(ftext::F(9.9951, 5, 2), "10.00");
    EXPECT_EQ(ftext::F(99.996, 5, 2), "*****");
    EXPECT_EQ(ftext::F(0.0, 4, 1), " 0.0");
    EXPECT_EQ(ftext::F(1.0 / 0.0, 6, 2), "******");
    EXPECT_EQ(ftext::E(123.45, 10, 4), "0.1235E+03");
    EXPECT_EQ(ftext::E(-123.45, 11, 4), "-0.1235E+03");
    EXPECT_EQ(ftext::E(-123.45, 10, 4), "-.1235E+03");
    EXPECT_EQ(ftext::E(0.0, 10, 3), " 0.000E+00");
    EXPECT_EQ(ftext::E(0.99999, 10, 3), " 0.100E+01");
    // A three-digit exponent takes the place of the letter E: 1e-120 is 0.100 times 10 to the
    // -119.
    EXPECT_EQ(ftext::E(1e-120, 10, 3), " 0.100-119");
    EXPECT_EQ(ftext::E(5.0, 6, 4), "******");
    EXPECT_EQ(ftext::A("Si", 4), "  Si");
    EXPECT_EQ(ftext::A("Silicon", 3), "Sil");
    EXPECT_EQ(ftext::X(3), "   ");
}

}  // namespace
