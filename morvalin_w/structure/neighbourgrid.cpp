/*
 * Sorts points into the cells of a box-shaped grid and answers searches by scanning at most 27
 * cells around a position. build sets the origin, cell width and margin and stores the points cell
 * by cell, so that a search reads contiguous runs. Searches change nothing and see the positions
 * as copied by the last build.
 */
#include "neighbourgrid.h"

#include <algorithm>
#include <cmath>

namespace morvalin {

void NeighbourGrid::build(int n, const float (*pos)[3], double reach) {
    // Points past MAXITEMS are not indexed, and a negative count means none.
    n_ = std::min(std::max(n, 0), MAXITEMS);
    double hi[3] = {0, 0, 0};
    double maxabs = 0;
    for (int k = 0; k < 3; ++k) { lo_[k] = 0; hi[k] = 0; }
    for (int i = 0; i < n_; ++i)
        for (int k = 0; k < 3; ++k) {
            double x = pos[i][k];
            if (i == 0 || x < lo_[k]) lo_[k] = x;
            if (i == 0 || x > hi[k]) hi[k] = x;
            maxabs = std::max(maxabs, std::fabs(x));
        }
    // The margin covers the rounding of positions computed in single precision, which the exact
    // tests of the callers may compute in another order.
    slack_ = 1e-4 + 1e-5 * maxabs;
    // The margin keeps the width above zero even for reach 0, so it can be divided by. Reach 2
    // with a largest coordinate of 10 gives a margin of 0.0002 and a width of 2.0004.
    cs_ = std::max(reach, 0.0) * (1.0 + 1e-4) + slack_;
    for (;;) {
        double cells = 1;
        bool fits = true;
        for (int k = 0; k < 3; ++k) {
            double d = std::floor((hi[k] - lo_[k]) / cs_) + 1;
            if (!(d <= MAXCELLS)) { fits = false; break; }
            cells *= d;
            dim_[k] = static_cast<int>(d);
        }
        if (fits && cells <= MAXCELLS) break;
        // Wider cells only add candidates. Extents of 99.5 at width 1 need 100 cells per axis, a
        // million in all; width 1.5 needs 67, still too many, and 2.25 needs 45, or 91125, which
        // fits.
        cs_ *= 1.5;
    }
    const int ncells = dim_[0] * dim_[1] * dim_[2];
    std::fill(cellstart_, cellstart_ + ncells + 1, 0);
    for (int i = 0; i < n_; ++i) {
        int c[3];
        cellof_[i] = cell_index(pos[i], c);
        ++cellstart_[cellof_[i] + 1];
    }
    // Counts were stored one slot up, so the running sum yields starts: cells holding 2, 0 and 3
    // points turn 0, 2, 0, 3 into 0, 2, 2, 5.
    for (int c = 0; c < ncells; ++c) cellstart_[c + 1] += cellstart_[c];
    // Counting sort in ascending point order keeps each cell's list ascending.
    static int fill[MAXCELLS];
    // fill advances as points are placed, while cellstart_ must keep the bounds for searching. It
    // is static and shared by all grids, so builds must not overlap.
    std::copy(cellstart_, cellstart_ + ncells, fill);
    for (int i = 0; i < n_; ++i) {
        const int at = fill[cellof_[i]]++;
        items_[at] = i + 1;
        for (int k = 0; k < 3; ++k) spos_[at][k] = pos[i][k];
    }
}

int NeighbourGrid::cell_index(const float p[3], int c[3]) const {
    for (int k = 0; k < 3; ++k) {
        double f = std::floor((p[k] - lo_[k]) / cs_);
        c[k] = static_cast<int>(std::min(std::max(f, 0.0), static_cast<double>(dim_[k] - 1)));
    }
    return c[0] + dim_[0] * (c[1] + dim_[1] * c[2]);
}

bool NeighbourGrid::neighbour_cells(const float p[3], int from[3], int to[3]) const {
    if (n_ == 0) return false;
    for (int k = 0; k < 3; ++k) {
        double f = std::floor((p[k] - lo_[k]) / cs_);
        // A position one cell outside can still be within reach of an edge cell. At f = -1 the
        // clamping below leaves just cell 0 on that axis.
        if (!(f >= -1.0 && f <= dim_[k])) return false;   // beyond the cells next to the grid (or NaN)
        int c = static_cast<int>(f);
        from[k] = std::max(c - 1, 0);
        to[k] = std::min(c + 1, dim_[k] - 1);
    }
    return true;
}

int NeighbourGrid::near(const float p[3], int* out) const {
    int from[3], to[3];
    if (!neighbour_cells(p, from, to)) return 0;
    int count = 0;
    for (int z = from[2]; z <= to[2]; ++z)
        for (int y = from[1]; y <= to[1]; ++y)
            for (int x = from[0]; x <= to[0]; ++x) {
                int c = x + dim_[0] * (y + dim_[1] * z);
                for (int s = cellstart_[c]; s < cellstart_[c + 1]; ++s) out[count++] = items_[s];
            }
    std::sort(out, out + count);
    return count;
}

int NeighbourGrid::near_within(const float p[3], double reach, int* out) const {
    // Points are numbered from 1, so 0 excludes none.
    const int count = near_within(p, reach, out, 0);
    std::sort(out, out + count);
    return count;
}

int NeighbourGrid::near_within(const float p[3], double reach, int* out, int after) const {
    int from[3], to[3];
    if (!neighbour_cells(p, from, to)) return 0;
    // Widened exactly as in build, so r stays within the cell width as long as reach does not
    // exceed build's.
    const double r = std::max(reach, 0.0) * (1.0 + 1e-4) + slack_;
    const double r2 = r * r;
    int count = 0;
    for (int z = from[2]; z <= to[2]; ++z)
        for (int y = from[1]; y <= to[1]; ++y)
            for (int x = from[0]; x <= to[0]; ++x) {
                int c = x + dim_[0] * (y + dim_[1] * z);
                for (int s = cellstart_[c]; s < cellstart_[c + 1]; ++s) {
                    const double dx = static_cast<double>(spos_[s][0]) - p[0];
                    const double dy = static_cast<double>(spos_[s][1]) - p[1];
                    const double dz = static_cast<double>(spos_[s][2]) - p[2];
                    // Passing a point's own number as after skips the point itself and meets each
                    // pair once.
                    if (items_[s] > after && dx * dx + dy * dy + dz * dz <= r2) out[count++] = items_[s];
                }
            }
    return count;
}

}  // namespace morvalin
