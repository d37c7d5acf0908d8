/*
 * Draws the structure and drives each redraw. VREKPLOT_FRAME recomputes as much of the view as its
 * mode asks for, copies the view coordinates to SCENE_XYZ and lets PRINTATOMS draw body and bonds
 * atom by atom, then the unit cell; VREKPLOT adds the buffer swap and the status read-out. The
 * drawn list ends with the eight cell corners, which the atom loop leaves to DRAWUNITCELL. An atom
 * type that cannot be drawn in its chosen shape is switched to spheres during the frame.
 */
#include "vrekplot.h"

#include <cmath>
#include <cstring>
#include <string>

#include "currentfile.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "gw_graphicslib.h"
#include "matrix.h"
#include "objects.h"
#include "mainwindowport.h"
#include "transform.h"
#include "vrekfeedback.h"

namespace morvalin {

SceneCoords SCENE_XYZ;
FaceTable FACES;
int NFACES = 0;

namespace {
float zmin_kept = -1.0f, zmax_kept = 1.0f;

const float* row(const SceneCoords& S, int k, float* out) {
    out[0] = S(k, 1);
    out[1] = S(k, 2);
    out[2] = S(k, 3);
    return out;
}

// Whether the view-space box [x0, x1] x [y0, y1], widened by pad on every side, lies wholly outside
// the world box that the projection shows.  What is drawn inside such a box reaches no pixel of the
// frame, so it is left out: a large structure seen close up has most of its atoms outside the
// window, and drawing them would only cost time.
bool off_view(float x0, float x1, float y0, float y1, float pad) {
    return x1 + pad <= XMIN || x0 - pad >= XMAX || y1 + pad <= YMIN || y0 - pad >= YMAX;
}

// Whether a polyhedron's faces lie wholly outside the world box.  Smoothed faces and the outline
// lines reach past the corners by up to half the line width and a pixel of smoothing; two pixels
// more keep the test on the safe side.
bool faces_off_view(int nfaces, const FaceTable& faces) {
    // The limits start inside out, so a polyhedron without faces keeps x0 = 1e30 and counts as
    // outside the view.
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    for (int f = 1; f <= nfaces; ++f)
        for (int c = 1; c <= MAXCORNERS && faces(f, c) != 0; ++c) {
            const int j = faces(f, c);
            x0 = std::fmin(x0, VXYZ(j, 1));
            x1 = std::fmax(x1, VXYZ(j, 1));
            y0 = std::fmin(y0, VXYZ(j, 2));
            y1 = std::fmax(y1, VXYZ(j, 2));
        }
    // With a world box 20 wide, a window of 1000 pixels and NEDGE = 2, a pixel is 0.02 and the
    // margin 0.02 * (1 + 3) = 0.08.
    const float pixel = (XMAX - XMIN) / static_cast<float>(CLIENT_W > 0 ? CLIENT_W : 1);   // world width of a pixel
    return off_view(x0, x1, y0, y1, pixel * (static_cast<float>(NEDGE) / 2 + 3));
}

// The faces of drawn atom k's polyhedron (type t), then their outline when outlines are shown.
void draw_polyhedron(int k, int t) {
    GwBackend& g = GW();
    BORDER_PASS = false;
    SETIMAGEATTRIBUTESPOLYGONS();
    int hit = 0;
    DRAWPOLY(k, t, NFACES, FACES, hit);
    if (NEDGE > 0) {
        // The outline is drawn unlit with smoothed lines; both switches are set back afterwards
        // because the next atoms are drawn with the same backend state.
        BORDER_PASS = true;
        g.enable(GwCap::LIGHTING, false);
        g.enable(GwCap::LINE_SMOOTH, true);
        g.line_width(static_cast<float>(NEDGE));
        DRAWPOLYBORDER(k, t, NFACES, FACES, hit);
        g.enable(GwCap::LIGHTING, true);
        g.enable(GwCap::LINE_SMOOTH, false);
    }
}

void status_notice(const char* text) {
    MAIN_WINDOW_PORT().status_single_part(text);
}
}  // namespace

// ---- One frame -----------------------------------------------------------------------------------

void DRAW_NEW_BONDS(const SceneCoords& S, int t, int k, float& radius) {
    // Bonds start from cation types only (t up to NCAT), and a polyhedron replaces the bonds of
    // its centre. On this return radius keeps the caller's value.
    if (!BOND || t > NCAT || ATOM(t).shape == SHAPE_POLYHEDRON) return;
    radius = BONDRAD;
    const bool no_anions = NATOM - 1 == NCAT;
    float pk[3], pj[3];
    row(S, k, pk);
    for (int s = 1; s <= MAXBONDS; ++s) {
        const int j = IBOND(k, s);
        if (j == 0) break;
        // Between two cations the bond is listed at both ends: draw it from the lower number only.
        if (j < k && no_anions) continue;
        // A zero ends the bond list, while a negative entry or a hidden partner is only skipped
        // and the later bonds are still drawn.
        if (j <= 0 || j > NDRAWN || IVIS(j) != 1) continue;
        const int tj = IDPAR(j);
        if (tj >= 1 && tj <= NATOM && ATOM(tj).shape == SHAPE_POLYHEDRON) continue;
        row(S, j, pj);
        // The bond lies within BONDRAD of the segment between its ends.
        if (off_view(std::fmin(pk[0], pj[0]), std::fmax(pk[0], pj[0]), std::fmin(pk[1], pj[1]), std::fmax(pk[1], pj[1]),
                     BONDRAD))
            continue;
        DRAWCYLINDER(pk, pj, BONDRAD, Bondcolor);
    }
}

void DRAWUNITCELL(const SceneCoords& S) {
    // The corners are the last eight drawn atoms: with NDRAWN = 20 they are 13 to 20 and the
    // origin is 13. With fewer than eight atoms there is no cell to draw.
    if (NDRAWN <= 7 || NATOM < 1) return;
    const float rho = ATOM(NATOM).radius;
    const bool tricolour = UNITCELL_COLORED_FRACTION > 0 && UNITCELL_TRICOLOR;
    const float f = UNITCELL_COLORED_FRACTION;
    const int origin = NDRAWN - 7;
    const float* axis_colour[3] = {ACELL_COLOR, BCELL_COLOR, CCELL_COLOR};
    SETIMAGEATTRIBUTESSPHERES();
    for (int c = origin; c <= NDRAWN; ++c) {
        float pc[3], pj[3];
        row(S, c, pc);
        DRAWSPHERE(pc[0], pc[1], pc[2], rho, tricolour && c == origin ? ACELL_COLOR : UnitCellcolor);
        for (int s = 1; s <= 3; ++s) {
            const int j = IBOND(c, s);
            if (j < c || j > NDRAWN) continue;   // each edge once, from its lower corner
            row(S, j, pj);
            if (tricolour && c == origin) {
                // The coloured part of an axis ends at m: with f = 0.25 and an edge from x = 0 to
                // x = 8, m lies at x = 2. The colour follows the bond slot, so the origin's bonds
                // must be listed in the order a, b, c.
                const float m[3] = {pc[0] + f * (pj[0] - pc[0]), pc[1] + f * (pj[1] - pc[1]), pc[2] + f * (pj[2] - pc[2])};
                DRAWCYLINDER(pc, m, rho, axis_colour[s - 1]);
                DRAWCYLINDER(m, pj, rho, UnitCellcolor);
            } else {
                DRAWCYLINDER(pc, pj, rho, UnitCellcolor);
            }
        }
    }
}

void PRINTATOMS(const SceneCoords& S) {
    GwBackend& g = GW();
    SETIMAGEATTRIBUTES();
    g.flush();
    // S must hold the same coordinates as VXYZ, because the view test for polyhedra reads VXYZ
    // directly.
    for (int k = 1; k <= NDRAWN - 8; ++k) {
        const int t = IDPAR(k);
        if (t == NATOM || t < 1 || t > NATOM || IVIS(k) != 1) continue;
        const float x = S(k, 1), y = S(k, 2), z = S(k, 3);
        int shape = ATOM(t).shape;
        bool body_done = false;
        if (shape == SHAPE_ELLIPSOID) {
            SETIMAGEATTRIBUTESSPHERES();
            int failed = 0;
            DRAWELLIPSOID(t, k, x, y, z, ATOM(t).colour, failed);
            if (failed == 0) {
                body_done = true;
            } else {
                status_notice("Not all atoms could be rendered as ellipsoids");
                // The change applies to the whole type and outlasts the frame: later atoms of the
                // type go straight to spheres, while those already drawn in this frame stay
                // ellipsoids.
                ATOM(t).shape = SHAPE_SPHERE;
                shape = SHAPE_SPHERE;
            }
        } else if (shape == SHAPE_POLYHEDRON) {
            int error = 0;
            POLYFACES(k, FACES, NFACES, error);
            if (error == 1) {
                ATOM(t).shape = SHAPE_SPHERE;
                status_notice("Not all cations could be rendered as polyhedrons");
                shape = SHAPE_SPHERE;
            } else {
                // Set even when the faces are out of view, since the polyhedron itself is valid
                // and needs no substitute sphere.
                body_done = true;
                if (!faces_off_view(NFACES, FACES)) draw_polyhedron(k, t);
            }
        }
        // A hidden corner gets no body here.
        if (!body_done && shape == SHAPE_SPHERE) {
            const float r = PERSRAD(ATOM(t).radius, VCENTRE[2], z, PERS);
            if (!off_view(x - r, x + r, y - r, y + r, 0)) {
                SETIMAGEATTRIBUTESSPHERES();
                DRAWSPHERE(x, y, z, r, ATOM(t).colour);
            }
        }
        SETIMAGEATTRIBUTESSPHERES();
        // Bonds are tried even when the atom itself is out of view, because a bond can still cross
        // the window.
        float radius = 0;
        DRAW_NEW_BONDS(S, t, k, radius);
    }
    if (CELL_SHOWN) DRAWUNITCELL(S);
}

// ---- Ellipsoid probability -----------------------------------------------------------------------

float ERFCC(float x) {
    // Approximates the complementary error function by a polynomial in t, fitted for x >= 0;
    // negative x uses erfc(-z) = 2 - erfc(z). At x = 0, t is 1, the exponent sums to nearly 0 and
    // the result is 1.
    const float z = std::fabs(x);
    const float t = 1.0f / (1.0f + 0.5f * z);
    const float r =
        t * std::exp(-z * z - 1.26551223f +
                     t * (1.00002368f +
                          t * (0.37409196f +
                               t * (0.09678418f +
                                    t * (-0.18628806f +
                                         t * (0.27886807f +
                                              t * (-1.13520398f + t * (1.48851587f + t * (-0.82215223f + t * 0.17087277f)))))))));
    return x >= 0 ? r : 2.0f - r;
}

// Finds the C for which a three-dimensional normal distribution has P percent of its probability
// within C standard deviations. The search steps up or down from 2 and halves the step at each
// change of direction: P = 50 visits 2, 1, 1.5, 2, 1.75 and settles near 1.538. P has to lie
// within 0 to 100, as f cannot exceed 1.
void PROBABILITY(float P, float& C) {
    const float g = P / 100.0f;
    const float SQRT2 = 1.4142135f, TWO_OVER_SQRTPI = 1.1283792f;
    C = 2.0f;
    float step = 1.0f;
    int last = 0;   // +1 the last move was upward, -1 downward
    for (;;) {
        const float u = C / SQRT2;
        const float f = (1.0f - ERFCC(u)) - TWO_OVER_SQRTPI * u * std::exp(-u * u);
        if (std::fabs(f - g) < 1e-6f || step < 1e-6f) return;
        if (f > g) {
            if (last == 1) step /= 2;
            C -= step;
            last = -1;
        } else {
            if (last == -1) step /= 2;
            C += step;
            last = 1;
        }
    }
}

// ---- Orientation figure --------------------------------------------------------------------------

void UCOF() {
    for (float& f : IUCO)
        if (f < 0 || f > 1) f = 0.1f;
    if (!FILE_IS_OPEN) return;
    const char suffix = VIEW_KIND == 2 ? ' ' : '*';
    float W[9];
    PUT4IN3(VIEWT, W);
    // The columns of W are the view directions of the cell axes. The inverse of the transpose
    // turns them into the reciprocal axes, hence the '*' in the labels.
    if (VIEW_KIND != 2) {
        float t[9], det;
        TRANSPOSE33(W, t);
        INV3(t, W, det);
    }
    // The axis length grows with the window: 50 pixels at a width of 640, 100 at 1280. Each axis
    // is normalised first, so the figure shows directions and not cell lengths.
    const float L = static_cast<float>(CLIENT_W) * 50.0f / 640.0f;
    const char letters[3] = {'a', 'b', 'c'};
    for (int j = 1; j <= 3; ++j) {
        float u[3] = {m3(W, 1, j), m3(W, 2, j), m3(W, 3, j)};
        const float l = std::sqrt(std::fabs(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]));
        if (l > 1e-4f)
            for (float& v : u) v /= l;
        const int dx = static_cast<int>(L * u[0]);
        const int dy = static_cast<int>(L * u[1]);
        // An axis lying in the screen plane stays solid, because its z must fall to -1e-4 or lower
        // to be dashed.
        const bool dashed = u[2] <= -1e-4f;
        const int xoff = dx < -1 ? -2 : 0;
        const int yoff = dx < -1 ? 0 : -3;
        const char label[3] = {letters[j - 1], suffix, 0};
        GW_ORIENTATION_LINE(dx, dy, dashed, label, xoff, yoff);
    }
}

// ---- Redraw driver -------------------------------------------------------------------------------

std::string MAIN_TITLE() {
    std::string t = "MORVALIN - " + CURRENT_FILE.str();
    if (t.size() > 255) t.resize(255);
    if (std::memcmp(FILE_EXT, ".qem", 4) == 0) {
        t = std::string(rtrim(t)) + " : " + trimmed(DATASET_TITLE, PATHLEN);
        if (t.size() > 255) t.resize(255);
    }
    return std::string(rtrim(t));
}

void VREKPLOT_FRAME(int mode) {
    MAIN_WINDOW_PORT().set_title(MAIN_TITLE());
    MAIN_WINDOW_PORT().set_wait_cursor(true);
    // The three flags nest, each implying the next, and the steps below depend on that order: the
    // centring matrix goes into VIEWT, VIEWT into the view coordinates, and their depth range into
    // LAYOUT. Mode 5 enters at the fold and mode 6 at the transform; modes 1 and 2 draw from the
    // coordinates as they stand.
    const bool recentre = mode != 1 && mode != 2 && mode != 5 && mode != 6;
    const bool fold = recentre || mode == 5;
    const bool transform = fold || mode == 6;
    if (recentre) TCENTER(CENTRE, CARTM.data(), CENTRT);
    if (fold) {
        MAKEROTM(ACCROT, PENDROT);
        MULTMT(ACCROT, CENTRT, VIEWT);
    }
    if (transform) {
        D_TO_C();
        float zmax = -1e10f, zmin = 1e10f;
        for (int i = 1; i <= NDRAWN; ++i) {
            zmax = std::fmax(zmax, VXYZ(i, 3));
            zmin = std::fmin(zmin, VXYZ(i, 3));
        }
        if (NDRAWN < 1) zmin = zmax = 0;
        // Depths from -3 to 4 give the range -8 to 9; without atoms it is -5 to 5.
        zmin_kept = zmin - 5;
        zmax_kept = zmax + 5;
        LAYOUT(zmin_kept, zmax_kept);
    }
    SCENE_XYZ = VXYZ;
    PRINTATOMS(SCENE_XYZ);
    if (IUCOlogic) UCOF();
}

void VREKPLOT(int mode) {
    // The frame turns the wait cursor on and it is turned off only below, so other callers of
    // VREKPLOT_FRAME have to do that themselves.
    VREKPLOT_FRAME(mode);
    GwBackend& g = GW();
    g.swap_buffers();
    g.flush();
    MAIN_WINDOW_PORT().set_wait_cursor(false);
    STRUCTURE_SHOWN = true;
    DISPLAY_VIEW_DIRECTION();
    MAIN_WINDOW_PORT().drain_input();
}

}  // namespace morvalin
