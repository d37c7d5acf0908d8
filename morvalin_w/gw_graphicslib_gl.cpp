/*
 * Carries out the program's drawing calls with fixed-function OpenGL and ties the scene code to
 * its main window. INSTALL_SCENE_WINDOW stores the window handles, registers the one backend
 * object and fills in the scene hooks. Most backend methods then pass straight through to OpenGL,
 * so they act on whatever context is current on the calling thread; none is created here. The
 * sphere and cylinder helper and the label glyphs are made on first use and kept for later calls.
 */
#include "gw_graphicslib_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <commctrl.h>

#include "gw_graphicslib.h"
#include "scenehooks.h"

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
    // Reached only by a value outside the enumerators, since each listed case returns.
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

class GlBackend : public GwBackend {
public:
    HWND hwnd = nullptr;

    ~GlBackend() override {
        if (quadric_) gluDeleteQuadric(quadric_);
    }
    void clear(const float rgba[4]) override {
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    void shade_model(bool smooth) override { glShadeModel(smooth ? GL_SMOOTH : GL_FLAT); }
    void enable(GwCap cap, bool on) override {
        if (on) glEnable(gl_cap(cap));
        else glDisable(gl_cap(cap));
    }
    void front_face_ccw() override { glFrontFace(GL_CCW); }
    void polygon_mode_fill() override { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); }
    // OpenGL transforms a POSITION by the modelview matrix in force at this call, so the order of
    // this call and the transforms decides where the light stands.
    void light0(GwLight what, const float v[4]) override { glLightfv(GL_LIGHT0, gl_light(what), v); }
    // While COLOR_MATERIAL is enabled, color() then sets the ambient and diffuse material of front
    // faces; the specular part keeps its own setting.
    void color_material_front_ambient_diffuse() override { glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE); }
    void material_specular(const float v[4]) override { glMaterialfv(GL_FRONT, GL_SPECULAR, v); }
    void material_shininess(int s) override { glMateriali(GL_FRONT, GL_SHININESS, s); }
    void viewport(int x, int y, int w, int h) override { glViewport(x, y, w, h); }
    // Leaves the modelview matrix selected and reset, so later transforms do not land on the
    // projection; any modelview set up earlier is lost.
    void ortho_projection(double l, double r, double b, double t, double n, double f) override {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(l, r, b, t, n, f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void load_identity() override {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    void push() override { glPushMatrix(); }
    void pop() override { glPopMatrix(); }
    void translate(float x, float y, float z) override { glTranslatef(x, y, z); }
    void rotate(float d, float x, float y, float z) override { glRotatef(d, x, y, z); }
    void mult_matrix(const float m[16]) override { glMultMatrixf(m); }
    void scale(float x, float y, float z) override { glScalef(x, y, z); }
    void color(const float rgb[3]) override { glColor3fv(rgb); }
    void sphere(double r, int slices, int stacks) override { gluSphere(quadric(), r, slices, stacks); }
    // GLU builds the cylinder along +z from z = 0 to height and leaves both ends open; a top
    // radius of 0 gives a cone.
    void cylinder(double base, double top, double height, int slices, int stacks) override {
        gluCylinder(quadric(), base, top, height, slices, stacks);
    }
    void begin(GwPrim prim) override { glBegin(gl_prim(prim)); }
    void normal(float x, float y, float z) override { glNormal3f(x, y, z); }
    void vertex(float x, float y, float z) override { glVertex3f(x, y, z); }
    void end() override { glEnd(); }
    void line_width(float w) override { glLineWidth(w); }
    // Shows only while LINE_STIPPLE is enabled. Each pattern bit, lowest first, covers factor
    // pixels: factor 2 with 0x00FF draws 16 pixels, then skips 16.
    void line_stipple(int factor, std::uint16_t pattern) override { glLineStipple(factor, pattern); }
    void text(float x, float y, float z, const std::string& label) override {
        // The glyph lists are built from the window's current font once per context.
        if (!glyphs_) {
            HDC dc = GetDC(hwnd);
            // A failed build leaves glyphs_ false, so the next label tries again.
            glyphs_ = wglUseFontBitmapsA(dc, 0, 256, GLYPH_BASE) != FALSE;
            ReleaseDC(hwnd, dc);
        }
        // The raster position takes the current colour here, so color() must come before text().
        // If the point is clipped, the whole label is not drawn.
        glRasterPos3f(x, y, z);
        if (!glyphs_ || label.empty()) return;
        glListBase(GLYPH_BASE);
        // Unsigned bytes keep characters above 127 within the lists: 'A' (65) calls list 1065,
        // byte 200 calls list 1200.
        glCallLists(static_cast<GLsizei>(label.size()), GL_UNSIGNED_BYTE, label.data());
    }
    void flush() override { glFlush(); }
    void finish() override { glFinish(); }
    void swap_buffers() override {
        HDC dc = GetDC(hwnd);
        SwapBuffers(dc);
        ReleaseDC(hwnd, dc);
    }

private:
    // Both shapes share this one object, whose smooth, outward normals let them be lit from
    // outside.
    GLUquadric* quadric() {
        if (!quadric_) {
            quadric_ = gluNewQuadric();
            gluQuadricDrawStyle(quadric_, GLU_FILL);
            gluQuadricNormals(quadric_, GLU_SMOOTH);
            gluQuadricOrientation(quadric_, GLU_OUTSIDE);
        }
        return quadric_;
    }
    GLUquadric* quadric_ = nullptr;
    bool glyphs_ = false;
};

GlBackend gl_backend;
HWND main_window = nullptr;
HWND status_bar = nullptr;

void set_title(const char* text) { SetWindowTextA(main_window, text); }
void invalidate() { InvalidateRect(main_window, nullptr, TRUE); }
void wait_cursor(bool wait) { SetCursor(LoadCursor(nullptr, wait ? IDC_WAIT : IDC_ARROW)); }
// A right edge of -1 stretches the single part to the end of the bar, replacing any earlier
// division into parts.
void status_single(const char* text) {
    if (!status_bar) return;
    int whole = -1;
    SendMessageA(status_bar, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&whole));
    SendMessageA(status_bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
}
// Throws away the thread's waiting messages without dispatching them. It stops at a WM_PAINT
// because PeekMessage does not remove one while the window still has an area to repaint, so the
// loop would otherwise keep getting it.
void drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_PAINT) break;
}

}  // namespace

void INSTALL_SCENE_WINDOW(HWND hwnd, HWND status) {
    main_window = hwnd;
    status_bar = status;
    gl_backend.hwnd = hwnd;
    GW_SET_BACKEND(&gl_backend);
    // Changes a copy of the present hooks and stores it back, so hooks not set here keep their
    // values.
    SceneHooks h = SCENE_HOOKS();
    h.SET_MAIN_TITLE = set_title;
    h.INVALIDATE_MAIN = invalidate;
    h.SET_WAIT_CURSOR = wait_cursor;
    h.STATUS_SINGLE_PART = status_single;
    h.DRAIN_INPUT = drain;
    SET_SCENE_HOOKS(h);
}

}  // namespace morvalin
