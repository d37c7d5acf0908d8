/*
 * Turns each drawing call into a GwCall appended to calls, while tracking the state OpenGL would
 * otherwise hold: the modelview matrix with its stack, the current colour and the enabled
 * capabilities. Transform calls multiply mv_ first and record afterwards, so the matrix in such a
 * record already includes that call. Spheres and cylinders take their view-space place from mv_,
 * whereas vertices, normals and text positions are kept as passed in. A test calls reset(), draws
 * a frame and then picks out records with of().
 */
#include "gw_recorder.h"

#include <cmath>
#include <cstring>

#include "mathconst.h"

namespace morvalin {

// Also forgets the kept frame, so show_kept_frame() returns false until the next swap_buffers().
// Pointers obtained earlier from of() dangle after this.
void GwRecorder::reset() {
    calls.clear();
    stack_.clear();
    static const double id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(mv_, id, sizeof mv_);
    rgb_[0] = rgb_[1] = rgb_[2] = 1;
    caps_ = 0;
    kept_ = false;
}

// The pointers refer into calls itself, so they hold only until the next recorded call or reset():
// a new record may reallocate the vector.
std::vector<const GwCall*> GwRecorder::of(GwOp op) const {
    std::vector<const GwCall*> out;
    for (const auto& c : calls)
        if (c.op == op) out.push_back(&c);
    return out;
}

bool GwRecorder::enabled(GwCap cap) const { return (caps_ >> static_cast<unsigned>(cap)) & 1u; }

// Snapshots the matrix and colour as they stand, so callers must update mv_ or rgb_ beforehand.
// The returned reference is good only until the next add(), which may move the records.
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
    // A scratch array is needed because each row of mv_ is read for all four columns; writing in
    // place would spoil the later sums. Row i, column j sits at i + 4 * j, so the x translation is
    // element 12.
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
    // One bit per capability: value 3 gives mask 8. Values must stay below the bit width of
    // unsigned.
    const unsigned bit = 1u << static_cast<unsigned>(cap);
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
    // Comes last because it appends a record of its own and may invalidate c. One projection call
    // thus leaves ORTHO followed by LOAD_IDENTITY, and the projection is not multiplied into mv_.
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
    // An unmatched pop leaves the matrix alone but is still recorded.
    if (!stack_.empty()) {
        std::memcpy(mv_, stack_.back().data(), sizeof mv_);
        stack_.pop_back();
    }
    add(GwOp::POP);
}
void GwRecorder::translate(float x, float y, float z) {
    const double t[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    mul(t);
    auto& c = add(GwOp::TRANSLATE);
    c.f[0] = x;
    c.f[1] = y;
    c.f[2] = z;
}
void GwRecorder::rotate(float degrees, float x, float y, float z) {
    double l = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    // A zero-length axis falls back to x, which avoids dividing by zero.
    double ax = l > 0 ? x / l : 1, ay = l > 0 ? y / l : 0, az = l > 0 ? z / l : 0;
    const double th = degrees * common::PI / 180.0;
    const double c = std::cos(th), s = std::sin(th), t = 1 - c;
    // Axis-angle rotation, one matrix column per source line. For 90 degrees about z, c is 0 and s
    // is 1, so the first column becomes (0, 1, 0): x turns into y.
    const double R[16] = {ax * ax * t + c,      ay * ax * t + az * s, az * ax * t - ay * s, 0,
                          ax * ay * t - az * s, ay * ay * t + c,      az * ay * t + ax * s, 0,
                          ax * az * t + ay * s, ay * az * t - ax * s, az * az * t + c,      0,
                          0,                    0,                    0,                    1};
    mul(R);
    auto& call = add(GwOp::ROTATE);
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
    // Elements 12 to 14 are the image of the local origin, the sphere's centre. A scale in mv_
    // does not change the recorded r.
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
        // The cylinder runs along local z, the third matrix column. After translate(1, 2, 3) on an
        // identity matrix, a height of 5 gives p = (1, 2, 3) and q = (1, 2, 8).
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
    kept_ = true;
}
bool GwRecorder::show_kept_frame() {
    // The record holds the answer too: i[0] is 1 if a swap has happened since the last reset(),
    // else 0.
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

}  // namespace morvalin
