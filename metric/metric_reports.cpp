#include "metric_reports.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <tuple>

#include "formatted_text.h"
#include "mathconst.h"

namespace metric {

namespace {

using common::PI;
constexpr double RAD = 180.0 / PI;
constexpr int NTITLES = 5;

std::string trim(const char* s, int n) {
    if (!s || n <= 0) return std::string();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    return std::string(s, static_cast<size_t>(n));
}

// Fw.d with values that round to zero written without a sign.
std::string num(double v, int w, int d) {
    if (std::fabs(v) < 0.5 * std::pow(10.0, -d)) v = 0;
    return ftext::F(v, w, d);
}
std::string name10(const std::string& name) { return ftext::A(name + std::string(10, ' '), 10); }
std::string right(const std::string& label, int w) { return ftext::A(label, w); }

Vec3 apply(const sgcore::Op& o, const Vec3& x) {
    Vec3 r{};
    for (int i = 0; i < 3; ++i) r[i] = o.r[i][0] * x[0] + o.r[i][1] * x[1] + o.r[i][2] * x[2] + o.t[i];
    return r;
}

double reduce01(double x) {
    x -= std::floor(x);
    return x >= 1 ? 0 : x;
}

// The operators and centring translations, rebuilt from what symmetry.dll left in the block.
void rebuild_group(Structure& s, std::int32_t nsg, const float* cellpar, const float* aux12a, const float* aux12b,
                   const float* latvec, std::int32_t nlat, const std::string& spgr) {
    s.group_rebuilt = false;
    const int ref = static_cast<int>(std::lround(aux12a[7]));
    if (ref >= 1 && ref <= 230) {
        double P[3][3];
        sgcore::Vec p;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) P[i][j] = aux12b[i + 3 * j];
            p[i] = aux12b[9 + i];
        }
        const int origin = static_cast<int>(std::lround(aux12a[8]));
        const int axes = static_cast<int>(std::lround(aux12a[9]));
        sgcore::Group g;
        if (sgcore::group_of_setting(ref, spgr, origin, axes, cellpar, P, p, g) &&
            static_cast<int>(g.ops.size()) == std::lround(aux12a[5]) && static_cast<int>(g.lattice.size()) == nlat) {
            s.group = g;
            s.group_rebuilt = true;
            return;
        }
    }
    // A generator group (or a block not made by symmetry.dll): the identity, the inversion when the
    // block records one, and the centring translations as given.
    (void)nsg;
    s.group = sgcore::Group{};
    s.group.ops.push_back(sgcore::Op{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}});
    if (aux12a[0] > 0.5)
        s.group.ops.push_back(
            sgcore::Op{{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {2.0 * aux12a[1], 2.0 * aux12a[2], 2.0 * aux12a[3]}});
    for (int l = 0; l < nlat && l < 4; ++l) s.group.lattice.push_back({latvec[l], latvec[l + 4], latvec[l + 8]});
    if (s.group.lattice.empty()) s.group.lattice.push_back({0, 0, 0});
}

// The distinct images of an atom in one cell, coordinates in [0, 1).
std::vector<Vec3> cell_images(const Structure& s, const Atom& a) {
    std::vector<Vec3> out;
    if (s.molecule) {
        out.push_back(a.frac);
        return out;
    }
    for (const sgcore::Op& o : s.group.ops) {
        Vec3 x = apply(o, a.frac);
        for (const sgcore::Vec& t : s.group.lattice) {
            Vec3 y{reduce01(x[0] + t[0]), reduce01(x[1] + t[1]), reduce01(x[2] + t[2])};
            auto same = [&](const Vec3& z) {
                for (int k = 0; k < 3; ++k) {
                    const double d = std::fabs(y[k] - z[k]);
                    if (!(std::min(d, 1 - d) < 1e-4)) return false;
                }
                return true;
            };
            if (std::none_of(out.begin(), out.end(), same)) out.push_back(y);
        }
    }
    return out;
}

std::string cell_lines(const Structure& s, const char* what) {
    std::string o = std::string(what) + "\n";
    for (const std::string& t : s.titles) o += t + "\n";
    o += "Cell";
    for (int k = 0; k < 6; ++k) o += ftext::F(s.cell[k], 11, 4);
    o += "   Space group " + (s.spgr.empty() ? std::string("-") : s.spgr) + " (" + std::to_string(s.nsg) + ")\n";
    if (!s.cell_ok) o += "The cell parameters do not describe a cell: nothing to compute\n";
    else if (s.molecule) o += "Molecule: Cartesian coordinates in angstrom, no symmetry\n";
    else if (!s.group_rebuilt)
        o += "Operators not known from the space-group block: only the centring translations and an inversion are used\n";
    return o;
}

std::vector<int> tensor_atoms(const Structure& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.atoms.size(); ++i)
        if (s.atoms[i].has_tensor) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace

std::vector<std::vector<Vec3>> all_cell_images(const Structure& s) {
    std::vector<std::vector<Vec3>> out;
    for (const Atom& a : s.atoms) out.push_back(cell_images(s, a));
    return out;
}

std::vector<Neighbour> neighbours(const Structure& s, int c) { return neighbours(s, c, all_cell_images(s)); }

namespace {

auto position_key(const Neighbour& n) { return std::make_tuple(n.frac[0], n.frac[1], n.frac[2]); }

// Sort 1: by length, then by atom number and position.
bool by_length(const Neighbour& a, const Neighbour& b) {
    if (std::fabs(a.distance - b.distance) > 1e-9) return a.distance < b.distance;
    if (a.atom != b.atom) return a.atom < b.atom;
    return position_key(a) < position_key(b);
}
// Sort 2: by atom number, then by length and position.
bool by_number(const Neighbour& a, const Neighbour& b) {
    if (a.atom != b.atom) return a.atom < b.atom;
    if (std::fabs(a.distance - b.distance) > 1e-9) return a.distance < b.distance;
    return position_key(a) < position_key(b);
}

void sort_neighbours(const Structure& s, std::vector<Neighbour>& v) {
    std::sort(v.begin(), v.end(), s.sort == 1 ? by_length : by_number);
}

// Bounds of the neighbour search.  In a cell far smaller than the bonding radius every atom has
// millions of translations within reach (a cell 1e-6 A thick puts two million on one line for each
// angstrom of radius).  The polyhedron takes only the nearest MAX_LIGANDS, whose search ends after
// a few points per atom image in any cell; the count of all of them stops once it passes
// COUNT_BOUND or has examined COUNT_WORK rows of lattice points, and is then given as a lower
// bound.  SEARCH_WORK only guards the search for the nearest ones against cells beyond double
// precision.
constexpr std::uint64_t COUNT_BOUND = 1000000;
constexpr std::uint64_t COUNT_WORK = 4000000;
constexpr std::uint64_t SEARCH_WORK = 8000000;
// Nearer than this, an image is the central atom itself (or an atom on the same site).
constexpr double SELF = 1e-4;
// Distances closer than by_length tells apart: kept together so that its order decides between them.
constexpr double TIE = 1e-8;
// Lattice indices up to 2^52 are whole numbers in double precision and convert to integers safely.
constexpr double MAX_INDEX = 4503599627370496.0;
// The most points of one row whose distance the search recomputes because rounding could decide them.
constexpr long long MAX_UNSURE = 1024;

double sq(double x) { return x * x; }

// x less a whole number near it (the nearest, but for rounding at halves), exactly; not finite for
// a value that is not.  The search runs over every translation, so which whole number is taken
// changes no distance.
double less_whole(double x) {
    if (!(std::fabs(x) < MAX_INDEX)) return x - x;   // no fraction left above 2^52
    return x - static_cast<double>(static_cast<long long>(x < 0 ? x - 0.5 : x + 0.5));
}

// Whole numbers on a line of lattice points, lo to hi; empty when lo > hi.
struct Span {
    long long lo = 1, hi = 0;
    long long size() const { return hi >= lo ? hi - lo + 1 : 0; }
};
Span overlap(const Span& a, const Span& b) { return Span{std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

// Floor and ceiling of a value below 2^52 in size, as integers.
long long floor_of(double x) {
    const long long k = static_cast<long long>(x);
    return static_cast<double>(k) > x ? k - 1 : k;
}
long long ceil_of(double x) {
    const long long k = static_cast<long long>(x);
    return static_cast<double>(k) < x ? k + 1 : k;
}

// The whole numbers m with |m - centre| <= half (none when half < 0); false when they lie beyond
// the whole numbers of double precision, so no conversion can overflow.
bool span_of(double centre, double half, Span& out) {
    out = Span{};
    if (std::isnan(half)) return false;
    if (half < 0) return std::fabs(centre) < MAX_INDEX;
    if (!(std::fabs(centre) + half < MAX_INDEX)) return false;
    out.lo = ceil_of(centre - half);
    out.hi = floor_of(centre + half);
    return true;
}

// A row of lattice points, by its two outer indices, in the order the count takes them.
struct Row {
    long long m3 = std::numeric_limits<long long>::min(), m2 = std::numeric_limits<long long>::min();
    bool operator<=(const Row& o) const { return m3 < o.m3 || (m3 == o.m3 && m2 <= o.m2); }
};

// One image of an atom in the cell as the search from the central atom sees it.
struct Target {
    int atom = 0;
    Vec3 d0{};          // centre to image, fractional, within a cell
    Vec3 y{};           // the same in the lattice frame (angstrom)
    double limit = 0;   // bonding reach to this atom
    double tol = 0;     // allowance for rounding of distances in the frame (angstrom), far above it
    double spread = 0;  // what that allowance can move a squared distance within reach by
};

// The neighbours of one central atom: the images of the atoms within bonding reach of it, over the
// lattice points in the reduced basis.  nearest() keeps the nearest MAX_LIGANDS (with their ties)
// or, asked to keep all, every one; count() counts all within reach without keeping them.
class NeighbourSearch {
public:
    NeighbourSearch(const Structure& s, int c, const std::vector<std::vector<Vec3>>& images, bool keep_all)
        : s_(s), centre_(s.atoms[static_cast<size_t>(c)]), images_(images), keep_all_(keep_all) {
        if (!s.molecule && !(s.cell_ok && reduce_lattice(s.A, lattice_))) return;
        frame_ = lattice_.Q.multiply(s.A);
        for (int k = 0; k < 3; ++k) step_[k] = 1 / lattice_.R[k][k];
        bool anions = false;
        for (const Atom& a : s.atoms) anions = anions || !a.cation;
        strict_ = anions;
        for (size_t q = 0; q < s.atoms.size(); ++q) {
            const Atom& other = s.atoms[q];
            if (anions && other.cation) continue;
            const double limit = anions ? centre_.bondrad : std::max(centre_.bondrad, other.bondrad);
            if (limit > 0) reaches_.push_back({static_cast<int>(q), limit});
        }
    }

    // Searches the nearest neighbours: every one within reach while there are at most MAX_LIGANDS,
    // else the nearest MAX_LIGANDS and those within TIE of the last of them (every one when keeping
    // all).  With count, the neighbours within reach are counted in the same pass over the images.
    void run(bool count) {
        counting_ = count && !s_.molecule;
        each_target([&](const Target& t) {
            if (s_.molecule) {
                const double dist = norm(s_.A.multiply(t.d0));
                if (accepted(dist, t.limit)) offer(t, t.d0, dist);
                return true;
            }
            if (!counting_) {
                walk(t);
            } else if (!count_target(t)) {
                // The count stops here; the search goes on over the rows the count did not reach.
                counting_ = false;
                count_stopped_ = true;
                walk(t, done_);
            }
            return !stop_;
        });
        if (s_.molecule) counted_ = seen_;
        count_stopped_ = count_stopped_ || stop_ || !count;
    }

    std::vector<Neighbour> found;   // what the search kept
    std::uint64_t seen() const { return seen_; }          // neighbours the search met
    std::uint64_t counted() const { return counted_; }    // neighbours counted, all of them when count_complete
    bool search_complete() const { return !stopped_short_; }
    bool count_complete() const { return !count_stopped_; }

private:
    // Calls visit with every image of every atom within bonding reach, while visit returns true.
    template <class Visit>
    bool each_target(Visit visit) const {
        for (const auto& [q, limit] : reaches_)
            for (const Vec3& img : images_[static_cast<size_t>(q)]) {
                Target t;
                t.atom = q;
                t.limit = limit;
                t.d0 = sub(img, centre_.frac);
                bool finite = true;
                for (double& x : t.d0) {
                    // Within a cell of the centre already for atoms given in the cell.
                    if (!s_.molecule && !(std::fabs(x) < 1)) x = less_whole(x);
                    finite = finite && std::isfinite(x);
                }
                if (!finite) continue;
                if (!s_.molecule)
                    for (int i = 0; i < 3; ++i) t.y[i] = frame_[i][0] * t.d0[0] + frame_[i][1] * t.d0[1] + frame_[i][2] * t.d0[2];
                t.tol = 1e-12 * (1 + std::fabs(t.y[0]) + std::fabs(t.y[1]) + std::fabs(t.y[2]) + limit);
                t.spread = 2 * (limit + t.tol) * t.tol + sq(t.tol);
                if (!visit(t)) return false;
            }
        return true;
    }

    bool accepted(double dist, double limit) const {
        return dist >= SELF && (strict_ ? dist < limit : dist <= limit);
    }

    // The image of t moved by the lattice point m: its fractional offset from the centre and its
    // distance, computed as the reports compute every distance.
    void offset(const Target& t, long long m1, long long m2, long long m3, Vec3& d, double& dist) const {
        const double m[3] = {static_cast<double>(m1), static_cast<double>(m2), static_cast<double>(m3)};
        const Mat3& U = lattice_.U;
        for (int k = 0; k < 3; ++k) d[k] = t.d0[k] + (U[k][0] * m[0] + U[k][1] * m[1] + U[k][2] * m[2]);
        dist = norm(s_.A.multiply(d));
    }

    bool step() {
        if (++work_ > SEARCH_WORK) stop_ = stopped_short_ = true;
        return !stop_;
    }

    // Calls visit(m) for the whole numbers outward from the one nearest centre, alternately above and
    // below, each side until visit returns false; what visit tests grows with |m - centre|.
    template <class Visit>
    void zigzag(double centre, Visit visit) {
        if (!(std::fabs(centre) < MAX_INDEX)) {
            stopped_short_ = true;
            return;
        }
        const long long m0 = floor_of(centre + 0.5);
        if (!step() || !visit(m0)) return;
        bool up = true, down = true;
        for (long long k = 1; (up || down) && !stop_; ++k) {
            if (up) up = step() && visit(m0 + k);
            if (down) down = step() && visit(m0 - k);
        }
    }

    // Reach from the centre that can still change the result.
    double radius(const Target& t) const { return std::min(t.limit, prune_) + t.tol; }

    // The rows of one image nearest first, leaving out the rows up to after in the count's order.
    void walk(const Target& t, const Row& after = Row{}) {
        const Mat3& R = lattice_.R;
        zigzag(-t.y[2] * step_[2], [&](long long m3) {
            const double z3 = t.y[2] + R[2][2] * static_cast<double>(m3);
            if (sq(z3) > sq(radius(t))) return false;
            zigzag(-(t.y[1] + R[1][2] * static_cast<double>(m3)) * step_[1], [&](long long m2) {
                const double z2 = t.y[1] + R[1][2] * static_cast<double>(m3) + R[1][1] * static_cast<double>(m2);
                const double p = sq(z3) + sq(z2);
                if (p > sq(radius(t))) return false;
                if (!(Row{m3, m2} <= after)) walk_row(t, m3, m2, p);
                return true;
            });
            return true;
        });
    }

    // The points of one row (p: squared distance of the row from the centre), nearest first.
    void walk_row(const Target& t, long long m3, long long m2, double p) {
        const Mat3& R = lattice_.R;
        const double c1 = -(t.y[0] + R[0][1] * static_cast<double>(m2) + R[0][2] * static_cast<double>(m3)) * step_[0];
        // Points certainly nearer than SELF are the centre itself: a thin cell has many of them.
        const double self = p < sq(SELF) ? (std::sqrt(sq(SELF) - p) - t.tol) * step_[0] : 0;
        if (!(std::fabs(c1) + std::max(self, 0.0) < MAX_INDEX)) {
            stopped_short_ = true;
            return;
        }
        long long up, down;
        if (self > 1) {
            up = ceil_of(c1 + self);
            down = floor_of(c1 - self);
        } else {
            up = ceil_of(c1);
            down = up - 1;
        }
        bool up_open = true, down_open = true;
        while (step()) {
            const double room = sq(radius(t)) - p;
            if (room < 0) return;
            const double reach = std::sqrt(room) * step_[0];
            up_open = up_open && static_cast<double>(up) - c1 <= reach;
            down_open = down_open && c1 - static_cast<double>(down) <= reach;
            long long m;
            if (up_open && (!down_open || static_cast<double>(up) - c1 <= c1 - static_cast<double>(down))) m = up++;
            else if (down_open) m = down--;
            else return;
            Vec3 d;
            double dist;
            offset(t, m, m2, m3, d, dist);
            if (accepted(dist, t.limit)) offer(t, d, dist);
        }
    }

    void offer(const Target& t, const Vec3& d, double dist) {
        ++seen_;
        if (!keep_all_ && dist > prune_) return;
        Neighbour n;
        n.atom = t.atom;
        n.distance = dist;
        for (int m = 0; m < 3; ++m) n.frac[m] = centre_.frac[m] + d[m];
        found.push_back(n);
        if (!keep_all_ && found.size() >= next_prune_) tighten();
    }

    // Drops what lies beyond the MAX_LIGANDS-th distance (and its ties), and narrows the search to it.
    void tighten() {
        const auto nth = found.begin() + static_cast<std::ptrdiff_t>(MAX_LIGANDS - 1);
        std::nth_element(found.begin(), nth, found.end(),
                         [](const Neighbour& a, const Neighbour& b) { return a.distance < b.distance; });
        prune_ = nth->distance + TIE;
        found.erase(std::remove_if(found.begin(), found.end(), [&](const Neighbour& n) { return n.distance > prune_; }),
                    found.end());
        next_prune_ = std::max(2 * found.size(), 2 * MAX_LIGANDS);
    }

    // Counts the neighbours of one image row by row, and walks each row within the search radius
    // on the way (done_: the last row done); false when the count stops.
    bool count_target(const Target& t) {
        const Mat3& R = lattice_.R;
        const double r = t.limit + t.tol;
        done_ = Row{};
        Span s3;
        if (!span_of(-t.y[2] * step_[2], r * step_[2], s3)) return false;
        for (long long m3 = s3.lo; m3 <= s3.hi; ++m3) {
            if (++count_work_ > COUNT_WORK) return false;
            const double z3 = t.y[2] + R[2][2] * static_cast<double>(m3);
            const double rest = sq(r) - sq(z3);
            if (rest < 0) continue;
            Span s2;
            if (!span_of(-(t.y[1] + R[1][2] * static_cast<double>(m3)) * step_[1], std::sqrt(rest) * step_[1], s2))
                return false;
            for (long long m2 = s2.lo; m2 <= s2.hi; ++m2) {
                if (++count_work_ > COUNT_WORK) return false;
                const double z2 = t.y[1] + R[1][2] * static_cast<double>(m3) + R[1][1] * static_cast<double>(m2);
                const double p = sq(z3) + sq(z2);
                if (p > sq(r)) continue;
                if (p <= sq(radius(t))) walk_row(t, m3, m2, p);
                done_ = Row{m3, m2};
                if (!count_row(t, m3, m2, p) || counted_ > COUNT_BOUND) return false;
            }
        }
        return true;
    }

    // Counts the accepted points of one row (p: squared distance of the row from the centre) from its
    // chord through the sphere of reach, less its chord through the sphere of SELF; only points that
    // rounding could put on either side of a sphere are computed one by one.  False when the row
    // cannot be counted exactly.
    bool count_row(const Target& t, long long m3, long long m2, double p) {
        const Mat3& R = lattice_.R;
        const double c1 = -(t.y[0] + R[0][1] * static_cast<double>(m2) + R[0][2] * static_cast<double>(m3)) * step_[0];
        // Half chords of a sphere, in lattice steps: possibly inside it, and surely inside it.
        // Rounding moves p by at most spread (2 rho tol + tol^2 for a row at rho), and so the half
        // chord h by at most spread / h (sqrt(h^2 + x) - h <= x / 2h, h - sqrt(h^2 - x) <= x / h), or
        // sqrt(spread) when h is small; the row itself moves by at most t.tol.
        auto chords = [&](double r, double spread, Span& maybe, Span& sure) {
            const double h2 = std::max(0.0, sq(r) - p), h = std::sqrt(h2);
            const bool wide = h2 > spread;
            const double grow = (wide ? spread / h : std::sqrt(spread)) + t.tol;
            return span_of(c1, (h + grow) * step_[0], maybe) && span_of(c1, wide ? (h - grow) * step_[0] : -1.0, sure);
        };
        const double self_spread = 2 * (SELF + t.tol) * t.tol + sq(t.tol);
        const bool near_self = p < sq(SELF) + self_spread;
        if (!near_self && sq(t.limit) - p > t.spread) {
            // Most rows: both ends of the chord lie farther from a whole number than rounding reaches.
            const double h = std::sqrt(sq(t.limit) - p), w = h * step_[0], grow = (t.spread / h + t.tol) * step_[0];
            if (std::fabs(c1) + w + 1 < MAX_INDEX) {
                const double lo_end = c1 - w, hi_end = c1 + w;
                const long long lo = ceil_of(lo_end), hi = floor_of(hi_end);
                if (static_cast<double>(lo) - lo_end > grow && lo_end - static_cast<double>(lo - 1) > grow &&
                    hi_end - static_cast<double>(hi) > grow && static_cast<double>(hi + 1) - hi_end > grow) {
                    counted_ += static_cast<std::uint64_t>(hi >= lo ? hi - lo + 1 : 0);
                    return true;
                }
            }
        }
        Span possible, sure, maybe_self, sure_self;
        if (!chords(t.limit, t.spread, possible, sure)) return false;
        if (near_self && !chords(SELF, self_spread, maybe_self, sure_self)) return false;
        long long n = sure.size() - overlap(sure, maybe_self).size();
        auto test = [&](const Span& z) {
            if (z.size() > MAX_UNSURE) return false;
            for (long long m = z.lo; m <= z.hi; ++m) {
                Vec3 d;
                double dist;
                offset(t, m, m2, m3, d, dist);
                n += accepted(dist, t.limit) ? 1 : 0;
            }
            return true;
        };
        // The ends of the chord, and the ends of the SELF chord inside it.
        bool ok = sure.size() == 0 ? test(possible)
                                   : test(Span{possible.lo, sure.lo - 1}) && test(Span{sure.hi + 1, possible.hi});
        const Span near = overlap(sure, maybe_self);
        if (ok && near.size() > 0) {
            const Span core = overlap(near, sure_self);
            ok = core.size() == 0 ? test(near) : test(Span{near.lo, core.lo - 1}) && test(Span{core.hi + 1, near.hi});
        }
        if (!ok) return false;
        counted_ += static_cast<std::uint64_t>(std::max(n, 0LL));
        return true;
    }

    const Structure& s_;
    const Atom& centre_;
    const std::vector<std::vector<Vec3>>& images_;
    const bool keep_all_;
    bool strict_ = false;
    ReducedLattice lattice_;
    Mat3 frame_{};                                   // fractional coordinates to the lattice frame
    double step_[3] = {};                            // lattice steps per angstrom along each level
    std::vector<std::pair<int, double>> reaches_;   // atoms within reach and the reach to each
    double prune_ = HUGE_VAL;
    size_t next_prune_ = MAX_LIGANDS + 1;
    std::uint64_t seen_ = 0, counted_ = 0, work_ = 0, count_work_ = 0;
    Row done_;
    bool stop_ = false, stopped_short_ = false, counting_ = false, count_stopped_ = false;
};

}  // namespace

std::vector<Neighbour> neighbours(const Structure& s, int c, const std::vector<std::vector<Vec3>>& images) {
    NeighbourSearch search(s, c, images, true);
    search.run(false);
    std::vector<Neighbour> out = std::move(search.found);
    sort_neighbours(s, out);
    return out;
}

Coordination coordination(const Structure& s, int c, const std::vector<std::vector<Vec3>>& images) {
    NeighbourSearch search(s, c, images, false);
    search.run(true);
    Coordination out;
    out.ligands = std::move(search.found);
    out.nearest_certain = search.search_complete();
    if (search.seen() <= MAX_LIGANDS) {
        out.found = search.seen();
        out.counted_all = out.nearest_certain;
    } else {
        out.found = std::max(search.seen(), search.counted());
        out.counted_all = out.nearest_certain && search.count_complete();
        // The nearest ones, the same that lead the list sorted by length.
        std::partial_sort(out.ligands.begin(), out.ligands.begin() + MAX_LIGANDS, out.ligands.end(), by_length);
        out.ligands.resize(MAX_LIGANDS);
    }
    sort_neighbours(s, out.ligands);
    return out;
}

std::string bond_geometry_report(const Structure& s) {
    const int d = s.decimals;
    const int wx = d + 6, wd = d + 7, wa = d + 8;
    std::string o = cell_lines(s, "Bond geometry");
    if (!s.cell_ok) return o;
    bool anions = false;
    for (const Atom& a : s.atoms) anions = anions || !a.cation;
    const std::vector<std::vector<Vec3>> images = all_cell_images(s);
    for (size_t c = 0; c < s.atoms.size(); ++c) {
        const Atom& centre = s.atoms[c];
        if (anions && !centre.cation) continue;
        o += "\n";
        o += "Central atom " + name10(centre.name) + "  No." + ftext::I(centre.number, 5) + "  at" +
             num(centre.frac[0], wx, d) + num(centre.frac[1], wx, d) + num(centre.frac[2], wx, d) +
             "  bonding radius" + num(centre.bondrad, wd, d) + "\n";
        const Coordination co = coordination(s, static_cast<int>(c), images);
        const std::vector<Neighbour>& nb = co.ligands;
        const bool too_small = !co.counted_all || !co.nearest_certain;
        if (nb.empty()) {
            o += too_small ? "The cell is too small for the bonding radius: the search stopped before it found a neighbour\n"
                           : "No neighbours within the bonding radius\n";
            continue;
        }
        if (too_small)
            o += "The cell is too small for the bonding radius: at least " + std::to_string(co.found) +
                 " neighbours lie within it, and the nearest " + std::to_string(nb.size()) +
                 (co.nearest_certain ? "" : " found") + " are listed and make the polyhedron\n";
        else if (co.found > nb.size())
            o += std::to_string(co.found) + " neighbours within the bonding radius: the nearest " +
                 std::to_string(nb.size()) + " are listed and make the polyhedron\n";
        o += "   #  Ligand      No." + right("x", wx) + right("y", wx) + right("z", wx) + right("Distance", wd) + "\n";
        std::vector<Vec3> cart;
        const Vec3 centre_cart = s.A.multiply(centre.frac);
        for (size_t i = 0; i < nb.size(); ++i) {
            const Neighbour& n = nb[i];
            o += ftext::I(static_cast<long long>(i + 1), 4) + "  " + name10(s.atoms[static_cast<size_t>(n.atom)].name) +
                 ftext::I(s.atoms[static_cast<size_t>(n.atom)].number, 4) + num(n.frac[0], wx, d) +
                 num(n.frac[1], wx, d) + num(n.frac[2], wx, d) + num(n.distance, wd, d) + "\n";
            cart.push_back(s.A.multiply(n.frac));
        }
        if (nb.size() >= 2) {
            o += "\n";
            o += "   #   #  Ligand      Ligand    " + right("Angle", wa) + "\n";
            for (size_t i = 0; i < nb.size(); ++i)
                for (size_t j = i + 1; j < nb.size(); ++j)
                    o += ftext::I(static_cast<long long>(i + 1), 4) + ftext::I(static_cast<long long>(j + 1), 4) + "  " +
                         name10(s.atoms[static_cast<size_t>(nb[i].atom)].name) + "  " +
                         name10(s.atoms[static_cast<size_t>(nb[j].atom)].name) +
                         num(angle_deg(centre_cart, cart[i], cart[j]), wa, d) + "\n";
        }
        Polyhedron p = polyhedron(centre_cart, cart);
        o += "\n";
        const int w1 = std::max(d + 8, 14), w2 = std::max(d + 9, 11), w3 = std::max(d + 7, 22), w4 = std::max(d + 7, 16),
                  w5 = std::max(d + 7, 18);
        o += "  CN" + right("Mean distance", w1) + right("Volume", w2) + right("Quadratic elongation", w3) +
             right("Angle variance", w4) + right("Distortion index", w5) + "\n";
        o += ftext::I(p.n, 4) + num(p.mean_distance, w1, d) +
             (p.volume > 0 ? num(p.volume, w2, d) : right("-", w2)) +
             (p.regular_reference ? num(p.quadratic_elongation, w3, d) + num(p.angle_variance, w4, d)
                                  : right("-", w3) + right("-", w4)) +
             num(p.distortion_index, w5, d) + "\n";
    }
    return o;
}

std::string displacement_report(const Structure& s) {
    const int d = s.decimals;
    const int wu = d + 6, wr = d + 6, wa = d + 7;
    std::string o = cell_lines(s, "Displacement parameters");
    if (!s.cell_ok) return o;
    std::vector<std::pair<int, Mat3>> aniso;
    std::vector<std::pair<int, double>> iso;
    std::vector<int> none;
    for (size_t i = 0; i < s.atoms.size(); ++i) {
        const Atom& a = s.atoms[i];
        if (!a.has_tensor) {
            none.push_back(static_cast<int>(i));
            continue;
        }
        Mat3 U = u_from_beta(a.beta, s.A);
        double u_iso;
        if (isotropic(U, u_iso)) iso.push_back({static_cast<int>(i), u_iso});
        else aniso.push_back({static_cast<int>(i), U});
    }
    auto ueq = [](const Mat3& U) { return (U[0][0] + U[1][1] + U[2][2]) / 3; };
    if (s.sort == 1)
        std::stable_sort(aniso.begin(), aniso.end(), [&](const auto& x, const auto& y) { return ueq(x.second) < ueq(y.second); });
    if (!aniso.empty()) {
        o += "\n";
        o += "Atom         No." + right("U_eq", wu) + "  Axis" + right("r.m.s.", wr) + right("to a", wa) +
             right("to b", wa) + right("to c", wa) + "\n";
        for (const auto& [i, U] : aniso) {
            const Atom& a = s.atoms[static_cast<size_t>(i)];
            Principal p = principal_axes(U);
            for (int k = 0; k < 3; ++k) {
                std::string lead = k == 0 ? name10(a.name) + "  " + ftext::I(a.number, 4) + num(ueq(U), wu, d)
                                          : std::string(16 + static_cast<size_t>(wu), ' ');
                Vec3 e = p.axis[static_cast<size_t>(k)];
                // An axis has no sign: the one that makes an acute angle with a (else b, else c).
                for (int ax = 0; ax < 3; ++ax) {
                    Vec3 col{s.A[0][ax], s.A[1][ax], s.A[2][ax]};
                    double dd = dot(e, col);
                    if (std::fabs(dd) > 1e-9 * norm(col)) {
                        if (dd < 0)
                            for (double& x : e) x = -x;
                        break;
                    }
                }
                std::string amp = p.value[static_cast<size_t>(k)] >= 0 ? num(std::sqrt(p.value[static_cast<size_t>(k)]), wr, d)
                                                                       : right("n.p.d.", wr);
                o += lead + ftext::I(k + 1, 6) + amp;
                for (int ax = 0; ax < 3; ++ax) {
                    Vec3 col{s.A[0][ax], s.A[1][ax], s.A[2][ax]};
                    double c = std::clamp(dot(e, col) / norm(col), -1.0, 1.0);
                    o += num(std::acos(c) * RAD, wa, d);
                }
                o += "\n";
            }
        }
    }
    if (!iso.empty()) {
        o += "\n";
        o += "Atom         No." + right("U_iso", wu) + "\n";
        for (const auto& [i, u] : iso)
            o += name10(s.atoms[static_cast<size_t>(i)].name) + "  " + ftext::I(s.atoms[static_cast<size_t>(i)].number, 4) +
                 num(u, wu, d) + "\n";
    }
    if (!none.empty()) {
        o += "\n";
        o += "Atom         No.  without displacement parameters\n";
        for (int i : none)
            o += name10(s.atoms[static_cast<size_t>(i)].name) + "  " + ftext::I(s.atoms[static_cast<size_t>(i)].number, 4) + "\n";
    }
    return o;
}

std::string tls_report(const Structure& s) {
    const int d = s.decimals;
    const int wm = d + 9, wu = d + 7;
    std::string o = cell_lines(s, "Rigid-body analysis (T, L, S)");
    if (!s.cell_ok) return o;
    std::vector<int> atoms = tensor_atoms(s);
    // Positions: each atom moved by whole cell translations next to the atoms placed before it, so
    // that a group cut by the cell edges is whole again.
    std::vector<Vec3> frac, cart;
    std::vector<Mat3> U;
    for (int i : atoms) {
        const Atom& a = s.atoms[static_cast<size_t>(i)];
        Vec3 best = a.frac;
        if (!s.molecule && !frac.empty()) {
            double best_d = -1;
            for (const Vec3& f : frac) {
                Vec3 dd = sub(a.frac, f);
                for (double& x : dd) x -= std::round(x);
                Vec3 cand{f[0] + dd[0], f[1] + dd[1], f[2] + dd[2]};
                double dist = norm(s.A.multiply(dd));
                if (best_d < 0 || dist < best_d) {
                    best_d = dist;
                    best = cand;
                }
            }
            // The image of the atom itself nearest to that point (a whole translation of its own).
            Vec3 shift = sub(best, a.frac);
            for (int k = 0; k < 3; ++k) best[k] = a.frac[k] + std::round(shift[k]);
        }
        frac.push_back(best);
        cart.push_back(s.A.multiply(best));
        U.push_back(u_from_beta(a.beta, s.A));
    }
    o += "\n";
    o += "Atoms with displacement tensors in the fit: " + std::to_string(atoms.size()) + "\n";
    if (atoms.size() < 4) {
        o += "At least 4 atoms with displacement tensors are needed for the fit\n";
        return o;
    }
    TlsFit fit = fit_tls(cart, U);
    if (!fit.ok) {
        o += "The atoms do not determine T, L and S (they lie on one line)\n";
        return o;
    }
    Mat3 inv;
    invert(s.A, inv);
    Vec3 of = inv.multiply(fit.origin);
    o += "Cartesian axes: x along a, y in the a,b plane, z along c*; the trace of S is set to 0\n";
    o += std::string(fit.centred ? "Origin: centre of reaction" : "Origin: centroid of the atoms (L does not fix a centre of reaction)") +
         "\n";
    o += "           " + right("X", wm) + right("Y", wm) + right("Z", wm) + right("x", wm) + right("y", wm) + right("z", wm) + "\n";
    o += "Origin     " + num(fit.origin[0], wm, d) + num(fit.origin[1], wm, d) + num(fit.origin[2], wm, d) +
         num(of[0], wm, d) + num(of[1], wm, d) + num(of[2], wm, d) + "\n";
    auto matrix = [&](const char* title, const Mat3& m, double f) {
        o += "\n";
        o += std::string(title) + "\n";
        for (int i = 0; i < 3; ++i) {
            o += "           ";
            for (int j = 0; j < 3; ++j) o += num(m[i][j] * f, wm, d);
            o += "\n";
        }
    };
    matrix("T (A^2)", fit.T, 1);
    matrix("L (deg^2)", fit.L, RAD * RAD);
    matrix("S (A deg), S(i,j) = <lambda_i t_j>", fit.S, RAD);
    o += "\n";
    o += "Atom         No.     " + right("U11", wu) + right("U22", wu) + right("U33", wu) + right("U12", wu) +
         right("U13", wu) + right("U23", wu) + "\n";
    for (size_t n = 0; n < atoms.size(); ++n) {
        const Atom& a = s.atoms[static_cast<size_t>(atoms[n])];
        for (int row = 0; row < 2; ++row) {
            const Mat3& m = row == 0 ? U[n] : fit.fitted[n];
            o += (row == 0 ? name10(a.name) + "  " + ftext::I(a.number, 4) + "  obs"
                           : std::string(16, ' ') + "  fit") +
                 num(m[0][0], wu, d) + num(m[1][1], wu, d) + num(m[2][2], wu, d) + num(m[0][1], wu, d) +
                 num(m[0][2], wu, d) + num(m[1][2], wu, d) + "\n";
        }
    }
    o += "\n";
    o += "R = [sum (U_obs - U_fit)^2 / sum U_obs^2]^(1/2) =" + num(fit.r_value, wu, d) + "\n";
    return o;
}

bool write_report(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::remove(path.c_str());
    return ok;
}

Structure structure_from_arguments(const char* titles, std::int32_t title_len, std::int32_t nsg, const float* cellpar,
                                   const float* sgaux12a, const float* sgaux12b, const float* latvec,
                                   std::int32_t nlat, const char* spgr, std::int32_t spgr_len, const char* latt,
                                   std::int32_t latt_len, std::int32_t natom, std::int32_t ncat, const void* atom,
                                   const float* beta, std::int32_t decimals, std::int32_t sort) {
    Structure s;
    for (int t = 0; t < NTITLES && titles && title_len > 0; ++t) {
        std::string line = trim(titles + static_cast<size_t>(t) * static_cast<size_t>(title_len), title_len);
        if (!line.empty()) s.titles.push_back(line);
    }
    for (int k = 0; k < 6; ++k) s.cell[k] = cellpar[k];
    s.nsg = nsg;
    s.spgr = trim(spgr, spgr_len);
    if (s.spgr.empty()) s.spgr = std::to_string(nsg);
    (void)latt; (void)latt_len;
    s.cell_ok = orthogonalisation(s.cell, s.A);
    int molecule = 0;
    for (int k = 0; k < 3; ++k) molecule += std::fabs(cellpar[k] - 1.0) < 1e-5 ? 1 : 0;
    for (int k = 3; k < 6; ++k) molecule += std::fabs(cellpar[k] - 90.0) < 1e-5 ? 1 : 0;
    s.molecule = molecule == 6 && nsg == 1;
    rebuild_group(s, nsg, cellpar, sgaux12a, sgaux12b, latvec, nlat, trim(spgr, spgr_len));
    s.decimals = std::clamp(static_cast<int>(decimals), 0, 6);
    s.tls = sort >= 10;
    s.sort = sort % 10 == 1 ? 1 : 2;
    // The records in use, without the closing "Unit Cell " pseudo-atom.
    const unsigned char* rec = static_cast<const unsigned char*>(atom);
    int n = std::clamp(static_cast<int>(natom), 0, MAXATOM);
    if (n > 0 && rec && trim(reinterpret_cast<const char*>(rec + static_cast<size_t>(n - 1) * ATOM_RECORD_BYTES), 10) == "Unit Cell")
        --n;
    for (int i = 0; i < n && rec; ++i) {
        const unsigned char* r = rec + static_cast<size_t>(i) * ATOM_RECORD_BYTES;
        Atom a;
        a.number = i + 1;
        a.name = std::string(reinterpret_cast<const char*>(r), 10);
        float f[4];
        std::memcpy(f, r + 32, sizeof(float));
        // The drawing program's bound, whatever the attribute file or a dialog set.
        a.bondrad = std::isnan(f[0]) ? 0.0 : std::min(static_cast<double>(f[0]), MAX_BONDING_RADIUS);
        std::memcpy(f, r + 40, 3 * sizeof(float));
        for (int k = 0; k < 3; ++k) a.frac[k] = f[k];
        a.cation = i < ncat;
        if (beta) {
            std::memcpy(a.beta, beta + 6 * i, 6 * sizeof(float));
            a.has_tensor = a.beta[0] > 0;
        }
        s.atoms.push_back(a);
    }
    return s;
}

void MV_STDCALL metric_entry(char* folder, std::int32_t folder_len, char* titles, std::int32_t title_len,
                                 std::int32_t* nsg, float* cellpar, float* sgaux12a, float* sgaux12b,
                                 float* /*sgaux12c*/, float* /*sgaux3*/, float* latvec, std::int32_t* nlat,
                                 char* spgr, std::int32_t spgr_len, float* /*sgaux9*/, char* latt,
                                 std::int32_t latt_len, std::int32_t* natom, std::int32_t* ncat, void* atom,
                                 float* beta, float* /*tempin*/, std::int32_t* /*itemp*/, std::int32_t* decimals,
                                 std::int32_t* sort) {
    Structure s = structure_from_arguments(titles, title_len, *nsg, cellpar, sgaux12a, sgaux12b, latvec, *nlat,
                                           spgr, spgr_len, latt, latt_len, *natom, *ncat, atom, beta, *decimals,
                                           *sort);
    const std::string dir = trim(folder, folder_len);
    if (s.tls) {
        write_report(dir + "TLS.out", tls_report(s));
    } else {
        write_report(dir + "met9.out", bond_geometry_report(s));
        write_report(dir + "met11.out", displacement_report(s));
    }
}

}  // namespace metric
