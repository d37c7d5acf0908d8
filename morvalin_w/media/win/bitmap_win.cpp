#include "bitmap_win.h"

#include <vector>

#include "MORVALIN_W_win.h"

#include "bitmap.h"
#include "bitmap_fns.h"
#include "filestate.h"
#include "windowstate.h"
#include "gw_graphicslib.h"
#include "gw_graphicslib_win.h"
#include "savebitmap_win.h"
#include "vrekfeedback.h"
#include "vrekplot.h"

namespace morvalin {

namespace {

bool structure_read() { return READ_OK && FILE_IS_OPEN; }

std::string window_title() {
    char t[512] = {};
    GetWindowTextA(ghWndmain, t, sizeof t);
    return t;
}

}  // namespace

bool SAVEBITMAP(const std::string& path, const int viewport[4]) {
    const int w = viewport[2], h = viewport[3];
    if (w < 1 || h < 1) return false;
    // The back buffer does not keep the last frame after a swap under every OpenGL, so the frame is
    // drawn again, read back and never swapped: the screen keeps what it shows, title included.
    if (structure_read()) {
        const std::string title = window_title();
        VREKPLOT_FRAME(2);
        SetWindowTextA(ghWndmain, title.c_str());
    }
    std::vector<std::uint8_t> rows(static_cast<size_t>(bmp::STRIDE(w, 24)) * static_cast<size_t>(h));
    SCENE_READ_PIXELS(viewport[0], viewport[1], w, h, rows.data());
    return bmp::WRITE_FRAME_BITMAP(path, w, h, rows);
}

bool VIEWBITMAP(HDC& dc, const std::string& path, bool skip_test) {
    const std::string name(rtrim(path));
    if (!skip_test && GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES) {
        ERROR_MESSAGE("File Not Found");
        return false;
    }
    bmp::Image image;
    const bmp::ReadResult r = bmp::READ_FILE(name, image);
    if (r == bmp::ReadResult::CannotOpen) {
        ERROR_MESSAGE("Could Not Open the Frame");
        return false;
    }
    // A file that fails the checks is not handed to the window system.
    HBITMAP bitmap = nullptr;
    if (r == bmp::ReadResult::Ok) {
        const auto* info = reinterpret_cast<const BITMAPINFO*>(image.info_block.data());
        bitmap = CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, image.pixels.data(), info, DIB_RGB_COLORS);
    }
    if (!bitmap) {
        ERROR_MESSAGE("could not create bitmap");
        return false;
    }
    BITMAP described{};
    GetObjectA(bitmap, sizeof described, &described);
    const int w = described.bmWidth, h = described.bmHeight;
    BITMAPINFO out{};
    out.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    out.bmiHeader.biWidth = w;
    out.bmiHeader.biHeight = h;
    out.bmiHeader.biPlanes = 1;
    out.bmiHeader.biBitCount = 32;
    out.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint8_t> bgra(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    HDC memory = CreateCompatibleDC(dc);
    bool shown = GetDIBits(memory, bitmap, 0, static_cast<UINT>(h), bgra.data(), &out, DIB_RGB_COLORS) == h;
    if (shown) shown = SCENE_SHOW_IMAGE(w, h, bgra.data());
    if (!shown) ERROR_MESSAGE("error in bitblt");
    if (!DeleteDC(memory)) ERROR_MESSAGE("could not delete hdcbits");
    if (!DeleteObject(bitmap)) ERROR_MESSAGE("could not delete hbm");
    return shown;
}

void SHOW_STRUCTURE_AGAIN() {
    // Drawn anew rather than swapped back: the back buffer does not keep the last frame under
    // every OpenGL.
    if (structure_read()) {
        VREKPLOT(2);
        return;
    }
    GW_SHOW_BACKGROUND();
}

void SAVE_AS_BITMAP() {
    const bool was_open = FILE_IS_OPEN;
    GET_SAVE_BMP_NAME();
    if (BITMAP_CHOSEN) {
        // The structure's drawing back on the screen (also when a bitmap was shown), then the copy.
        if (structure_read()) SHOW_STRUCTURE_AGAIN();
        BITMAP_CHOSEN = false;
        HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        GdiFlush();
        const bool written =
            FUNCTION_TOSAVEBITMAP(ghWndmain, ghWndStatus, BMP_SAVE_NAME.str(), bmp::CaptureLayout::Drawing);
        SetCursor(old);
        // The beep tells the user the file is saved, so it sounds only then.
        if (written) Beep(750, 250);
    }
    PAINT_MODE = PAINT_NORMAL;
    FILE_IS_OPEN = was_open;
}

void VIEW_BITMAP() {
    if (!CHOOSE_BITMAP_TO_VIEW()) return;
    STRUCTURE_SHOWN = false;
    HDC dc = GetDC(ghWndmain);
    VIEWBITMAP(dc, BITMAP_FILE.str(), false);
    ReleaseDC(ghWndmain, dc);
    SetWindowTextA(ghWndmain, VIEW_BITMAP_TITLE(BITMAP_FILE.str()).c_str());
    BITMAP_VIEWED();
}

void FLIP() {
    if (!STRUCTURE_SHOWN) {
        SetWindowTextA(ghWndmain, STRUCTURE_TITLE().c_str());
        SHOW_STRUCTURE_AGAIN();
        STRUCTURE_SHOWN = true;
        return;
    }
    SetWindowTextA(ghWndmain, FLIP_BITMAP_TITLE(BITMAP_FILE.str()).c_str());
    HDC dc = GetDC(ghWndmain);
    VIEWBITMAP(dc, BITMAP_FILE.str(), false);
    ReleaseDC(ghWndmain, dc);
    STRUCTURE_SHOWN = false;
}

}  // namespace morvalin
