/*
 * Turns atoms, bonds, polyhedra and ellipsoids into backend calls. The SETIMAGEATTRIBUTES routines
 * set lighting and material state that stays in force, so the matching one must run before its
 * kind of object is drawn. The primitives take positions already in view space and start from an
 * identity matrix or send vertices directly. Polyhedron faces and outlines share poly_faces and
 * draw_face, and poly_faces also serves as the mouse hit test.
 */
#include "objects.h"

#include <cmath>

#include "windowstate.h"
#include "drawsettings.h"
#include "gw_graphicslib.h"
#include "mat33.h"
#include "mathconst.h"
#include "matrix.h"
#include "tables.h"
#include "transform.h"
#include "vrekfeedback.h"

namespace morvalin {

// Selects only the colour in poly_faces; whether outlines are drawn depends on the routine called,
// so a caller of DRAWPOLYBORDER sets this as well.
bool BORDER_PASS = false;

// With r 0.5, CLIENT_W 800, WORLD_W 20 and PIXELS_PER_SLICE 10, s is 120, then 60 + 100 = 160,
// which gives 16 slices. The added 100 keeps small spheres round.
int NOOFSLICES(float r) {
    float s = r * 6.0f * static_cast<float>(CLIENT_W) / WORLD_W;
    s = s / 2.0f + 100.0f;
    long n = std::lround(s / static_cast<float>(PIXELS_PER_SLICE));
    if (n < 4) n = 4;
    const long whole = std::lround(s);
    return static_cast<int>(n < whole ? n : whole);
}

void SETIMAGEATTRIBUTES() {
    GwBackend& g = GW();
    const float clear[4] = {BackGroundcolor[0], BackGroundcolor[1], BackGroundcolor[2], 0.0f};
    g.clear(clear);
    g.shade_model(true);
    g.enable(GwCap::DEPTH_TEST, true);
    g.front_face_ccw();
    g.enable(GwCap::LIGHTING, true);
}

void SETIMAGEATTRIBUTESSPHERES() {
    GwBackend& g = GW();
    // The fourth component 1 makes this a point light 200 units out, not a direction. OpenGL
    // transforms the position by the modelview matrix current at this call, so that matrix should
    // be reset beforehand.
    const float pos[4] = {200 * LIGHTX, 200 * LIGHTY, 200 * LIGHTZ, 1};
    g.light0(GwLight::POSITION, pos);
    g.shade_model(true);
    g.polygon_mode_fill();
    g.light0(GwLight::AMBIENT, SPHERE_MATERIAL[MAT_AMBIENT]);
    g.light0(GwLight::DIFFUSE, SPHERE_MATERIAL[MAT_DIFFUSE]);
    g.light0(GwLight::SPECULAR, SPHERE_MATERIAL[LIGHT_SPECULAR]);
    g.enable(GwCap::LIGHT0, true);
    g.color_material_front_ambient_diffuse();
    g.enable(GwCap::COLOR_MATERIAL, true);
    g.material_specular(SPHERE_MATERIAL[MAT_SPECULAR]);
    g.material_shininess(SPHERE_SHINE);
}

// Flat shading gives each face one even tone. Light position, specular colours and shininess are
// not set here and keep their earlier values.
void SETIMAGEATTRIBUTESPOLYGONS() {
    GwBackend& g = GW();
    g.shade_model(false);
    g.polygon_mode_fill();
    g.enable(GwCap::LIGHTING, true);
    g.enable(GwCap::DEPTH_TEST, true);
    g.light0(GwLight::AMBIENT, POLY_MATERIAL[MAT_AMBIENT]);
    g.light0(GwLight::DIFFUSE, POLY_MATERIAL[MAT_DIFFUSE]);
    g.enable(GwCap::LIGHT0, true);
    g.color_material_front_ambient_diffuse();
    g.enable(GwCap::COLOR_MATERIAL, true);
}

void DRAWSPHERE(float x, float y, float z, float r, const float colour[3]) {
    GwBackend& g = GW();
    // The reset comes before the push, so the caller's modelview matrix is lost and identity is
    // left after the pop.
    g.load_identity();
    g.push();
    g.color(colour);
    g.translate(x, y, z);
    g.sphere(r, NOOFSLICES(r), 20);
    g.pop();
}

void DRAWCYLINDER(const float p1[3], const float p2[3], float r, const float colour[3]) {
    const float d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const float L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(L > 0)) return;   // two coincident points: nothing to draw
    const float u[3] = {d[0] / L, d[1] / L, d[2] / L};
    GwBackend& g = GW();
    g.load_identity();
    g.push();
    g.color(colour);
    g.translate(p1[0], p1[1], p1[2]);
    // A half turn about the half-way vector between +z and u carries the quadric's axis onto u; for
    // u along -z that vector vanishes and a half turn about x does the same.
    const float ax = u[0] / 2, ay = u[1] / 2, az = u[2] / 2 + 0.5f;
    // For u along +x the axis is (0.5, 0, 0.5), and a half turn about it takes +z to +x. The axis
    // needs no unit length, as OpenGL normalises it.
    if (ax * ax + ay * ay + az * az < 1e-12f) g.rotate(180, 1, 0, 0);
    else g.rotate(180, ax, ay, az);
    g.cylinder(r, r, L, 20, 2);
    g.pop();
}

namespace {
void draw_face(const float corners[][3], int n, const float colour[3], float nx, float ny, float nz, bool outline) {
    GwBackend& g = GW();
    g.color(colour);
    if (n < 3) return;
    // The normal is turned towards the viewer, who is on the +z side, so a face is lit alike
    // whichever way its corners run.
    if (nz < 0) {
        nx = -nx;
        ny = -ny;
        nz = -nz;
    }
    g.enable(GwCap::POLYGON_SMOOTH, true);
    if (n == 3) {
        g.begin(outline ? GwPrim::LINE_LOOP : GwPrim::TRIANGLES);
        g.normal(nx, ny, nz);
        const float* p1 = corners[0];
        const float* p2 = corners[1];
        const float* p3 = corners[2];
        g.vertex(p1[0], p1[1], p1[2]);
        // Counter-clockwise on screen whatever the stored order.
        if ((p2[0] - p1[0]) * (p3[1] - p1[1]) - (p2[1] - p1[1]) * (p3[0] - p1[0]) > 0) {
            g.vertex(p2[0], p2[1], p2[2]);
            g.vertex(p3[0], p3[1], p3[2]);
        } else {
            g.vertex(p3[0], p3[1], p3[2]);
            g.vertex(p2[0], p2[1], p2[2]);
        }
        g.end();
    } else {
        g.begin(outline ? GwPrim::LINE_LOOP : GwPrim::POLYGON);
        g.normal(nx, ny, nz);
        for (int k = 0; k < n; ++k) g.vertex(corners[k][0], corners[k][1], corners[k][2]);
        g.vertex(corners[0][0], corners[0][1], corners[0][2]);
        g.end();
    }
}

// On entry hit chooses the mode, and on return it holds the result. Drawing always leaves it 0;
// the test draws nothing and stops at the first face under the mouse.
void poly_faces(int atom, int t, int nfaces, const FaceTable& faces, int& hit, bool outline) {
    const bool test = hit == 1;
    float colour[3] = {0, 0, 0};
    if (!test)
        for (int k = 0; k < 3; ++k) colour[k] = BORDER_PASS ? Bordercolor[k] : ATOM(t).colour[k];
    for (int f = 1; f <= nfaces; ++f) {
        float corners[MAXCORNERS][3];
        int pix[MAXCORNERS][2];
        int n = 0;
        // A zero entry ends the corner list. The bound is checked first, so a full row is not read
        // past its end.
        while (n < MAXCORNERS && faces(f, n + 1) != 0) {
            const int j = faces(f, n + 1);
            corners[n][0] = VXYZ(j, 1);
            corners[n][1] = VXYZ(j, 2);
            corners[n][2] = VXYZ(j, 3);
            ++n;
        }
        if (n < 3) continue;
        if (!test) {
            const float a[3] = {corners[1][0] - corners[0][0], corners[1][1] - corners[0][1], corners[1][2] - corners[0][2]};
            const float b[3] = {corners[2][0] - corners[0][0], corners[2][1] - corners[0][1], corners[2][2] - corners[0][2]};
            float nrm[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
            const float l = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
            if (l > 0)
                for (float& v : nrm) v /= l;
            draw_face(corners, n, colour, nrm[0], nrm[1], nrm[2], outline);
        } else {
            for (int k = 0; k < n; ++k) {
                pix[k][0] = WORLD_TO_SCREEN_X(corners[k][0]);
                pix[k][1] = WORLD_TO_SCREEN_Y(corners[k][1]);
            }
            if (GW_INSIDE(pix, n, MOUSE_PX, MOUSE_PY)) return;   // hit stays 1
        }
    }
    hit = 0;
}
}  // namespace

void DRAWPOLYHEDRON(const float corners[][3], int n, const float colour[3], float nx, float ny, float nz) {
    draw_face(corners, n, colour, nx, ny, nz, false);
}

void DRAWPOLYHEDRONBORDER(const float corners[][3], int n, const float colour[3], float nx, float ny, float nz) {
    draw_face(corners, n, colour, nx, ny, nz, true);
}

void DRAWPOLY(int atom, int t, int nfaces, const FaceTable& faces, int& hit) {
    poly_faces(atom, t, nfaces, faces, hit, false);
}

void DRAWPOLYBORDER(int atom, int t, int nfaces, const FaceTable& faces, int& hit) {
    poly_faces(atom, t, nfaces, faces, hit, true);
}

// ---- Displacement ellipsoids ---------------------------------------------------------------------

namespace {
// Eigenvalues and eigenvectors (columns) of a symmetric 3x3 matrix stored column by column, of
// which the diagonal and the upper triangle are read.
void symmetric_axes(const float* m, float value[3], float vectors[9]) {
    const common::SymmetricEigen e = common::eigen_symmetric(common::Mat33::from_column_major(m));
    if (!e.converged) TEXT_MESSAGE("50 iterations should never happen", "Morvalin");
    for (int i = 0; i < 3; ++i) value[i] = static_cast<float>(e.value[i]);
    e.vectors.to_column_major(vectors);
}
}  // namespace

// Callers must check the result: on false, axes is not set and r may be untouched or hold unscaled
// values.
bool ELLIPSOID_AXES(int k, float r[3], float axes[9]) {
    if (BETADR(1, k) <= 0) return false;
    const float* be = BETADR.col(k);
    // The six stored values are the three diagonal terms, then 12, 13 and 23.
    const float B[9] = {be[0], be[3], be[4], be[3], be[1], be[5], be[4], be[5], be[2]};
    const float* G = GSTAR.data();
    float g[3], V[9];
    symmetric_axes(G, g, V);
    float Q[9];
    // Dividing each eigenvector by the root of its eigenvalue makes Qt G Q the unit matrix, so E
    // below is the tensor on orthonormal axes and its eigenvalues give true lengths. G must be
    // positive definite.
    for (int i = 1; i <= 3; ++i)
        for (int row = 1; row <= 3; ++row) m3(Q, row, i) = m3(V, row, i) / std::sqrt(g[i - 1]);
    float Qt[9], BQ[9], E[9];
    TRANSPOSE33(Q, Qt);
    M3BYM3(B, Q, BQ);
    M3BYM3(Qt, BQ, E);
    float lam[3], U[9];
    symmetric_axes(E, lam, U);
    const float twopi2 = 2.0f * common::PI_F * common::PI_F;
    // An eigenvalue of 0.1974 over 19.74 is 0.01, a radius of 0.1. A negative one becomes a
    // negative radius rather than NaN, so that the next test rejects it.
    for (int i = 0; i < 3; ++i) r[i] = lam[i] >= 0 ? std::sqrt(lam[i] / twopi2) : -std::sqrt(-lam[i] / twopi2);
    if (r[2] <= 0 || r[0] <= 0 || r[1] <= 0) return false;
    const float f = std::fabs(PROBFC);
    for (int i = 0; i < 3; ++i) r[i] *= f;
    float QU[9], GQU[9], VR[9];
    M3BYM3(Q, U, QU);
    M3BYM3(G, QU, GQU);
    // VIEWT is read here, so the axes hold only for the current view.
    PUT4IN3(VIEWT, VR);
    M3BYM3(VR, GQU, axes);
    return true;
}

void DRAWELLIPSOID(int t, int k, float x, float y, float z, const float colour[3], int& failed) {
    failed = 0;
    float r[3], A[9];
    if (!ELLIPSOID_AXES(k, r, A)) {
        failed = 1;
        return;
    }
    // Stored per type: a later atom of the same type overwrites it.
    ATOM(t).ellmin = std::fmin(r[0], std::fmin(r[1], r[2]));
    GwBackend& g = GW();
    g.push();
    g.load_identity();
    g.translate(x, y, z);
    const float M[16] = {m3(A, 1, 1), m3(A, 2, 1), m3(A, 3, 1), 0, m3(A, 1, 2), m3(A, 2, 2), m3(A, 3, 2), 0,
                         m3(A, 1, 3), m3(A, 2, 3), m3(A, 3, 3), 0, 0,           0,           0,           1};
    // The columns of A become the local x, y and z axes. OpenGL applies the last operation first,
    // so the sphere is scaled, then turned, then moved.
    g.mult_matrix(M);
    // A probability factor of 0 gives radii of 0: the unit sphere is then scaled by the radii
    // themselves, where the ratios r2/r1 and r3/r1 would be 0/0.
    const bool flat = !(r[0] > 0);
    // Radii 0.1, 0.2 and 0.05 give a sphere of radius 0.1 scaled by 1, 2 and 0.5.
    if (flat) g.scale(r[0], r[1], r[2]);
    else g.scale(1, r[1] / r[0], r[2] / r[0]);
    g.color(colour);
    g.enable(GwCap::POLYGON_SMOOTH, true);
    g.sphere(flat ? 1.0 : r[0], 50, 40);
    g.pop();
}

}  // namespace morvalin
