// A graphics backend for the tests: it keeps the calls of a frame together with the view-space
// position of every sphere, cylinder and vertex, so that a frame can be checked without a window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gw_graphicslib.h"

namespace morvalin {

// One recorded call.  For SPHERE and CYLINDER the recorder also keeps where the primitive lands in
// view space: p[0..2] the sphere centre or the cylinder base, q[0..2] the cylinder top, r the
// radius, rgb the current colour, m the modelview matrix at the call (column-major).
enum class GwOp {
    CLEAR, SHADE, ENABLE, DISABLE, FRONT_FACE, POLYGON_MODE, LIGHT, COLOR_MATERIAL, MAT_SPECULAR,
    MAT_SHININESS, VIEWPORT, ORTHO, LOAD_IDENTITY, PUSH, POP, TRANSLATE, ROTATE, MULT_MATRIX, SCALE,
    COLOR, SPHERE, CYLINDER, BEGIN, NORMAL, VERTEX, END, LINE_WIDTH, LINE_STIPPLE, TEXT, FLUSH,
    FINISH, SWAP, SHOW_KEPT, BAND
};
struct GwCall {
    GwOp op;
    int i[4] = {0, 0, 0, 0};     // enum values, counts, slices, stacks
    double f[6] = {0, 0, 0, 0, 0, 0};   // arguments as given
    float p[3] = {0, 0, 0};
    float q[3] = {0, 0, 0};
    float r = 0;
    float rgb[3] = {0, 0, 0};
    float m[16] = {};
    std::string text;
};

// Recording backend: keeps every call and a modelview stack to place the primitives.
class GwRecorder : public GwBackend {
public:
    std::vector<GwCall> calls;
    void reset();
    std::vector<const GwCall*> of(GwOp op) const;   // the calls of one kind, in order
    bool enabled(GwCap cap) const;                   // state after the recorded calls

    void clear(const float rgba[4]) override;
    void shade_model(bool smooth) override;
    void enable(GwCap cap, bool on) override;
    void front_face_ccw() override;
    void polygon_mode_fill() override;
    void light0(GwLight what, const float v[4]) override;
    void color_material_front_ambient_diffuse() override;
    void material_specular(const float v[4]) override;
    void material_shininess(int s) override;
    void viewport(int x, int y, int w, int h) override;
    void ortho_projection(double l, double r, double b, double t, double n, double f) override;
    void load_identity() override;
    void push() override;
    void pop() override;
    void translate(float x, float y, float z) override;
    void rotate(float degrees, float x, float y, float z) override;
    void mult_matrix(const float m[16]) override;
    void scale(float x, float y, float z) override;
    void color(const float rgb[3]) override;
    void sphere(double r, int slices, int stacks) override;
    void cylinder(double base, double top, double height, int slices, int stacks) override;
    void begin(GwPrim prim) override;
    void normal(float x, float y, float z) override;
    void vertex(float x, float y, float z) override;
    void end() override;
    void line_width(float w) override;
    void line_stipple(int factor, std::uint16_t pattern) override;
    void text(float x, float y, float z, const std::string& label) override;
    void flush() override;
    void finish() override;
    void swap_buffers() override;
    bool show_kept_frame() override;                 // true once a frame was swapped in
    void show_band(int x1, int y1, int x2, int y2) override;   // i[0..3] = x1, y1, x2, y2

private:
    GwCall& add(GwOp op);
    void mul(const double b[16]);
    std::vector<std::vector<double>> stack_;
    double mv_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float rgb_[3] = {1, 1, 1};
    unsigned caps_ = 0;
    bool kept_ = false;
};

}  // namespace morvalin
