// Bitmap files: the frame writer's layout and pixel order, the window-capture layouts of both
// programs, the checks a file passes before it is painted, and the names the save and view
// dialogs leave behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bitmap.h"
#include "bitmap_fns.h"
#include "filestate.h"
#include "windowstate.h"
#include "filenames.h"
#include "resource.h"
#include "shell_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An unopenable file gives an empty vector rather than an error, so callers assert the size before
// they index into the result. Binary mode and the stream-buffer iterator keep every byte,
// including line ends and blanks.
Bytes read_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}
void write_bytes(const std::string& path, const Bytes& b) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
std::uint32_t u32(const Bytes& b, size_t at) {
    // The first three bytes are promoted to int and shift without trouble. The top byte is cast
    // first, because a value of 0x80 or more shifted by 24 would run into the sign bit of int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t u16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
void set32(Bytes& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Writes two bytes only, so the neighbouring field survives: the plane count at 26 can be changed
// without touching the bit count at 28.
void set16(Bytes& b, size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Members are initialised in the order declared, so temp must stay above dir, which takes its
// path. File names are joined to dir with no separator added.
struct BitmapFiles : ::testing::Test {
    testsupport::TempFolder temp{"mvshell"};
    std::string dir = temp.path();
};

// OpenGL's read-back: rows bottom first, RGB, each padded to a multiple of 4 bytes; the padding is
// filled with 0xEE so that a writer touching it shows.
Bytes gl_rows(int w, int h) {
    const std::uint32_t stride = bmp::STRIDE(w, 24);
    Bytes rows(stride * h, 0xEE);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Reds start at 10, greens at 100 and blues at 200. For the small sizes used here the
            // ranges never meet, so exchanged channels or rows give a wrong value instead of a
            // chance match.
            std::uint8_t* p = &rows[y * stride + 3 * x];
            p[0] = static_cast<std::uint8_t>(10 + x);        // red
            p[1] = static_cast<std::uint8_t>(100 + y);       // green
            p[2] = static_cast<std::uint8_t>(200 + x + y);   // blue
        }
    return rows;
}

TEST_F(BitmapFiles, FrameWriterStoresEveryRowBlueGreenRedWithItsPadding) {
    // Widths 4k+1 and 4k+2 leave 1 and 2 (and 3 and 2) padding bytes per row.
    for (int w : {1, 5, 6, 4, 2}) {
        SCOPED_TRACE(w);
        const int h = 3;
        const std::uint32_t stride = bmp::STRIDE(w, 24);
        // Together these three checks allow one value only: the smallest multiple of 4 that holds
        // 3 * w bytes. Width 5 needs 15 and gets 16, width 6 needs 18 and gets 20, and width 4
        // needs 12 and gets no padding.
        EXPECT_EQ(stride % 4, 0u);
        EXPECT_GE(stride, 3u * w);
        EXPECT_LT(stride, 3u * w + 4);
        Bytes rows = gl_rows(w, h);
        const std::string path = dir + "frame.bmp";
        ASSERT_TRUE(bmp::WRITE_FRAME_BITMAP(path, w, h, rows));
        Bytes f = read_bytes(path);
        // 14 bytes of file header and 40 of info header come before the rows. At width 5 that
        // makes 54 + 16 * 3 = 102 bytes. The assertion stops the test here, since the reads below
        // index f directly.
        ASSERT_EQ(f.size(), 54 + stride * h);
        EXPECT_EQ(f[0], 'B');
        EXPECT_EQ(f[1], 'M');
        EXPECT_EQ(u32(f, 2), f.size());
        EXPECT_EQ(u32(f, 6), 0u);
        EXPECT_EQ(u32(f, 10), 54u);
        EXPECT_EQ(u32(f, 14), 40u);
        EXPECT_EQ(u32(f, 18), static_cast<std::uint32_t>(w));
        // A positive height means the bottom row is stored first. That is also the order of the
        // read-back, so row y of the input is row y of the file.
        EXPECT_EQ(u32(f, 22), static_cast<std::uint32_t>(h));
        EXPECT_EQ(u16(f, 26), 1u);
        EXPECT_EQ(u16(f, 28), 24u);
        EXPECT_EQ(u32(f, 30), 0u);
        EXPECT_EQ(u32(f, 34), stride * h);
        EXPECT_EQ(u32(f, 38), 4724u);
        EXPECT_EQ(u32(f, 42), 4724u);
        EXPECT_EQ(u32(f, 46), 0u);
        EXPECT_EQ(u32(f, 50), 0u);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Expected values come from the formulas in gl_rows with red and blue exchanged.
                // At width 5, pixel (4, 2) starts at 54 + 32 + 12 = 98 and holds 206, 102, 14.
                const std::uint8_t* p = &f[54 + y * stride + 3 * x];
                EXPECT_EQ(p[0], 200 + x + y) << "blue of " << x << "," << y;
                EXPECT_EQ(p[1], 100 + y);
                EXPECT_EQ(p[2], 10 + x) << "red of " << x << "," << y;
            }
            for (std::uint32_t k = 3 * w; k < stride; ++k) EXPECT_EQ(f[54 + y * stride + k], 0xEE);
        }
        // The reader gives the same rows back.
        bmp::Image img;
        // The reader leaves the pixels in file order, blue first and with the padding. Without a
        // colour table its info block is just the 40-byte header.
        ASSERT_EQ(bmp::READ_FILE(path, img), bmp::ReadResult::Ok);
        EXPECT_EQ(img.info.width, w);
        EXPECT_EQ(img.info_block.size(), 40u);
        EXPECT_EQ(img.pixels, Bytes(f.begin() + 54, f.end()));
    }
}

// Each call breaks one condition. The 4 by 4 buffer holds 48 bytes, while 4 by 5 needs 60. In the
// capture calls 64 bytes are enough for the pixels of a 2 by 2 image, so the refusals come from
// the zero width, the depth of 12 and the 10-byte colour table.
TEST_F(BitmapFiles, WritersRefuseSizesBelowOnePixelAndShortBuffers) {
    Bytes rows = gl_rows(4, 4);
    const std::string path = dir + "none.bmp";
    EXPECT_FALSE(bmp::WRITE_FRAME_BITMAP(path, 0, 4, rows));
    EXPECT_FALSE(bmp::WRITE_FRAME_BITMAP(path, 4, 0, rows));
    EXPECT_FALSE(bmp::WRITE_FRAME_BITMAP(path, -3, 4, rows));
    EXPECT_FALSE(bmp::WRITE_FRAME_BITMAP(path, 4, 5, rows));   // one row short
    EXPECT_FALSE(bmp::WRITE_CAPTURE_BITMAP(path, 0, 2, 1, 32, Bytes(64), {}, bmp::CaptureLayout::Drawing));
    EXPECT_FALSE(bmp::WRITE_CAPTURE_BITMAP(path, 2, 2, 1, 12, Bytes(64), {}, bmp::CaptureLayout::Drawing));
    EXPECT_FALSE(bmp::WRITE_CAPTURE_BITMAP(path, 2, 2, 1, 8, Bytes(64), Bytes(10), bmp::CaptureLayout::Drawing));
    // All the refused calls above share this path, so one check shows that none of them left a
    // file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(path));
    // A folder that does not exist: no file and a false result.
    EXPECT_FALSE(bmp::WRITE_FRAME_BITMAP(dir + "gone/x.bmp", 4, 4, rows));
}

TEST_F(BitmapFiles, CaptureLayoutsByDepthAndProgram) {
    // The pixel offset is 14 + 40 = 54 without a colour table, 54 + 1024 = 1078 with one, and 2102
    // with a further 1024 bytes. Only the 8-bit rows expect an image size, a resolution and a
    // colour count; the other depths expect zeros there.
    struct Case { int bits; bmp::CaptureLayout layout; std::uint32_t offset, image_size, res, colours; };
    const int w = 5, h = 3;
    const std::vector<Case> cases = {
        {8, bmp::CaptureLayout::Drawing, 1078, bmp::STRIDE(w, 8) * h, 3780, 256},
        {8, bmp::CaptureLayout::Powder, 2102, bmp::STRIDE(w, 8) * h, 3780, 256},
        {16, bmp::CaptureLayout::Drawing, 54, 0, 0, 0},
        {24, bmp::CaptureLayout::Powder, 54, 0, 0, 0},
        {32, bmp::CaptureLayout::Drawing, 54, 0, 0, 0},
    };
    Bytes colours(1024);
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<std::uint8_t>(i * 7);
    for (const Case& c : cases) {
        // The sum differs for every case (1086, 2110, 70, 78, 86), so it is enough to tell which
        // one failed.
        SCOPED_TRACE(c.offset + c.bits);
        const std::uint32_t stride = bmp::STRIDE(w, c.bits);
        Bytes pixels(stride * h);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i);
        const std::string path = dir + "cap.bmp";
        // The colour table is passed at every depth. The exact file size checked below shows that
        // it is stored for 8 bits only.
        ASSERT_TRUE(bmp::WRITE_CAPTURE_BITMAP(path, w, h, 1, c.bits, pixels, colours, c.layout));
        Bytes f = read_bytes(path);
        ASSERT_EQ(f.size(), c.offset + stride * h);
        EXPECT_EQ(u32(f, 2), f.size());
        EXPECT_EQ(u32(f, 10), c.offset);
        EXPECT_EQ(u16(f, 28), static_cast<std::uint32_t>(c.bits));
        EXPECT_EQ(u32(f, 34), c.image_size);
        EXPECT_EQ(u32(f, 38), c.res);
        EXPECT_EQ(u32(f, 42), c.res);
        EXPECT_EQ(u32(f, 46), c.colours);
        // Capture pixels are stored byte for byte as handed over, with no exchange of red and blue
        // as in the frame writer.
        EXPECT_EQ(Bytes(f.begin() + c.offset, f.end()), pixels);
        if (c.bits == 8) {
            EXPECT_EQ(Bytes(f.begin() + 54, f.begin() + 1078), colours);
            // The powder program's 1024 zero bytes after the table; the file still reads.
            for (std::uint32_t k = 1078; k < c.offset; ++k) ASSERT_EQ(f[k], 0) << k;
        }
        bmp::Image img;
        EXPECT_EQ(bmp::PARSE(f, img), bmp::ReadResult::Ok);
        // The info block is everything between the 14-byte file header and the pixels: 40 bytes
        // without a table, 1064 with one, and 2088 when the zero bytes follow it.
        EXPECT_EQ(img.info_block.size(), c.offset - 14);
    }
}

// A valid 8-bit file of 3 by 2 pixels with a full colour table.
Bytes small_8bit() {
    // Three 8-bit pixels pad to 4 bytes, so two rows take 8 and the whole file is 1078 + 8 = 1086
    // bytes. The reader tests below patch this file at fixed offsets and depend on that layout.
    Bytes pixels(bmp::STRIDE(3, 8) * 2, 1);
    bmp::InfoHeader info;
    info.width = 3;
    info.height = 2;
    info.bit_count = 8;
    info.colours_used = 256;
    return bmp::FILE_BYTES(info, Bytes(1024, 0x40), pixels.data(), pixels.size());
}

TEST(BitmapReader, AcceptsTheLayoutsThatArePaintable) {
    bmp::Image img;
    EXPECT_EQ(bmp::PARSE(small_8bit(), img), bmp::ReadResult::Ok);
    // Pixel data after a gap following the colour table.
    Bytes gap = small_8bit();
    // The insertion moves the pixels from 1078 to 1094, so the offset field must follow or the
    // reader would take the gap for pixels. The size field is set last, from the grown file.
    gap.insert(gap.begin() + 1078, 16, 0);
    set32(gap, 10, 1078 + 16);
    set32(gap, 2, static_cast<std::uint32_t>(gap.size()));
    ASSERT_EQ(bmp::PARSE(gap, img), bmp::ReadResult::Ok);
    EXPECT_EQ(img.info_block.size(), 1064u + 16u);
    EXPECT_EQ(img.pixels.size(), 8u);
    // A top-down image (negative height) and a file with bytes after the pixels.
    Bytes down = small_8bit();
    set32(down, 22, static_cast<std::uint32_t>(-2));
    EXPECT_EQ(bmp::PARSE(down, img), bmp::ReadResult::Ok);
    Bytes tail = small_8bit();
    // The size field still says 1086 while the file now has 1091 bytes. The reader accepts this
    // and takes only the 8 bytes that the dimensions call for.
    tail.resize(tail.size() + 5, 9);
    ASSERT_EQ(bmp::PARSE(tail, img), bmp::ReadResult::Ok);
    EXPECT_EQ(img.pixels.size(), 8u);
}

TEST(BitmapReader, RefusesBadHeadersAndTruncatedFiles) {
    struct Case { const char* what; std::function<void(Bytes&)> spoil; };
    // Every entry spoils one property of an otherwise valid file. A width of 1 << 30 makes the
    // row's bit count exceed 32 bits, the most negative height has no positive counterpart in 32
    // bits, and compression 3 (colour masks) belongs to 16 and 32 bits.
    const std::vector<Case> cases = {
        {"not BM", [](Bytes& b) { b[1] = 'A'; }},
        {"core header size", [](Bytes& b) { set32(b, 14, 12); }},
        {"header size beyond the file", [](Bytes& b) { set32(b, 14, 124); b.resize(100); }},
        {"offset past the end", [](Bytes& b) { set32(b, 10, static_cast<std::uint32_t>(b.size()) + 1); }},
        {"offset inside the colour table", [](Bytes& b) { set32(b, 10, 60); }},
        {"width 0", [](Bytes& b) { set32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { set32(b, 18, static_cast<std::uint32_t>(-3)); }},
        {"huge width", [](Bytes& b) { set32(b, 18, 1u << 30); }},
        {"height 0", [](Bytes& b) { set32(b, 22, 0); }},
        {"most negative height", [](Bytes& b) { set32(b, 22, 0x80000000u); }},
        {"two planes", [](Bytes& b) { set16(b, 26, 2); }},
        {"7 bits", [](Bytes& b) { set16(b, 28, 7); }},
        {"0 bits", [](Bytes& b) { set16(b, 28, 0); }},
        {"run-length compressed", [](Bytes& b) { set32(b, 30, 1); }},
        {"masks on 8 bits", [](Bytes& b) { set32(b, 30, 3); }},
        {"more colours than 8 bits hold", [](Bytes& b) { set32(b, 46, 257); }},
        {"last pixel row cut", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"only the file header", [](Bytes& b) { b.resize(14); }},
        {"empty", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        Bytes b = small_8bit();
        c.spoil(b);
        bmp::Image img;
        EXPECT_EQ(bmp::PARSE(b, img), bmp::ReadResult::Bad) << c.what;
        // The image is new in each round, so empty blocks mean that a refused file stores nothing
        // in it.
        EXPECT_TRUE(img.pixels.empty()) << c.what;
        EXPECT_TRUE(img.info_block.empty()) << c.what;
    }
}

TEST_F(BitmapFiles, ReadingAMissingFileIsCannotOpenAndATruncatedOneIsBad) {
    bmp::Image img;
    EXPECT_EQ(bmp::READ_FILE(dir + "none.bmp", img), bmp::ReadResult::CannotOpen);
    Bytes b = small_8bit();
    b.resize(b.size() - 3);
    write_bytes(dir + "cut.bmp", b);
    EXPECT_EQ(bmp::READ_FILE(dir + "cut.bmp", img), bmp::ReadResult::Bad);
}

// The names the bitmap dialogs leave behind.
struct BitmapNames : shelltest::ShellTest {};

// Changes ASCII letters only, whatever the locale. The expected folder goes through it too,
// because the temporary path may contain capitals.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

TEST_F(BitmapNames, SaveNameIsThePathWrittenAndFileOpenIsKept) {
    using namespace morvalin;
    FILE_IS_OPEN = true;
    port.dialog_answer = true;
    port.dialog_choice = dir + "Pic.BMP";
    GET_SAVE_BMP_NAME();
    ASSERT_EQ(port.dialogs.size(), 1u);
    EXPECT_TRUE(port.dialogs[0].save);
    EXPECT_EQ(port.dialogs[0].kind, FileDialogKind::Bitmap);
    EXPECT_TRUE(BITMAP_CHOSEN);
    // One choice ends up in two forms: the name to write keeps its capitals, while the name kept
    // for Flip is lowered. The default directory below keeps its case as well.
    EXPECT_EQ(BMP_SAVE_NAME.str(), dir + "Pic.BMP");
    // The name kept for Flip is normalised as stored names are: lower case, ending in ".bmp".
    EXPECT_EQ(BITMAP_FILE.str(), lower(dir + "pic.bmp"));
    EXPECT_EQ(DEFAULT_DIRECTORY.str(), dir);
    EXPECT_TRUE(port.enabled[IDM_FLIP]);
    EXPECT_TRUE(STRUCTURE_SHOWN);
    EXPECT_TRUE(FILE_IS_OPEN);
    EXPECT_EQ(SAVE_MODE, 2);
    auto ini = shelltest::read_lines(dir + "vrekfile.ini");
    // Indexes 5 and 6 are the sixth and seventh lines, so at least seven must exist before they
    // are read.
    ASSERT_GE(ini.size(), 7u);
    EXPECT_EQ(ini[5], lower(dir + "pic.bmp"));
    EXPECT_EQ(ini[6], dir);

    // Whatever extension was typed, the kept name ends in ".bmp"; the file written is the name typed.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Shot", "shot.bmp"},
        {"Shot.DIB", "shot.bmp"},
        {"Two.Dots.bmp", "two.dots.bmp"},
    };
    // Only the last extension is replaced: Two.Dots.bmp keeps its first dot, and Shot without a
    // dot gains the ending. The ini file is read again each time to show that every save updates
    // it.
    for (const auto& [typed, kept] : cases) {
        port.dialog_choice = dir + typed;
        GET_SAVE_BMP_NAME();
        EXPECT_EQ(BMP_SAVE_NAME.str(), dir + typed);
        EXPECT_EQ(BITMAP_FILE.str(), lower(dir) + kept) << typed;
        EXPECT_EQ(shelltest::read_lines(dir + "vrekfile.ini")[5], lower(dir) + kept) << typed;
    }
}

TEST_F(BitmapNames, CancelledDialogsChangeNothing) {
    using namespace morvalin;
    FILE_IS_OPEN = true;
    BITMAP_FILE = "kept.bmp";
    port.dialog_answer = false;
    GET_SAVE_BMP_NAME();
    EXPECT_FALSE(BITMAP_CHOSEN);
    EXPECT_TRUE(FILE_IS_OPEN);
    EXPECT_EQ(SAVE_MODE, 0);
    // Uses count because indexing would insert an entry. The test is that Flip was never switched
    // at all, not merely that it is off.
    EXPECT_FALSE(port.enabled.count(IDM_FLIP));
    EXPECT_FALSE(CHOOSE_BITMAP_TO_VIEW());
    EXPECT_TRUE(FILE_IS_OPEN);
    EXPECT_EQ(BITMAP_FILE.str(), "kept.bmp");
    EXPECT_FALSE(port.dialogs.back().save);
}

TEST_F(BitmapNames, ViewedBitmapKeepsItsCaseAndFolder) {
    using namespace morvalin;
    port.dialog_answer = true;
    // The dot in the folder name checks that the folder is split off at the last separator and
    // that the dot is not taken for the start of an extension.
    const std::string sub = dir + "Sub.Dir" + PATH_SEPARATOR();
    port.dialog_choice = sub + "View.bmp";
    ASSERT_TRUE(CHOOSE_BITMAP_TO_VIEW());
    EXPECT_EQ(BITMAP_FILE.str(), sub + "View.bmp");
    BITMAP_VIEWED();
    EXPECT_EQ(DEFAULT_DIRECTORY.str(), sub);
    EXPECT_FALSE(BITMAP_CHOSEN);
    EXPECT_TRUE(port.enabled[IDM_FLIP]);
}

TEST(BitmapTitles, ViewTitleIsCutAt100AndFlipTitleIsWhole) {
    using namespace morvalin;
    const std::string longpath = "C:\\" + std::string(120, 'p') + ".bmp";
    EXPECT_EQ(VIEW_BITMAP_TITLE("C:\\a.bmp"), "BITMAPVIEW - C:\\a.bmp");
    // The prefix has 13 characters, which leaves 87 of the 127-character path within the limit of
    // 100. The Flip title below keeps the whole path and drops only the trailing blanks.
    EXPECT_EQ(VIEW_BITMAP_TITLE(longpath), "BITMAPVIEW - " + longpath.substr(0, 87));
    EXPECT_EQ(FLIP_BITMAP_TITLE(longpath + "  "), "BITMAP VIEW - " + longpath);
}

}  // namespace
