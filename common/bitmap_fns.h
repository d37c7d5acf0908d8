// Windows bitmap files (.bmp) as both programs write and the drawing program reads them: the file
// and info headers, the row stride, the frame writer's pixel order, the window-capture layouts and
// the checks a file passes before its pixels are handed to the window system.  Portable: the window
// side only supplies pixels (read back from OpenGL or copied from the screen) and paints what the
// reader returns.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bmp {

constexpr int FILE_HEADER_SIZE = 14;
constexpr int INFO_HEADER_SIZE = 40;
constexpr int HEADERS_SIZE = FILE_HEADER_SIZE + INFO_HEADER_SIZE;   // 54

// The 40-byte info header, field by field.
struct InfoHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bit_count = 24;
    std::uint32_t compression = 0;
    std::uint32_t image_size = 0;
    std::int32_t x_per_metre = 0;
    std::int32_t y_per_metre = 0;
    std::uint32_t colours_used = 0;
    std::uint32_t colours_important = 0;
};

// Bytes of one pixel row: width times bits per pixel, in bytes, rounded up to a multiple of 4.
std::uint32_t STRIDE(std::int32_t width, int bits);

// The whole file: the 14-byte file header (type "BM", the file size, the pixel offset), the info
// header, the block that follows it (colour table and any gap) and the pixel rows.
std::vector<std::uint8_t> FILE_BYTES(const InfoHeader& info, const std::vector<std::uint8_t>& after_header,
                                     const std::uint8_t* pixels, std::size_t pixel_bytes);

// Writes bytes to a file, creating it or replacing its contents; false when the file cannot be
// written completely.
bool WRITE_FILE(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The frame writer: `rows` holds height rows of 3-byte RGB pixels, bottom row first, each row padded
// to STRIDE(width, 24), as OpenGL reads them back with pack alignment 4.  The pixels are turned to
// blue, green, red in place (padding bytes untouched) and written as a 24-bit file at 4724 pixels
// per metre.  Sizes below 1 pixel and a buffer shorter than the rows are refused (false, no file).
bool WRITE_FRAME_BITMAP(const std::string& path, std::int32_t width, std::int32_t height,
                        std::vector<std::uint8_t>& rows);

// Which program wrote a window capture: the 8-bit layouts differ in the colour table's size.
enum class CaptureLayout { Drawing, Powder };

// The window capture: `pixels` holds height rows of STRIDE(width, bits) bytes as the screen copy
// delivered them; `colours` is the 256-entry table (blue, green, red, 0) of an 8-bit capture.
// 8 bits: image size, 3780 pixels per metre, 256 colours, the colour table after the header (the
// powder program follows it with 1024 zero bytes); other depths: image size, resolutions and colour
// counts 0.  Refuses sizes below 1 pixel, depths other than 8, 16, 24 and 32, and short buffers.
bool WRITE_CAPTURE_BITMAP(const std::string& path, std::int32_t width, std::int32_t height, int planes, int bits,
                          const std::vector<std::uint8_t>& pixels, const std::vector<std::uint8_t>& colours,
                          CaptureLayout layout);

// A bitmap file taken apart for painting: the info block is everything between the file header
// and the pixel data (info header, colour masks or table, any gap); `pixels` is stride times the
// number of rows, read from the pixel offset.
struct Image {
    InfoHeader info;
    std::vector<std::uint8_t> info_block;
    std::vector<std::uint8_t> pixels;
};

enum class ReadResult { Ok, CannotOpen, Bad };

// Checks a file's bytes before use: the type "BM", an info header of a known size (40, 52, 56,
// 108 or 124 bytes) inside the file, a pixel offset after the headers and the colour table and
// inside the file, width 1 to 32768, height (either sign) 1 to 32768, one plane, 1, 4, 8, 16, 24 or
// 32 bits per pixel, no compression (or colour masks for 16 and 32 bits), and all pixel rows inside
// the file.  Ok fills the image; Bad leaves it empty.
ReadResult PARSE(const std::vector<std::uint8_t>& bytes, Image& image);
// Reads and checks a file: CannotOpen when it cannot be read.
ReadResult READ_FILE(const std::string& path, Image& image);

}  // namespace bmp
