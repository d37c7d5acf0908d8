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

// A box in fractional coordinates, both ends included.
struct Box {
    float lo[3], hi[3];
};

// The limits widened by `widen` on every side.
Box widened(const float* limits, float widen) {
    Box b;
    for (int k = 0; k < 3; ++k) {
        b.lo[k] = limits[k] - widen;
        b.hi[k] = limits[k + 3] + widen;
    }
    return b;
}

// The coordinate of direction k of the image of unit-cell atom u in cell index i, computed the one
// way every search computes it.
float image_coordinate(int u, int k, int i) { return i + XUC(u, k + 1); }

// The cells from .. to (per direction) whose images of unit-cell atom u lie inside the box, as the
// range lo .. hi; false when no image does.  The box tests each direction on its own, so the images
// inside it fill a box of cells, and a coordinate grows with its cell index, so each end is found by
// bisection: a walk over the cells of lo .. hi meets exactly the images inside the box that a walk
// over every cell would, in the same order, at a cost that follows the images inside, however many
// cells the box spans.
bool cells_inside(int u, const Box& box, const int from[3], const int to[3], int lo[3], int hi[3]) {
    for (int k = 0; k < 3; ++k) {
        // The first cell whose image is not below the box.
        long long a = from[k], b = static_cast<long long>(to[k]) + 1;
        while (a < b) {
            const long long m = a + (b - a) / 2;
            if (image_coordinate(u, k, static_cast<int>(m)) < box.lo[k]) a = m + 1; else b = m;
        }
        lo[k] = static_cast<int>(a);
        // The first cell, from there on, whose image is above the box; the range ends before it.
        b = static_cast<long long>(to[k]) + 1;
        while (a < b) {
            const long long m = a + (b - a) / 2;
            if (image_coordinate(u, k, static_cast<int>(m)) > box.hi[k]) b = m; else a = m + 1;
        }
        if (a - 1 < lo[k]) return false;
        hi[k] = static_cast<int>(a - 1);
    }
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

// What the visit of one cell image asks of the walk over the cells.
enum class Visit {
    Next,        // go on with the next cell
    EndOfAtom,   // no further image of this unit-cell atom is wanted
    TableFull,   // the drawn-atom table has no room left: the generation stops
};

// Visits the images P = (i, j, k) + XUC(u) of unit-cell atom u that lie inside the box, for the
// cells from .. to (i outermost, k innermost), until a visit asks for more than the next image;
// returns that answer, or Next when every image was visited.
template <class VisitImage>
Visit each_image_inside(int u, const Box& box, const int from[3], const int to[3], VisitImage visit) {
    int lo[3], hi[3];
    if (!cells_inside(u, box, from, to, lo, hi)) return Visit::Next;
    for (int i = lo[0]; i <= hi[0]; ++i)
        for (int j = lo[1]; j <= hi[1]; ++j)
            for (int k = lo[2]; k <= hi[2]; ++k) {
                const float P[3] = {image_coordinate(u, 0, i), image_coordinate(u, 1, j), image_coordinate(u, 2, k)};
                const Visit v = visit(P);
                if (v != Visit::Next) return v;
            }
    return Visit::Next;
}

Visit append_image(const float P[3], int type, int u) {
    return append_drawn(P, type, u) ? Visit::Next : Visit::TableFull;
}

bool is_cation(int u) { return IUCPAR(u) <= NCAT; }

// Cation images inside the limits, by unit-cell atom, then cell (z fastest).  False when the table
// filled up.
bool append_cations(const float* limits, const int* cellrange) {
    const Box box = widened(limits, 1e-5f);
    for (int u = 1; u <= NUC; ++u) {
        if (!is_cation(u)) continue;
        const int type = IUCPAR(u);
        const Visit v = each_image_inside(u, box, cellrange, cellrange + 3, [&](const float P[3]) {
            return append_image(P, type, u);
        });
        if (v == Visit::TableFull) return false;
    }
    return true;
}

// The fractional window in which an anion image can lie within the bonding radius of a cation
// inside the limits: the limits widened by the largest cation bonding radius.
struct AnionWindow {
    float spacing[3];   // lattice-plane spacings
    float rmax;         // largest cation bonding radius
    Box box;            // the window
    int from[3], to[3]; // the cells that hold the window
};

// A coordinate kept within a range that converts to whole cells safely, whatever the limits hold.
float in_cell_range(float x) { return std::fmin(std::fmax(x, -1.0e6f), 1.0e6f); }

AnionWindow anion_window(const float* limits) {
    AnionWindow w;
    plane_spacings(w.spacing);
    w.rmax = 0.0f;
    for (int t = 1; t <= NCAT; ++t) w.rmax = std::fmax(w.rmax, bond_radius(t));
    for (int k = 0; k < 3; ++k) {
        w.box.lo[k] = std::fmax(limits[k] - w.rmax / w.spacing[k], -1.0e6f);
        w.box.hi[k] = std::fmin(limits[k + 3] + w.rmax / w.spacing[k], 1.0e6f);
        w.from[k] = static_cast<int>(std::floor(in_cell_range(w.box.lo[k])));
        w.to[k] = static_cast<int>(in_cell_range(w.box.hi[k]));
    }
    return w;
}

// Indexes the drawn cations 1 .. cations that can bond (radius above 0) in the grid; returns their
// count.  g_map takes a grid point back to its drawn atom.
int index_bonding_cations(int cations, float reach) {
    int n = 0;
    for (int q = 1; q <= cations; ++q) {
        if (!(bond_radius(IDPAR(q)) > 0.0f)) continue;
        float f[3] = {DXYZ(q, 1), DXYZ(q, 2), DXYZ(q, 3)};
        cartesian(f, g_pos[n]);
        g_map[n++] = q;
    }
    if (n > 0) g_grid.build(n, g_pos, reach);
    return n;
}

// True when drawn cation q takes the anion image at P: P lies in the limits widened by q's bonding
// radius, and closer to q than that radius.
bool cation_takes(int q, const float P[3], const float* limits, const AnionWindow& w) {
    const float r = bond_radius(IDPAR(q));
    for (int e = 0; e < 3; ++e)
        if (P[e] < limits[e] - r / w.spacing[e] || P[e] > limits[e + 3] + r / w.spacing[e]) return false;
    float diff[3], cd[3];
    for (int e = 0; e < 3; ++e) diff[e] = P[e] - DXYZ(q, e + 1);
    cartesian(diff, cd);
    return CARTL(cd) < r;
}

// One anion image: drawn when a cation takes it, and bonded to every cation that does, the
// candidates taken in ascending cation order.
Visit bond_anion_image(const float P[3], int type, int u, const float* limits, const AnionWindow& w) {
    float cp[3];
    cartesian(P, cp);
    const int m = g_grid.near_within(cp, w.rmax, g_near);
    bool drawn = false;
    for (int s = 0; s < m; ++s) {
        const int q = g_map[g_near[s] - 1];
        if (!cation_takes(q, P, limits, w)) continue;
        if (!drawn) {
            if (!append_drawn(P, type, u)) return Visit::TableFull;
            drawn = true;
        }
        link(q, NDRAWN);
    }
    return Visit::Next;
}

// Anion images bonded to the drawn cations 1 .. cations.  False when the table filled up.
bool append_bonded_anions(const float* limits, int cations) {
    const AnionWindow w = anion_window(limits);
    if (index_bonding_cations(cations, w.rmax) == 0) return true;
    for (int u = 1; u <= NUC; ++u) {
        if (is_cation(u)) continue;
        const int type = IUCPAR(u);
        // Outside the window no cation can take an image.
        const Visit v = each_image_inside(u, w.box, w.from, w.to, [&](const float P[3]) {
            return bond_anion_image(P, type, u, limits, w);
        });
        if (v == Visit::TableFull) return false;
    }
    return true;
}

// The anions drawn by their bonds (drawn atoms first .. last), asked whether one stands at a place.
// The grid over them is built at the first question.
class BondedAnions {
public:
    BondedAnions(int first, int last) : first_(first), last_(last) {}

    bool any() const { return last_ >= first_; }

    bool stands_at(const float P[3]) {
        if (!any()) return false;
        if (!built_) {
            for (int q = first_; q <= last_; ++q)
                for (int e = 0; e < 3; ++e) g_pos[q - first_][e] = DXYZ(q, e + 1);
            g_grid.build(last_ - first_ + 1, g_pos, 1e-5);
            built_ = true;
        }
        const int m = g_grid.near(P, g_near);
        for (int s = 0; s < m; ++s) {
            const int q = first_ - 1 + g_near[s];
            bool close = true;
            for (int e = 0; e < 3; ++e)
                if (std::fabs(DXYZ(q, e + 1) - P[e]) > 1e-5f) close = false;
            if (close) return true;
        }
        return false;
    }

private:
    int first_, last_;
    bool built_ = false;
};

// Anions of types that bond to nothing, inside the limits.  An anion whose type was bonded above
// adds nothing; the images of one that reach an image standing on a bonded anion end there.  False
// when the table filled up.
bool append_lone_anions(const float* limits, const int* cellrange, int cations) {
    BondedAnions bonded(cations + 1, NDRAWN);
    static bool type_bonded[MAXATOM + 1];
    for (int t = 1; t <= MAXATOM; ++t) type_bonded[t] = false;
    for (int q = cations + 1; q <= NDRAWN; ++q) type_bonded[IDPAR(q)] = true;
    const Box box = widened(limits, 1e-5f);
    for (int u = 1; u <= NUC; ++u) {
        if (is_cation(u)) continue;
        const int type = IUCPAR(u);
        if (type_bonded[type]) continue;
        const Visit v = each_image_inside(u, box, cellrange, cellrange + 3, [&](const float P[3]) {
            if (bonded.stands_at(P)) return Visit::EndOfAtom;
            return append_image(P, type, u);
        });
        if (v == Visit::TableFull) return false;
    }
    return true;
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
    status = DRAWN_ATOMS_BUILT;
    IBOND.fill(0);
    NDRAWN = 0;
    if (MOLTEST == MOLECULE_MODE) {
        GENERATE_DRAWN_ATOMS_FOR_MOLECULES(status);
        return;
    }
    if (!append_cations(limits, cellrange)) {
        status = DRAWN_TABLE_FULL;
        return;
    }
    // A structure without anions bonds its cations among themselves.
    if (NCAT == NATOM - 1) {
        GET_BONDING_WHEN_NO_ANIONS();
        return;
    }
    const int cations = NDRAWN;
    if (!append_bonded_anions(limits, cations) || !append_lone_anions(limits, cellrange, cations)) {
        status = DRAWN_TABLE_FULL;
        return;
    }
    set_coordination_numbers();
}

void GENERATE_DRAWN_ATOMS_FOR_MOLECULES(int& status) {
    status = DRAWN_ATOMS_BUILT;
    for (int u = 1; u <= NUC; ++u) {
        if (IUCPAR(u) > NCAT) continue;
        const float P[3] = {XUC(u, 1), XUC(u, 2), XUC(u, 3)};
        if (!append_drawn(P, IUCPAR(u), u)) { status = DRAWN_TABLE_FULL; return; }
    }
    if (NCAT == NATOM - 1) {
        GET_BONDING_WHEN_NO_ANIONS();
        return;
    }
    for (int u = 1; u <= NUC; ++u) {
        if (IUCPAR(u) <= NCAT) continue;
        const float P[3] = {XUC(u, 1), XUC(u, 2), XUC(u, 3)};
        if (!append_drawn(P, IUCPAR(u), u)) { status = DRAWN_TABLE_FULL; return; }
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
