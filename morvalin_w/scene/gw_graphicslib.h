// The drawing program's one graphics module.  Every OpenGL and GLU call of the scene goes through
// the backend installed here: the Windows build installs the OpenGL backend of the main window
// (gw_graphicslib_win.cpp); any other backend (one that keeps the calls of a frame, say) can stand in
// for it, so that a frame can be checked without a window.  The world-box routines (GW_SETWORLD, pixel and world conversions) and the
// point-in-polygon test of the picking code live here too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace morvalin {

enum class GwCap { LIGHTING, DEPTH_TEST, LIGHT0, COLOR_MATERIAL, POLYGON_SMOOTH, LINE_SMOOTH, LINE_STIPPLE };
enum class GwLight { POSITION, AMBIENT, DIFFUSE, SPECULAR };
enum class GwPrim { TRIANGLES, POLYGON, LINE_LOOP, LINES };

// The subset of OpenGL 1.1 and GLU that the scene uses.  Matrix operations act on the modelview
// matrix unless named otherwise.  Every operation draws nothing by default: that is the backend in
// force until the window (or a test) installs its own.
class GwBackend {
public:
    virtual ~GwBackend() = default;
    virtual void clear(const float rgba[4]) {}            // clear colour, then colour and depth buffers
    virtual void shade_model(bool smooth) {}
    virtual void enable(GwCap cap, bool on) {}
    virtual void front_face_ccw() {}
    virtual void polygon_mode_fill() {}                   // front and back
    virtual void light0(GwLight what, const float v[4]) {}
    virtual void color_material_front_ambient_diffuse() {}
    virtual void material_specular(const float v[4]) {}   // front faces
    virtual void material_shininess(int s) {}             // front faces
    virtual void viewport(int x, int y, int w, int h) {}
    // Projection = identity then orthographic; the modelview matrix is then made current and reset.
    virtual void ortho_projection(double l, double r, double b, double t, double n, double f) {}
    virtual void load_identity() {}
    virtual void push() {}
    virtual void pop() {}
    virtual void translate(float x, float y, float z) {}
    virtual void rotate(float degrees, float x, float y, float z) {}
    virtual void mult_matrix(const float m[16]) {}        // column-major 4x4
    virtual void scale(float x, float y, float z) {}
    virtual void color(const float rgb[3]) {}
    // GLU quadrics: fill, smooth normals, outside orientation.
    virtual void sphere(double r, int slices, int stacks) {}
    virtual void cylinder(double base, double top, double height, int slices, int stacks) {}
    virtual void begin(GwPrim prim) {}
    virtual void normal(float x, float y, float z) {}
    virtual void vertex(float x, float y, float z) {}
    virtual void end() {}
    virtual void line_width(float w) {}
    virtual void line_stipple(int factor, std::uint16_t pattern) {}
    // A label in the bitmap glyphs of the window's font, its raster position at view point (x, y, z).
    virtual void text(float x, float y, float z, const std::string& label) {}
    virtual void flush() {}
    virtual void finish() {}
    // Shows the frame drawn since the last clear; it is kept, so that it can be shown again without
    // drawing the scene anew.
    virtual void swap_buffers() {}
    // Shows the kept frame again; false when no frame of the drawing area's present size is kept,
    // and the caller draws the scene instead.
    virtual bool show_kept_frame() { return false; }
    // Shows the kept frame with the selection band over it: the outline of the rectangle between
    // client pixels (x1, y1) and (x2, y2) inverted, 2 pixels wide and dashed.  Nothing of the
    // scene is drawn, and the kept frame itself is left as it was.  Without a kept frame, nothing.
    virtual void show_band(int x1, int y1, int x2, int y2) {}
};

// The backend in use (the one that draws nothing until one is installed).
GwBackend& GW();
// Installs a backend (nullptr: the one that draws nothing); returns the previous one (nullptr for
// the one that draws nothing).
GwBackend* GW_SET_BACKEND(GwBackend* backend);
// Whether a backend that draws is installed: before the window exists there is none, and a frame
// drawn then would be seen by nobody.
bool GW_CAN_DRAW();

// The world box the projection shows, symmetric about 0; the view model sets it (LAYOUT).
extern float XMIN, XMAX, YMIN, YMAX;

// Shows a frame of the background colour alone: the window with no structure on it.
void GW_SHOW_BACKGROUND();

// ---- World box and pixels ------------------------------------------------------------------------
// Viewport over the client area and the orthographic projection of the world box (XMIN..XMAX,
// YMIN..YMAX) keeping view depths zmin to zmax; the modelview matrix is left current and reset.
void GW_SETWORLD(float zmin, float zmax);
float GW_XWORLD(int px);   // pixel column to world x
float GW_YWORLD(int py);   // pixel row (counted downwards) to world y
int WORLD_TO_SCREEN_X(float x);
int WORLD_TO_SCREEN_Y(float y);

// Pixel (px, py) inside the convex polygon of n integer corners (x, y) (n at most 25); a point on
// an edge is outside.
bool GW_INSIDE(const int corners[][2], int n, int px, int py);

// Inverts the selection band into a frame of w x h pixels of 32 bits (blue, green, red, unused),
// rows bottom first when bottom_up, else top first: the outline of the rectangle between client
// pixels (x1, y1) and (x2, y2) (rows counted downwards), both corners included, 2 pixels wide,
// dashed 2 pixels on and 2 off along the outline from the corner (x1, y1).  Each outline pixel is
// inverted once; pixels outside the frame are left out.  The band is the look of a dashed,
// 2-pixel-wide rectangle drawn with an inverting logic operation.
void GW_INVERT_BAND(std::uint32_t* pixels, int w, int h, bool bottom_up, int x1, int y1, int x2, int y2);

// One axis of the orientation figure: from the figure origin to the pixel offset (dx, dy) (dy
// upwards), dashed or solid, with its label moved by (xoff, yoff) pixels.
void GW_ORIENTATION_LINE(int dx, int dy, bool dashed, const char* label, int xoff, int yoff);

}  // namespace morvalin
