/*
 * Finds the drawn atom under the mouse, measures between picked atoms, and hides atoms by a
 * rectangle. IDATOM converts the mouse pixel to world coordinates, tests spheres and ellipsoids,
 * then polyhedra, against one shared depth, and hands the winner to record_pick. That keeps up to
 * three atoms in PICKED, newest first and 0 for a free slot; picking one of them again triggers
 * the measurement. PICKED holds drawn-atom numbers, so CLEAR_PICKS is needed when the atoms are
 * generated anew.
 */
#include "picking.h"

#include <cmath>

#include "windowstate.h"
#include "formatted_text.h"
#include "gw_graphicslib.h"
#include "mathconst.h"
#include "matrix.h"
#include "objects.h"
#include "mainwindowport.h"
#include "tables.h"
#include "transform.h"
#include "vrekpoly.h"

namespace morvalin {

float MOUSE_WX = 0.0f, MOUSE_WY = 0.0f;

namespace {

constexpr const char* LENGTH_ANGLE = "Length & Angle";

std::string type_name(int drawn) {
    const int t = IDPAR(drawn);
    // A type outside 1 to NATOM gets an empty name instead of an ATOM lookup.
    if (t < 1 || t > NATOM) return std::string();
    return std::string(trimmed_view(ATOM(t).name, 10));
}

void view_point(int drawn, float p[3]) {
    for (int k = 0; k < 3; ++k) p[k] = VXYZ(drawn, k + 1);
}

// Adds a pick to the history and measures when the atom was picked before: a second pick of one of
// two remembered atoms gives their separation, a repeated pick among three the angle at it.
void record_pick(int a) {
    int count = 0;
    while (count < 3 && PICKED[count] != 0) ++count;
    int at = -1;
    for (int k = 0; k < count; ++k)
        if (PICKED[k] == a) at = k;
    if (at < 0) {
        // A fourth atom pushes out the oldest: 9, 7, 5 becomes 11, 9, 7.
        PICKED[2] = PICKED[1];
        PICKED[1] = PICKED[0];
        PICKED[0] = a;
        return;
    }
    // The only remembered atom was picked again: there is nothing to measure, and it stays
    // remembered.
    if (count == 1) return;
    if (count == 2) {
        MAIN_WINDOW_PORT().set_status_text(1, SEPARATION_TEXT(PICKED[0], PICKED[1]));
    } else {
        // The repeated atom becomes the vertex. After picks 5, 7 and 9 PICKED is 9, 7, 5; picking
        // 7 again makes it 7, 9, 5, the angle at 7 between 9 and 5.
        PICKED[at] = PICKED[0];
        PICKED[0] = a;
        MAIN_WINDOW_PORT().set_status_text(1, ANGLE_TEXT(PICKED[0], PICKED[1], PICKED[2]));
    }
    CLEAR_PICKS();
}

}  // namespace

void CLEAR_PICKS() { PICKED[0] = PICKED[1] = PICKED[2] = 0; }

std::string PICK_ATOM_TEXT(int a) {
    // The name starts at column 16, so nine characters of it fit before the coordinates.
    std::string text = "Atom #" + ftext::I(a, 4) + ftext::X(5) + type_name(a) + ftext::X(8);
    // The coordinates start at column 25, over whatever the name left there.
    text.resize(24, ' ');
    text += "(xyz)= " + ftext::F(DXYZ(a, 1), 8, 4) + ", " + ftext::F(DXYZ(a, 2), 8, 4) + ", " +
            ftext::F(DXYZ(a, 3), 8, 4);
    return std::string(rtrim(text));
}

std::string SEPARATION_TEXT(int a, int b) {
    float pa[3], pb[3], d[3];
    view_point(a, pa);
    view_point(b, pb);
    for (int k = 0; k < 3; ++k) d[k] = pa[k] - pb[k];
    return " Separation " + type_name(a) + " - " + type_name(b) + " is: " + ftext::F(CARTL(d), 8, 3);
}

std::string ANGLE_TEXT(int vertex, int first, int last) {
    float p1[3], p2[3], p3[3], angle = 0.0f;
    view_point(vertex, p1);
    view_point(first, p2);
    view_point(last, p3);
    CARTANGLE(p1, p2, p3, angle);
    return "Angle between " + type_name(first) + "," + type_name(vertex) + "," + type_name(last) + " is: " +
           ftext::F(angle, 8, 2);
}

void CARTANGLE(const float* p1, const float* p2, const float* p3, float& angle) {
    float u[3], v[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = p2[k] - p1[k];
        v[k] = p3[k] - p1[k];
    }
    const float lu = CARTL(u), lv = CARTL(v);
    if (lu < 0.0001f || lv < 0.0001f) {
        angle = 1000.0f;
        return;
    }
    float c = (u[0] * v[0] + u[1] * v[1] + u[2] * v[2]) / (lu * lv);
    // Rounding can push the cosine just past 1 or -1, where acos would give NaN.
    c = std::fmax(-1.0f, std::fmin(1.0f, c));
    angle = std::acos(c) * 180.0f / common::PI_F;
}

void IDATOM(char* label, int& type, int& kind, int& atom) {
    MAIN_WINDOW_PORT().set_status_text(1, LENGTH_ANGLE);
    for (int k = 0; k < 10; ++k) label[k] = ' ';
    type = kind = atom = 0;
    MOUSE_WX = GW_XWORLD(MOUSE_PX);
    MOUSE_WY = GW_YWORLD(MOUSE_PY);
    // The last eight drawn atoms are the cell corners, which cannot be picked.
    const int last = NDRAWN - 8;
    float best = -1e10f;
    // Spheres and ellipsoids: the one whose front surface under the mouse is nearest the viewer.
    for (int i = 1; i <= last; ++i) {
        const int t = IDPAR(i);
        if (IVIS(i) != 1 || t < 1 || t > NATOM) continue;
        const int shape = ATOM(t).shape;
        if (shape != SHAPE_SPHERE && shape != SHAPE_ELLIPSOID) continue;
        // An ellipsoid is tested as a sphere of radius ellmin, so a click on a part reaching
        // beyond that misses.
        const float r = shape == SHAPE_SPHERE ? ATOM(t).radius : ATOM(t).ellmin;
        const float dx = MOUSE_WX - VXYZ(i, 1), dy = MOUSE_WY - VXYZ(i, 2);
        const float q = dx * dx + dy * dy;
        if (q > r * r) continue;
        // With radius 1 and the mouse 0.6 from the centre, the surface lies 0.8 in front of the
        // centre.
        const float front = VXYZ(i, 3) + std::sqrt(r * r - q);
        if (front > best) {
            best = front;
            type = t;
            kind = 1;
            atom = i;
        }
    }
    // Polyhedra: a face under the mouse, ranked by the depth of the central atom.
    for (int i = 1; i <= last; ++i) {
        const int t = IDPAR(i);
        if (IVIS(i) != 1 || t < 1 || t > NATOM || ATOM(t).shape != SHAPE_POLYHEDRON) continue;
        int nfaces = 0, error = 0;
        static FaceTable faces;
        POLYFACES(i, faces, nfaces, error);
        if (error != 0) continue;
        int hit = 1;
        DRAWPOLY(i, t, nfaces, faces, hit);
        // best still holds the nearest sphere surface, so a polyhedron wins only if its central
        // atom lies in front of that.
        if (hit == 1 && VXYZ(i, 3) > best) {
            best = VXYZ(i, 3);
            type = t;
            kind = 3;
            atom = i;
        }
    }
    if (atom == 0) {
        MAIN_WINDOW_PORT().set_status_text(1, LENGTH_ANGLE);
        CLEAR_PICKS();
        return;
    }
    MAIN_WINDOW_PORT().set_status_text(0, PICK_ATOM_TEXT(atom));
    for (int k = 0; k < 10; ++k) label[k] = ATOM(type).name[k];
    // Comes last, because a measurement replaces the text put into status part 1 at the start.
    record_pick(atom);
}

void BOXATOM(bool cut, float x1, float y1, float x2, float y2) {
    const float xmin = std::fmin(x1, x2), xmax = std::fmax(x1, x2);
    const float ymin = std::fmin(y1, y2), ymax = std::fmax(y1, y2);
    ++HIDEGEN;
    bool changed = false;
    for (int i = 1; i <= NDRAWN - 8; ++i) {
        if (IVIS(i) != 1 || IDPAR(i) < 0) continue;
        const float x = VXYZ(i, 1), y = VXYZ(i, 2);
        // Only the atom's centre counts, and the upper edges are outside: for x from 0 to 2, an
        // atom at 2 is kept by Cut and hidden by Crop.
        const bool inside = xmin <= x && x < xmax && ymin <= y && y < ymax;
        if (inside == cut) {
            // The negative step number records which step hid the atom; atoms hidden earlier were
            // skipped and keep theirs.
            IVIS(i) = -HIDEGEN;
            changed = true;
        }
    }
    if (!changed) HIDEGEN = HIDEGEN - 1 > 0 ? HIDEGEN - 1 : 0;
}

}  // namespace morvalin
