// Drawn atoms and bonds: images inside the limits, bonded and unbonded anions, the bond caps, the
// table capacity, the cell corners, and the order of atoms and bonds against a plain search over
// all pairs written from the description.
#include "Genxyz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "matrix.h"
#include "structure_fixture.h"
#include "vrekreaddata.h"

using namespace morvalin;
using namespace mvtest;

namespace {

const float UNIT_LIMITS[6] = {0, 0, 0, 1, 1, 1};
const int UNIT_RANGE[6] = {0, 0, 0, 1, 1, 1};

struct DrawnTest : StructureTest {
    // Unit-cell atoms given directly (types as ATOM records), Cartesian basis of the cell.
    void uc(int type, float x, float y, float z) {
        ++NUC;
        IUCPAR(NUC) = type;
        XUC(NUC, 1) = x;
        XUC(NUC, 2) = y;
        XUC(NUC, 3) = z;
        BETAUC(1, NUC) = -1.0f;
    }
    void basis() { CART(CELLPAR.data(), CARTM.data()); }
    // Closes the atom list with the unit-cell pseudo-atom, takes the first ncat atoms as cations,
    // sets the basis and puts each atom once into the unit-cell list at its own position.
    void atoms_in_cell(int ncat) {
        const int n = NATOM;
        add_atom("Unit Cell", 0, 0, 0);
        NCAT = ncat;
        basis();
        each_type_once_in_cell(n);
    }
    int generate(const float* lim = UNIT_LIMITS, const int* range = UNIT_RANGE) {
        int status = 9;
        GENERATE_DRAWN_ATOMS(lim, range, status);
        return status;
    }
};

TEST_F(DrawnTest, CationAtTheOriginIsDrawnAtEveryCornerAndOneAtTheCentreOnce) {
    add_atom("Na1", 0, 0, 0);
    add_atom("Na2", 0.5f, 0.5f, 0.5f);
    add_atom("Na3", -0.00001f, 0.5f, 0.5f);
    atoms_in_cell(3);
    ASSERT_EQ(generate(), 0);
    ASSERT_EQ(NDRAWN, 8 + 1 + 2);
    // Cell index x outermost, z fastest.
    const float corners[8][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};
    for (int d = 1; d <= 8; ++d)
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(DXYZ(d, k), corners[d - 1][k - 1]);
    EXPECT_EQ(IDPAR(9), 2);
    EXPECT_FLOAT_EQ(DXYZ(10, 1), -0.00001f);
    EXPECT_FLOAT_EQ(DXYZ(11, 1), 0.99999f);
}

TEST_F(DrawnTest, AnionExactlyAtTheBondingRadiusIsNotBonded) {
    set_cell(4, 4, 4, 90, 90, 90);
    add_atom("Si1", 0, 0, 0, 2.0f);   // 2.0 A from the anion at (0.5, 0, 0)
    add_atom("O1", 0.5f, 0, 0);
    atoms_in_cell(1);
    ASSERT_EQ(generate(), 0);
    // Unbonded: the anion images inside the limits come from the step for anions that bond to nothing.
    ASSERT_EQ(NDRAWN, 8 + 4);
    for (int d = 1; d <= NDRAWN; ++d) EXPECT_TRUE(partners(d).empty()) << d;
    for (int d = 9; d <= 12; ++d) EXPECT_EQ(IDPAR(d), 2);

    // A little more reach bonds each corner cation to the anions 2 A away along x.
    ATOM(1).bondrad = 2.01f;
    ASSERT_EQ(generate(), 0);
    EXPECT_EQ(ATOM(1).coordination, 2);   // (0,0,0) bonds (0.5,0,0) and (-0.5,0,0)
    EXPECT_EQ(partners(1).size(), 2u);
    for (int d = 9; d <= NDRAWN; ++d) EXPECT_EQ(IDPAR(d), 2);
}

TEST_F(DrawnTest, StructureWithoutAnionsBondsAtTheLargerRadiusInclusive) {
    set_cell(4, 4, 4, 90, 90, 90);
    add_atom("C1", 0.25f, 0.5f, 0.5f, 2.0f);
    add_atom("C2", 0.75f, 0.5f, 0.5f, 0.5f);   // 2.0 A from C1
    add_atom("C3", 0.25f, 0.5f, 0.0f, 0.0f);   // 2.0 A from C1 (z) and from itself across the cell
    atoms_in_cell(3);
    ASSERT_EQ(generate(), 0);
    ASSERT_EQ(NDRAWN, 4);   // C3 at z = 0 and z = 1
    EXPECT_EQ(partners(1), std::vector<int>({2, 3, 4}));
    EXPECT_EQ(partners(2), std::vector<int>({1}));
    EXPECT_EQ(partners(3), std::vector<int>({1}));   // C3 to C3 is 4 A: beyond both radii
}

TEST_F(DrawnTest, BondListsStopAt24Partners) {
    // One cation at the centre of a large cell with 30 anions around it inside its reach, and one
    // anion at the centre of 25 cations.
    set_cell(40, 40, 40, 90, 90, 90);
    add_atom("Ca1", 0.25f, 0.5f, 0.5f, 3.0f);
    for (int n = 1; n <= 25; ++n) add_atom("Mg", 0.75f + 0.001f * std::cos(n * 0.25f), 0.5f + 0.001f * std::sin(n * 0.25f), 0.5f + 0.0005f * n, 3.0f);
    NCAT = NATOM;
    for (int n = 1; n <= 30; ++n) add_atom("O", 0.25f + 0.002f * std::cos(n * 0.2f), 0.5f + 0.002f * std::sin(n * 0.2f), 0.5f + 0.0005f * n);
    add_atom("O9", 0.75f, 0.5f, 0.5f + 0.0005f * 13);
    add_atom("Unit Cell", 0, 0, 0);
    basis();
    for (int n = 1; n <= NATOM - 1; ++n) uc(n, ATOM(n).xyz[0], ATOM(n).xyz[1], ATOM(n).xyz[2]);
    ASSERT_EQ(generate(), 0);
    // The cation keeps 24 partners: the first 24 anions found, in unit-cell order.
    std::vector<int> p = partners(1);
    ASSERT_EQ(p.size(), 24u);
    // All 30 anions within reach are drawn; the last six carry no bond back to the cation.
    int drawn_o = 0;
    for (int d = 1; d <= NDRAWN; ++d)
        if (IDPAR(d) >= 27 && IDPAR(d) <= 56) ++drawn_o;
    EXPECT_EQ(drawn_o, 30);
    // The anion O9 among 26 cations lists 24 of them; the later cations list it, one-sided.
    int o9 = 0;
    for (int d = 1; d <= NDRAWN; ++d)
        if (IDPAR(d) == 57) o9 = d;
    ASSERT_NE(o9, 0);
    std::vector<int> q = partners(o9);
    ASSERT_EQ(q.size(), 24u);
    int one_sided = 0;
    for (int d = 2; d <= 26; ++d) {
        bool listed = false;
        for (int x : q) listed = listed || x == d;
        if (!listed && !partners(d).empty() && partners(d).back() == o9) ++one_sided;
    }
    EXPECT_EQ(one_sided, 1);
    for (int d = 1; d <= NDRAWN; ++d) EXPECT_EQ(IBOND(d, 25), 0) << d;
    EXPECT_EQ(ATOM(1).coordination, 24);
}

TEST_F(DrawnTest, FullTableStopsWithWhatWasBuiltKept) {
    // 9992 cations fill the table with the corners exactly; one more gives status -1.
    add_atom("Na", 0, 0, 0);
    add_atom("Unit Cell", 0, 0, 0);
    NCAT = 1;
    basis();
    auto fill = [&](int count) {
        NUC = 0;
        for (int n = 0; n < count; ++n) uc(1, 0.02f + 0.04f * (n % 24), 0.02f + 0.04f * ((n / 24) % 24), 0.02f + 0.04f * (n / 576));
    };
    fill(MAXDRAWN - 8);
    ASSERT_EQ(generate(), 0);
    UNITCELL(2);
    EXPECT_EQ(NDRAWN, MAXDRAWN);
    EXPECT_EQ(IDPAR(MAXDRAWN), 2);

    fill(MAXDRAWN - 7);
    EXPECT_EQ(generate(), -1);
    EXPECT_EQ(NDRAWN, MAXDRAWN - 8);
    EXPECT_FLOAT_EQ(DXYZ(NDRAWN, 1), XUC(MAXDRAWN - 8, 1));
}

TEST_F(DrawnTest, CornersCarryTheTwelveEdgesAndNoTensor) {
    add_atom("Unit Cell", 0, 0, 0);
    NCAT = 0;
    basis();
    ASSERT_EQ(generate(), 0);
    EXPECT_EQ(NDRAWN, 0);
    BETADR.fill(0.5f);   // stale values of an earlier structure
    IBOND.fill(7);
    UNITCELL(1);
    ASSERT_EQ(NDRAWN, 8);
    const int N = 8;
    const std::vector<std::vector<int>> table = {
        {N - 3, N - 5, N - 6}, {N - 2, N - 4, N - 7}, {N - 1, N - 4, N - 7}, {N, N - 5, N - 6},
        {N - 1, N - 2, N - 7}, {N, N - 3, N - 6},     {N, N - 3, N - 5},     {N - 1, N - 2, N - 4}};
    for (int d = 1; d <= 8; ++d) {
        EXPECT_EQ(partners(d), table[d - 1]) << d;
        EXPECT_EQ(BETADR(1, d), -1.0f);
        EXPECT_EQ(IDPAR(d), 1);
    }
    EXPECT_EQ(DXYZ(6, 1), 1.0f);
    EXPECT_EQ(DXYZ(6, 2), 0.0f);
    EXPECT_EQ(DXYZ(6, 3), 1.0f);
}

TEST_F(DrawnTest, UnbondedAnionImagesKeepTheirTensor) {
    set_cell(5, 5, 5, 90, 90, 90);
    add_atom("Na1", 0, 0, 0, 0.0f);
    add_atom("Cl1", 0.5f, 0.5f, 0.5f);
    atoms_in_cell(1);
    for (int k = 1; k <= 6; ++k) BETAUC(k, 2) = 0.001f * k;
    BETADR.fill(0.5f);
    ASSERT_EQ(generate(), 0);
    ASSERT_EQ(NDRAWN, 9);
    EXPECT_EQ(IDPAR(9), 2);
    for (int k = 1; k <= 6; ++k) EXPECT_FLOAT_EQ(BETADR(k, 9), 0.001f * k);
    EXPECT_EQ(BETADR(1, 1), -1.0f);
}

TEST_F(DrawnTest, BondingRadiiBeyondAnyBondReachNoFurtherThanTheLargestOne) {
    // Radii from an attribute file or a dialog that no structure has: the search box stays a few
    // cells wide, and the bonds are those of the largest radius a structure can have.
    set_cell(4, 4, 4, 90, 90, 90);
    add_atom("Si1", 0, 0, 0, MAX_BONDING_RADIUS);
    add_atom("O1", 0.5f, 0.25f, 0.25f);
    atoms_in_cell(1);
    ASSERT_EQ(generate(), 0);
    const int ndrawn = NDRAWN;
    std::vector<std::vector<int>> bonds;
    for (int d = 1; d <= NDRAWN; ++d) bonds.push_back(partners(d));
    for (float r : {1e6f, 1e11f, 3e38f}) {
        SCOPED_TRACE(r);
        ATOM(1).bondrad = r;
        ASSERT_EQ(generate(), 0);
        ASSERT_EQ(NDRAWN, ndrawn);
        for (int d = 1; d <= NDRAWN; ++d) EXPECT_EQ(partners(d), bonds[static_cast<size_t>(d - 1)]) << d;
    }
}

// ----- The order of atoms and bonds against a search over all pairs ---------------------------

struct Reference {
    std::vector<std::array<float, 3>> xyz;
    std::vector<int> type;
    std::vector<std::vector<int>> bonds;   // 1-based lists
    bool full = false;

    bool append(const float* P, int t) {
        if (static_cast<int>(xyz.size()) >= MAXDRAWN - 8) { full = true; return false; }
        xyz.push_back({P[0], P[1], P[2]});
        type.push_back(t);
        bonds.emplace_back();
        return true;
    }
    void bond(int a, int b) {
        if (bonds[a - 1].size() >= 24) return;
        bonds[a - 1].push_back(b);
        if (bonds[b - 1].size() < 24) bonds[b - 1].push_back(a);
    }
    float dist(const float* p, const float* q) const {
        float diff[3], c[3];
        for (int k = 0; k < 3; ++k) diff[k] = p[k] - q[k];
        MATVEC(CARTM.data(), diff, c);
        return CARTL(c);
    }
    void no_anions() {
        const int n = static_cast<int>(xyz.size());
        std::vector<std::array<float, 3>> c(n);
        for (int d = 0; d < n; ++d) MATVEC(CARTM.data(), xyz[d].data(), c[d].data());
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b) {
                float diff[3];
                for (int k = 0; k < 3; ++k) diff[k] = c[a - 1][k] - c[b - 1][k];
                const float r = CARTL(diff);
                if (r <= ATOM(type[a - 1]).bondrad || r <= ATOM(type[b - 1]).bondrad) bond(a, b);
            }
    }
    // The generation in crystal mode, written straight from its description.
    void generate(const float* lim, const int* rng) {
        float d[3];
        for (int k = 1; k <= 3; ++k) d[k - 1] = 1.0f / std::sqrt(GSTAR(k, k));
        auto inside = [&](const float* P, float w) {
            for (int k = 0; k < 3; ++k)
                if (P[k] < lim[k] - w || P[k] > lim[k + 3] + w) return false;
            return true;
        };
        for (int u = 1; u <= NUC; ++u) {
            if (IUCPAR(u) > NCAT) continue;
            for (int i = rng[0]; i <= rng[3]; ++i)
                for (int j = rng[1]; j <= rng[4]; ++j)
                    for (int k = rng[2]; k <= rng[5]; ++k) {
                        const float P[3] = {i + XUC(u, 1), j + XUC(u, 2), k + XUC(u, 3)};
                        if (inside(P, 1e-5f) && !append(P, IUCPAR(u))) return;
                    }
        }
        if (NCAT == NATOM - 1) { no_anions(); return; }
        float rmax = 0;
        for (int t = 1; t <= NCAT; ++t) rmax = std::max(rmax, ATOM(t).bondrad);
        int from[3], to[3];
        for (int k = 0; k < 3; ++k) {
            from[k] = static_cast<int>(std::floor(lim[k] - rmax / d[k]));
            to[k] = static_cast<int>(lim[k + 3] + rmax / d[k]);
        }
        const int c = static_cast<int>(xyz.size());
        for (int u = 1; u <= NUC; ++u) {
            if (IUCPAR(u) <= NCAT) continue;
            for (int i = from[0]; i <= to[0]; ++i)
                for (int j = from[1]; j <= to[1]; ++j)
                    for (int k = from[2]; k <= to[2]; ++k) {
                        const float P[3] = {i + XUC(u, 1), j + XUC(u, 2), k + XUC(u, 3)};
                        bool drawn = false;
                        for (int q = 1; q <= c; ++q) {
                            const float R = ATOM(type[q - 1]).bondrad;
                            bool win = true;
                            for (int e = 0; e < 3; ++e)
                                if (P[e] < lim[e] - R / d[e] || P[e] > lim[e + 3] + R / d[e]) win = false;
                            if (!win || !(dist(P, xyz[q - 1].data()) < R)) continue;
                            if (!drawn && !append(P, IUCPAR(u))) return;
                            drawn = true;
                            bond(q, static_cast<int>(xyz.size()));
                        }
                    }
        }
        const int a = static_cast<int>(xyz.size());
        for (int u = 1; u <= NUC; ++u) {
            if (IUCPAR(u) <= NCAT) continue;
            bool stop = false;
            for (int i = rng[0]; i <= rng[3] && !stop; ++i)
                for (int j = rng[1]; j <= rng[4] && !stop; ++j)
                    for (int k = rng[2]; k <= rng[5] && !stop; ++k) {
                        const float P[3] = {i + XUC(u, 1), j + XUC(u, 2), k + XUC(u, 3)};
                        if (!inside(P, 1e-5f)) continue;
                        for (int q = c + 1; q <= a; ++q) {
                            bool near = true;
                            for (int e = 0; e < 3; ++e)
                                if (std::fabs(xyz[q - 1][e] - P[e]) > 1e-5f) near = false;
                            if (near || type[q - 1] == IUCPAR(u)) stop = true;
                        }
                        if (!stop && !append(P, IUCPAR(u))) return;
                    }
        }
    }
    void expect_tables_equal() const {
        ASSERT_EQ(NDRAWN, static_cast<int>(xyz.size()));
        for (int d = 1; d <= NDRAWN; ++d) {
            ASSERT_EQ(IDPAR(d), type[d - 1]) << d;
            for (int k = 1; k <= 3; ++k) ASSERT_EQ(DXYZ(d, k), xyz[d - 1][k - 1]) << d;
            ASSERT_EQ(partners(d), bonds[d - 1]) << "drawn atom " << d;
        }
    }
};

// A reproducible stream of numbers in [0, 1).
struct Lcg {
    unsigned s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>((s >> 8) & 0xFFFF) / 65536.0f;
    }
};

TEST_F(DrawnTest, OrderOfAtomsAndBondsMatchesTheSearchOverAllPairs) {
    struct Case { int ncat, nan; float rlo, rhi; float lim[6]; int rng[6]; bool full = false; };
    const Case cases[] = {
        {10, 14, 0.0f, 3.2f, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1}},
        {6, 9, 1.5f, 4.5f, {-0.4f, -0.3f, 0.2f, 1.6f, 1.2f, 2.1f}, {-1, -1, 0, 1, 1, 2}},
        // Limits inside a wider range of cells, and limits a million cells out, where the images
        // are rounded to a sixteenth.
        {10, 14, 0.0f, 3.2f, {0.2f, 0.3f, 0.1f, 0.8f, 0.7f, 0.9f}, {-2, -2, -2, 3, 3, 3}},
        {6, 9, 1.5f, 4.5f, {999990.3f, -999992.6f, 0.2f, 999992.6f, -999990.3f, 2.1f},
         {999990, -999993, 0, 999992, -999990, 2}},
        // The table fills with cations, and with anions.
        {30, 5, 0.5f, 3.0f, {-4, -4, -4, 5, 5, 5}, {-4, -4, -4, 5, 5, 5}, true},
        {2, 40, 3.0f, 4.0f, {-2, -2, -2, 3, 3, 3}, {-2, -2, -2, 3, 3, 3}, true},
        {30, 0, 0.5f, 3.5f, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1}},    // no anions: pairs
        {4, 20, 0.0f, 9.0f, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1}},    // long reach: full lists
        // No anions, dense: each atom within reach of hundreds, most lists fill from the next
        // atoms in order, the atoms near the faces from candidates further on.
        {400, 0, 2.0f, 6.0f, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 1}},
    };
    Lcg rnd{12345u};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.ncat * 100 + cs.nan);
        CLEAR_STRUCTURE_TABLES();
        set_cell(7.1f, 8.3f, 6.4f, 84, 101, 95);
        set_operators({IDENTITY, INVERSION});
        for (int n = 0; n < cs.ncat; ++n)
            add_atom("M", rnd.next(), rnd.next(), rnd.next(), cs.rlo + (cs.rhi - cs.rlo) * rnd.next());
        NCAT = NATOM;
        for (int n = 0; n < cs.nan; ++n) add_atom("O", rnd.next(), rnd.next(), rnd.next());
        float lim[6];
        int rng[6];
        bool ok = false;
        COMPUTE_UNIT_CELL_CONTENTS(lim, rng, ok);
        ASSERT_TRUE(ok);
        int status = 0;
        GENERATE_DRAWN_ATOMS(cs.lim, cs.rng, status);
        Reference ref;
        ref.generate(cs.lim, cs.rng);
        ASSERT_EQ(status == -1, ref.full);
        EXPECT_EQ(ref.full, cs.full);
        ref.expect_tables_equal();
    }
}

}  // namespace
