/*
 * Checks that a LineFile hands out its lines in order, whether they come from a text, a list or a
 * file on disk. Reading moves a position forward by whole lines, and back and rewind move it
 * towards the start again. A read at the end returns false and leaves the caller's buffer as it
 * was.
 */
#include "linefile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "temp_folder.h"

namespace {

// The buffers read into have no terminating null, so the length must be given.
std::string fixed(const char* s, int n) { return std::string(s, static_cast<size_t>(n)); }

TEST(LineFile, LinesEndAtLineFeedsWithTheCarriageReturnRemoved) {
    LineFile f = LineFile::from_text("first\r\nsecond\n\nlast without end");
    std::string l;
    ASSERT_TRUE(f.read(l)); EXPECT_EQ(l, "first");
    ASSERT_TRUE(f.read(l)); EXPECT_EQ(l, "second");
    ASSERT_TRUE(f.read(l)); EXPECT_EQ(l, "");
    ASSERT_TRUE(f.read(l)); EXPECT_EQ(l, "last without end");
    EXPECT_FALSE(f.read(l));
    EXPECT_EQ(l, "last without end");  // unchanged at the end
    EXPECT_EQ(LineFile::from_text("").line_count(), 0u);
    EXPECT_EQ(LineFile::from_text("a\n").line_count(), 1u);
}

TEST(LineFile, FixedTextsAreCutOrPaddedAndTheWholeLineIsConsumed) {
    // The first line is longer than the buffer; its "abc" is dropped, and the next read starts at
    // "ab".
    LineFile f({"0123456789abc", "ab"});
    char t[10];
    ASSERT_TRUE(f.read(t, 10));
    EXPECT_EQ(fixed(t, 10), "0123456789");
    ASSERT_TRUE(f.read(t, 10));
    EXPECT_EQ(fixed(t, 10), "ab        ");
    std::memset(t, 'x', 10);
    EXPECT_FALSE(f.read(t, 10));
    EXPECT_EQ(fixed(t, 10), "xxxxxxxxxx");
}

TEST(LineFile, SteppingBackGivesTheLinesAgain) {
    LineFile f({"1", "2", "3"});
    std::string l;
    f.read(l); f.read(l); f.read(l);
    // Three lines are read, so two back leaves "2" as the next one.
    EXPECT_TRUE(f.back(2));
    ASSERT_TRUE(f.read(l)); EXPECT_EQ(l, "2");
    EXPECT_TRUE(f.back(0));
    ASSERT_TRUE(f.read(l)); EXPECT_EQ(l, "3");
    EXPECT_FALSE(f.back(5));  // more than was read: back at the first line
    ASSERT_TRUE(f.read(l)); EXPECT_EQ(l, "1");
    f.rewind();
    EXPECT_EQ(f.position(), 0u);
}

TEST(LineFile, OpensFilesWithEitherLineEnd) {
    const testsupport::TempFolder temp("linefile");
    const std::string path = temp / "linefile_test.txt";
    {
        // Binary mode keeps Windows from writing "\r\n" as "\r\r\n"; the enclosing block closes
        // the stream before the file is opened for reading.
        std::ofstream out(path, std::ios::binary);
        out << "cell\r\natom\r\n";
    }
    LineFile f;
    ASSERT_TRUE(f.open(path));
    std::string l;
    ASSERT_TRUE(f.read(l)); EXPECT_EQ(l, "cell");
    ASSERT_TRUE(f.read(l)); EXPECT_EQ(l, "atom");
    EXPECT_TRUE(f.at_end());
    std::remove(path.c_str());
    EXPECT_FALSE(f.open(path));
    EXPECT_FALSE(f.is_open());
}

}  // namespace
