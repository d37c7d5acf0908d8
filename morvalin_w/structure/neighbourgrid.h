// A uniform grid over a set of points, so that the bond searches meet only the points near each
// atom instead of testing every pair.  The cells are at least as wide as the bonding reach (plus a
// margin for rounding), so any two points whose coordinates differ by no more than the reach lie in
// the same or adjacent cells.  The grid returns candidates only; the callers apply their own exact
// tests to them, in ascending point order, so that the bonds come out in the same order as a search
// over all pairs would find them.  All storage is fixed: nothing is allocated per search.
#pragma once

namespace morvalin {

class NeighbourGrid {
public:
    static constexpr int MAXITEMS = 10000;
    static constexpr int MAXCELLS = 1 << 18;

    // Indexes points 1 to n, point i at pos[i - 1], for searches out to reach (reach may be 0).
    void build(int n, const float (*pos)[3], double reach);
    // The points in the cell of p and the cells around it, in ascending order, into out (room for
    // MAXITEMS); returns their number.
    int near(const float p[3], int* out) const;
    // As near, keeping only the points within reach of p (reach at most that of build), widened by
    // the rounding margin so that no point that an exact test would accept is left out.
    int near_within(const float p[3], double reach, int* out) const;
    // As near_within, keeping only the points numbered above `after`, in no particular order (the
    // caller orders as many of them as it needs).
    int near_within(const float p[3], double reach, int* out, int after) const;

private:
    int n_ = 0;
    double lo_[3] = {0, 0, 0};
    double cs_ = 1.0;
    double slack_ = 0.0;
    int dim_[3] = {1, 1, 1};
    int cellstart_[MAXCELLS + 1];   // points of cell c: items_[cellstart_[c] .. cellstart_[c + 1] - 1]
    int items_[MAXITEMS];
    int cellof_[MAXITEMS];
    float spos_[MAXITEMS][3];       // positions in the order of items_
    int cell_index(const float p[3], int c[3]) const;
    bool neighbour_cells(const float p[3], int from[3], int to[3]) const;
};

}  // namespace morvalin
