/*
 * Carries the drawn atoms from fractional to view coordinates, fits the visible box around them
 * and reads lattice indices back from the view. TCENTER builds the centring transform and MAKEROTM
 * folds the pending rotation into the accumulated one; the product of the two must be stored in
 * VIEWT before D_TO_C or the FIND routines run, since they read VIEWT as it stands. USERHOME works
 * one level lower: it turns CARTM itself, so transforms built from the earlier CARTM no longer
 * match until they are rebuilt.
 */
#include "transform.h"

#include <cmath>

#include "windowstate.h"
#include "drawsettings.h"
#include "gw_graphicslib.h"
#include "matrix.h"
#include "mathconst.h"
#include "tables.h"

namespace morvalin {

float CENTRE[3] = {0.5f, 0.5f, 0.5f};
float MOLCENT[3];
float PENDROT[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
float ACCROT[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
float CENTRT[12];
float VIEWT[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
float VCENTRE[3];
float ZOOM = 1.0f;
float WORLD_W = 2, WORLD_H = 2;
int VIEW_KIND = 2;
int PICKED[3];

namespace {
constexpr float DEG = 180.0f / common::PI_F;

float length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// y = T(x) for a 3x4 transform, in single precision as the drawn atoms are kept.
void apply34(const float* T, const float* x, float* y) {
    // Column-major storage puts row r of the matrix at r, r + 3 and r + 6, and the translation at
    // r + 9.
    for (int r = 0; r < 3; ++r)
        y[r] = T[r] * x[0] + T[r + 3] * x[1] + T[r + 6] * x[2] + T[r + 9];
}
}  // namespace

void TCENTER(const float* centre, const float* cartm, float* centrt) {
    float w[3];
    MATVEC(cartm, centre, w);
    for (int i = 0; i < 9; ++i) centrt[i] = cartm[i];
    // Subtracting the transformed centre makes the view centre land on the origin, so later
    // rotations turn the picture about it.
    for (int r = 0; r < 3; ++r) centrt[9 + r] = -w[r];
}

void MAKEROTM(float* accrot, float* pendrot) {
    float p[12] = {}, out[12];
    PUT3IN4(pendrot, p);
    // The pending rotation goes on the left, after the accumulated one, so it turns about the
    // screen axes and not the crystal's. Resetting it to the identity below keeps a second call
    // from applying it twice.
    MULTMT(p, accrot, out);
    for (int i = 0; i < 12; ++i) accrot[i] = out[i];
    SETID3(pendrot);
}

void D_TO_C() {
    for (int i = 1; i <= NDRAWN; ++i) {
        const float x[3] = {DXYZ(i, 1), DXYZ(i, 2), DXYZ(i, 3)};
        float y[3];
        apply34(VIEWT, x, y);
        VXYZ(i, 1) = y[0];
        VXYZ(i, 2) = y[1];
        VXYZ(i, 3) = y[2];
    }
    apply34(VIEWT, CENTRE, VCENTRE);
}

float SET_SEEMAG_4_MOLECULES() {
    // The last eight drawn entries are cell corners and do not count. Without atoms far stays -1,
    // the width comes out negative, and the minimum width is returned.
    float far = -1.0f;
    for (int i = 1; i <= NDRAWN - 8; ++i) {
        const float d[3] = {DXYZ(i, 1) - MOLCENT[0], DXYZ(i, 2) - MOLCENT[1], DXYZ(i, 3) - MOLCENT[2]};
        far = std::fmax(far, length3(d));
    }
    // The factor is twice the square root of 3: a farthest atom 5 angstrom from MOLCENT gives a
    // width of about 17.32.
    const float w = far * 3.4641016f;
    // All atoms at one point would give a box of no width: the projection would be undefined and
    // zooming would scale nothing.
    return w < 1e-3f ? MIN_MOLECULE_WIDTH : w;
}

void LAYOUT(float zmin, float zmax) {
    float w;
    // A SCALE of at least 1e-6 fixes the base width; otherwise it is fitted to the structure. ZOOM
    // multiplies the width, so a larger ZOOM makes the picture smaller.
    if (SCALE >= 1e-6f) {
        w = ZOOM * SCALE;
    } else if (MOLTEST == MOLECULE_MODE) {
        w = ZOOM * SET_SEEMAG_4_MOLECULES();
    } else {
        // The width is 1.5 times the longer of the diagonals a+b+c and -a+b+c. A cubic cell of 4
        // angstrom has diagonals of 6.93, giving about 10.39 at ZOOM 1.
        const float p[3] = {1, 1, 1}, m[3] = {-1, 1, 1};
        float d1v[3], d2v[3];
        MATVEC(CARTM.data(), p, d1v);
        MATVEC(CARTM.data(), m, d2v);
        w = ZOOM * std::fmax(length3(d1v), length3(d2v)) * 1.5f;
    }
    // A client area one pixel wide (or less) has no aspect ratio: the previous box is kept.
    if (CLIENT_W > 1) {
        WORLD_W = w;
        XMIN = -WORLD_W / 2;
        XMAX = WORLD_W / 2;
        // Both directions get the same angstrom per pixel step: a client area of 801 by 601 with
        // width 10 gets height 7.5.
        WORLD_H = static_cast<float>(CLIENT_H - 1) * WORLD_W / static_cast<float>(CLIENT_W - 1);
        YMIN = -WORLD_H / 2;
        YMAX = WORLD_H / 2;
    }
    GW_SETWORLD(zmin, zmax);
}

void GCART(float x, float y, float z, float length, float angle, float* R) {
    // An axis of no length becomes x. A half turn from -z to +z relies on this, because its
    // computed axis vanishes while the angle is 180.
    if (length < 1e-5f) {
        x = 1;
        y = 0;
        z = 0;
    } else {
        x /= length;
        y /= length;
        z /= length;
    }
    const float th = angle * common::PI_F / 180.0f;
    const float c = std::cos(th), s = std::sin(th), t = 1 - c;
    m3(R, 1, 1) = x * x * t + c;
    m3(R, 1, 2) = x * y * t - z * s;
    m3(R, 1, 3) = x * z * t + y * s;
    m3(R, 2, 1) = x * y * t + z * s;
    m3(R, 2, 2) = y * y * t + c;
    m3(R, 2, 3) = y * z * t - x * s;
    m3(R, 3, 1) = x * z * t - y * s;
    m3(R, 3, 2) = y * z * t + x * s;
    m3(R, 3, 3) = z * z * t + c;
}

void ALIGNCELL(float* R, const float* cartm, const float* cell) {
    const float a = cell[0], b = cell[1], c = cell[2];
    (void)a;
    float C[9];
    M3BYM3(R, cartm, C);
    float theta = 0;
    // The columns of C are the cell axes after R. Unless c lies along the view axis, theta turns
    // its projection to point up: a projection along +x has atan2 0 and gets 90 degrees.
    if (std::fabs(m3(C, 3, 3) / c) < 0.99999f) {
        theta = 90.0f - std::atan2(m3(C, 2, 3) / c, m3(C, 1, 3) / c) * DEG;
    } else if (std::fabs(m3(C, 3, 2) / b) < 0.99999f) {
        // With c along the view axis, b is used instead and its projection is turned to point
        // down. Here phi is the angle of that projection from +x, and the sign of its y component
        // tells which side it is on.
        const float alpha = std::acos(m3(C, 3, 2) / b);
        float q = m3(C, 1, 2) / (b * std::sin(alpha));
        // Rounding can push the cosine just past 1, where acos gives NaN; the reciprocal brings it
        // back just inside.
        if (std::fabs(q) > 1) q = 1 / q;
        const float phi = std::acos(q) * DEG;
        theta = m3(C, 2, 2) >= 0 ? -90.0f - phi : phi - 90.0f;
    }
    float Z[9], out[9];
    GCART(0, 0, 1, 1, theta, Z);
    // Z acts after R and turns about the view axis only, so the direction R brought onto +z stays
    // there.
    M3BYM3(Z, R, out);
    for (int i = 0; i < 9; ++i) R[i] = out[i];
}

void USERHOME() {
    if (!HOME_SET) return;
    // PENDROT serves as work space here and is the identity again on return, so a pending rotation
    // is lost.
    SETID3(PENDROT);
    float v[3];
    MATVEC(CARTM.data(), HOME_ZONE, v);
    const float lv = length3(v);
    if (lv > 0) {
        for (float& x : v) x /= lv;
        float q = v[2];
        if (std::fabs(q) > 1) q = 1 / q;
        const float angle = std::acos(q) * DEG;
        const float rho = std::sqrt(v[0] * v[0] + v[1] * v[1]);
        if (std::fabs(angle) > 0.005f) {
            GCART(v[1], -v[0], 0, rho, angle, PENDROT);
            ALIGNCELL(PENDROT, CARTM.data(), CELLPAR.data());
        }
    }
    float C[9];
    M3BYM3(PENDROT, CARTM.data(), C);
    for (int i = 0; i < 9; ++i) CARTM.data()[i] = C[i];
    SETID3(PENDROT);

    // The plane normal is computed from the CARTM already turned to the home zone; doing this step
    // first would give a normal that the zone rotation then moves.
    float t[9], ti[9], det;
    TRANSPOSE33(CARTM.data(), t);
    INV3(t, ti, det);
    float n[3];
    MATVEC(ti, HOME_PLANE, n);
    const float ln = length3(n);
    if (!(ln > 0)) return;
    for (float& x : n) x /= ln;
    const float rho = std::sqrt(n[0] * n[0] + n[1] * n[1]);
    // A normal along the view axis has no direction on the screen to align, so the zone rotation
    // alone stands.
    if (rho < 1e-7f) return;
    const float c = n[0] / rho, s = n[1] / rho;
    float P[9] = {s, -c, 0, c, s, 0, 0, 0, 1};   // rows (s, c, 0), (-c, s, 0), (0, 0, 1)
    // The inverse of P turns the normal's screen projection onto +y: for n along +x, c is 1 and s
    // is 0, and (1, 0) becomes (0, 1).
    float Pi[9];
    INV3(P, Pi, det);
    M3BYM3(Pi, CARTM.data(), C);
    for (int i = 0; i < 9; ++i) CARTM.data()[i] = C[i];
}

void CHECKPERS(const float* cell, float& pers) {
    const float m = std::fmax(std::fmax(1.0f, cell[0]), std::fmax(cell[1], cell[2]));
    // The value is only ever lowered, to at most one over the longest cell edge: edges 4, 5 and 20
    // cap it at 0.05.
    pers = std::fmin(pers, 1.0f / m);
}

// The radius is unchanged at zref and shrinks linearly below it: with pers 0.05, an atom 4
// angstrom lower is drawn at 0.8 r.
float PERSRAD(float r, float zref, float z, float pers) { return r * (1 - (zref - z) * pers); }

void RESET_VIEW_FOR_NEW_DATASET() {
    CHECKPERS(CELLPAR.data(), PERS);
    USERHOME();
    VIEW_KIND = 2;
    PICKED[0] = PICKED[1] = PICKED[2] = 0;
    IVIS.fill(1);
    HIDEGEN = 0;
    CENTRE[0] = CENTRE[1] = CENTRE[2] = 0.5f;
    // The drawn atoms must already be generated, as their mean becomes the centre; a molecule
    // without any keeps 0.5 in each coordinate.
    if (MOLTEST == MOLECULE_MODE && NDRAWN - 8 > 0) {
        double s[3] = {0, 0, 0};
        for (int i = 1; i <= NDRAWN - 8; ++i)
            for (int k = 0; k < 3; ++k) s[k] += DXYZ(i, k + 1);
        for (int k = 0; k < 3; ++k) CENTRE[k] = MOLCENT[k] = static_cast<float>(s[k] / (NDRAWN - 8));
    }
    SETID34(ACCROT);
    SETID3(PENDROT);
    ZOOM = 1.0f;
}

// ---- Lattice directions of the current view ------------------------------------------------------

void NEAREST_INDICES(const float d_in[3], int out[3]) {
    float big = 0;
    for (int i = 0; i < 3; ++i) big = std::fmax(big, std::fabs(d_in[i]));
    if (!(big > 0)) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    float d[3];
    for (int i = 0; i < 3; ++i) d[i] = d_in[i] / big;
    float best = 10000.0f;
    int mbest = 1;
    for (int m = 1; m <= 1000; ++m) {
        float s = 0;
        for (int i = 0; i < 3; ++i) {
            const float p = static_cast<float>(m) * d[i];
            const float e = p - static_cast<float>(std::lround(p));
            s += e * e;
        }
        const float r = std::sqrt(s);
        // The strict comparison keeps the smallest of equally good multipliers, and the best one
        // found is used even when none reaches 0.001. For (0.5, 1, 0), m = 1 misses by 0.5 and m =
        // 2 fits exactly, giving (1 2 0).
        if (r < best) {
            best = r;
            mbest = m;
            if (r < 0.001f) break;
        }
    }
    for (int i = 0; i < 3; ++i) out[i] = static_cast<int>(std::lround(static_cast<float>(mbest) * d[i]));
}

void FINDZONE(int uvw[3]) {
    float v3[9], vi[9], det;
    PUT4IN3(VIEWT, v3);
    INV3(v3, vi, det);
    // The third column of the inverse is the view's +z axis written in fractional coordinates,
    // which is the zone pointing at the viewer.
    const float d[3] = {m3(vi, 1, 3), m3(vi, 2, 3), m3(vi, 3, 3)};
    NEAREST_INDICES(d, uvw);
}

void FINDFACE(int hkl[3]) {
    float v3[9];
    PUT4IN3(VIEWT, v3);
    // No inverse is needed for a face: row 3 holds the z components of a, b and c, which are
    // proportional to the indices of the plane whose normal is z.
    const float d[3] = {m3(v3, 3, 1), m3(v3, 3, 2), m3(v3, 3, 3)};
    NEAREST_INDICES(d, hkl);
}

void FINDLATTICEPLANE(int hkl[3]) {
    float v3[9];
    PUT4IN3(VIEWT, v3);
    // Row 2 does the same for the screen's y axis, matching ORIENTLATTICE, which leaves the plane
    // normal pointing up.
    const float d[3] = {m3(v3, 2, 1), m3(v3, 2, 2), m3(v3, 2, 3)};
    NEAREST_INDICES(d, hkl);
}

}  // namespace morvalin
