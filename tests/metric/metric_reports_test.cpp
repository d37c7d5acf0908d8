// METRIC and its three reports: the operators rebuilt from the space-group block, the neighbours of
// each cation in the order of the sort setting, the number of decimals, the tensors, the rigid-body
// fit of a group cut by the cell edges, and which files a call writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <filesystem>

#include "metric_input.h"
#include "temp_folder.h"

using namespace metrictest;

namespace {

const float RUTILE[6] = {4.5937f, 4.5937f, 2.9587f, 90, 90, 90};

// Rutile with the anisotropic U of the example file.
MetricInput rutile() {
    MetricInput in;
    in.cell(RUTILE, "P4_2/mnm");
    const float ti[6] = {0.0060f, 0.0060f, 0.0041f, -0.0002f, 0, 0}, o[6] = {0.0062f, 0.0062f, 0.0044f, -0.0019f, 0, 0};
    float bti[6], bo[6];
    beta_from_u_orthogonal(RUTILE, ti, bti);
    beta_from_u_orthogonal(RUTILE, o, bo);
    in.add("Ti1", 0, 0, 0, 2.5f, true, bti);
    in.add("O1", 0.30478f, 0.30478f, 0, 0, false, bo);
    in.close();
    return in;
}

// The rows of a report block: the lines after the first line that begins with header, up to the next
// blank line.
std::vector<std::string> block(const std::string& text, const std::string& header) {
    std::vector<std::string> all = lines_of(text), out;
    auto it = std::find_if(all.begin(), all.end(), [&](const std::string& l) { return l.rfind(header, 0) == 0; });
    if (it == all.end()) return out;
    for (++it; it != all.end() && !it->empty(); ++it) out.push_back(*it);
    return out;
}

struct OpKey {
    int r[9];
    int t[3];   // translation in 1/24ths, reduced
    bool operator==(const OpKey& o) const { return std::equal(r, r + 9, o.r) && std::equal(t, t + 3, o.t); }
    bool operator<(const OpKey& o) const {
        return std::lexicographical_compare(r, r + 9, o.r, o.r + 9) ||
               (std::equal(r, r + 9, o.r) && std::lexicographical_compare(t, t + 3, o.t, o.t + 3));
    }
};
int frac24(double x) { return static_cast<int>(std::lround((x - std::floor(x + 1e-6)) * 24)) % 24; }

TEST(MetricOperators, RebuiltFromTheBlockAsSymmetryLeftIt) {
    const float cubic[6] = {8.08f, 8.08f, 8.08f, 90, 90, 90}, mono[6] = {5.1f, 6.2f, 7.3f, 90, 101, 90},
                hexa[6] = {4.99f, 4.99f, 17.06f, 90, 90, 120}, rhombo[6] = {6.37f, 6.37f, 6.37f, 46.1f, 46.1f, 46.1f},
                ortho[6] = {4.75f, 10.19f, 5.98f, 90, 90, 90};
    struct Case {
        const float* cell;
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {cubic, "Fd-3m", {}},
        {cubic, "Fd-3m:1", {}},
        {mono, "P2_1/c", {}},
        {hexa, "R-3c", {}},
        {rhombo, "R-3c", {}},
        {ortho, "*Pbnm", {"0 0 1", "1 0 0", "0 1 0"}},
        {ortho, "-62", {"0.25 0 0"}},
        {ortho, "62", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MetricInput in;
        in.cell(c.cell, c.text, c.lines);
        ASSERT_EQ(in.status, 0);
        in.close();
        metric::Structure s = in.structure();
        ASSERT_TRUE(s.group_rebuilt);
        ASSERT_EQ(static_cast<int>(s.group.ops.size()), in.nsym);
        ASSERT_EQ(static_cast<int>(s.group.lattice.size()), in.nlat);
        // The same operators modulo the centring translations.
        auto keys = [&](auto op_at, int n) {
            std::set<OpKey> out;
            for (int i = 0; i < n; ++i)
                for (int l = 0; l < in.nlat; ++l) {
                    OpKey k;
                    double t[3];
                    op_at(i, k.r, t);
                    for (int m = 0; m < 3; ++m) k.t[m] = frac24(t[m] + in.latvec[l + 4 * m]);
                    out.insert(k);
                }
            return out;
        };
        auto from_dll = keys(
            [&](int i, int* r, double* t) {
                for (int a = 0; a < 3; ++a) {
                    for (int b = 0; b < 3; ++b) r[3 * a + b] = static_cast<int>(std::lround(in.symop[12 * i + a + 3 * b]));
                    t[a] = in.symop[12 * i + 9 + a];
                }
            },
            in.nsym);
        auto rebuilt = keys(
            [&](int i, int* r, double* t) {
                for (int a = 0; a < 3; ++a) {
                    for (int b = 0; b < 3; ++b) r[3 * a + b] = s.group.ops[static_cast<size_t>(i)].r[a][b];
                    t[a] = s.group.ops[static_cast<size_t>(i)].t[a];
                }
            },
            static_cast<int>(s.group.ops.size()));
        EXPECT_TRUE(from_dll == rebuilt);
    }
}

TEST(MetricOperators, AGeneratorGroupKeepsItsCentringAndInversionAndSaysSo) {
    MetricInput in;
    const float cell[6] = {5, 6, 7, 90, 90, 90};
    // P-1 with C centring, from generators.
    in.cell(cell, "0", {"1", "-1 0 0 0", "0 -1 0 0", "0 0 -1 0", "0.5 0.5 0", "0 0 0"});
    ASSERT_EQ(in.status, 0);
    in.add("Na1", 0.1f, 0.2f, 0.3f, 3.0f, true);
    in.add("Cl1", 0.1f, 0.2f, 0.7f, 0, false);
    in.close();
    metric::Structure s = in.structure();
    EXPECT_FALSE(s.group_rebuilt);
    EXPECT_EQ(s.group.ops.size(), 2u);
    EXPECT_EQ(s.group.lattice.size(), 2u);
    EXPECT_NE(metric::bond_geometry_report(s).find("Operators not known from the space-group block"), std::string::npos);
}

TEST(BondGeometry, RutileOctahedronWithDistancesAnglesAndFigures) {
    MetricInput in = rutile();
    const std::string r = metric::bond_geometry_report(in.structure());
    // Ti-O: 4 x 1.9486 and 2 x 1.9800 (a = 4.5937, c = 2.9587, x(O) = 0.30478).
    std::vector<std::string> rows = block(r, "   #  Ligand");
    ASSERT_EQ(rows.size(), 6u) << r;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].substr(55), i < 4 ? "1.9486" : "1.9800") << rows[static_cast<size_t>(i)];
    EXPECT_EQ(rows[0], "   1  O1           2   -0.1952    0.1952   -0.5000     1.9486");
    std::vector<std::string> angles = block(r, "   #   #  Ligand");
    ASSERT_EQ(angles.size(), 15u);
    EXPECT_EQ(angles[0], "   1   2  O1          O1             98.7873");
    EXPECT_EQ(angles[1].substr(angles[1].size() - 7), "81.2127");
    std::vector<std::string> poly = block(r, "  CN");
    ASSERT_EQ(poly.size(), 1u);
    EXPECT_EQ(poly[0].substr(0, 18), "   6        1.9590");
    EXPECT_EQ(r.rfind("Bond geometry\n", 0), 0u);
}

TEST(BondGeometry, SortSettingAndDecimalsDecideTheRows) {
    // One cation in a large P1 cell with three anion types at 2.2, 2.0 and 2.1 angstrom.
    const float cell[6] = {10, 10, 10, 90, 90, 90};
    struct Case {
        int sort, decimals;
        std::vector<std::string> rows;
    } cases[] = {
        {1, 3, {"   1  O2           3    0.500    0.700    0.500     2.000", "   2  O3           4    0.500    0.500    0.710     2.100",
                "   3  O1           2    0.720    0.500    0.500     2.200"}},
        {2, 3, {"   1  O1           2    0.720    0.500    0.500     2.200", "   2  O2           3    0.500    0.700    0.500     2.000",
                "   3  O3           4    0.500    0.500    0.710     2.100"}},
        {2, 0, {"   1  O1           2    1.    1.    1.     2.", "   2  O2           3    1.    1.    1.     2.",
                "   3  O3           4    1.    1.    1.     2."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort * 10 + c.decimals);
        MetricInput in;
        in.cell(cell, "P1");
        in.add("Fe1", 0.5f, 0.5f, 0.5f, 2.15f + 0.1f, true);
        in.add("O1", 0.72f, 0.5f, 0.5f, 0, false);
        in.add("O2", 0.5f, 0.7f, 0.5f, 0, false);
        in.add("O3", 0.5f, 0.5f, 0.71f, 0, false);
        in.close();
        in.sort = c.sort;
        in.decimals = c.decimals;
        EXPECT_EQ(block(metric::bond_geometry_report(in.structure()), "   #  Ligand"), c.rows);
    }
}

TEST(BondGeometry, ReachIsStrictForAnionsAndNeighboursOfAMoleculeHaveNoCellImages) {
    // An anion at exactly the bonding radius is not a neighbour.
    const float cell[6] = {10, 10, 10, 90, 90, 90};
    MetricInput in;
    in.cell(cell, "P1");
    in.add("Fe1", 0.5f, 0.5f, 0.5f, 2.0f, true);
    in.add("O1", 0.75f, 0.5f, 0.5f, 0, false);
    in.add("O2", 0.5f, 0.69f, 0.5f, 0, false);
    in.close();
    auto nb = metric::neighbours(in.structure(), 0);
    ASSERT_EQ(nb.size(), 1u);
    EXPECT_EQ(nb[0].atom, 2);

    // Molecule (cell 1 1 1 90 90 90, group 1, no anions): C1 of benzene bonds to C2, C6 and H1 only,
    // with the larger of the two bonding radii as the reach.
    MetricInput mol;
    const float unit[6] = {1, 1, 1, 90, 90, 90};
    mol.cell(unit, "1");
    mol.add("C1", 1.399f, 0, 0, 1.6f, true);
    mol.add("C2", 0.6995f, 1.2116f, 0, 1.6f, true);
    mol.add("C3", -0.6995f, 1.2116f, 0, 1.6f, true);
    mol.add("C6", 0.6995f, -1.2116f, 0, 1.6f, true);
    mol.add("H1", 2.5f, 0, 0, 1.2f, true);
    mol.close();
    metric::Structure s = mol.structure();
    ASSERT_TRUE(s.molecule);
    auto m = metric::neighbours(s, 0);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].atom, 1);
    EXPECT_NEAR(m[0].distance, 1.399, 1e-4);
    EXPECT_EQ(m[1].atom, 3);
    EXPECT_EQ(m[2].atom, 4);
    EXPECT_NEAR(m[2].distance, 1.101, 1e-4);
}

TEST(BondGeometry, BondingRadiusIsBoundedAsInTheDrawingProgram) {
    // Radii from the attribute file or a dialog: none reaches further than 10 A, and one that is no
    // number reaches nothing.
    struct Case { float radius; double used; };
    const Case cases[] = {{15.0f, 10.0}, {1e30f, 10.0}, {HUGE_VALF, 10.0}, {NAN, 0.0}, {9.5f, 9.5}};
    const float halite[6] = {5.6402f, 5.6402f, 5.6402f, 90, 90, 90};
    size_t at_ten = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        MetricInput in;
        in.cell(halite, "Fm-3m");
        in.add("Na1", 0, 0, 0, c.radius, true);
        in.add("Cl1", 0.5f, 0.5f, 0.5f, 0, false);
        in.close();
        const metric::Structure s = in.structure();
        ASSERT_EQ(s.atoms[0].bondrad, c.used);
        const size_t n = metric::neighbours(s, 0).size();
        if (c.used == 10.0) {
            if (at_ten == 0) at_ten = n;
            EXPECT_EQ(n, at_ten);
        }
    }
    EXPECT_EQ(at_ten, 6u + 8u + 24u + 30u + 24u);   // the Cl shells up to 9.35 A

    // The report shows the radius it used.
    MetricInput in = rutile();
    in.atom[0].bondrad = 20.0f;
    const std::string r = metric::bond_geometry_report(in.structure());
    EXPECT_NE(r.find("bonding radius    10.0000"), std::string::npos) << r.substr(0, 400);
}

TEST(BondGeometry, APolyhedronHasAtMost24LigandsAndTheReportSaysHowManyWereFound) {
    // Na in halite with a radius of 7 A reaches 38 Cl (6 at 2.82, 8 at 4.88, 24 at 6.31 A): the
    // nearest 24 make the polyhedron, listed in the order of the sort setting with their 276 angles.
    const float halite[6] = {5.6402f, 5.6402f, 5.6402f, 90, 90, 90};
    for (int sort : {1, 2}) {
        SCOPED_TRACE(sort);
        MetricInput in;
        in.cell(halite, "Fm-3m");
        in.add("Na1", 0, 0, 0, 7.0f, true);
        in.add("Cl1", 0.5f, 0.5f, 0.5f, 0, false);
        in.close();
        in.sort = sort;
        const metric::Structure s = in.structure();
        EXPECT_EQ(metric::neighbours(s, 0).size(), 38u);
        const metric::Coordination co = metric::coordination(s, 0, metric::all_cell_images(s));
        EXPECT_EQ(co.found, 38u);
        ASSERT_EQ(co.ligands.size(), 24u);
        int first_shells = 0;
        for (const metric::Neighbour& n : co.ligands) {
            EXPECT_LT(n.distance, 6.31);
            first_shells += n.distance < 5 ? 1 : 0;
        }
        EXPECT_EQ(first_shells, 14) << "the 6 and 8 nearest are all in";
        const std::string r = metric::bond_geometry_report(s);
        EXPECT_NE(r.find("\n38 neighbours within the bonding radius: the nearest 24 are listed and make the polyhedron\n"),
                  std::string::npos) << r.substr(0, 600);
        EXPECT_EQ(block(r, "   #  Ligand").size(), 24u);
        EXPECT_EQ(block(r, "   #   #  Ligand").size(), 276u);
        const std::vector<std::string> figures = block(r, "  CN");
        ASSERT_EQ(figures.size(), 1u);
        EXPECT_EQ(figures[0].substr(0, 4), "  24");
    }
    // Within 24 ligands nothing is said and everything is listed.
    const std::string r = metric::bond_geometry_report(rutile().structure());
    EXPECT_EQ(r.find("neighbours within the bonding radius:"), std::string::npos);
}

// The plain search the reports once made, as a reference: every cell of the box that the reach
// spans along each axis, every image of every atom in it, the same acceptance (anions nearer than
// the radius, else no farther than the larger radius, and never nearer than 1e-4 A).  It returns
// the accepted images no farther than box (all of them when box is the reach), nearest first.
std::vector<metric::Neighbour> plain_search(const metric::Structure& s, int c, double box) {
    const metric::Atom& centre = s.atoms[static_cast<size_t>(c)];
    bool anions = false;
    for (const metric::Atom& a : s.atoms) anions = anions || !a.cation;
    metric::Mat3 inv;
    metric::invert(s.A, inv);
    const auto images = metric::all_cell_images(s);
    std::vector<metric::Neighbour> out;
    for (size_t q = 0; q < s.atoms.size(); ++q) {
        if (anions && s.atoms[q].cation) continue;
        const double limit = anions ? centre.bondrad : std::max(centre.bondrad, s.atoms[q].bondrad);
        for (const metric::Vec3& img : images[q]) {
            metric::Vec3 d0 = metric::sub(img, centre.frac);
            for (double& x : d0) x -= std::round(x);
            long long lo[3], hi[3];
            for (int k = 0; k < 3; ++k) {
                const double span = box * std::sqrt(inv[k][0] * inv[k][0] + inv[k][1] * inv[k][1] + inv[k][2] * inv[k][2]);
                lo[k] = static_cast<long long>(std::ceil(-span - d0[k] - 1e-9));
                hi[k] = static_cast<long long>(std::floor(span - d0[k] + 1e-9));
            }
            for (long long i = lo[0]; i <= hi[0]; ++i)
                for (long long j = lo[1]; j <= hi[1]; ++j)
                    for (long long k = lo[2]; k <= hi[2]; ++k) {
                        const metric::Vec3 d{d0[0] + static_cast<double>(i), d0[1] + static_cast<double>(j),
                                             d0[2] + static_cast<double>(k)};
                        const double dist = metric::norm(s.A.multiply(d));
                        if (dist < 1e-4 || dist > box || (anions ? !(dist < limit) : !(dist <= limit))) continue;
                        metric::Neighbour n;
                        n.atom = static_cast<int>(q);
                        n.distance = dist;
                        for (int m = 0; m < 3; ++m) n.frac[m] = centre.frac[m] + d[m];
                        out.push_back(n);
                    }
        }
    }
    std::sort(out.begin(), out.end(), [](const metric::Neighbour& a, const metric::Neighbour& b) {
        return std::tie(a.distance, a.atom, a.frac) < std::tie(b.distance, b.atom, b.frac);
    });
    return out;
}

// Ligands as comparable rows: atom, distance and position, nearest first.
std::vector<std::tuple<double, int, metric::Vec3>> rows_by_distance(std::vector<metric::Neighbour> v) {
    std::vector<std::tuple<double, int, metric::Vec3>> out;
    for (const metric::Neighbour& n : v) out.emplace_back(n.distance, n.atom, n.frac);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(BondGeometry, ThinAndObliqueCellsGiveTheNearestLigandsAndTheCountOfThePlainSearch) {
    // Cells thin against the radius (millions of cells in the plain search's box for the bigger ones)
    // and oblique ones, with and without anions, and an atom on the central atom's own site, which
    // is never its neighbour.
    struct Case {
        const char* name;
        float cell[6];
        float radius;
        bool anions;
        bool shared_site;
    } cases[] = {
        {"thin, cations only", {3, 3, 0.01f, 90, 90, 90}, 10, false, false},
        {"thin and oblique, with anions", {4, 4.2f, 0.05f, 80, 100, 60}, 6, true, false},
        {"oblique, an atom on the same site", {2.5f, 3.1f, 0.2f, 95, 75, 110}, 4, false, true},
        {"ordinary, within 24 ligands", {5.6402f, 5.6402f, 5.6402f, 90, 90, 90}, 3.5f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetricInput in;
        in.cell(c.cell, "P1");
        in.add("Fe1", 0.11f, 0.23f, 0.37f, c.radius, true);
        in.add(c.shared_site ? "Mg1" : "Fe2", c.shared_site ? 0.11f : 0.61f, c.shared_site ? 0.23f : 0.52f,
               c.shared_site ? 0.37f : 0.13f, c.radius, true);
        if (c.anions) {
            in.add("O1", 0.31f, 0.18f, 0.77f, 0, false);
            in.add("O2", 0.83f, 0.64f, 0.45f, 0, false);
        }
        in.close();
        const metric::Structure s = in.structure();
        const auto images = metric::all_cell_images(s);
        for (int centre : {0, 1}) {
            const std::vector<metric::Neighbour> all = plain_search(s, centre, c.radius);
            const metric::Coordination co = metric::coordination(s, centre, images);
            EXPECT_TRUE(co.counted_all);
            EXPECT_TRUE(co.nearest_certain);
            EXPECT_EQ(co.found, all.size());
            const size_t n = std::min<size_t>(all.size(), metric::MAX_LIGANDS);
            ASSERT_EQ(co.ligands.size(), n);
            EXPECT_EQ(rows_by_distance(co.ligands),
                      rows_by_distance(std::vector<metric::Neighbour>(all.begin(), all.begin() + static_cast<long>(n))));
            // The full list walks the lattice nearest first instead of row by row.
            EXPECT_EQ(rows_by_distance(metric::neighbours(s, centre, images)), rows_by_distance(all));
        }
    }
}

TEST(BondGeometry, ACellFarTooSmallForTheRadiusIsSearchedBrieflyAndTheReportSaysSo) {
    // Cells the drawing program's cell check accepts, at the largest bonding radius: two flat ones
    // whose c translations put 2e7 and 2e10 images of each atom within reach, a needle, and the dense
    // structure's 52 cations in a cell of 0.32 A.  The nearest ligands are those of the plain
    // search over a box just beyond the 24th of them.
    struct Case {
        const char* name;
        float cell[6];
        const char* group;
        int cations;
    } cases[] = {
        {"180 x 180 x 1e-6", {180, 180, 1e-6f, 90, 90, 90}, "P1", 2},
        {"6000 x 6000 x 1e-9", {6000, 6000, 1e-9f, 90, 90, 90}, "P1", 2},
        {"needle 1e-4 x 1e-4 x 3.2e6", {1e-4f, 1e-4f, 3.2e6f, 90, 90, 90}, "P1", 2},
        {"0.32 A, 52 cations", {0.32f, 0.32f, 0.32f, 90, 90, 90}, "Fm-3m", 52},
    };
    const float flat_sites[2][3] = {{0.1f, 0.2f, 0.3f}, {0.6f, 0.7f, 0.35f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MetricInput in;
        in.cell(c.cell, c.group);
        ASSERT_EQ(in.status, 0);
        unsigned seed = 2024u;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return 0.02f + 0.46f * static_cast<float>((seed >> 8) & 0xFFFF) / 65536.0f;
        };
        for (int n = 0; n < c.cations; ++n) {
            float x[3];
            for (int k = 0; k < 3; ++k) x[k] = c.cations == 2 ? flat_sites[n][k] : next();
            in.add("M" + std::to_string(n + 1), x[0], x[1], x[2], 10.0f, true);
        }
        in.close();
        in.sort = 1;
        const metric::Structure s = in.structure();
        // The plain search took minutes or hours on each of these (the benchmark keeps the time).
        const std::string report = metric::bond_geometry_report(s);

        // Every central atom: the reason, a count that is a lower bound, and a full polyhedron.
        std::vector<std::string> said;
        for (const std::string& line : lines_of(report))
            if (line.rfind("The cell is too small for the bonding radius: at least ", 0) == 0) said.push_back(line);
        ASSERT_EQ(said.size(), static_cast<size_t>(c.cations)) << report.substr(0, 1500);
        EXPECT_NE(said[0].find(" neighbours lie within it, and the nearest 24 are listed and make the polyhedron"),
                  std::string::npos) << said[0];
        EXPECT_EQ(block(report, "   #  Ligand").size(), 24u);

        const auto images = metric::all_cell_images(s);
        const metric::Coordination co = metric::coordination(s, 0, images);
        EXPECT_FALSE(co.counted_all);
        EXPECT_TRUE(co.nearest_certain);
        EXPECT_GT(co.found, 1000000u);
        ASSERT_EQ(co.ligands.size(), 24u);
        // The ligands are 24 distinct images of the plain search that reach no farther than its 24th
        // (images closer together than 1e-9 A count as equally far, the sort setting orders them).
        const double reach = std::get<0>(rows_by_distance(co.ligands).back());
        const std::vector<metric::Neighbour> plain = plain_search(s, 0, reach + 1e-8);
        ASSERT_GE(plain.size(), 24u);
        EXPECT_LE(reach, plain[23].distance + 1e-8);
        const auto listed = rows_by_distance(co.ligands), known = rows_by_distance(plain);
        EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end());
        for (const auto& row : listed) EXPECT_TRUE(std::binary_search(known.begin(), known.end(), row));
    }
}

TEST(Displacements, ReportListsAxesUisoAndAtomsWithout) {
    MetricInput in;
    in.cell(RUTILE, "P4_2/mnm");
    const float ti[6] = {0.0060f, 0.0060f, 0.0041f, -0.0002f, 0, 0};
    float bti[6];
    beta_from_u_orthogonal(RUTILE, ti, bti);
    // An isotropic atom with B = 0.8 (beta = B/4 G*), and one without parameters.
    const float b = 0.8f;
    const float biso[6] = {b / 4 / (RUTILE[0] * RUTILE[0]), b / 4 / (RUTILE[1] * RUTILE[1]), b / 4 / (RUTILE[2] * RUTILE[2]), 0, 0, 0};
    in.add("Ti1", 0, 0, 0, 2.5f, true, bti);
    in.add("O1", 0.30478f, 0.30478f, 0, 0, false, biso);
    in.add("O2", 0.1f, 0.2f, 0.3f, 0, false);
    in.close();
    const std::string r = metric::displacement_report(in.structure());
    // Principal U: 0.0062 along [1 -1 0], 0.0058 along [1 1 0], 0.0041 along c; U_eq 0.005367.
    std::vector<std::string> rows = block(r, "Atom         No.      U_eq");
    ASSERT_EQ(rows.size(), 3u) << r;
    EXPECT_EQ(rows[0], "Ti1            1    0.0054     1    0.0787    45.0000   135.0000    90.0000");
    EXPECT_EQ(rows[1], "                               2    0.0762    45.0000    45.0000    90.0000");
    EXPECT_EQ(rows[2], "                               3    0.0640    90.0000    90.0000     0.0000");
    // U_iso = B / 8 pi^2 = 0.010132.
    EXPECT_EQ(block(r, "Atom         No.     U_iso"), std::vector<std::string>{"O1             2    0.0101"});
    EXPECT_EQ(block(r, "Atom         No.  without"), std::vector<std::string>{"O2             3"});
}

TEST(RigidBody, ReportFitsAGroupCutByTheCellEdges) {
    // Eight atoms of a rigid group in a P1 cell of 12 angstrom, with U from T, L and S about a known
    // centre; two of them lie beyond the cell edge and are given reduced into the cell.
    const float cell[6] = {12, 12, 12, 90, 90, 90};
    const metric::Mat3 T{{{0.020, 0.002, -0.001}, {0.002, 0.015, 0.003}, {-0.001, 0.003, 0.025}}};
    const metric::Mat3 L{{{0.0030, 0.0005, -0.0003}, {0.0005, 0.0020, 0.0002}, {-0.0003, 0.0002, 0.0040}}};
    const metric::Mat3 S{{{0.0004, 0.0002, 0.0001}, {0.0002, -0.0001, -0.0002}, {0.0001, -0.0002, -0.0003}}};
    const metric::Vec3 centre{0.8, 1.0, 6.0};
    const std::vector<metric::Vec3> r{{0, 0, 5},       {1.4, 0, 5.1},   {2.1, 1.2, 4.8}, {1.4, 2.4, 5.3},
                                      {0.0, 2.4, 6.6}, {-0.7, 1.2, 7.0}, {0.5, -1.0, 8.1}, {2.9, -0.4, 6.1}};
    MetricInput in;
    in.cell(cell, "P1");
    in.title(0, "Rigid test group");
    for (size_t i = 0; i < r.size(); ++i) {
        metric::Mat3 U = metric::tls_u(T, L, S, metric::sub(r[i], centre));
        float u[6] = {static_cast<float>(U[0][0]), static_cast<float>(U[1][1]), static_cast<float>(U[2][2]),
                      static_cast<float>(U[0][1]), static_cast<float>(U[0][2]), static_cast<float>(U[1][2])};
        float b[6];
        beta_from_u_orthogonal(cell, u, b);
        float f[3];
        for (int k = 0; k < 3; ++k) f[k] = static_cast<float>(r[i][k] / 12 - std::floor(r[i][k] / 12));
        in.add("C" + std::to_string(i + 1), f[0], f[1], f[2], 1.6f, true, b);
    }
    in.close();
    in.decimals = 4;
    const std::string rep = metric::tls_report(in.structure());
    EXPECT_EQ(rep.rfind("Rigid-body analysis (T, L, S)\nRigid test group\n", 0), 0u) << rep;
    EXPECT_NE(rep.find("Atoms with displacement tensors in the fit: 8\n"), std::string::npos);
    EXPECT_NE(rep.find("Origin: centre of reaction\n"), std::string::npos);
    // The centre (0.8, 1.0, 6.0) and T as put in; float tensors leave the R-value at rounding level.
    EXPECT_NE(rep.find("Origin            0.8000       1.0000       6.0000       0.0667       0.0833       0.5000\n"), std::string::npos) << rep;
    EXPECT_EQ(block(rep, "T (A^2)"), (std::vector<std::string>{"                  0.0200       0.0020      -0.0010",
                                                                "                  0.0020       0.0150       0.0030",
                                                                "                 -0.0010       0.0030       0.0250"}));
    // L in deg^2: 0.003 rad^2 = 9.8484 deg^2.
    EXPECT_EQ(block(rep, "L (deg^2)")[0], "                  9.8484       1.6414      -0.9848");
    EXPECT_NE(rep.find("R = [sum (U_obs - U_fit)^2 / sum U_obs^2]^(1/2) =     0.0000\n"), std::string::npos);
}

TEST(MetricRoutine, PlainCallWritesTwoReportsAndTheRaisedSortTheRigidBodyReport) {
    const testsupport::TempFolder temp("metric_test");   // its path ends with the separator METRIC expects
    const std::string dir = temp.path();
    MetricInput in = rutile();
    in.set_folder(dir);
    in.title(0, "Rutile, TiO2");
    in.title(1, "second line");
    in.sort = 2;
    in.call();
    const std::string met9 = read_file(dir + "met9.out"), met11 = read_file(dir + "met11.out");
    EXPECT_EQ(met9.rfind("Bond geometry\nRutile, TiO2\nsecond line\nCell ", 0), 0u) << met9;
    EXPECT_EQ(met11.rfind("Displacement parameters\nRutile, TiO2\nsecond line\nCell ", 0), 0u) << met11;
    EXPECT_FALSE(std::filesystem::exists(dir + "TLS.out")) << "no rigid-body report";

    in.sort = 12;
    in.call();
    EXPECT_EQ(read_file(dir + "TLS.out").rfind("Rigid-body analysis (T, L, S)\n", 0), 0u);
}

TEST(MetricRoutine, ACellWithoutVolumeGivesReportsThatSaySo) {
    const float flat[6] = {5, 5, 5, 90, 90, 180};
    MetricInput in;
    in.cell(flat, "P1");
    const float b[6] = {0.01f, 0.01f, 0.01f, 0, 0, 0};
    in.add("Fe1", 0, 0, 0, 2.5f, true, b);
    in.add("O1", 0.3f, 0, 0, 0, false, b);
    in.close();
    metric::Structure s = in.structure();
    for (const std::string& r : {metric::bond_geometry_report(s), metric::displacement_report(s), metric::tls_report(s)}) {
        std::vector<std::string> l = lines_of(r);
        ASSERT_EQ(l.size(), 3u) << r;
        EXPECT_EQ(l[2], "The cell parameters do not describe a cell: nothing to compute");
    }
}

TEST(MetricRoutine, AFolderThatCannotBeWrittenLeavesNoReport) {
    MetricInput in = rutile();
    in.set_folder("/nonexistent_metric_folder/");
    in.call();   // nothing to write to, and no crash
    EXPECT_FALSE(metric::write_report("/nonexistent_metric_folder/met9.out", "x"));
}

}  // namespace
