/*
 * Checks the fixed-width, blank-padded text routines that split lines into words, shift and filter
 * them, read coordinates and turn atomic numbers into element symbols. The routines take a buffer
 * and its length rather than a terminated string, and several edit that buffer in place. Each case
 * therefore pads its text to the full width first, calls the routine, then compares either the
 * trimmed result or the whole buffer, trailing blanks included. Outputs are often preset to values
 * no correct result would give, so an untouched output shows.
 */
#include "textlines.h"

#include <gtest/gtest.h>

#include <string>

#include "fixedtext.h"

namespace {

// s must not be longer than n: the subtraction is unsigned, so a longer s would wrap to a huge
// count and make the string constructor throw.
std::string padded(const std::string& s, int n) { return s + std::string(n - s.size(), ' '); }

TEST(TextLines, ReadlnSplitsAtBlanksOnly) {
    struct C { std::string line; int count; std::string first, last; };
    std::string twenty;
    // Nine words of 3 characters and eleven of 4, blanks included, make 71 characters, so all
    // twenty fit in the 120 columns and only the word limit can stop the reading.
    for (int i = 1; i <= 20; ++i) twenty += "w" + std::to_string(i) + " ";
    const C cases[] = {
        {"  Si   0.5  0.25     1/3", 4, "Si", "1/3"},
        {twenty, 17, "w1", "w17"},
        {"", 0, "", ""},
        {"0.5\t0.25", 2, "0.5", "0.25"},
        {"a,b c", 2, "a,b", "c"},
    };
    for (const auto& c : cases) {
        std::string line = padded(c.line, 120);
        char words[MAXWORDS][WORDLEN];
        int count = -1;
        READLN(line.data(), 120, words, count);
        EXPECT_EQ(count, c.count) << c.line;
        // A blank line gives count 0, and words[count - 1] would then lie before the array.
        if (count > 0) {
            EXPECT_EQ(trimmed(words[0], WORDLEN), c.first);
            EXPECT_EQ(trimmed(words[count - 1], WORDLEN), c.last);
        }
        // The 17-word case is left out because w18 to w20 remain in its line, which is checked
        // below.
        if (c.count < 17) EXPECT_EQ(len_trim(line.data(), 120), 0) << "line is consumed";
    }
    std::string line = padded(twenty, 120);
    char words[MAXWORDS][WORDLEN];
    int count = 0;
    READLN(line.data(), 120, words, count);
    EXPECT_EQ(trimmed(line.data(), 120), "w18 w19 w20") << "what follows the 17th word stays";
}

TEST(TextLines, WordAndShiftHelpers) {
    std::string line = padded("   ANISOU 1 2", 40);
    char word[10];
    GET_FIRST_WORD(line.data(), 40, word);
    EXPECT_EQ(std::string(word, 10), "ANISOU    ");
    EXPECT_EQ(trimmed(line.data(), 40), "ANISOU 1 2");

    line = padded("ABCDEFGHIJKLMN x", 40);
    GET_FIRST_WORD(line.data(), 40, word);
    EXPECT_EQ(std::string(word, 10), "ABCDEFGHIJ");

    std::string t = padded("ab cd", 8);
    TRIM_WORD(t.data(), 8);
    // The word and the blank after it are overwritten in place, so cd stays at column 4 until
    // SHIFT_LEFT moves it.
    EXPECT_EQ(t, "   cd   ");
    SHIFT_LEFT(t.data(), 8);
    EXPECT_EQ(t, "cd      ");

    // Starts at -1 so that the 0 expected for a leading blank must have been written by the call.
    int k = -1;
    GET_COLUMNS(" ab", 3, k);
    EXPECT_EQ(k, 0);
    GET_COLUMNS("abc", 3, k);
    EXPECT_EQ(k, 3);
    // Appended as a single character, because a literal with an embedded NUL would be cut at it
    // when converted to a string.
    std::string nul = std::string("ab") + '\0' + "c";
    GET_COLUMNS(nul.data(), 4, k);
    EXPECT_EQ(k, 2);

    std::string f = "a\tb\x01\xe9z  ";
    FILTERLINE(f.data(), static_cast<int>(f.size()));
    // The tab, the control byte and the byte above 127 each become one blank, so the length and
    // the later columns do not change.
    EXPECT_EQ(f, "a b  z  ");
}

TEST(TextLines, ReadXyzNumbersAndFractions) {
    struct C { const char* w[3]; bool ok; float v[3]; };
    const C cases[] = {
        {{"1/2", "-1/4", "0.75"}, true, {0.5f, -0.25f, 0.75f}},
        {{"2/3", "0", "1"}, true, {0.6666667f, 0, 1}},
        {{"x", "0", "0"}, false, {}},
        {{"1/", "0", "0"}, false, {}},
        {{"0.1", "1/0", "0"}, false, {}},
        {{"0.1", "0.2", "1e400"}, false, {}},
        {{"/2", "0", "0"}, false, {}},
        {{"0.5x", "0", "0"}, false, {}},
        // A number ends at a comma: what follows it in the word is not read.
        {{"0.5,0.3", "0.25,x", "1/2,9"}, true, {0.5f, 0.25f, 0.5f}},
        {{",", "0", "0"}, false, {}},
    };
    for (const auto& c : cases) {
        char words[3][WORDLEN];
        for (int i = 0; i < 3; ++i) set_fixed(words[i], WORDLEN, c.w[i]);
        float xyz[3] = {9, 9, 9};
        bool ok = true;
        READ_XYZ(&words[0][0], WORDLEN, xyz, ok);
        EXPECT_EQ(ok, c.ok) << c.w[0] << ' ' << c.w[1] << ' ' << c.w[2];
        // After a failure the values are not compared, since coordinates read before the bad word
        // may already be stored.
        if (c.ok)
            for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(xyz[i], c.v[i]);
    }
    // The coordinates before a failing one are kept.
    char words[3][WORDLEN];
    set_fixed(words[0], WORDLEN, "0.5");
    set_fixed(words[1], WORDLEN, "bad");
    set_fixed(words[2], WORDLEN, "0");
    float xyz[3] = {9, 9, 9};
    bool ok = true;
    READ_XYZ(&words[0][0], WORDLEN, xyz, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(xyz[0], 0.5f);
    // Still the preset 9: the failing word writes nothing to its own coordinate.
    EXPECT_EQ(xyz[1], 9.0f);
}

TEST(TextLines, AtomicNumbersBecomeSymbols) {
    struct C { const char* in; const char* out; };
    // Only a label that is wholly a number from 1 to 99 changes; 99 gives D, while 0, 100 and
    // numbers followed by other text stay as they are.
    const C cases[] = {{"14", "Si"}, {"1", "H"}, {"99", "D"}, {"98", "Cf"}, {"100", "100"},
                       {"0", "0"}, {"14a", "14a"}, {"Si1", "Si1"}, {"8 O", "8 O"}, {"8", "O"}};
    for (const auto& c : cases) {
        char label[10];
        set_fixed(label, 10, c.in);
        CONVERT_ATOMIC_NUMBERS_TO_ATOM_NAMES(label, 10);
        EXPECT_EQ(trimmed(label, 10), c.out) << c.in;
    }
    char label20[20];
    set_fixed(label20, 20, "26");
    CONVERT_ATOMIC_NUMBERS_TO_ATOM_NAMES(label20, 20);
    // Compares all 20 characters, so a digit left behind or a missing blank after Fe would fail.
    EXPECT_EQ(std::string(label20, 20), padded("Fe", 20));
}

}  // namespace
