/*
 * Copies a rectangle of pixels into an off-screen bitmap, reads them back as uncompressed rows
 * with GetDIBits and hands them to bmp::WRITE_CAPTURE_BITMAP. The source argument picks both the
 * device context and the origin in it, so the two have to agree. If the bitmap, the memory context
 * or the read-back fails, `written` stays false and control still reaches the common release of
 * the GDI objects.
 */
#include "savebitmap_win.h"

#include <vector>

bool FUNCTION_TOSAVEBITMAP(HWND window, HWND status, const std::string& path, bmp::CaptureLayout layout,
                           CaptureSource source) {
    RECT client{}, bar{};
    GetClientRect(window, &client);
    if (status) GetWindowRect(status, &bar);
    const int w = client.right - client.left;
    // The + 1 takes in the bar's own top row: a client area 600 high with a bar of 20 gives 581
    // rows.
    const int h = client.bottom - client.top - (bar.bottom - bar.top) + 1;
    if (w < 1 || h < 1) return false;
    // What the screen shows: an OpenGL window's pixels are on the screen, not in its own device
    // context, under every driver.  A GDI window's picture is read from its own context.
    POINT origin{0, 0};
    if (source == CaptureSource::Screen) ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    HDC from = source == CaptureSource::Screen ? screen : GetDC(window);
    const int depth = GetDeviceCaps(screen, BITSPIXEL);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP image = CreateCompatibleBitmap(screen, w, h);
    bool written = false;
    if (memory && image) {
        HGDIOBJ old = SelectObject(memory, image);
        if (from) BitBlt(memory, 0, 0, w, h, from, origin.x, origin.y, SRCCOPY);
        // GetDIBits requires that the bitmap is not selected into a device context, so the old one
        // goes back first.
        SelectObject(memory, old);
        BITMAP described{};
        GetObjectA(image, sizeof described, &described);
        const int bits = depth == 8 ? 8 : described.bmBitsPixel;
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = w;
        info.header.biHeight = h;
        info.header.biPlanes = 1;
        info.header.biBitCount = static_cast<WORD>(bits);
        info.header.biCompression = BI_RGB;
        std::vector<std::uint8_t> pixels(static_cast<size_t>(bmp::STRIDE(w, bits)) * static_cast<size_t>(h));
        const int lines = GetDIBits(memory, image, 0, static_cast<UINT>(h), pixels.data(),
                                    reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
        if (lines > 0) {
            std::vector<std::uint8_t> colours;
            if (bits == 8) {
                // GetDIBits has filled the colour table that follows the header: 256 entries of 4
                // bytes, 1024 in all.
                const auto* c = reinterpret_cast<const std::uint8_t*>(info.colours);
                colours.assign(c, c + 1024);
            }
            written = bmp::WRITE_CAPTURE_BITMAP(path, w, h, described.bmPlanes ? described.bmPlanes : 1, bits, pixels,
                                                colours, layout);
        }
    }
    if (image) DeleteObject(image);
    if (memory) DeleteDC(memory);
    // For CaptureSource::Screen both handles are the same context, which the last call releases
    // once.
    if (from && from != screen) ReleaseDC(window, from);
    ReleaseDC(nullptr, screen);
    return written;
}
