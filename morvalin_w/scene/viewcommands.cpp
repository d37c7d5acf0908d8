#include "viewcommands.h"

#include <cmath>

#include "windowstate.h"
#include "drawsettings.h"
#include "formatted_text.h"
#include "mathconst.h"
#include "matrix.h"
#include "parameters.h"
#include "picking.h"
#include "mainwindowport.h"
#include "tables.h"
#include "transform.h"
#include "vrekfeedback.h"
#include "vrekplot.h"
#include "vrekpoly.h"

#include "resource.h"

namespace morvalin {

namespace {

constexpr float PI32 = common::PI_F;
constexpr float QUARTER_TURN = 90.0f;

void turn(int key, float angle) {
    ROTATION(key, PENDROT, angle);
    VREKPLOT(5);
}

void check(int item, bool on) { MAIN_WINDOW_PORT().check_item(item, on); }

// The view centre of a molecule: the mean of its drawn atoms (the eight cell corners left out).
// A molecule without drawn atoms keeps the centre it had.
void centre_on_molecule() {
    const int n = NDRAWN - 8;
    if (n <= 0) return;
    double s[3] = {0, 0, 0};
    for (int i = 1; i <= n; ++i)
        for (int k = 0; k < 3; ++k) s[k] += DXYZ(i, k + 1);
    for (int k = 0; k < 3; ++k) CENTRE[k] = MOLCENT[k] = static_cast<float>(s[k] / n);
}

// The plane normal of indices g in Cartesian space: (CARTM transposed)^-1 g.
void plane_normal(const float g[3], float w[3]) {
    float t[9], ti[9], det;
    TRANSPOSE33(CARTM.data(), t);
    INV3(t, ti, det);
    MATVEC(ti, g, w);
}

// PENDROT := the rotation that carries the Cartesian direction w onto +z (towards the viewer),
// turned about the view axis so that the cell keeps its fixed screen direction.  With `threshold`
// a direction already within 0.005 degrees of +z leaves PENDROT the identity.  ACCROT is reset, so
// the new view is measured from the home frame.  A direction of no length changes nothing.
void orient(const float w[3], bool threshold) {
    const float len = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    if (len < 0.0001f) return;
    float t[3] = {w[0] / len, w[1] / len, w[2] / len};
    if (std::fabs(t[2]) > 1) t[2] = 1 / t[2];
    const float theta = std::acos(t[2]) * 180.0f / PI32;
    const float rho = std::sqrt(t[0] * t[0] + t[1] * t[1]);
    if (!threshold || std::fabs(theta) > 0.005f) {
        GCART(t[1], -t[0], 0, rho, theta, PENDROT);
        ALIGNCELL(PENDROT, CARTM.data(), CELLPAR.data());
    } else {
        SETID3(PENDROT);
    }
    SETID34(ACCROT);
}

}  // namespace

// ---- Rotation, zoom and home ---------------------------------------------------------------------

void ROTATION(int key, float* R, float angle) {
    float axis[3] = {1, 0, 0};
    float a = angle;
    if (key == KEY_LEFT || key == KEY_RIGHT) {
        axis[0] = 0;
        axis[1] = 1;
    } else if (key == KEY_PAGE_UP || key == KEY_PAGE_DOWN) {
        axis[0] = 0;
        axis[2] = 1;
    }
    if (key == KEY_PAGE_DOWN || key == KEY_UP || key == KEY_LEFT) a = -a;
    GCART(axis[0], axis[1], axis[2], 1.0f, a, R);
}

void MAGNIFY() {
    if (std::fabs(YMAX - YMIN) < MIN_VISIBLE_HEIGHT) return;
    ZOOM *= ZOOM_STEP;
    VREKPLOT(0);
}

void SHRINK() {
    if (std::fabs(YMAX - YMIN) > MAX_VISIBLE_HEIGHT) return;
    ZOOM /= ZOOM_STEP;
    VREKPLOT(0);
}

void ROTATE_RIGHT() { turn(KEY_RIGHT, ANG); }
void ROTATE_LEFT() { turn(KEY_LEFT, ANG); }
void ROTATE_UP() { turn(KEY_UP, ANG); }
void ROTATE_DOWN() { turn(KEY_DOWN, ANG); }
void ROTATE_CCW() { turn(KEY_PAGE_UP, ANG); }
void ROTATE_CW() { turn(KEY_PAGE_DOWN, ANG); }
void ROTATE_RIGHT90() { turn(KEY_RIGHT, QUARTER_TURN); }
void ROTATE_LEFT90() { turn(KEY_LEFT, QUARTER_TURN); }
void ROTATE_UP90() { turn(KEY_UP, QUARTER_TURN); }
void ROTATE_DOWN90() { turn(KEY_DOWN, QUARTER_TURN); }
void ROTATE_CCW90() { turn(KEY_PAGE_UP, QUARTER_TURN); }
void ROTATE_CW90() { turn(KEY_PAGE_DOWN, QUARTER_TURN); }

void GO_HOME() {
    // After a lattice-plane view the orientation figure goes back to the direct axes.
    if (VIEW_KIND == static_cast<int>(OrientKind::LatticePlane)) VIEW_KIND = static_cast<int>(OrientKind::Zone);
    CENTRE[0] = CENTRE[1] = CENTRE[2] = 0.5f;
    if (MOLTEST == MOLECULE_MODE) centre_on_molecule();
    SETID34(ACCROT);
    SETID3(PENDROT);
    ZOOM = 1.0f;
    VREKPLOT(0);
}

// ---- Display switches ----------------------------------------------------------------------------

void TOGGLE_BONDS() {
    BOND = !BOND;
    check(IDM_BONDS, BOND);
    SETDEFAULTS();
    VREKPLOT(1);
}

void SET_UNIT_CELL_SHOWN(bool on) {
    CELL_SHOWN = on;
    check(IDM_UNIT_CELL, on);
}

void TOGGLE_UNITCELL() {
    SET_UNIT_CELL_SHOWN(!CELL_SHOWN);
    SETDEFAULTS();
    VREKPLOT(1);
}

void TOGGLE_SPHERE() {
    check(IDM_POLYGONS, false);
    check(IDM_ELLIPSOID, false);
    UPDATE_ATOM_ATTRIBUTES(1);
    check(IDM_SPHERES, true);
    VREKPLOT(1);
}

void TOGGLE_POLYGONS() {
    // A structure of cations only has no polyhedra to draw: the display mode and the check marks
    // stay as they are.
    if (!STRUCTURE_HAS_ANIONS()) return;
    check(IDM_SPHERES, false);
    check(IDM_ELLIPSOID, false);
    UPDATE_ATOM_ATTRIBUTES(2);
    check(IDM_POLYGONS, true);
    VREKPLOT(1);
}

void TOGGLE_ELLIPSOID() {
    check(IDM_POLYGONS, false);
    check(IDM_SPHERES, false);
    UPDATE_ATOM_ATTRIBUTES(3);
    check(IDM_ELLIPSOID, true);
    PROBABILITY(PROB, PROBFC);
    SETDEFAULTS();
    VREKPLOT(1);
}

void TOGGLE_UCOF() {
    IUCOlogic = !IUCOlogic;
    check(IDM_ORIENTATION_FIGURE, IUCOlogic);
    // One whole frame, shown by one buffer swap: with the figure, the current view with the figure
    // over it; without, the scene drawn afresh.  Nothing is drawn over a frame after its swap, since
    // the back buffer need not keep it.
    VREKPLOT(IUCOlogic ? 2 : 0);
    SETDEFAULTS();
}

// ---- Oriented views ------------------------------------------------------------------------------

void ORIENTZONE(const float g[3]) {
    float w[3];
    MATVEC(CARTM.data(), g, w);
    orient(w, true);
}

void ORIENTFACE(const float g[3]) {
    float w[3];
    plane_normal(g, w);
    orient(w, true);
}

void ORIENTLATTICE(const float g[3]) {
    float w[3];
    plane_normal(g, w);
    const float len = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
    if (len < 0.0001f) return;
    orient(w, false);
    // A quarter turn back about the screen x axis: the normal, brought onto the view axis, now
    // points up, and the plane is seen edge-on as a horizontal line.
    float Rx[9];
    GCART(1, 0, 0, 0, -90.0f, Rx);
    MATCOMP(PENDROT, Rx);
}

void SET_HOME() {
    HOME_SET = true;
    int zone[3], plane[3];
    FINDZONE(zone);
    FINDLATTICEPLANE(plane);
    for (int k = 0; k < 3; ++k) {
        HOME_ZONE[k] = static_cast<float>(zone[k]);
        HOME_PLANE[k] = static_cast<float>(plane[k]);
    }
    float old_cartm[9];
    for (int i = 0; i < 9; ++i) old_cartm[i] = CARTM.data()[i];
    USERHOME();
    // The new home frame is the old one turned by some Q.  The accumulated rotation is measured
    // from the home frame, so it takes Q back out (ACCROT times old CARTM times new CARTM inverse):
    // the picture stays as it is, and the centring transform is rebuilt at once from the new frame,
    // so that the orient and find routines, a later re-centring redraw and Home all work from the
    // same frame as the picture.
    float new_inverse[9], det = 0, undo[9], R[9], turned[9];
    INV3(CARTM.data(), new_inverse, det);
    M3BYM3(old_cartm, new_inverse, undo);
    PUT4IN3(ACCROT, R);
    M3BYM3(R, undo, turned);
    PUT3IN4(turned, ACCROT);
    TCENTER(CENTRE, CARTM.data(), CENTRT);
    MULTMT(ACCROT, CENTRT, VIEWT);
}

// ---- Dispatch ------------------------------------------------------------------------------------

bool VIEW_COMMAND(int command) {
    void (*rotation)() = nullptr;
    switch (command) {
    case IDM_ROTATE_RIGHT: rotation = ROTATE_RIGHT; break;
    case IDM_ROTATE_LEFT: rotation = ROTATE_LEFT; break;
    case IDM_ROTATE_UP: rotation = ROTATE_UP; break;
    case IDM_ROTATE_DOWN: rotation = ROTATE_DOWN; break;
    case IDM_ROTATE_CCW: rotation = ROTATE_CCW; break;
    case IDM_ROTATE_CW: rotation = ROTATE_CW; break;
    case IDM_ROTATE_UP90: case IDM_ROTATE_UP90_CTRL: rotation = ROTATE_UP90; break;
    case IDM_ROTATE_DOWN90: case IDM_ROTATE_DOWN90_CTRL: rotation = ROTATE_DOWN90; break;
    case IDM_ROTATE_CW90: case IDM_ROTATE_CW90_CTRL: rotation = ROTATE_CW90; break;
    case IDM_ROTATE_CCW90: case IDM_ROTATE_CCW90_CTRL: rotation = ROTATE_CCW90; break;
    case IDM_ROTATE_LEFT90: case IDM_ROTATE_LEFT90_CTRL: rotation = ROTATE_LEFT90; break;
    case IDM_ROTATE_RIGHT90: case IDM_ROTATE_RIGHT90_CTRL: rotation = ROTATE_RIGHT90; break;
    case IDM_MAGNIFY: case IDM_SHRINK: case IDM_HOME: case IDM_SET_HOME:
    case IDM_BONDS: case IDM_UNIT_CELL: case IDM_SPHERES: case IDM_POLYGONS: case IDM_ELLIPSOID:
    case IDM_ORIENTATION_FIGURE:
        break;
    default:
        return false;
    }
    // The keys of the quarter turns stand on no menu item and so are never grayed: without a
    // structure on screen there is nothing to turn.
    if (!(FILE_IS_OPEN && READ_OK)) return true;
    if (rotation) {
        // Distances and angles start afresh after any rotation.
        CLEAR_PICKS();
        rotation();
        return true;
    }
    switch (command) {
    case IDM_MAGNIFY: MAGNIFY(); break;
    case IDM_SHRINK: SHRINK(); break;
    case IDM_HOME: GO_HOME(); break;
    case IDM_SET_HOME: SET_HOME(); break;
    case IDM_BONDS: TOGGLE_BONDS(); break;
    case IDM_UNIT_CELL: TOGGLE_UNITCELL(); break;
    case IDM_SPHERES:
        OBJECT_KIND = 1;
        TOGGLE_SPHERE();
        break;
    case IDM_POLYGONS:
        // The object dialog edits the material of polyhedra only when polyhedra are drawn.
        if (STRUCTURE_HAS_ANIONS()) OBJECT_KIND = 3;
        TOGGLE_POLYGONS();
        break;
    case IDM_ELLIPSOID:
        OBJECT_KIND = 2;
        TOGGLE_ELLIPSOID();
        break;
    case IDM_ORIENTATION_FIGURE: TOGGLE_UCOF(); break;
    default: break;
    }
    return true;
}

// ---- Oriented-view dialogs -----------------------------------------------------------------------

std::string INDEX_FIELD_TEXT(int value) { return std::to_string(value); }

int READ_INDEX_FIELDS(const std::string_view texts[3], float g[3]) {
    for (int k = 0; k < 3; ++k) {
        const std::string_view t = texts[k];
        if (t.find_first_not_of(' ') == std::string_view::npos) {
            g[k] = 0;
            continue;
        }
        double v = 0;
        if (!ftext::read_first_real(t, v)) return k + 1;
        g[k] = static_cast<float>(v);
    }
    return 0;
}

int INDEX_FIELD_MESSAGE(OrientKind kind, int field) {
    return (kind == OrientKind::Zone ? 24 : 21) + field;
}

void SHORTCUT_INDICES(int button, float g[3]) {
    for (int k = 0; k < 3; ++k) g[k] = k + 1 == button ? 1.0f : 0.0f;
}

void CURRENT_INDICES(OrientKind kind, int v[3]) {
    switch (kind) {
    case OrientKind::Zone: FINDZONE(v); break;
    case OrientKind::FacePole: FINDFACE(v); break;
    case OrientKind::LatticePlane: FINDLATTICEPLANE(v); break;
    }
}

void APPLY_ORIENTED_VIEW(OrientKind kind, const float g[3]) {
    switch (kind) {
    case OrientKind::Zone: ORIENTZONE(g); break;
    case OrientKind::FacePole: ORIENTFACE(g); break;
    case OrientKind::LatticePlane: ORIENTLATTICE(g); break;
    }
    VREKPLOT(5);
}

// ---- Ellipsoid size ------------------------------------------------------------------------------

std::string PROBABILITY_FIELD_TEXT(float prob) {
    const std::string f = ftext::F(prob, 10, 5);
    const size_t first = f.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : f.substr(first);
}

bool READ_PROBABILITY_FIELD(std::string_view text, float& prob) {
    double v = 0;
    if (!ftext::read_first_real(text, v)) return false;
    // Any number is taken, limited to 0 .. 100: a probability of 0 draws the ellipsoids as points.
    prob = static_cast<float>(std::fmin(std::fmax(v, 0.0), 100.0));
    return true;
}

void APPLY_ELLIPSOID_PROBABILITY(float prob) {
    PROB = std::fmin(std::fmax(prob, 0.0f), 100.0f);
    PROBABILITY(PROB, PROBFC);
    SETDEFAULTS();
    VREKPLOT(6);
}

// ---- Light position ------------------------------------------------------------------------------

bool CALCULATELIGHTPOSITION(int px, int py) {
    const float x = static_cast<float>(px - LIGHT_CIRCLE_CENTRE) / LIGHT_CIRCLE_RADIUS;
    const float y = -static_cast<float>(py - LIGHT_CIRCLE_CENTRE) / LIGHT_CIRCLE_RADIUS;
    const float r2 = x * x + y * y;
    if (r2 > 1.2f) return false;
    if (r2 > 1.0f) {
        const float r = std::sqrt(r2);
        LIGHTX = x / r;
        LIGHTY = y / r;
        LIGHTZ = 0;
    } else {
        LIGHTX = x;
        LIGHTY = y;
        LIGHTZ = std::sqrt(1 - r2);
    }
    return true;
}

}  // namespace morvalin
