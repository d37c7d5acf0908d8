// Drawn atoms and bonds.  The order in which atoms are appended and bonds recorded shows in the
// drawing, the picks and the reports, so the searches below visit candidates in exactly the order
// of a search over all pairs; the neighbour grid only spares them the pairs that cannot bond.
#include "Genxyz.h"

#include <algorithm>
#include <cmath>

#include "matrix.h"
#include "neighbourgrid.h"
#include "tables.h"

namespace morvalin {

namespace {

NeighbourGrid g_grid;
float g_pos[MAXDRAWN][3];   // positions indexed by the grid
int g_near[MAXDRAWN];       // candidates of one search
int g_map[MAXDRAWN];        // grid point -> drawn atom
// Filled partner slots of each drawn atom while the generation runs: the same bookkeeping as
// UPDATE_COORD's search for the first empty slot, without walking the slots (which lie a whole
// column apart in IBOND) for every bond.
int g_filled[MAXDRAWN + 1];

void count_filled_slots() {
    for (int d = 1; d <= NDRAWN; ++d) {
        int s = 0;
        while (s < MAXGENBONDS && IBOND(d, s + 1) != 0) ++s;
        g_filled[d] = s;
    }
}

// UPDATE_COORD with the slot counts above.
void link(int a, int b) {
    if (g_filled[a] >= MAXGENBONDS) return;
    IBOND(a, ++g_filled[a]) = b;
    if (g_filled[b] < MAXGENBONDS) IBOND(b, ++g_filled[b]) = a;
}

// Appends a drawn atom copied from unit-cell atom u at P; false when it would leave fewer entries
// than the corners need.
bool append_drawn(const float P[3], int type, int u) {
    if (NDRAWN >= MAXDRAWN - CORNER_ENTRIES) return false;
    ++NDRAWN;
    g_filled[NDRAWN] = 0;
    for (int k = 1; k <= 3; ++k) DXYZ(NDRAWN, k) = P[k - 1];
    IDPAR(NDRAWN) = type;
    for (int k = 1; k <= 6; ++k) BETADR(k, NDRAWN) = BETAUC(k, u);
    return true;
}

bool within(const float P[3], const float* limits, float widen) {
    for (int k = 0; k < 3; ++k)
        if (P[k] < limits[k] - widen || P[k] > limits[k + 3] + widen) return false;
    return true;
}

// Spacing of the lattice planes normal to each reciprocal axis: the fractional width of a slab of
// thickness R is R / d.
void plane_spacings(float d[3]) {
    for (int k = 1; k <= 3; ++k) d[k - 1] = 1.0f / std::sqrt(GSTAR(k, k));
}

void cartesian(const float* frac, float* cart) { MATVEC(CARTM.data(), frac, cart); }

// The bonding radius of a type, never beyond the largest any structure has (the attribute file or
// a dialog may hold more), so that every search stays within a few cells.
float bond_radius(int type) {
    const float r = ATOM(type).bondrad;
    return r > MAX_BONDING_RADIUS ? MAX_BONDING_RADIUS : r;
}

// Coordination number of each type: the filled slots of the first drawn atom of the type, the
// types taken in turn along the drawn atoms.
void set_coordination_numbers() {
    int t = 1;
    for (int d = 1; d <= NDRAWN; ++d) {
        if (IDPAR(d) != t) continue;
        int s = 1;
        while (s <= MAXGENBONDS && IBOND(d, s) != 0) ++s;
        ATOM(t).coordination = static_cast<std::int8_t>(s - 1);
        ++t;
        if (t > MAXATOM) break;
    }
}

}  // namespace

void UPDATE_COORD(int a, int b) {
    int s = 1;
    while (s <= MAXGENBONDS && IBOND(a, s) != 0) ++s;
    if (s > MAXGENBONDS) return;
    IBOND(a, s) = b;
    int t = 1;
    while (t <= MAXGENBONDS && IBOND(b, t) != 0) ++t;
    if (t <= MAXGENBONDS) IBOND(b, t) = a;
}

void GET_BONDING_WHEN_NO_ANIONS() {
    const int n = NDRAWN;
    double reach = 0;
    for (int d = 1; d <= n; ++d) {
        float f[3] = {DXYZ(d, 1), DXYZ(d, 2), DXYZ(d, 3)};
        cartesian(f, g_pos[d - 1]);
        reach = std::fmax(reach, static_cast<double>(bond_radius(IDPAR(d))));
    }
    g_grid.build(n, g_pos, reach);
    count_filled_slots();
    // The partners of a are taken in ascending order, as the search over all pairs meets them.  Once
    // a holds 24 partners no later pair records anything for it, so an atom already full is passed
    // over.  In a dense structure thousands of candidates surround each atom and the next atoms in
    // order fill its list at once: the atoms just after a are tried directly first.  Only when a
    // still has room are the remaining candidates taken from the grid, and put in order a few at a
    // time, only as far as the list of a still has room.
    constexpr int WALK = 96;
    constexpr int CHUNK = 32;
    for (int a = 1; a <= n; ++a) {
        if (g_filled[a] >= MAXGENBONDS) continue;
        const float ra = bond_radius(IDPAR(a));
        auto try_pair = [&](int b) {
            float diff[3];
            for (int k = 0; k < 3; ++k) diff[k] = g_pos[a - 1][k] - g_pos[b - 1][k];
            const float dist = CARTL(diff);
            if (dist <= ra || dist <= bond_radius(IDPAR(b))) link(a, b);
        };
        int b = a + 1;
        for (const int walk_end = std::min(n, a + WALK); b <= walk_end && g_filled[a] < MAXGENBONDS; ++b) try_pair(b);
        if (g_filled[a] >= MAXGENBONDS || b > n) continue;
        const int m = g_grid.near_within(g_pos[a - 1], reach, g_near, b - 1);
        for (int done = 0; done < m && g_filled[a] < MAXGENBONDS;) {
            const int end = std::min(done + CHUNK, m);
            std::nth_element(g_near + done, g_near + end - 1, g_near + m);
            std::sort(g_near + done, g_near + end);
            for (int i = done; i < end && g_filled[a] < MAXGENBONDS; ++i) try_pair(g_near[i]);
            done = end;
        }
    }
}

void GENERATE_DRAWN_ATOMS(const float* limits, const int* cellrange, int& status) {
    status = 0;
    IBOND.fill(0);
    NDRAWN = 0;
    if (MOLTEST == MOLECULE_MODE) {
        GENERATE_DRAWN_ATOMS_FOR_MOLECULES(status);
        return;
    }
    float d[3];
    plane_spacings(d);

    // 1. Cation images inside the limits, by unit-cell atom, then cell (z fastest).
    for (int u = 1; u <= NUC; ++u) {
        const int type = IUCPAR(u);
        if (type > NCAT) continue;
        for (int i = cellrange[0]; i <= cellrange[3]; ++i)
            for (int j = cellrange[1]; j <= cellrange[4]; ++j)
                for (int k = cellrange[2]; k <= cellrange[5]; ++k) {
                    const float P[3] = {i + XUC(u, 1), j + XUC(u, 2), k + XUC(u, 3)};
                    if (!within(P, limits, 1e-5f)) continue;
                    if (!append_drawn(P, type, u)) { status = -1; return; }
                }
    }

    // 2. A structure without anions bonds its cations among themselves.
    if (NCAT == NATOM - 1) {
        GET_BONDING_WHEN_NO_ANIONS();
        return;
    }

    // 3. Anion images are sought out to the largest bonding radius beyond the limits.
    float rmax = 0.0f;
    for (int t = 1; t <= NCAT; ++t) rmax = std::fmax(rmax, bond_radius(t));
    int from[3], to[3];
    float wide_lo[3], wide_hi[3];
    for (int k = 0; k < 3; ++k) {
        // Kept within a range that converts to whole cells safely, whatever the limits hold.
        wide_lo[k] = std::fmax(limits[k] - rmax / d[k], -1.0e6f);
        wide_hi[k] = std::fmin(limits[k + 3] + rmax / d[k], 1.0e6f);
        from[k] = static_cast<int>(std::floor(wide_lo[k]));
        to[k] = static_cast<int>(wide_hi[k]);
    }

    // 4. Anion images bonded to a drawn cation.  Only cations that can bond (radius above 0) are
    // indexed; the candidates of each image come in ascending cation order.
    const int c = NDRAWN;
    int nidx = 0;
    for (int q = 1; q <= c; ++q) {
        if (!(bond_radius(IDPAR(q)) > 0.0f)) continue;
        float f[3] = {DXYZ(q, 1), DXYZ(q, 2), DXYZ(q, 3)};
        cartesian(f, g_pos[nidx]);
        g_map[nidx++] = q;
    }
    if (nidx > 0) {
        g_grid.build(nidx, g_pos, rmax);
        for (int u = 1; u <= NUC; ++u) {
            const int type = IUCPAR(u);
            if (type <= NCAT) continue;
            for (int i = from[0]; i <= to[0]; ++i)
                for (int j = from[1]; j <= to[1]; ++j)
                    for (int k = from[2]; k <= to[2]; ++k) {
                        const float P[3] = {i + XUC(u, 1), j + XUC(u, 2), k + XUC(u, 3)};
                        // Outside the widest window no cation can take this image.
                        bool inside = true;
                        for (int e = 0; e < 3; ++e)
                            if (P[e] < wide_lo[e] || P[e] > wide_hi[e]) inside = false;
                        if (!inside) continue;
                        float cp[3];
                        cartesian(P, cp);
                        const int m = g_grid.near_within(cp, rmax, g_near);
                        bool drawn = false;
                        for (int s = 0; s < m; ++s) {
                            const int q = g_map[g_near[s] - 1];
                            const float r = bond_radius(IDPAR(q));
                            bool window = true;
                            for (int e = 0; e < 3; ++e)
                                if (P[e] < limits[e] - r / d[e] || P[e] > limits[e + 3] + r / d[e]) window = false;
                            if (!window) continue;
                            float diff[3], cd[3];
                            for (int e = 0; e < 3; ++e) diff[e] = P[e] - DXYZ(q, e + 1);
                            cartesian(diff, cd);
                            if (!(CARTL(cd) < r)) continue;
                            if (!drawn) {
                                if (!append_drawn(P, type, u)) { status = -1; return; }
                                drawn = true;
                            }
                            link(q, NDRAWN);
                        }
                    }
        }
    }

    // 5. Anions of types that bond to nothing, inside the limits, unless an anion bonded above
    // stands at the same place.
    const int a = NDRAWN;
    static bool type_bonded[MAXATOM + 1];
    for (int t = 1; t <= MAXATOM; ++t) type_bonded[t] = false;
    for (int q = c + 1; q <= a; ++q) type_bonded[IDPAR(q)] = true;
    bool grid_built = false;
    for (int u = 1; u <= NUC; ++u) {
        const int type = IUCPAR(u);
        if (type <= NCAT) continue;
        bool stop = false;
        for (int i = cellrange[0]; i <= cellrange[3] && !stop; ++i)
            for (int j = cellrange[1]; j <= cellrange[4] && !stop; ++j)
                for (int k = cellrange[2]; k <= cellrange[5] && !stop; ++k) {
                    const float P[3] = {i + XUC(u, 1), j + XUC(u, 2), k + XUC(u, 3)};
                    if (!within(P, limits, 1e-5f)) continue;
                    if (type_bonded[type]) { stop = true; break; }
                    if (a > c) {
                        if (!grid_built) {
                            for (int q = c + 1; q <= a; ++q)
                                for (int e = 0; e < 3; ++e) g_pos[q - c - 1][e] = DXYZ(q, e + 1);
                            g_grid.build(a - c, g_pos, 1e-5);
                            grid_built = true;
                        }
                        const int m = g_grid.near(P, g_near);
                        for (int s = 0; s < m && !stop; ++s) {
                            const int q = c + g_near[s];
                            bool close = true;
                            for (int e = 0; e < 3; ++e)
                                if (std::fabs(DXYZ(q, e + 1) - P[e]) > 1e-5f) close = false;
                            if (close) stop = true;
                        }
                        if (stop) break;
                    }
                    if (!append_drawn(P, type, u)) { status = -1; return; }
                }
    }

    // 6. Coordination numbers of the types.
    set_coordination_numbers();
}

void GENERATE_DRAWN_ATOMS_FOR_MOLECULES(int& status) {
    status = 0;
    for (int u = 1; u <= NUC; ++u) {
        if (IUCPAR(u) > NCAT) continue;
        const float P[3] = {XUC(u, 1), XUC(u, 2), XUC(u, 3)};
        if (!append_drawn(P, IUCPAR(u), u)) { status = -1; return; }
    }
    if (NCAT == NATOM - 1) {
        GET_BONDING_WHEN_NO_ANIONS();
        return;
    }
    for (int u = 1; u <= NUC; ++u) {
        if (IUCPAR(u) <= NCAT) continue;
        const float P[3] = {XUC(u, 1), XUC(u, 2), XUC(u, 3)};
        if (!append_drawn(P, IUCPAR(u), u)) { status = -1; return; }
        for (int q = 1; q <= NCAT; ++q) {
            float diff[3], cd[3];
            for (int e = 0; e < 3; ++e) diff[e] = DXYZ(q, e + 1) - P[e];
            cartesian(diff, cd);
            if (CARTL(cd) < bond_radius(IDPAR(q))) link(q, NDRAWN);
        }
    }
}

void UNITCELL(int p) {
    if (NDRAWN > MAXDRAWN - CORNER_ENTRIES) return;
    for (int x = 0; x <= 1; ++x)
        for (int y = 0; y <= 1; ++y)
            for (int z = 0; z <= 1; ++z) {
                ++NDRAWN;
                DXYZ(NDRAWN, 1) = static_cast<float>(x);
                DXYZ(NDRAWN, 2) = static_cast<float>(y);
                DXYZ(NDRAWN, 3) = static_cast<float>(z);
                IDPAR(NDRAWN) = p;
                // The corners carry no displacement tensor, whatever the entry held before.
                BETADR(1, NDRAWN) = -1.0f;
                for (int k = 2; k <= 6; ++k) BETADR(k, NDRAWN) = 0.0f;
                for (int s = 1; s <= MAXBONDS; ++s) IBOND(NDRAWN, s) = 0;
            }
    // The 12 edges: each corner is joined to the corners that differ from it in one coordinate.
    const int N = NDRAWN;
    static const int partners[8][3] = {
        {1, 2, 4}, {0, 3, 5}, {0, 3, 6}, {1, 2, 7}, {0, 5, 6}, {1, 4, 7}, {2, 4, 7}, {3, 5, 6},
    };
    for (int c = 0; c < 8; ++c)
        for (int s = 0; s < 3; ++s) IBOND(N - c, s + 1) = N - partners[c][s];
}

}  // namespace morvalin
