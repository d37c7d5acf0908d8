/*
 * Turns pixel rows into Windows bitmap files and reads such files back into their header, colour
 * data and pixels. Both writers check the size and the length of the buffer they are given, fill
 * an InfoHeader, and pass through FILE_BYTES, which lays out the whole file in memory, to
 * WRITE_FILE. Reading runs the other way: READ_FILE loads the whole file and PARSE checks it
 * before copying anything out. STRIDE gives both directions the same row length, so it decides how
 * many pixel bytes are written and how many are expected. No state is kept between calls.
 */
#include "bitmap_fns.h"

#include <cstdio>
#include <cstdlib>

namespace bmp {

namespace {

// The pixel rows go to the file in pieces of at most 240 000 four-byte words.
constexpr std::size_t WRITE_PIECE = 960000;
// Bounds the 32-bit size fields too: a 24-bit frame at this limit takes 98304 * 32768 = 3221225472
// pixel bytes, which still fits.
constexpr std::int32_t MAX_SIDE = 32768;

// Low byte first, whatever the byte order of the machine, as the bitmap format requires; put32
// builds on this.
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Does no bounds check: the caller must know that at + 1 lies inside b (at + 3 for get32).
std::uint32_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return get16(b, at) | get16(b, at + 2) << 16;
}

bool sane_size(std::int32_t width, std::int32_t height) {
    return width >= 1 && height >= 1 && width <= MAX_SIDE && height <= MAX_SIDE;
}

}  // namespace

// Bytes in one pixel row, rounded up first to whole bytes and then to a multiple of four. For
// example, 5 pixels of 24 bits are 120 bits, 15 bytes, so 16 with padding.
std::uint32_t STRIDE(std::int32_t width, int bits) {
    std::uint64_t bytes = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits) + 7) / 8;
    return static_cast<std::uint32_t>((bytes + 3) / 4 * 4);
}

std::vector<std::uint8_t> FILE_BYTES(const InfoHeader& info, const std::vector<std::uint8_t>& after_header,
                                     const std::uint8_t* pixels, std::size_t pixel_bytes) {
    // The pixels start right after the headers and the colour data, so a longer after_header moves
    // them back by as much.
    const std::uint32_t offset = HEADERS_SIZE + static_cast<std::uint32_t>(after_header.size());
    std::vector<std::uint8_t> b;
    b.reserve(offset + pixel_bytes);
    b.push_back('B');
    b.push_back('M');
    put32(b, offset + static_cast<std::uint32_t>(pixel_bytes));
    put16(b, 0);
    put16(b, 0);
    put32(b, offset);
    put32(b, INFO_HEADER_SIZE);
    put32(b, static_cast<std::uint32_t>(info.width));
    put32(b, static_cast<std::uint32_t>(info.height));
    put16(b, info.planes);
    put16(b, info.bit_count);
    put32(b, info.compression);
    put32(b, info.image_size);
    put32(b, static_cast<std::uint32_t>(info.x_per_metre));
    put32(b, static_cast<std::uint32_t>(info.y_per_metre));
    put32(b, info.colours_used);
    put32(b, info.colours_important);
    b.insert(b.end(), after_header.begin(), after_header.end());
    if (pixel_bytes) b.insert(b.end(), pixels, pixels + pixel_bytes);
    return b;
}

bool WRITE_FILE(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (std::size_t at = 0; ok && at < bytes.size(); at += WRITE_PIECE) {
        std::size_t n = bytes.size() - at < WRITE_PIECE ? bytes.size() - at : WRITE_PIECE;
        ok = std::fwrite(bytes.data() + at, 1, n, f) == n;
    }
    // The file is closed even after a failed write, and a failing close counts as failure, because
    // buffered bytes may reach the disk only then. A failed write leaves the partial file in
    // place.
    return std::fclose(f) == 0 && ok;
}

// Expects rows already padded to STRIDE. They are changed in place, so a second call with the same
// buffer would swap the colours back.
bool WRITE_FRAME_BITMAP(const std::string& path, std::int32_t width, std::int32_t height,
                        std::vector<std::uint8_t>& rows) {
    if (!sane_size(width, height)) return false;
    const std::uint32_t stride = STRIDE(width, 24);
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (rows.size() < size) return false;
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * stride;
        // Exchanges the first and third byte of each pixel, since a 24-bit bitmap stores blue
        // first; the padding at the row's end is left alone.
        for (std::int32_t x = 0; x < width; ++x) std::swap(row[3 * x], row[3 * x + 2]);
    }
    InfoHeader info;
    info.width = width;
    info.height = height;
    info.planes = 1;
    info.bit_count = 24;
    info.image_size = static_cast<std::uint32_t>(size);
    info.x_per_metre = info.y_per_metre = 4724;
    return WRITE_FILE(path, FILE_BYTES(info, {}, rows.data(), size));
}

bool WRITE_CAPTURE_BITMAP(const std::string& path, std::int32_t width, std::int32_t height, int planes, int bits,
                          const std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& colours,
                          CaptureLayout layout) {
    if (!sane_size(width, height)) return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    const std::uint32_t stride = STRIDE(width, bits);
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (pixels.size() < size) return false;
    InfoHeader info;
    info.width = width;
    info.height = height;
    info.planes = static_cast<std::uint16_t>(planes);
    info.bit_count = static_cast<std::uint16_t>(bits);
    std::vector<std::uint8_t> table;
    // Only 8-bit captures carry a colour table, 256 entries of four bytes. They also override the
    // planes argument with 1; the other depths keep it and leave the remaining header fields at
    // their defaults.
    if (bits == 8) {
        if (colours.size() < 1024) return false;
        info.planes = 1;
        info.image_size = static_cast<std::uint32_t>(size);
        info.x_per_metre = info.y_per_metre = 3780;
        info.colours_used = 256;
        table.assign(colours.begin(), colours.begin() + 1024);
        // Zeros double the table to 2048 bytes, so the pixels start 1024 bytes later, while
        // colours_used still says 256.
        if (layout == CaptureLayout::Powder) table.resize(2048, 0);
    }
    return WRITE_FILE(path, FILE_BYTES(info, table, pixels.data(), size));
}

// The image is emptied first and filled only after the last check, so a Bad result leaves nothing
// half read in it.
ReadResult PARSE(const std::vector<std::uint8_t>& bytes, Image& image) {
    image = Image{};
    const std::size_t n = bytes.size();
    // This length check covers the fixed-position reads below, the last of which ends at byte 53.
    if (n < HEADERS_SIZE || bytes[0] != 'B' || bytes[1] != 'M') return ReadResult::Bad;
    const std::uint32_t offset = get32(bytes, 10);
    const std::uint32_t header = get32(bytes, 14);
    if (header != 40 && header != 52 && header != 56 && header != 108 && header != 124) return ReadResult::Bad;
    if (FILE_HEADER_SIZE + static_cast<std::uint64_t>(header) > n) return ReadResult::Bad;
    InfoHeader info;
    info.width = static_cast<std::int32_t>(get32(bytes, 18));
    info.height = static_cast<std::int32_t>(get32(bytes, 22));
    info.planes = static_cast<std::uint16_t>(get16(bytes, 26));
    info.bit_count = static_cast<std::uint16_t>(get16(bytes, 28));
    info.compression = get32(bytes, 30);
    info.image_size = get32(bytes, 34);
    info.x_per_metre = static_cast<std::int32_t>(get32(bytes, 38));
    info.y_per_metre = static_cast<std::int32_t>(get32(bytes, 42));
    info.colours_used = get32(bytes, 46);
    info.colours_important = get32(bytes, 50);
    // A negative height is a top-down image; INT32_MIN has no positive counterpart.
    const std::int64_t rows = info.height < 0 ? -static_cast<std::int64_t>(info.height) : info.height;
    if (info.width < 1 || info.width > MAX_SIDE || rows < 1 || rows > MAX_SIDE) return ReadResult::Bad;
    if (info.planes != 1) return ReadResult::Bad;
    const int bits = info.bit_count;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return ReadResult::Bad;
    // No compression; colour masks (3) only where pixels are 16 or 32 bits.
    std::uint64_t extra = 0;
    if (info.compression == 3 && (bits == 16 || bits == 32)) {
        if (header == 40) extra = 12;   // the three masks follow a 40-byte header
    } else if (info.compression != 0) {
        return ReadResult::Bad;
    }
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        if (info.colours_used > most) return ReadResult::Bad;
        // A count of zero means the full table: at 8 bits 256 entries, 1024 bytes.
        extra += 4ull * (info.colours_used ? info.colours_used : most);
    }
    // The pixels may start later than the headers and table need, but not earlier: an 8-bit file
    // with a 40-byte header and full table needs at least 14 + 40 + 1024 = 1078. Refusing offset >
    // n also keeps n - offset below from wrapping round.
    if (offset < FILE_HEADER_SIZE + header + extra || offset > n) return ReadResult::Bad;
    // Needs 64 bits: 32768 x 32768 pixels of 32 bits come to exactly 2^32 bytes.
    const std::uint64_t pixel_bytes = static_cast<std::uint64_t>(STRIDE(info.width, bits)) * rows;
    if (pixel_bytes > n - offset) return ReadResult::Bad;
    image.info = info;
    // Holds everything between the file header and the pixels: info header, masks, colour table
    // and any gap.
    image.info_block.assign(bytes.begin() + FILE_HEADER_SIZE, bytes.begin() + offset);
    image.pixels.assign(bytes.begin() + offset, bytes.begin() + offset + static_cast<std::ptrdiff_t>(pixel_bytes));
    return ReadResult::Ok;
}

// A read error partway gives CannotOpen, like a file that does not open; Bad is left for contents
// that PARSE refuses, an empty file among them.
ReadResult READ_FILE(const std::string& path, Image& image) {
    image = Image{};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return ReadResult::CannotOpen;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return ReadResult::CannotOpen;
    return PARSE(bytes, image);
}

}  // namespace bmp
