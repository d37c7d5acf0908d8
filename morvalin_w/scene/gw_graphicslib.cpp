/*
 * Draws through whichever backend is installed and maps client pixels to world coordinates and
 * back. The conversions and GW_SETWORLD all read the box XMIN to YMAX with CLIENT_W and CLIENT_H,
 * so picking and drawing agree only while these stay unchanged in between. GW_INSIDE and
 * GW_INVERT_BAND work on their arguments alone and need no backend.
 */
#include "gw_graphicslib.h"

#include <algorithm>
#include <cmath>

#include "windowstate.h"
#include "drawsettings.h"
#include "port.h"

namespace morvalin {

float XMIN = -1, XMAX = 1, YMIN = -1, YMAX = 1;

namespace {

common::Port<GwBackend> backend;

}  // namespace

GwBackend& GW() { return backend.get(); }

GwBackend* GW_SET_BACKEND(GwBackend* b) { return backend.install(b); }

bool GW_CAN_DRAW() { return backend.installed(); }

void GW_SHOW_BACKGROUND() {
    GwBackend& g = GW();
    const float clear[4] = {BackGroundcolor[0], BackGroundcolor[1], BackGroundcolor[2], 0.0f};
    g.clear(clear);
    g.swap_buffers();
    g.flush();
}

// ---- World box and pixels ------------------------------------------------------------------------

void GW_SETWORLD(float zmin, float zmax) {
    GwBackend& g = GW();
    g.viewport(0, 0, CLIENT_W, CLIENT_H);
    // OpenGL looks along -z, so the depths are negated and swapped: zmin 2 and zmax 5 give near -5
    // and far -2.
    g.ortho_projection(XMIN, XMAX, YMIN, YMAX, -zmax, -zmin);
}

// A client width of 800 over a box from -4 to 4 gives sx 100, so column 600 lies at -4 + 6 = 2. A
// box without width gives 0 instead of a division by zero.
float GW_XWORLD(int px) {
    const float w = XMAX - XMIN;
    if (std::fabs(w) < 0.0000001f) return 0;
    const float sx = static_cast<float>(CLIENT_W) / w;
    return XMIN + static_cast<float>(px) / sx;
}

float GW_YWORLD(int py) {
    const float h = std::fabs(YMAX - YMIN);
    if (h < 0.0000001f) return 0;
    const float sy = static_cast<float>(CLIENT_H) / h;
    return YMAX - static_cast<float>(py) / sy;
}

int WORLD_TO_SCREEN_X(float x) {
    const float w = XMAX - XMIN;
    if (std::fabs(w) < 0.0000001f) return 0;
    const float sx = static_cast<float>(CLIENT_W) / w;
    // The cast cuts toward zero: 59.9 becomes column 59, and -0.5, just left of the box, becomes
    // 0.
    return static_cast<int>((x - XMIN) * sx);
}

int WORLD_TO_SCREEN_Y(float y) {
    const float h = std::fabs(YMAX - YMIN);
    if (h < 0.0000001f) return 0;
    const float sy = static_cast<float>(CLIENT_H) / h;
    return static_cast<int>((YMAX - y) * sy);
}

// Corners are compared in pairs, so their order round the polygon does not matter. At least one
// corner is needed, since with n of 0 no test can fail; poly_faces passes three or more.
bool GW_INSIDE(const int corners[][2], int n, int px, int py) {
    float dx[25], dy[25];
    if (n > 25) n = 25;
    for (int k = 0; k < n; ++k) {
        dx[k] = static_cast<float>(corners[k][0] - px);
        dy[k] = static_cast<float>(corners[k][1] - py);
    }
    // A point outside a convex polygon sees the whole polygon on one side of the line through
    // itself and one of the two corners that bound the polygon as seen from the point.
    for (int k = 0; k < n; ++k) {
        bool any_positive = false;
        for (int m = 0; m < n && !any_positive; ++m)
            if (dx[m] * dy[k] - dx[k] * dy[m] > 0.0001f) any_positive = true;
        if (!any_positive) return false;
    }
    return true;
}

void GW_INVERT_BAND(std::uint32_t* pixels, int w, int h, bool bottom_up, int x1, int y1, int x2, int y2) {
    if (!pixels || w < 1 || h < 1) return;
    const int xa = std::min(x1, x2), xb = std::max(x1, x2), ya = std::min(y1, y2), yb = std::max(y1, y2);
    const long across = xb - xa, down = yb - ya;
    // Position along the outline, counted from (x1, y1) round the rectangle, for the dashes.
    auto along = [&](int x, int y) -> long {
        long p;
        if (y - ya < 2) p = x - xa;                                   // top edge, left to right
        else if (xb - x < 2) p = across + (y - ya);                  // right edge, downwards
        else if (yb - y < 2) p = across + down + (xb - x);           // bottom edge, right to left
        else p = 2 * across + down + (yb - y);                       // left edge, upwards
        // The same outline, started at the corner the drag began from.
        long start;
        if (y1 == ya && x1 == xa) start = 0;
        else if (y1 == ya) start = across;
        else if (x1 == xb) start = across + down;
        else start = 2 * across + down;
        const long perimeter = 2 * (across + down);
        // A C++ remainder keeps the sign, hence the added perimeter. For a 10 by 6 rectangle
        // dragged from its bottom left corner, start is 26, and the top left corner's -26 wraps to
        // 6 of 32.
        return perimeter > 0 ? ((p - start) % perimeter + perimeter) % perimeter : 0;
    };
    for (int y = std::max(ya, 0); y <= std::min(yb, h - 1); ++y) {
        std::uint32_t* row = pixels + static_cast<long>(bottom_up ? h - 1 - y : y) * w;
        const bool edge_row = y - ya < 2 || yb - y < 2;
        for (int x = std::max(xa, 0); x <= std::min(xb, w - 1); ++x) {
            if (!edge_row && x - xa >= 2 && xb - x >= 2) {
                // The loop's ++x then lands on xb - 1, the first of the two right-edge columns.
                x = xb - 2;   // across the inside to the right edge
                continue;
            }
            // Flips the three colour bytes and leaves the top one, so the same band applied twice
            // restores the pixels.
            if ((along(x, y) / 2) % 2 == 0) row[x] ^= 0x00FFFFFFu;
        }
    }
}

void GW_ORIENTATION_LINE(int dx, int dy, bool dashed, const char* label, int xoff, int yoff) {
    GwBackend& g = GW();
    // With lighting on, OpenGL would shade the line instead of taking UnitCellcolor as it is.
    g.enable(GwCap::LIGHTING, false);
    if (dashed) {
        g.line_stipple(1, 0x5555);
        g.enable(GwCap::LINE_STIPPLE, true);
    } else {
        g.enable(GwCap::LINE_STIPPLE, false);
    }
    g.line_width(1);
    g.color(UnitCellcolor);
    const int px = static_cast<int>(std::lround(static_cast<float>(CLIENT_W) * IUCO[0]));
    const int py = static_cast<int>(std::lround(static_cast<float>(CLIENT_H) * IUCO[1]));
    std::string text(label ? label : "");
    while (!text.empty() && text.back() == ' ') text.pop_back();
    g.text(GW_XWORLD(px + dx + xoff), GW_YWORLD(py - dy - yoff), 0, text);
    g.begin(GwPrim::LINES);
    g.vertex(GW_XWORLD(px), GW_YWORLD(py), 0);
    g.vertex(GW_XWORLD(px + dx), GW_YWORLD(py - dy), 0);
    g.end();
    g.flush();
    g.enable(GwCap::LIGHTING, true);
    if (dashed) g.enable(GwCap::LINE_STIPPLE, false);
}

}  // namespace morvalin
