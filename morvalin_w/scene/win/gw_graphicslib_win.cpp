#include "gw_graphicslib_win.h"

#include "at_rest_win.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glext.h>
#include <commctrl.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "windowstate.h"
#include "gw_graphicslib.h"
#include "mathconst.h"

namespace morvalin {

namespace {

GLenum gl_cap(GwCap c) {
    switch (c) {
        case GwCap::LIGHTING: return GL_LIGHTING;
        case GwCap::DEPTH_TEST: return GL_DEPTH_TEST;
        case GwCap::LIGHT0: return GL_LIGHT0;
        case GwCap::COLOR_MATERIAL: return GL_COLOR_MATERIAL;
        case GwCap::POLYGON_SMOOTH: return GL_POLYGON_SMOOTH;
        case GwCap::LINE_SMOOTH: return GL_LINE_SMOOTH;
        case GwCap::LINE_STIPPLE: return GL_LINE_STIPPLE;
    }
    return GL_LIGHTING;
}

GLenum gl_light(GwLight l) {
    switch (l) {
        case GwLight::POSITION: return GL_POSITION;
        case GwLight::AMBIENT: return GL_AMBIENT;
        case GwLight::DIFFUSE: return GL_DIFFUSE;
        case GwLight::SPECULAR: return GL_SPECULAR;
    }
    return GL_AMBIENT;
}

GLenum gl_prim(GwPrim p) {
    switch (p) {
        case GwPrim::TRIANGLES: return GL_TRIANGLES;
        case GwPrim::POLYGON: return GL_POLYGON;
        case GwPrim::LINE_LOOP: return GL_LINE_LOOP;
        case GwPrim::LINES: return GL_LINES;
    }
    return GL_LINES;
}

// Display lists 1000 to 1255 hold the glyphs of characters 0 to 255.
constexpr GLuint GLYPH_BASE = 1000;

// A unit shape: vertices, normals and the triangles over them.
struct Mesh {
    std::vector<float> xyz;
    std::vector<float> nrm;
    std::vector<GLushort> idx;
    // Spheres: the leading indices whose triangles can face a viewer on +z; the rest lie wholly on
    // the far side (see facing_part).
    std::size_t facing = 0;
    std::size_t first = 0;   // where its indices start in the shared list of all shapes
};

// An entry point of the current context beyond OpenGL 1.1 (null when it has none).  The address comes
// back as a routine of no arguments; it passes through the generic routine type void(*)() on its way
// to the routine's own type, as a cast between two unrelated routine types is not portable.
template <class F>
F gl_entry(const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// Buffer objects (OpenGL 1.5) keep the unit shapes with the renderer; without them the shapes are
// sent from client memory at each draw.
struct BufferApi {
    PFNGLGENBUFFERSPROC gen = nullptr;
    PFNGLBINDBUFFERPROC bind = nullptr;
    PFNGLBUFFERDATAPROC data = nullptr;
    bool tried = false;
    bool ok() {
        if (!tried) {
            tried = true;
            gen = gl_entry<PFNGLGENBUFFERSPROC>("glGenBuffers");
            bind = gl_entry<PFNGLBINDBUFFERPROC>("glBindBuffer");
            data = gl_entry<PFNGLBUFFERDATAPROC>("glBufferData");
        }
        return gen && bind && data;
    }
};

// Sync objects (OpenGL 3.2 or ARB_sync): a fence marks a point in the drawing whose completion can be
// waited for.
struct SyncApi {
    PFNGLFENCESYNCPROC fence = nullptr;
    PFNGLCLIENTWAITSYNCPROC wait = nullptr;
    PFNGLDELETESYNCPROC remove = nullptr;
    // Loaded from the current context; false when it has no sync objects.
    bool load_current() {
        fence = gl_entry<PFNGLFENCESYNCPROC>("glFenceSync");
        wait = gl_entry<PFNGLCLIENTWAITSYNCPROC>("glClientWaitSync");
        remove = gl_entry<PFNGLDELETESYNCPROC>("glDeleteSync");
        return fence && wait && remove;
    }
};

// Framebuffer objects (OpenGL 3.0, or the ARB or EXT extension of older versions): the scene is drawn
// off the screen into one of them when they exist.
struct FramebufferApi {
    PFNGLGENFRAMEBUFFERSPROC gen = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind = nullptr;
    PFNGLGENRENDERBUFFERSPROC gen_rb = nullptr;
    PFNGLBINDRENDERBUFFERPROC bind_rb = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC storage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC check = nullptr;

    template <class F>
    static F load(const char* core, const char* ext) {
        F f = gl_entry<F>(core);
        return f ? f : gl_entry<F>(ext);
    }
    // Loaded from the current context; false when it has no framebuffer objects.
    bool load_current() {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        const bool core = version && std::atoi(version) >= 3;
        const bool arb = ext && std::strstr(ext, "GL_ARB_framebuffer_object");
        const bool old = ext && std::strstr(ext, "GL_EXT_framebuffer_object");
        if (!core && !arb && !old) return false;
        // The ARB and core entry points share names; the EXT ones carry the suffix.
        const bool plain = core || arb;
        gen = load<PFNGLGENFRAMEBUFFERSPROC>(plain ? "glGenFramebuffers" : "glGenFramebuffersEXT", "glGenFramebuffersEXT");
        bind = load<PFNGLBINDFRAMEBUFFERPROC>(plain ? "glBindFramebuffer" : "glBindFramebufferEXT", "glBindFramebufferEXT");
        gen_rb = load<PFNGLGENRENDERBUFFERSPROC>(plain ? "glGenRenderbuffers" : "glGenRenderbuffersEXT", "glGenRenderbuffersEXT");
        bind_rb = load<PFNGLBINDRENDERBUFFERPROC>(plain ? "glBindRenderbuffer" : "glBindRenderbufferEXT", "glBindRenderbufferEXT");
        storage = load<PFNGLRENDERBUFFERSTORAGEPROC>(plain ? "glRenderbufferStorage" : "glRenderbufferStorageEXT",
                                                     "glRenderbufferStorageEXT");
        attach = load<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(plain ? "glFramebufferRenderbuffer" : "glFramebufferRenderbufferEXT",
                                                        "glFramebufferRenderbufferEXT");
        check = load<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(plain ? "glCheckFramebufferStatus" : "glCheckFramebufferStatusEXT",
                                                      "glCheckFramebufferStatusEXT");
        return gen && bind && gen_rb && bind_rb && storage && attach && check;
    }
};

// Puts w x h pixels of 32 bits (rows bottom first) at the top left of the window's client area with
// the GDI; the window's child windows (the status bar) are clipped out.
bool put_on_window(HWND hwnd, int w, int h, const void* pixels) {
    if (!hwnd || w < 1 || h < 1) return false;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(hwnd);
    const int lines = SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                                        static_cast<UINT>(h), pixels, &bmi, DIB_RGB_COLORS);
    ReleaseDC(hwnd, dc);
    return lines > 0;
}

// Under Wine every OpenGL call crosses from the Windows side to the host's OpenGL, which costs far
// more than the call itself.  So this backend (1) leaves out state calls that would set what is
// already set, knowing the state only from the start of a frame (the clear) on, and (2) draws the
// GLU spheres and cylinders as indexed vertex arrays of the unit shapes, scaled into place with
// normalised normals, instead of sending every vertex of every atom (one draw per shape).  The recorded frame (the calls
// the scene makes) is the same either way.
//
// How a frame reaches the screen: off the screen (where framebuffer objects exist) the scene is drawn
// into a framebuffer object of the drawing area's size, read back at the end of the frame into the
// kept frame and put into the main window with the GDI; otherwise it is drawn into the window's back
// buffer, read back into the kept frame and shown by swapping the buffers.  The kept frame serves
// every later showing of the same picture (paints, the selection band) without drawing the scene.
class GlBackend : public GwBackend {
public:
    HWND hwnd = nullptr;

    // A new rendering context knows nothing of the shapes, glyphs and state of an earlier one.
    void new_context(HWND window) {
        hwnd = window;
        // Fences of an earlier context belong to it; they are dropped, not waited for.
        fences_.clear();
        sent_ = 0;
        sync_tried_ = sync_ok_ = false;
        shapes_.clear();
        glyphs_ = false;
        arrays_ = false;
        all_xyz_.clear();
        all_nrm_.clear();
        all_idx_.clear();
        arena_ready_ = false;
        arena_buffers_[0] = arena_buffers_[1] = 0;
        forget_state();
        place_ = Place();
        place_stack_.clear();
        ops_.clear();
        ops_stack_.clear();
        gl_ops_valid_ = false;
        gl_pushed_ = false;
        offscreen_ = false;
        fbo_ = colour_rb_ = depth_rb_ = 0;
        fb_w_ = fb_h_ = 0;
        kept_.clear();
        kept_w_ = kept_h_ = 0;
        vp_w_ = vp_h_ = 0;
    }

    // Draws the frames off the screen from here on, in the current context; false (and nothing
    // changed) when it has no framebuffer objects.
    bool go_offscreen(int depth_bits) {
        if (offscreen_) return true;
        if (!fb_.load_current()) return false;
        offscreen_ = true;
        depth_bits_ = depth_bits;
        ensure_framebuffer(vp_w_, vp_h_);
        return true;
    }
    bool offscreen() const { return offscreen_; }
    // Selects the buffer that the scene draws into for reading.
    void read_scene_buffer() { glReadBuffer(offscreen_ ? GL_COLOR_ATTACHMENT0 : GL_BACK); }

    ~GlBackend() override {
        if (quadric_) gluDeleteQuadric(quadric_);
    }
    void clear(const float rgba[4]) override {
        drop_fences();
        forget_state();
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void shade_model(bool smooth) override {
        const int v = smooth ? 1 : 0;
        if (shade_ == v) return;
        shade_ = v;
        glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
    }
    void enable(GwCap cap, bool on) override {
        const unsigned bit = 1u << static_cast<unsigned>(cap);
        if ((known_ & bit) && ((on_ & bit) != 0) == on) return;
        known_ |= bit;
        on_ = on ? (on_ | bit) : (on_ & ~bit);
        if (on) glEnable(gl_cap(cap));
        else glDisable(gl_cap(cap));
    }
    void front_face_ccw() override { glFrontFace(GL_CCW); }
    void polygon_mode_fill() override {
        if (fill_) return;
        fill_ = true;
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    void light0(GwLight what, const float v[4]) override {
        const int i = static_cast<int>(what);
        if (light_known_[i] && std::memcmp(light_[i], v, sizeof light_[i]) == 0) return;
        light_known_[i] = true;
        std::memcpy(light_[i], v, sizeof light_[i]);
        // The light's position is taken through the modelview matrix in force.
        if (what == GwLight::POSITION) sync_matrix();
        glLightfv(GL_LIGHT0, gl_light(what), v);
    }
    void color_material_front_ambient_diffuse() override {
        if (colour_material_) return;
        colour_material_ = true;
        glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    }
    void material_specular(const float v[4]) override {
        if (specular_known_ && std::memcmp(specular_, v, sizeof specular_) == 0) return;
        specular_known_ = true;
        std::memcpy(specular_, v, sizeof specular_);
        glMaterialfv(GL_FRONT, GL_SPECULAR, v);
    }
    void material_shininess(int s) override {
        if (shine_ == s) return;
        shine_ = s;
        glMateriali(GL_FRONT, GL_SHININESS, s);
    }
    void viewport(int x, int y, int w, int h) override {
        vp_w_ = w;
        vp_h_ = h;
        if (offscreen_) ensure_framebuffer(w, h);
        glViewport(x, y, w, h);
    }
    void ortho_projection(double l, double r, double b, double t, double n, double f) override {
        ortho_upright_ = r > l && t > b;
        near_z_ = -n;
        if (gl_pushed_) {
            glMatrixMode(GL_MODELVIEW);
            glPopMatrix();
            gl_pushed_ = false;
        }
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(l, r, b, t, n, f);
        glMatrixMode(GL_MODELVIEW);
        modelview_mode_ = true;
        glLoadIdentity();
        place_ = Place();
        ops_.clear();
        gl_ops_.clear();
        gl_ops_valid_ = true;
        ops_stack_.clear();
    }
    // The modelview operations are kept here and given to OpenGL only when something is drawn with
    // them, as the same operations from the identity on (so the matrix is the same to the bit):
    // the pushes and pops that bracket every primitive never reach OpenGL.
    void load_identity() override {
        plain_ = true;
        place_ = Place();
        ops_.clear();
    }
    void push() override {
        place_stack_.push_back(place_);
        ops_stack_.push_back(ops_);
    }
    void pop() override {
        if (!place_stack_.empty()) {
            place_ = place_stack_.back();
            place_stack_.pop_back();
        }
        if (!ops_stack_.empty()) {
            ops_ = std::move(ops_stack_.back());
            ops_stack_.pop_back();
        }
    }
    void translate(float x, float y, float z) override {
        place_.at[0] += place_.scale * x;
        place_.at[1] += place_.scale * y;
        place_.at[2] += place_.scale * z;
        ops_.push_back({MatOp::TRANSLATE, {x, y, z}});
    }
    void rotate(float d, float x, float y, float z) override {
        place_.upright = false;
        ops_.push_back({MatOp::ROTATE, {d, x, y, z}});
    }
    void mult_matrix(const float m[16]) override {
        MatOp op{MatOp::MULT, {}};
        std::memcpy(op.v, m, sizeof op.v);
        ops_.push_back(op);
        plain_ = false;
        place_.upright = false;
    }
    void scale(float x, float y, float z) override {
        if (!(x > 0 && x == y && y == z)) place_.upright = false;
        place_.scale *= x;
        ops_.push_back({MatOp::SCALE, {x, y, z}});
    }
    void color(const float rgb[3]) override {
        if (colour_known_ && std::memcmp(colour_, rgb, sizeof colour_) == 0) return;
        colour_known_ = true;
        std::memcpy(colour_, rgb, sizeof colour_);
        glColor3fv(rgb);
    }
    void sphere(double r, int slices, int stacks) override {
        // Under the view's own axes (only moved and evenly scaled since the last reset, projected
        // without a mirror) the place of the sphere is known.  When the near clipping plane does
        // not cut it, it is closed and seen from outside: its back faces are culled, and the unit
        // sphere's far half, which faces away from the viewer whatever its place, is not sent at
        // all.  A sphere that the near plane cuts shows its inside through the cut, so it is drawn
        // whole without culling; so is every sphere whose place is not known (an ellipsoid is a
        // sphere under a matrix of its own, whose axes may form a left-handed set).
        const bool placed = plain_ && place_.upright && ortho_upright_ && r > 0;
        const bool half = placed && !reaches_near_plane(r);
        cull(half);
        Mesh* mesh = unit_shape(0, slices, stacks);
        if (!mesh) {
            sync_matrix();
            gluSphere(quadric(), r, slices, stacks);
            sent(2 * static_cast<std::size_t>(slices) * static_cast<std::size_t>(stacks));
            return;
        }
        normalize_on();
        const float rf = static_cast<float>(r);
        ops_.push_back({MatOp::SCALE, {rf, rf, rf}});
        sync_matrix();
        ops_.pop_back();
        draw_mesh(*mesh, half ? mesh->facing : mesh->idx.size());
    }
    void cylinder(double base, double top, double height, int slices, int stacks) override {
        Mesh* mesh = base == top ? unit_shape(1, slices, stacks) : nullptr;
        if (!mesh) {
            sync_matrix();
            gluCylinder(quadric(), base, top, height, slices, stacks);
            sent(2 * static_cast<std::size_t>(slices) * static_cast<std::size_t>(stacks));
            return;
        }
        normalize_on();
        cull(false);   // open at both ends
        ops_.push_back({MatOp::SCALE, {static_cast<float>(base), static_cast<float>(base), static_cast<float>(height)}});
        sync_matrix();
        ops_.pop_back();
        draw_mesh(*mesh, mesh->idx.size());
    }
    void begin(GwPrim prim) override {
        cull(false);
        sync_matrix();
        glBegin(gl_prim(prim));
    }
    void normal(float x, float y, float z) override { glNormal3f(x, y, z); }
    void vertex(float x, float y, float z) override { glVertex3f(x, y, z); }
    void end() override { glEnd(); }
    void line_width(float w) override { glLineWidth(w); }
    void line_stipple(int factor, std::uint16_t pattern) override { glLineStipple(factor, pattern); }
    void text(float x, float y, float z, const std::string& label) override {
        // The glyph lists are built from the window's current font once per context.
        if (!glyphs_) {
            HDC dc = GetDC(hwnd);
            glyphs_ = wglUseFontBitmapsA(dc, 0, 256, GLYPH_BASE) != FALSE;
            ReleaseDC(hwnd, dc);
        }
        sync_matrix();
        glRasterPos3f(x, y, z);
        if (!glyphs_ || label.empty()) return;
        glListBase(GLYPH_BASE);
        glCallLists(static_cast<GLsizei>(label.size()), GL_UNSIGNED_BYTE, label.data());
    }
    void flush() override { glFlush(); }
    void finish() override {
        glFinish();
        drop_fences();
    }
    void swap_buffers() override {
        keep_frame();
        drop_fences();
        if (offscreen_) {
            put_on_window(hwnd, kept_w_, kept_h_, kept_.data());
            return;
        }
        HDC dc = GetDC(hwnd);
        SwapBuffers(dc);
        ReleaseDC(hwnd, dc);
    }
    bool show_kept_frame() override {
        if (!frame_kept()) return false;
        return put_on_window(hwnd, kept_w_, kept_h_, kept_.data());
    }
    void show_band(int x1, int y1, int x2, int y2) override {
        if (!frame_kept()) return;
        banded_ = kept_;
        GW_INVERT_BAND(banded_.data(), kept_w_, kept_h_, true, x1, y1, x2, y2);
        put_on_window(hwnd, kept_w_, kept_h_, banded_.data());
    }

private:
    // One modelview operation as the scene gave it.
    struct MatOp {
        enum Kind { TRANSLATE, ROTATE, SCALE, MULT } kind;
        float v[16];
        bool operator==(const MatOp& o) const { return kind == o.kind && std::memcmp(v, o.v, sizeof v) == 0; }
    };
    // Gives OpenGL the modelview of the kept operations, unless it holds that one already.  The
    // operations act on a copy pushed over an identity that nothing else changes, as when every
    // primitive pushed its own: OpenGL classifies a matrix by the operations that made it, and the
    // same classification gives the same lighting to the last bit.
    void sync_matrix() {
        if (gl_ops_valid_ && ops_ == gl_ops_) return;
        if (!modelview_mode_) glMatrixMode(GL_MODELVIEW);
        modelview_mode_ = true;
        if (gl_pushed_) {
            glPopMatrix();
            gl_pushed_ = false;
        }
        if (!gl_ops_valid_) glLoadIdentity();
        if (!ops_.empty()) {
            glPushMatrix();
            gl_pushed_ = true;
        }
        for (const MatOp& op : ops_) {
            switch (op.kind) {
            case MatOp::TRANSLATE: glTranslatef(op.v[0], op.v[1], op.v[2]); break;
            case MatOp::ROTATE: glRotatef(op.v[0], op.v[1], op.v[2], op.v[3]); break;
            case MatOp::SCALE: glScalef(op.v[0], op.v[1], op.v[2]); break;
            case MatOp::MULT: glMultMatrixf(op.v); break;
            }
        }
        gl_ops_ = ops_;
        gl_ops_valid_ = true;
    }

    // A kept frame of the drawing area's present size.
    bool frame_kept() const { return !kept_.empty() && kept_w_ == vp_w_ && kept_h_ == vp_h_; }
    // Reads the frame just drawn (the whole viewport) into the kept frame, bottom row first, in the
    // blue-green-red order of the GDI's 32-bit pixels.
    void keep_frame() {
        if (vp_w_ < 1 || vp_h_ < 1) return;
        kept_w_ = vp_w_;
        kept_h_ = vp_h_;
        kept_.resize(static_cast<std::size_t>(kept_w_) * static_cast<std::size_t>(kept_h_));
        read_scene_buffer();
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        glReadPixels(0, 0, kept_w_, kept_h_, GL_BGRA, GL_UNSIGNED_BYTE, kept_.data());
    }
    // The framebuffer object, its colour and depth buffers sized w x h and bound for drawing.  A new
    // size starts without a kept frame (the caller draws the scene for it).
    void ensure_framebuffer(int w, int h) {
        if (w < 1 || h < 1 || (fbo_ && w == fb_w_ && h == fb_h_)) return;
        if (!fbo_) {
            fb_.gen(1, &fbo_);
            fb_.gen_rb(1, &colour_rb_);
            fb_.gen_rb(1, &depth_rb_);
        }
        fb_.bind(GL_FRAMEBUFFER, fbo_);
        fb_.bind_rb(GL_RENDERBUFFER, colour_rb_);
        // No alpha, as the window's pixel format: colours then round to 8 bits the same way.
        fb_.storage(GL_RENDERBUFFER, GL_RGB8, w, h);
        fb_.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_rb_);
        fb_.bind_rb(GL_RENDERBUFFER, depth_rb_);
        // The depth resolution of the window's pixel format, so that near ties resolve alike; where
        // 32 bits are not offered as fixed point, as floating point, else 24 bits.
        for (int k = 0; k < 16 && glGetError() != GL_NO_ERROR; ++k) {
        }
        const GLenum depth_formats[3] = {GL_DEPTH_COMPONENT32, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT24};
        for (int k = depth_bits_ >= 32 ? 0 : 2; k < 3; ++k) {
            fb_.storage(GL_RENDERBUFFER, depth_formats[k], w, h);
            if (glGetError() == GL_NO_ERROR) break;
        }
        fb_.attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_rb_);
        fb_.bind_rb(GL_RENDERBUFFER, 0);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        fb_w_ = w;
        fb_h_ = h;
        forget_state();
    }

    GLUquadric* quadric() {
        if (!quadric_) {
            quadric_ = gluNewQuadric();
            gluQuadricDrawStyle(quadric_, GLU_FILL);
            gluQuadricNormals(quadric_, GLU_SMOOTH);
            gluQuadricOrientation(quadric_, GLU_OUTSIDE);
        }
        return quadric_;
    }
    // The unit sphere (kind 0) or unit cylinder (kind 1, radius 1, height 1) of this tessellation,
    // built at first use; null when the tessellation is too fine for 16-bit indices.
    Mesh* unit_shape(int kind, int slices, int stacks) {
        const long key = (static_cast<long>(kind) << 30) | (static_cast<long>(slices) << 12) | stacks;
        auto it = shapes_.find(key);
        if (it != shapes_.end()) return &it->second;
        if (slices < 1 || stacks < 1 || static_cast<long>(slices) * (stacks + 1) > 65535 || shapes_.size() > 512) return nullptr;
        Mesh& m = shapes_[key];
        if (kind == 0) unit_sphere(slices, stacks, m);
        else unit_cylinder(slices, stacks, m);
        // All shapes share one vertex list and one index list, so that drawing a sphere after a
        // cylinder needs no other buffers: each draw only names where its indices start.
        const GLuint base = static_cast<GLuint>(all_xyz_.size() / 3);
        m.first = all_idx_.size();
        all_xyz_.insert(all_xyz_.end(), m.xyz.begin(), m.xyz.end());
        all_nrm_.insert(all_nrm_.end(), m.nrm.begin(), m.nrm.end());
        for (GLushort i : m.idx) all_idx_.push_back(base + i);
        arena_ready_ = false;
        return &m;
    }
    // The tessellations of the GLU sphere and cylinder (the same slices and stacks, the same angles:
    // slice angle t from +y towards +x, stack angle p from +z), as one indexed list of triangles
    // over the shared vertices, so that the renderer lights each vertex once and takes each shape as
    // one draw.
    static void unit_sphere(int slices, int stacks, Mesh& m) {
        const double pi = common::PI;
        for (int j = 0; j <= stacks; ++j)
            for (int i = 0; i < slices; ++i) {
                const double t = 2 * pi * i / slices, p = pi * j / stacks;
                const float v[3] = {static_cast<float>(std::sin(t) * std::sin(p)), static_cast<float>(std::cos(t) * std::sin(p)),
                                    static_cast<float>(std::cos(p))};
                m.xyz.insert(m.xyz.end(), v, v + 3);
                m.nrm.insert(m.nrm.end(), v, v + 3);
            }
        auto at = [&](int i, int j) { return static_cast<GLushort>(j * slices + i % slices); };
        for (int j = 0; j < stacks; ++j)
            for (int i = 0; i < slices; ++i) {
                // Counter-clockwise seen from outside; no triangles of zero area at the poles.
                if (j > 0) m.idx.insert(m.idx.end(), {at(i, j), at(i + 1, j), at(i, j + 1)});
                if (j < stacks - 1) m.idx.insert(m.idx.end(), {at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        m.facing = facing_part(m);
    }
    // The rows run from +z to -z, so the triangles that lie wholly at z < -0.1 come last.  Such a
    // triangle, seen along -z, turns clockwise by a clear margin (the normals there point at least
    // 0.1 away from the viewer), so no rounding of its corners on screen makes it face the viewer.
    // The rows on either side of z = 0 stay: the renderer culls them as before.
    static std::size_t facing_part(const Mesh& m) {
        for (std::size_t t = 0; t + 2 < m.idx.size(); t += 3) {
            bool far_side = true;
            for (int k = 0; k < 3; ++k) far_side = far_side && m.xyz[3 * m.idx[t + k] + 2] < -0.1f;
            if (far_side) return t;
        }
        return m.idx.size();
    }
    static void unit_cylinder(int slices, int stacks, Mesh& m) {
        const double pi = common::PI;
        for (int j = 0; j <= stacks; ++j)
            for (int i = 0; i < slices; ++i) {
                const double t = 2 * pi * i / slices;
                const float x = static_cast<float>(std::sin(t)), y = static_cast<float>(std::cos(t));
                m.xyz.insert(m.xyz.end(), {x, y, static_cast<float>(j) / stacks});
                m.nrm.insert(m.nrm.end(), {x, y, 0.0f});
            }
        auto at = [&](int i, int j) { return static_cast<GLushort>(j * slices + i % slices); };
        for (int j = 0; j < stacks; ++j)
            for (int i = 0; i < slices; ++i)
                m.idx.insert(m.idx.end(), {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
    }
    void draw_mesh(Mesh& m, std::size_t count) {
        if (!arrays_) {
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_NORMAL_ARRAY);
            arrays_ = true;
        }
        const GLsizei n = static_cast<GLsizei>(count);
        const bool buffers = buffers_.ok();
        if (!arena_ready_) {
            // The shapes changed (a new one came): the shared lists are given again.
            if (buffers) {
                if (!arena_buffers_[0]) buffers_.gen(2, arena_buffers_);
                buffers_.bind(GL_ARRAY_BUFFER, arena_buffers_[0]);
                std::vector<float> both(all_xyz_);
                both.insert(both.end(), all_nrm_.begin(), all_nrm_.end());
                buffers_.data(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(both.size() * sizeof(float)), both.data(), GL_STATIC_DRAW);
                buffers_.bind(GL_ELEMENT_ARRAY_BUFFER, arena_buffers_[1]);
                buffers_.data(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all_idx_.size() * sizeof(GLuint)),
                              all_idx_.data(), GL_STATIC_DRAW);
                glVertexPointer(3, GL_FLOAT, 0, nullptr);
                glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(all_xyz_.size() * sizeof(float)));
            } else {
                glVertexPointer(3, GL_FLOAT, 0, all_xyz_.data());
                glNormalPointer(GL_FLOAT, 0, all_nrm_.data());
            }
            arena_ready_ = true;
        }
        if (buffers) glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT, reinterpret_cast<const void*>(m.first * sizeof(GLuint)));
        else glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT, all_idx_.data() + m.first);
        sent(count / 3);
    }
    // A software renderer (Mesa's llvmpipe) keeps every triangle it was given until it has drawn it,
    // and a frame of some thousand atoms gives them far faster than they are drawn: the waiting
    // triangles of a whole frame would fill hundreds of megabytes.  So a fence closes every batch of
    // BATCH_TRIANGLES triangles, and once more than BATCHES_AHEAD batches are set and maybe not yet
    // drawn, the drawing waits until the oldest of them has been.  At most BATCHES_AHEAD + 1 batches
    // (131072 triangles) wait at any time, and the drawing goes on while BATCHES_AHEAD - 1 of them
    // are still queued: the renderer's threads have work while the drawing thread wakes from a wait
    // and gives the next batch.  Where to wait changes nothing drawn.
    static constexpr std::size_t BATCH_TRIANGLES = 32768;
    static constexpr std::size_t BATCHES_AHEAD = 3;
    void sent(std::size_t triangles) {
        sent_ += triangles;
        if (sent_ < BATCH_TRIANGLES) return;
        sent_ = 0;
        if (!sync_tried_) {
            sync_tried_ = true;
            sync_ok_ = sync_.load_current();
        }
        if (!sync_ok_) return;
        if (GLsync f = sync_.fence(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(f);
        while (fences_.size() > BATCHES_AHEAD) {
            GLsync before = fences_.front();
            fences_.pop_front();
            // Waits in steps of a second; a renderer that reports a failure is not waited for again.
            GLenum r = GL_TIMEOUT_EXPIRED;
            while (r == GL_TIMEOUT_EXPIRED) r = sync_.wait(before, 0, 1000000000ull);
            sync_.remove(before);
            if (r == GL_WAIT_FAILED) {
                drop_fences();
                sync_ok_ = false;
                return;
            }
        }
    }
    // The fences still set are given up (a fence of a batch not yet drawn goes when it has been).
    void drop_fences() {
        if (sync_ok_)
            for (GLsync f : fences_) sync_.remove(f);
        fences_.clear();
        sent_ = 0;
    }
    // Whether a sphere of radius r at the current (upright) place reaches the near clipping plane;
    // a small margin keeps a sphere that only touches it on the safe side.
    bool reaches_near_plane(double r) const {
        const double depth = place_.at[2] + place_.scale * r;
        return depth >= near_z_ - 1e-4 * (1.0 + std::fabs(near_z_));
    }
    // The unit shapes are scaled into place: their normals are normalised again after the transform.
    void normalize_on() {
        if (normalize_) return;
        normalize_ = true;
        glEnable(GL_NORMALIZE);
    }
    void cull(bool on) {
        if (cull_ == (on ? 1 : 0)) return;
        cull_ = on ? 1 : 0;
        if (on) glEnable(GL_CULL_FACE);
        else glDisable(GL_CULL_FACE);
    }
    void forget_state() {
        cull_ = -1;
        known_ = 0;
        on_ = 0;
        shade_ = -1;
        fill_ = false;
        colour_material_ = false;
        for (bool& k : light_known_) k = false;
        specular_known_ = false;
        shine_ = -1;
        normalize_ = false;
        colour_known_ = false;
        gl_ops_valid_ = false;   // others may have set the matrix between frames
        modelview_mode_ = false;
    }

    GLUquadric* quadric_ = nullptr;
    SyncApi sync_;
    bool sync_tried_ = false, sync_ok_ = false;
    std::deque<GLsync> fences_;     // the batches given and maybe not yet drawn
    std::size_t sent_ = 0;          // triangles given since the last fence
    bool glyphs_ = false;
    std::map<long, Mesh> shapes_;
    bool arrays_ = false;
    BufferApi buffers_;
    std::vector<float> all_xyz_, all_nrm_;   // the vertices and normals of every shape
    std::vector<GLuint> all_idx_;            // their triangles, numbered over all shapes
    bool arena_ready_ = false;               // given to OpenGL as they are now
    GLuint arena_buffers_[2] = {0, 0};       // vertices and normals, then indices, when buffer objects exist
    unsigned known_ = 0, on_ = 0;
    int shade_ = -1;
    bool fill_ = false;
    bool colour_material_ = false;
    bool light_known_[4] = {};
    float light_[4][4] = {};
    bool specular_known_ = false;
    float specular_[4] = {};
    int shine_ = -1;
    bool normalize_ = false;
    bool colour_known_ = false;
    float colour_[3] = {};
    int cull_ = -1;
    std::vector<MatOp> ops_;                      // the modelview as the scene has set it
    std::vector<MatOp> gl_ops_;                   // the modelview OpenGL holds, when valid
    bool gl_ops_valid_ = false;
    bool modelview_mode_ = false;                 // the modelview is OpenGL's current matrix, when true
    bool gl_pushed_ = false;                      // OpenGL's modelview is a copy pushed over the identity
    std::vector<std::vector<MatOp>> ops_stack_;
    bool plain_ = true;
    // The modelview as far as the spheres need it: whether it has only moved and evenly scaled since
    // the last reset (upright), and then where it puts the origin and by how much it scales.
    struct Place {
        bool upright = true;
        float at[3] = {0, 0, 0};
        float scale = 1;
    };
    Place place_;
    std::vector<Place> place_stack_;
    bool ortho_upright_ = false;          // projection: x to the right, y upwards
    FramebufferApi fb_;
    bool offscreen_ = false;
    GLuint fbo_ = 0, colour_rb_ = 0, depth_rb_ = 0;
    int fb_w_ = 0, fb_h_ = 0;
    int depth_bits_ = 24;
    int vp_w_ = 0, vp_h_ = 0;             // the drawing area (the last viewport)
    std::vector<std::uint32_t> kept_;     // the frame last shown
    int kept_w_ = 0, kept_h_ = 0;
    std::vector<std::uint32_t> banded_;   // the kept frame with the band over it
    float near_z_ = 0;                    // eye depth of the near clipping plane (the viewer looks down -z)
};

GlBackend gl_backend;
HWND main_window = nullptr;
HWND status_bar = nullptr;
HGLRC offscreen_context = nullptr;   // the context CREATE_SCENE_CONTEXT made to draw off the screen

// Depth bits of the pixel format set on a device context.
int depth_bits(HDC dc) {
    PIXELFORMATDESCRIPTOR pfd{};
    const int format = GetPixelFormat(dc);
    if (!format || !DescribePixelFormat(dc, format, sizeof pfd, &pfd)) return 24;
    return pfd.cDepthBits;
}

// Draws rows of 32-bit blue-green-red pixels (bottom row first) with their top-left corner at the
// top left of the drawing area, into the front buffer of the window's OpenGL surface.
bool draw_in_front_buffer(int w, int h, const void* bgra) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, CLIENT_W, CLIENT_H);
    glOrtho(0, CLIENT_W, 0, CLIENT_H, -1, 1);
    for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_BLEND, GL_COLOR_LOGIC_OP, GL_CULL_FACE, GL_FOG, GL_TEXTURE_2D,
                       GL_DITHER, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST})
        glDisable(cap);
    glPixelZoom(1.0f, 1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    // The raster position moves from a valid point to the image's bottom left, which may lie
    // outside the window for an image taller than the window.
    glRasterPos2i(0, 0);
    glBitmap(0, 0, 0, 0, 0.0f, static_cast<GLfloat>(CLIENT_H - h), nullptr);
    glDrawBuffer(GL_FRONT);
    glDrawPixels(w, h, GL_BGRA_EXT, GL_UNSIGNED_BYTE, bgra);
    glFlush();
    glFinish();
    const bool ok = glGetError() == GL_NO_ERROR;
    glDrawBuffer(GL_BACK);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    return ok;
}

LRESULT CALLBACK hidden_proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// A window that is never shown, carrying the rendering context when frames are drawn off the screen.
HWND hidden_window() {
    WNDCLASSA wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = hidden_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "morvalin_w_scene";
    RegisterClassA(&wc);
    return CreateWindowA(wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
}

void wait_cursor(bool wait) { SetCursor(LoadCursor(nullptr, wait ? IDC_WAIT : IDC_ARROW)); }
void status_single(const char* text) {
    if (!status_bar) return;
    int whole = -1;
    SendMessageA(status_bar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&whole));
    SendMessageA(status_bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
}
// Messages sent from other threads are handled inside the drain's PeekMessage, and anything posted
// then is removed with the rest: the thread is not at rest while the drain runs.
void drain() {
    BusyLook busy;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A quit that arrived during the frame must still end the program, whose window may be
        // gone already: it is posted again for the message loop.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_PAINT) break;
    }
}

}  // namespace

void SceneWindowPort::set_title(const std::string& title) { SetWindowTextA(main_window, title.c_str()); }
void SceneWindowPort::invalidate() { InvalidateRect(main_window, nullptr, TRUE); }
void SceneWindowPort::status_single_part(const std::string& text) { status_single(text.c_str()); }
void SceneWindowPort::set_wait_cursor(bool wait) { wait_cursor(wait); }
void SceneWindowPort::drain_input() { drain(); }

bool SCENE_SETTLED() { return THREAD_AT_REST(); }

PlayerState& MOVIE_PLAYER() {
    static PlayerState player;
    return player;
}

std::uint32_t SCENE_PLAYER_ANSWER() {
    PlayerState s = MOVIE_PLAYER();
    // A key still queued (typed or posted) is one the player has not yet taken.
    MSG m;
    if (s.waiting && PeekMessageA(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) s.waiting = false;
    return s.packed();
}

HGLRC CREATE_SCENE_CONTEXT(HWND main, HDC main_dc, void (*set_format)(HDC)) {
    // Off the screen: the main window gets no pixel format, so that no OpenGL surface is laid over
    // its client area (under Wine such a surface covers the child windows).
    if (HWND hidden = hidden_window()) {
        HDC dc = GetDC(hidden);
        set_format(dc);
        HGLRC rc = GetPixelFormat(dc) ? wglCreateContext(dc) : nullptr;
        if (rc && wglMakeCurrent(dc, rc)) {
            gl_backend.new_context(main);
            if (gl_backend.go_offscreen(depth_bits(dc))) {
                offscreen_context = rc;
                return rc;
            }
            wglMakeCurrent(nullptr, nullptr);
        }
        if (rc) wglDeleteContext(rc);
        DestroyWindow(hidden);
    }
    // Without framebuffer objects the scene draws into the main window and swaps its buffers.
    set_format(main_dc);
    HGLRC rc = wglCreateContext(main_dc);
    wglMakeCurrent(main_dc, rc);
    gl_backend.new_context(main);
    return rc;
}

bool USE_OFFSCREEN_FRAMES() { return gl_backend.go_offscreen(depth_bits(wglGetCurrentDC())); }

bool SCENE_OFFSCREEN() { return gl_backend.offscreen(); }

void RELEASE_SCENE_CONTEXT() { wglMakeCurrent(nullptr, nullptr); }

void SCENE_READ_BUFFER() { gl_backend.read_scene_buffer(); }

void SCENE_VIEWPORT(int viewport[4]) {
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, v);
    for (int k = 0; k < 4; ++k) viewport[k] = v[k];
}

void SCENE_READ_PIXELS(int x, int y, int w, int h, void* rgb_rows) {
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    SCENE_READ_BUFFER();
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb_rows);
}

bool SCENE_SHOW_IMAGE(int w, int h, const void* pixels) {
    // Frames drawn off the screen reach the window through the GDI, and so does the picture.
    if (gl_backend.offscreen()) return put_on_window(main_window, w, h, pixels);
    return draw_in_front_buffer(w, h, pixels);
}

void INSTALL_SCENE_WINDOW(HWND hwnd, HWND status) {
    main_window = hwnd;
    status_bar = status;
    gl_backend.new_context(hwnd);
    if (offscreen_context && wglGetCurrentContext() == offscreen_context) USE_OFFSCREEN_FRAMES();
    GW_SET_BACKEND(&gl_backend);
}

}  // namespace morvalin
