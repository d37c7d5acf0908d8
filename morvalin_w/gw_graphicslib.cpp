/*
 * Sends drawing calls to an exchangeable backend and converts between world coordinates and client
 * pixels. Drawing functions reach the backend through GW(), which yields a silent one until
 * GW_SET_BACKEND installs another. GwRecorder is a backend that stores the calls instead of
 * drawing, and tracks the matrix and colour itself so that each stored call shows the state it was
 * made in. GW_SETWORLD and the pixel conversions share the world box and the client size, so they
 * agree only while both use the same values. GW_INSIDE and GW_INVERT_BAND work on plain numbers
 * and memory without a backend.
 */
#include "gw_graphicslib.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "displaysettings.h"
#include "mathconst.h"
#include "transform.h"

namespace morvalin {

namespace {

// Draws nothing: in force until the window (or a test) installs a backend.
class NullBackend : public GwBackend {
public:
    void clear(const float*) override {}
    void shade_model(bool) override {}
    void enable(GwCap, bool) override {}
    void front_face_ccw() override {}
    void polygon_mode_fill() override {}
    void light0(GwLight, const float*) override {}
    void color_material_front_ambient_diffuse() override {}
    void material_specular(const float*) override {}
    void material_shininess(int) override {}
    void viewport(int, int, int, int) override {}
    void ortho_projection(double, double, double, double, double, double) override {}
    void load_identity() override {}
    void push() override {}
    void pop() override {}
    void translate(float, float, float) override {}
    void rotate(float, float, float, float) override {}
    void mult_matrix(const float*) override {}
    void scale(float, float, float) override {}
    void color(const float*) override {}
    void sphere(double, int, int) override {}
    void cylinder(double, double, double, int, int) override {}
    void begin(GwPrim) override {}
    void normal(float, float, float) override {}
    void vertex(float, float, float) override {}
    void end() override {}
    void line_width(float) override {}
    void line_stipple(int, std::uint16_t) override {}
    void text(float, float, float, const std::string&) override {}
    void flush() override {}
    void finish() override {}
    void swap_buffers() override {}
    // Tells the caller that no kept frame was shown.
    bool show_kept_frame() override { return false; }
    void show_band(int, int, int, int) override {}
};

NullBackend null_backend;
// Never null, so GW() can be dereferenced before any backend is installed.
GwBackend* backend = &null_backend;

}  // namespace

GwBackend& GW() { return *backend; }

// Null selects the silent backend, and null is returned when that one was in force, so the result
// can be passed back later to restore the earlier state. Only the pointer is stored: the caller
// keeps the object alive while it is installed.
GwBackend* GW_SET_BACKEND(GwBackend* b) {
    GwBackend* previous = backend == &null_backend ? nullptr : backend;
    backend = b ? b : &null_backend;
    return previous;
}

void GW_SHOW_BACKGROUND() {
    GwBackend& g = GW();
    const float clear[4] = {BackGroundcolor[0], BackGroundcolor[1], BackGroundcolor[2], 0.0f};
    // The clear goes to the back buffer and becomes visible with the swap.
    g.clear(clear);
    g.swap_buffers();
    g.flush();
}

// ---- Recorder ------------------------------------------------------------------------------------

void GwRecorder::reset() {
    // Back to the starting state: no calls, identity matrix, white, each capability off and no
    // kept frame.
    calls.clear();
    stack_.clear();
    static const double id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(mv_, id, sizeof mv_);
    rgb_[0] = rgb_[1] = rgb_[2] = 1;
    caps_ = 0;
    kept_ = false;
}

// The pointers refer to elements of calls, so they must not be used after reset().
std::vector<const GwCall*> GwRecorder::of(GwOp op) const {
    std::vector<const GwCall*> out;
    for (const auto& c : calls)
        if (c.op == op) out.push_back(&c);
    return out;
}

// Each capability owns one bit of caps_, at the position of its enum value.
bool GwRecorder::enabled(GwCap cap) const { return (caps_ >> static_cast<unsigned>(cap)) & 1u; }

// Appends a call with a copy of the current matrix and colour, and returns it for the caller to
// fill in. Methods that change the matrix or colour do so before calling add, so their own entry
// already shows the new state.
GwCall& GwRecorder::add(GwOp op) {
    calls.emplace_back();
    GwCall& c = calls.back();
    c.op = op;
    for (int k = 0; k < 16; ++k) c.m[k] = static_cast<float>(mv_[k]);
    for (int k = 0; k < 3; ++k) c.rgb[k] = rgb_[k];
    return c;
}

// mv = mv . b (column-major 4x4), as OpenGL multiplies the current matrix from the right.
void GwRecorder::mul(const double b[16]) {
    // The product is built in a separate array because mv_ is read until the last element is done.
    // Row i of column j is at i + 4 * j. As new factors go on the right, the latest one acts on a
    // point first: after translate by 5 and scale by 2 along x, local x = 1 lands at 7.
    double out[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += mv_[i + 4 * k] * b[k + 4 * j];
            out[i + 4 * j] = s;
        }
    std::memcpy(mv_, out, sizeof mv_);
}

void GwRecorder::clear(const float rgba[4]) {
    auto& c = add(GwOp::CLEAR);
    for (int k = 0; k < 4; ++k) c.f[k] = rgba[k];
}
void GwRecorder::shade_model(bool smooth) { add(GwOp::SHADE).i[0] = smooth; }
void GwRecorder::enable(GwCap cap, bool on) {
    add(on ? GwOp::ENABLE : GwOp::DISABLE).i[0] = static_cast<int>(cap);
    const unsigned bit = 1u << static_cast<unsigned>(cap);
    // Kept beside the recorded calls so that enabled() answers without searching them.
    caps_ = on ? (caps_ | bit) : (caps_ & ~bit);
}
void GwRecorder::front_face_ccw() { add(GwOp::FRONT_FACE); }
void GwRecorder::polygon_mode_fill() { add(GwOp::POLYGON_MODE); }
void GwRecorder::light0(GwLight what, const float v[4]) {
    auto& c = add(GwOp::LIGHT);
    c.i[0] = static_cast<int>(what);
    for (int k = 0; k < 4; ++k) c.f[k] = v[k];
}
void GwRecorder::color_material_front_ambient_diffuse() { add(GwOp::COLOR_MATERIAL); }
void GwRecorder::material_specular(const float v[4]) {
    auto& c = add(GwOp::MAT_SPECULAR);
    for (int k = 0; k < 4; ++k) c.f[k] = v[k];
}
void GwRecorder::material_shininess(int s) { add(GwOp::MAT_SHININESS).i[0] = s; }
void GwRecorder::viewport(int x, int y, int w, int h) {
    auto& c = add(GwOp::VIEWPORT);
    c.i[0] = x;
    c.i[1] = y;
    c.i[2] = w;
    c.i[3] = h;
}
void GwRecorder::ortho_projection(double l, double r, double b, double t, double n, double f) {
    auto& c = add(GwOp::ORTHO);
    const double v[6] = {l, r, b, t, n, f};
    for (int k = 0; k < 6; ++k) c.f[k] = v[k];
    // Also resets the model-view matrix and records a LOAD_IDENTITY of its own after ORTHO. The
    // projection itself is never multiplied into mv_, so recorded positions stay in world units.
    load_identity();
}
void GwRecorder::load_identity() {
    static const double id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(mv_, id, sizeof mv_);
    add(GwOp::LOAD_IDENTITY);
}
void GwRecorder::push() {
    stack_.emplace_back(mv_, mv_ + 16);
    add(GwOp::PUSH);
}
void GwRecorder::pop() {
    // A pop without a matching push leaves the matrix unchanged but is still recorded.
    if (!stack_.empty()) {
        std::memcpy(mv_, stack_.back().data(), sizeof mv_);
        stack_.pop_back();
    }
    add(GwOp::POP);
}
void GwRecorder::translate(float x, float y, float z) {
    // Column-major order puts the offset in elements 12 to 14, which sphere() and cylinder() read
    // as the position.
    const double t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    mul(t);
    auto& c = add(GwOp::TRANSLATE);
    c.f[0] = x;
    c.f[1] = y;
    c.f[2] = z;
}
void GwRecorder::rotate(float degrees, float x, float y, float z) {
    double l = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    // The axis is scaled to unit length, as the matrix formula requires. A zero axis falls back to
    // the x axis instead of dividing by zero.
    double ax = l > 0 ? x / l : 1, ay = l > 0 ? y / l : 0, az = l > 0 ? z / l : 0;
    const double th = degrees * common::PI / 180.0;
    const double c = std::cos(th), s = std::sin(th), t = 1 - c;
    // Rotation about the unit axis, written column by column. For 90 degrees about z, c is 0 and s
    // is 1, so the first column is (0, 1, 0) and the x axis turns onto y.
    const double R[16] = {ax * ax * t + c,      ay * ax * t + az * s, az * ax * t - ay * s, 0,
                          ax * ay * t - az * s, ay * ay * t + c,      az * ay * t + ax * s, 0,
                          ax * az * t + ay * s, ay * az * t - ax * s, az * az * t + c,      0,
                          0,                    0,                    0,                    1};
    mul(R);
    auto& call = add(GwOp::ROTATE);
    // The entry keeps the angle and axis as passed, before normalising.
    call.f[0] = degrees;
    call.f[1] = x;
    call.f[2] = y;
    call.f[3] = z;
}
void GwRecorder::mult_matrix(const float m[16]) {
    double b[16];
    for (int k = 0; k < 16; ++k) b[k] = m[k];
    mul(b);
    add(GwOp::MULT_MATRIX);
}
void GwRecorder::scale(float x, float y, float z) {
    const double s[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1};
    mul(s);
    auto& c = add(GwOp::SCALE);
    c.f[0] = x;
    c.f[1] = y;
    c.f[2] = z;
}
void GwRecorder::color(const float rgb[3]) {
    for (int k = 0; k < 3; ++k) rgb_[k] = rgb[k];
    add(GwOp::COLOR);
}
void GwRecorder::sphere(double r, int slices, int stacks) {
    auto& c = add(GwOp::SPHERE);
    c.i[0] = slices;
    c.i[1] = stacks;
    c.f[0] = r;
    c.r = static_cast<float>(r);
    // The local origin after the current matrix is the centre of the sphere. The radius is stored
    // as given; a scale shows only in the copied matrix.
    for (int k = 0; k < 3; ++k) c.p[k] = static_cast<float>(mv_[12 + k]);
}
void GwRecorder::cylinder(double base, double top, double height, int slices, int stacks) {
    auto& c = add(GwOp::CYLINDER);
    c.i[0] = slices;
    c.i[1] = stacks;
    c.f[0] = base;
    c.f[1] = top;
    c.f[2] = height;
    c.r = static_cast<float>(base);
    for (int k = 0; k < 3; ++k) {
        c.p[k] = static_cast<float>(mv_[12 + k]);
        // The far end lies height units along the local z axis, which is the third matrix column.
        // From (1, 0, 0) with that column (0, 1, 0) and height 2 it is (1, 2, 0).
        c.q[k] = static_cast<float>(mv_[8 + k] * height + mv_[12 + k]);
    }
}
void GwRecorder::begin(GwPrim prim) { add(GwOp::BEGIN).i[0] = static_cast<int>(prim); }
void GwRecorder::normal(float x, float y, float z) {
    auto& c = add(GwOp::NORMAL);
    c.p[0] = x;
    c.p[1] = y;
    c.p[2] = z;
}
// Coordinates are stored as passed, not transformed. To get the position, apply the matrix kept
// with the call.
void GwRecorder::vertex(float x, float y, float z) {
    auto& c = add(GwOp::VERTEX);
    c.p[0] = x;
    c.p[1] = y;
    c.p[2] = z;
}
void GwRecorder::end() { add(GwOp::END); }
void GwRecorder::line_width(float w) { add(GwOp::LINE_WIDTH).f[0] = w; }
void GwRecorder::line_stipple(int factor, std::uint16_t pattern) {
    auto& c = add(GwOp::LINE_STIPPLE);
    c.i[0] = factor;
    c.i[1] = pattern;
}
void GwRecorder::text(float x, float y, float z, const std::string& label) {
    auto& c = add(GwOp::TEXT);
    c.p[0] = x;
    c.p[1] = y;
    c.p[2] = z;
    c.text = label;
}
void GwRecorder::flush() { add(GwOp::FLUSH); }
void GwRecorder::finish() { add(GwOp::FINISH); }
void GwRecorder::swap_buffers() {
    add(GwOp::SWAP);
    // From the first swap until reset(), show_kept_frame() reports a frame.
    kept_ = true;
}
bool GwRecorder::show_kept_frame() {
    add(GwOp::SHOW_KEPT).i[0] = kept_;
    return kept_;
}
void GwRecorder::show_band(int x1, int y1, int x2, int y2) {
    auto& c = add(GwOp::BAND);
    c.i[0] = x1;
    c.i[1] = y1;
    c.i[2] = x2;
    c.i[3] = y2;
}

// ---- World box and pixels ------------------------------------------------------------------------

void GW_SETWORLD(float zmin, float zmax) {
    GwBackend& g = GW();
    g.viewport(0, 0, CLIENT_W, CLIENT_H);
    // The depth range is negated and exchanged because near and far are distances along the
    // negative z axis. For zmin = -5 and zmax = 2 this passes -2 and 5, which keeps z from -5 to 2
    // visible.
    g.ortho_projection(XMIN, XMAX, YMIN, YMAX, -zmax, -zmin);
}

// With XMIN = -2, XMAX = 2 and a client width of 800 there are 200 pixels per unit, so pixel 600
// is -2 + 3 = 1. A world box without width gives 0.
float GW_XWORLD(int px) {
    const float w = XMAX - XMIN;
    if (std::fabs(w) < 0.0000001f) return 0;
    const float sx = static_cast<float>(CLIENT_W) / w;
    return XMIN + static_cast<float>(px) / sx;
}

// Pixel rows count downwards while world y grows upwards, so row 0 is YMAX.
float GW_YWORLD(int py) {
    const float h = std::fabs(YMAX - YMIN);
    if (h < 0.0000001f) return 0;
    const float sy = static_cast<float>(CLIENT_H) / h;
    return YMAX - static_cast<float>(py) / sy;
}

// The inverse of GW_XWORLD. The cast cuts towards zero, so a point less than one pixel left of the
// window still gives 0.
int WORLD_TO_SCREEN_X(float x) {
    const float w = XMAX - XMIN;
    if (std::fabs(w) < 0.0000001f) return 0;
    const float sx = static_cast<float>(CLIENT_W) / w;
    return static_cast<int>((x - XMIN) * sx);
}

int WORLD_TO_SCREEN_Y(float y) {
    const float h = std::fabs(YMAX - YMIN);
    if (h < 0.0000001f) return 0;
    const float sy = static_cast<float>(CLIENT_H) / h;
    return static_cast<int>((YMAX - y) * sy);
}

// Tests whether a pixel lies inside a convex polygon. Corners after the 25th are ignored, points
// on an edge or corner count as outside, and n = 0 gives true.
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
        // Looks for a corner strictly on the positive side of the line from the point through
        // corner k. For the square (0,0), (10,0), (10,10), (0,10) and the point (20,5), corner
        // (10,10) finds none, so the point is outside. From (5,5) each corner finds one.
        bool any_positive = false;
        for (int m = 0; m < n && !any_positive; ++m)
            if (dx[m] * dy[k] - dx[k] * dy[m] > 0.0001f) any_positive = true;
        if (!any_positive) return false;
    }
    return true;
}

// Inverts a dashed outline, two pixels thick, directly in the pixel array. As it uses exclusive
// or, a second call with the same corners restores the picture. Parts of the outline beyond the w
// by h area are skipped.
void GW_INVERT_BAND(std::uint32_t* pixels, int w, int h, bool bottom_up, int x1, int y1, int x2, int y2) {
    if (!pixels || w < 1 || h < 1) return;
    const int xa = std::min(x1, x2), xb = std::max(x1, x2), ya = std::min(y1, y2), yb = std::max(y1, y2);
    const long across = xb - xa, down = yb - ya;
    // Position along the outline, counted from (x1, y1) round the rectangle, for the dashes.
    auto along = [&](int x, int y) -> long {
        long p;
        // The tests run in this order, so a corner shared by two edges is counted with the first
        // that matches.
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
        // The difference can be negative, hence the second modulo. In a band 10 wide and 6 high
        // dragged from the lower right, start is 16 and the perimeter 32, so the top left pixel
        // moves from -16 to 16. A band without extent gives 0.
        return perimeter > 0 ? ((p - start) % perimeter + perimeter) % perimeter : 0;
    };
    for (int y = std::max(ya, 0); y <= std::min(yb, h - 1); ++y) {
        // In a bottom-up picture the last row in memory is the top one: with h = 100, y = 0 is row
        // 99.
        std::uint32_t* row = pixels + static_cast<long>(bottom_up ? h - 1 - y : y) * w;
        const bool edge_row = y - ya < 2 || yb - y < 2;
        for (int x = std::max(xa, 0); x <= std::min(xb, w - 1); ++x) {
            if (!edge_row && x - xa >= 2 && xb - x >= 2) {
                // The loop's own increment then moves x to xb - 1, the first of the two columns of
                // the right edge.
                x = xb - 2;   // across the inside to the right edge
                continue;
            }
            // Positions 0 and 1 are inverted, 2 and 3 are left, and so on. The mask leaves the top
            // byte of the pixel alone.
            if ((along(x, y) / 2) % 2 == 0) row[x] ^= 0x00FFFFFFu;
        }
    }
}

// Draws one labelled line of the orientation figure from the anchor IUCO. dx and dy are pixels
// with dy upwards, so dy is subtracted from the row.
void GW_ORIENTATION_LINE(int dx, int dy, bool dashed, const char* label, int xoff, int yoff) {
    GwBackend& g = GW();
    // Without lighting the line and label take the plain colour set below.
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
    // A null label becomes an empty text, and trailing blanks are dropped.
    std::string text(label ? label : "");
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // The label sits at the end of the line, shifted xoff pixels right and yoff pixels up.
    g.text(GW_XWORLD(px + dx + xoff), GW_YWORLD(py - dy - yoff), 0, text);
    g.begin(GwPrim::LINES);
    g.vertex(GW_XWORLD(px), GW_YWORLD(py), 0);
    g.vertex(GW_XWORLD(px + dx), GW_YWORLD(py - dy), 0);
    g.end();
    g.flush();
    // Lighting is switched on whatever its state was before the call, while the line width and
    // colour set above remain in force.
    g.enable(GwCap::LIGHTING, true);
    if (dashed) g.enable(GwCap::LINE_STIPPLE, false);
}

}  // namespace morvalin
