/*
 * Builds the faces of coordination polyhedra from the atoms bonded to a centre. POLYDET tries
 * every triple of corners: IJK_MAKE_A_FACE keeps a plane with no corners on opposite sides,
 * THROW_OUT_INTERIOR_POINTS reduces it to its polygon, and IS_FACE_UNIQUE stores it once with its
 * corners in order. Corners are numbered by bond slot until POLYDET finally replaces them with
 * drawn-atom numbers, and 0 ends each corner list. POLYFACES is the cached entry and rebuilds only
 * when the bonds, the positions of the bonded atoms or the cell matrix have changed.
 */
#include "vrekpoly.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "matrix.h"
#include "tables.h"

namespace morvalin {

// The last type is the unit-cell pseudo-atom, so NATOM - 1 real types remain, with the cations
// numbered 1 to NCAT.
bool STRUCTURE_HAS_ANIONS() { return NATOM - 1 != NCAT; }

void SWITCHPOLY(int& no_anions) {
    if (!STRUCTURE_HAS_ANIONS()) {
        no_anions = 1;
        return;
    }
    no_anions = 0;
    for (int t = 1; t <= NCAT; ++t)
        if (ATOM(t).coordination > 2) ATOM(t).shape = SHAPE_POLYHEDRON;
    // The first drawn atom of each cation type stands for the type: the anion types it is bonded to
    // become hidden corners.
    int t = 1;
    // t moves on only after an atom of type t has been met, so the drawn list must bring the first
    // atoms of the cation types in type order.
    for (int d = 1; d <= NDRAWN && t <= NCAT; ++d) {
        if (IDPAR(d) != t) continue;
        const int cn = ATOM(t).coordination;
        if (cn > 2)
            for (int s = 1; s <= cn && s <= MAXBONDS; ++s) {
                const int j = IBOND(d, s);
                if (j > 0 && j <= NDRAWN && IDPAR(j) >= 1 && IDPAR(j) <= NATOM) ATOM(IDPAR(j)).shape = SHAPE_HIDDEN_CORNER;
            }
        ++t;
    }
}

namespace {
int bond_count(int atom) {
    int n = 0;
    while (n < MAXBONDS && IBOND(atom, n + 1) > 0) ++n;
    return n;
}
void cross(const float* a, const float* b, float* c) {
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}
float norm(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
}  // namespace

void PUT_POLYGON_CORNERS_INTO_CARTESIAN(int n, int atom, Corners& C) {
    float mean[3] = {0, 0, 0};
    for (int s = 1; s <= n; ++s)
        for (int k = 0; k < 3; ++k) mean[k] += DXYZ(IBOND(atom, s), k + 1);
    // The corners are stored relative to their own mean, not to the central atom. Averaging before
    // the matrix is applied gives the same centre, as the transform is linear. n must be at least
    // 1.
    for (float& m : mean) m /= static_cast<float>(n);
    float cmean[3];
    MATVEC(CARTM.data(), mean, cmean);
    for (int s = 1; s <= n; ++s) {
        const int j = IBOND(atom, s);
        const float f[3] = {DXYZ(j, 1), DXYZ(j, 2), DXYZ(j, 3)};
        float c[3];
        MATVEC(CARTM.data(), f, c);
        for (int k = 0; k < 3; ++k) C[s - 1][k] = c[k] - cmean[k];
    }
}

void IJK_MAKE_A_FACE(int n, const Corners& C, int I, int J, int K, bool& found, int& nc, int list[MAXCORNERS + 1],
                     PlaneTable& plane) {
    found = false;
    nc = 0;
    // The zeros serve as terminator: PUT_CORNERS_INTO_CCW_ORDER counts corners up to the first 0.
    for (int k = 0; k <= MAXCORNERS; ++k) list[k] = 0;
    float A[3], B[3], N[3], Bp[3];
    for (int k = 0; k < 3; ++k) {
        A[k] = C[J - 1][k] - C[I - 1][k];
        B[k] = C[K - 1][k] - C[I - 1][k];
    }
    cross(A, B, N);
    if (norm(N) < 1e-6f) return;   // collinear
    cross(N, A, Bp);
    const float la = norm(A), lb = norm(Bp), ln = norm(N);
    float M[9];
    // M holds three perpendicular unit vectors: the edge I-J, the in-plane direction across it and
    // the plane normal. In this frame uvw[0] and uvw[1] are the position in the plane and uvw[2]
    // is the signed distance from it.
    for (int k = 0; k < 3; ++k) {
        M[k] = A[k] / la;
        M[3 + k] = Bp[k] / lb;
        M[6 + k] = N[k] / ln;
    }
    float Mi[9], det;
    INV3(M, Mi, det);
    int ref = 0;
    for (int L = 1; L <= n; ++L) {
        const float d[3] = {C[L - 1][0] - C[I - 1][0], C[L - 1][1] - C[I - 1][1], C[L - 1][2] - C[I - 1][2]};
        float uvw[3];
        MATVEC(Mi, d, uvw);
        if (std::fabs(uvw[2]) < 1e-4f) {
            list[nc] = L;
            plane[nc][0] = static_cast<float>(L);
            plane[nc][1] = uvw[0];
            plane[nc][2] = uvw[1];
            ++nc;
        } else {
            // The first corner off the plane fixes the side. In an octahedron, x, y, z leave the
            // other three on one side and form a face; x, -x, y leave z and -z on opposite sides
            // and do not. When all corners lie in the plane, ref stays 0 and the face is accepted.
            const int side = uvw[2] < 0 ? -1 : 1;
            if (ref == 0) ref = side;
            else if (side != ref) return;   // corners on both sides: not a face
        }
    }
    found = true;
}

void THROW_OUT_INTERIOR_POINTS(int& nc, int list[MAXCORNERS + 1], PlaneTable& plane) {
    // P is a vertex when the line through it and some Q has all the other corners on one side. For
    // the midpoint of a square, each line to a corner leaves one corner on either side, so it is
    // dropped.
    bool removed = true;
    while (removed && nc > 3) {
        removed = false;
        for (int P = 0; P < nc; ++P) {
            bool vertex = false;
            for (int Q = 0; Q < nc && !vertex; ++Q) {
                if (Q == P) continue;
                const float qx = plane[Q][1] - plane[P][1], qy = plane[Q][2] - plane[P][2];
                if (qx == 0 && qy == 0) continue;   // same in-plane position as P
                bool first = true, ref = false, supporting = true;
                for (int R = 0; R < nc; ++R) {
                    if (R == P || R == Q) continue;
                    const float rx = plane[R][1] - plane[P][1], ry = plane[R][2] - plane[P][2];
                    const bool left = qx * ry - qy * rx > 0;
                    if (first) {
                        ref = left;
                        first = false;
                    } else if (left != ref) {
                        supporting = false;
                        break;
                    }
                }
                if (supporting) vertex = true;
            }
            if (!vertex) {
                // P lies inside the face polygon: drop it from the list and the plane table.
                for (int k = P; k < nc - 1; ++k) {
                    // Row k of the plane table describes list[k], so both are shifted together.
                    // The scan then starts afresh, as the indices have moved.
                    list[k] = list[k + 1];
                    for (int c = 0; c < 3; ++c) plane[k][c] = plane[k + 1][c];
                }
                list[nc - 1] = 0;
                for (int c = 0; c < 3; ++c) plane[nc - 1][c] = 0;
                --nc;
                removed = true;
                break;
            }
        }
    }
}

void PUT_CORNERS_INTO_CCW_ORDER(PlaneTable& plane, int list[MAXCORNERS + 1]) {
    int m = 0;
    while (m < MAXCORNERS && list[m] != 0) ++m;
    if (m <= 3) return;
    // Walks round the polygon, taking as next corner one that has no unplaced corner to the right
    // of the line to it. From (0,0) with (1,1), (1,0), (0,1) listed, (1,1) is rejected because
    // (1,0) lies to its right; (1,0) is taken, then (1,1) and (0,1). Counter-clockwise refers to
    // the normal of the I, J, K frame, which may point into or out of the polyhedron.
    int ordered[MAXCORNERS + 1] = {};
    bool placed[MAXCORNERS] = {};
    ordered[0] = list[0];
    placed[0] = true;
    // The walk starts at the first corner still listed; corner I of the plane construction (the
    // in-plane origin) may have been dropped as an interior point.
    float cx = plane[0][1], cy = plane[0][2];
    for (int k = 1; k < m; ++k) {
        int chosen = -1;
        for (int c = 0; c < m && chosen < 0; ++c) {
            if (placed[c]) continue;
            const float dx = plane[c][1] - cx, dy = plane[c][2] - cy;
            const float d2 = dx * dx + dy * dy;
            if (d2 < 1e-5f) continue;
            bool ok = true;
            for (int o = 0; o < m && ok; ++o) {
                if (placed[o] || o == c) continue;
                const float ox = plane[o][1] - cx, oy = plane[o][2] - cy;
                if ((dx * oy - dy * ox) / d2 < -1e-6f) ok = false;
            }
            if (ok) chosen = c;
        }
        if (chosen >= 0) {
            ordered[k] = list[chosen];
            placed[chosen] = true;
            cx = plane[chosen][1];
            cy = plane[chosen][2];
        } else {
            ordered[k] = 0;
        }
    }
    for (int k = 0; k < m; ++k) list[k] = ordered[k];
}

void IS_FACE_UNIQUE(int nc, int list[MAXCORNERS + 1], int& count, FaceTable& faces, PlaneTable& plane) {
    for (int f = 1; f <= count; ++f) {
        // Two faces of a convex body share at most an edge, so three common corners mean the same
        // plane. A square face 1 2 3 4 turns up for four triples and is stored for the first.
        int hits = 0;
        for (int k = 0; k < 3; ++k)
            for (int c = 1; c <= MAXCORNERS && faces(f, c) != 0; ++c)
                if (faces(f, c) == list[k]) {
                    ++hits;
                    break;
                }
        if (hits == 3) return;   // the plane of a stored face
    }
    PUT_CORNERS_INTO_CCW_ORDER(plane, list);
    // The count stops at MAXFACES, which keeps the row index within the table.
    count = count + 1 < MAXFACES ? count + 1 : MAXFACES;
    for (int c = 1; c <= MAXCORNERS; ++c) faces(count, c) = 0;
    for (int c = 1; c <= nc && c <= MAXCORNERS; ++c) faces(count, c) = list[c - 1];
}

void POLYDET(int atom, FaceTable& faces, int& nfaces, int& error) {
    const int n = bond_count(atom);
    // With fewer than three bonds faces and nfaces keep their old contents, so the caller must
    // look at error first.
    if (n < 3) {
        error = 1;
        return;
    }
    error = 0;
    nfaces = 0;
    faces.fill(0);
    int count = 0;
    Corners C;
    PUT_POLYGON_CORNERS_INTO_CARTESIAN(n, atom, C);
    int list[MAXCORNERS + 1];
    PlaneTable plane;
    // Six corners of an octahedron give 20 triples: 8 are faces, and the 12 that contain an
    // opposite pair are rejected.
    for (int I = 1; I <= n - 2; ++I)
        for (int J = I + 1; J <= n - 1; ++J)
            for (int K = J + 1; K <= n; ++K) {
                bool found;
                int nc;
                IJK_MAKE_A_FACE(n, C, I, J, K, found, nc, list, plane);
                if (!found) continue;
                if (nc > 3) THROW_OUT_INTERIOR_POINTS(nc, list, plane);
                IS_FACE_UNIQUE(nc, list, count, faces, plane);
            }
    if (count == 0) error = 1;
    nfaces = count;
    for (int f = 1; f <= count; ++f)
        for (int c = 1; c <= MAXCORNERS && faces(f, c) != 0; ++c) faces(f, c) = IBOND(atom, faces(f, c));
}

// ---- Faces kept between redraws -------------------------------------------------------------------
namespace {
// A failed build is kept as well, so an atom without a polyhedron is not tried again at each
// redraw.
struct CachedPolyhedron {
    bool valid = false;
    std::int32_t bonds[MAXBONDS];
    float xyz[MAXBONDS][3];
    float cartm[9];
    int error = 0;
    int nfaces = 0;
    std::vector<std::int32_t> packed;   // each face: its corners, then 0
};
std::vector<CachedPolyhedron> cache;

// What the faces of a drawn atom are built from, compared with what they were built from.
bool same_inputs(const CachedPolyhedron& e, int atom) {
    // Exact comparison is right here because the kept values are plain copies. The central atom's
    // own position and the view are left out: POLYDET uses neither, so rotating the view rebuilds
    // nothing.
    if (std::memcmp(e.cartm, CARTM.data(), sizeof e.cartm) != 0) return false;
    for (int s = 1; s <= MAXBONDS; ++s) {
        const int j = IBOND(atom, s);
        if (e.bonds[s - 1] != j) return false;
        if (j <= 0) break;
        for (int k = 0; k < 3; ++k)
            if (e.xyz[s - 1][k] != DXYZ(j, k + 1)) return false;
    }
    return true;
}

void remember_inputs(CachedPolyhedron& e, int atom) {
    std::memcpy(e.cartm, CARTM.data(), sizeof e.cartm);
    for (int s = 1; s <= MAXBONDS; ++s) {
        const int j = IBOND(atom, s);
        // The entry that ends the list is stored too. If 5, 8, 0 later becomes 5, 8, 9, the third
        // slot differs and the faces are rebuilt.
        e.bonds[s - 1] = j;
        if (j <= 0) break;
        for (int k = 0; k < 3; ++k) e.xyz[s - 1][k] = DXYZ(j, k + 1);
    }
}
}  // namespace

void POLY_CACHE_CLEAR() {
    // Only the flags are cleared; the entries stay allocated for the next build.
    for (auto& e : cache) e.valid = false;
}

void POLYFACES(int atom, FaceTable& faces, int& nfaces, int& error) {
    if (atom < 1 || atom > MAXDRAWN) {
        error = 1;
        return;
    }
    // Atom numbers start at 1, hence the extra element. The vector is sized just once, so the
    // reference e stays valid.
    if (cache.empty()) cache.resize(MAXDRAWN + 1);
    CachedPolyhedron& e = cache[static_cast<size_t>(atom)];
    if (!e.valid || !same_inputs(e, atom)) {
        remember_inputs(e, atom);
        FaceTable built;
        int nb = 0, err = 0;
        POLYDET(atom, built, nb, err);
        e.valid = true;
        e.error = err;
        e.nfaces = nb;
        e.packed.clear();
        if (err == 0)
            for (int f = 1; f <= nb; ++f) {
                // Faces 4 7 9 and 4 9 12 15 are packed as 4 7 9 0 4 9 12 15 0, which avoids
                // keeping a full table for each atom.
                for (int c = 1; c <= MAXCORNERS && built(f, c) != 0; ++c) e.packed.push_back(built(f, c));
                e.packed.push_back(0);
            }
    }
    error = e.error;
    // On an error faces and nfaces are left as the caller had them.
    if (error != 0) return;
    faces.fill(0);
    size_t p = 0;
    for (int f = 1; f <= e.nfaces; ++f) {
        for (int c = 1; e.packed[p] != 0; ++c, ++p) faces(f, c) = e.packed[p];
        ++p;
    }
    nfaces = e.nfaces;
}

}  // namespace morvalin
