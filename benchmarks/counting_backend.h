// A graphics backend that passes every call on to another and counts the draw calls of a frame
// (spheres, cylinders, begin-end primitives) and all calls: the figures that say what a frame of a
// large structure is made of.
#pragma once
#include <string>

#include "gw_graphicslib.h"

namespace morvalin {

// Wraps another backend so that a frame can be drawn as usual while its calls are tallied. A
// caller installs it in place of the current backend, draws, puts the old one back and reads the
// counts. State and drawing calls raise the total before being forwarded with their arguments
// unchanged. Flushing, finishing, swapping and showing a kept frame or band are forwarded
// uncounted.
struct CountingBackend : GwBackend {
    // Not owned: the target has to outlive this object, and it is used without a null check.
    GwBackend* to;
    // The first three are subsets of calls, so a sphere raises both spheres and calls. Counts add
    // up over frames until reset.
    long spheres = 0, cylinders = 0, primitives = 0, calls = 0;
    explicit CountingBackend(GwBackend* target) : to(target) {}
    void reset() { spheres = cylinders = primitives = calls = 0; }

    void clear(const float rgba[4]) override { ++calls; to->clear(rgba); }
    void shade_model(bool s) override { ++calls; to->shade_model(s); }
    void enable(GwCap c, bool on) override { ++calls; to->enable(c, on); }
    void front_face_ccw() override { ++calls; to->front_face_ccw(); }
    void polygon_mode_fill() override { ++calls; to->polygon_mode_fill(); }
    void light0(GwLight w, const float v[4]) override { ++calls; to->light0(w, v); }
    void color_material_front_ambient_diffuse() override { ++calls; to->color_material_front_ambient_diffuse(); }
    void material_specular(const float v[4]) override { ++calls; to->material_specular(v); }
    void material_shininess(int s) override { ++calls; to->material_shininess(s); }
    void viewport(int x, int y, int w, int h) override { ++calls; to->viewport(x, y, w, h); }
    void ortho_projection(double l, double r, double b, double t, double n, double f) override {
        ++calls;
        to->ortho_projection(l, r, b, t, n, f);
    }
    void load_identity() override { ++calls; to->load_identity(); }
    void push() override { ++calls; to->push(); }
    void pop() override { ++calls; to->pop(); }
    void translate(float x, float y, float z) override { ++calls; to->translate(x, y, z); }
    void rotate(float d, float x, float y, float z) override { ++calls; to->rotate(d, x, y, z); }
    void mult_matrix(const float m[16]) override { ++calls; to->mult_matrix(m); }
    void scale(float x, float y, float z) override { ++calls; to->scale(x, y, z); }
    void color(const float rgb[3]) override { ++calls; to->color(rgb); }
    // Counts one sphere whatever its slices and stacks, so the figure does not show how finely it
    // is divided.
    void sphere(double r, int sl, int st) override { ++calls; ++spheres; to->sphere(r, sl, st); }
    void cylinder(double b, double t, double h, int sl, int st) override {
        ++calls;
        ++cylinders;
        to->cylinder(b, t, h, sl, st);
    }
    // A primitive is counted here and not at end. One triangle with a normal for each vertex makes
    // 1 primitive but 8 calls.
    void begin(GwPrim p) override { ++calls; ++primitives; to->begin(p); }
    void normal(float x, float y, float z) override { ++calls; to->normal(x, y, z); }
    void vertex(float x, float y, float z) override { ++calls; to->vertex(x, y, z); }
    void end() override { ++calls; to->end(); }
    void line_width(float w) override { ++calls; to->line_width(w); }
    void line_stipple(int f, std::uint16_t p) override { ++calls; to->line_stipple(f, p); }
    void text(float x, float y, float z, const std::string& s) override { ++calls; to->text(x, y, z, s); }
    void flush() override { to->flush(); }
    void finish() override { to->finish(); }
    void swap_buffers() override { to->swap_buffers(); }
    // The target's answer goes back unchanged, so the caller acts as it would without the counter.
    bool show_kept_frame() override { return to->show_kept_frame(); }
    void show_band(int x1, int y1, int x2, int y2) override { to->show_band(x1, y1, x2, y2); }
};

}  // namespace morvalin
