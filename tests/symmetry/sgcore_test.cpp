// symmetry.dll's space-group code against independent references: the operators of International
// Tables as gemmi's tables give them (tests/data/sg_reference.tsv, sg_setting_reference.tsv, made by
// the scripts in tests/tools), compared as sets modulo the centring translations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sgcore.h"
#include "symmetry_dll.h"

namespace {

// The rotation is stored row by row, so row i, column j (from 1) is r[(i - 1) * 3 + (j - 1)]; the
// translation is in fractions of the cell.
struct RefOp {
    int r[9];
    double t[3];
};
// The operators stand without their centred copies: the full group is each of `ops` combined with
// each of `cen`, and `cen` has to list (0,0,0) too, since its size is compared with NLAT.
struct RefGroup {
    std::vector<RefOp> ops;
    std::vector<std::array<double, 3>> cen;
};

// An empty field between two separators is kept, but one after the last separator is dropped, and
// an empty text gives no fields at all.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    return out;
}

// Operators and centring translations are separated by semicolons. An operator is twelve whole
// numbers, nine for the rotation and three for the translation in 24ths of the cell, so 6 reads as
// 1/4 and 8 as 1/3.
RefGroup parse_group(const std::string& ops, const std::string& cens) {
    RefGroup g;
    for (const std::string& o : split(ops, ';')) {
        std::istringstream in(o);
        RefOp r{};
        for (int& v : r.r) in >> v;
        for (double& v : r.t) { int k; in >> k; v = k / 24.0; }
        g.ops.push_back(r);
    }
    for (const std::string& c : split(cens, ';')) {
        std::istringstream in(c);
        std::array<double, 3> v{};
        for (double& x : v) { int k; in >> k; x = k / 24.0; }
        g.cen.push_back(v);
    }
    return g;
}

struct RefRow {
    int number;
    std::string qualifier, compact, full;
    RefGroup group;
};

// The reference rows, with the full symbol of the setting table beside each.
const std::vector<RefRow>& reference_rows() {
    // The lambda runs on the first call and its rows stay for the rest of the program, so pointers
    // to them, as ref_row returns, remain valid.
    static std::vector<RefRow> rows = [] {
        std::vector<RefRow> out;
        std::ifstream ref(std::string(MV_TEST_DATA) + "/sg_reference.tsv");
        std::ifstream tab(std::string(MV_DATA_DIR) + "/space_group_settings.tsv");
        std::string line, tline;
        std::vector<std::string> fulls;
        while (std::getline(tab, tline))
            if (tline[0] != '#' && tline.rfind("number\t", 0) != 0) fulls.push_back(split(tline, '\t')[2]);
        while (std::getline(ref, line)) {
            auto f = split(line, '\t');
            RefRow r;
            r.number = std::stoi(f[0]);
            r.qualifier = f[1];
            r.compact = f[2];
            // The two tables are joined by position: out.size() is the index of the row being
            // built, so both files must list the settings in the same order. A row past the end of
            // the settings table gets an empty full symbol.
            r.full = out.size() < fulls.size() ? fulls[out.size()] : "";
            r.group = parse_group(f[4], f[5]);
            out.push_back(r);
        }
        return out;
    }();
    return rows;
}

// Both texts must match exactly, capitals included. Leaving out the qualifier finds just a row
// whose qualifier is empty, and a setting that is not there gives a null pointer, which callers
// check where the symbol comes from a table of cases.
const RefRow* ref_row(const std::string& compact, const std::string& qualifier = "") {
    for (const RefRow& r : reference_rows())
        if (r.compact == compact && r.qualifier == qualifier) return &r;
    return nullptr;
}

// One call of the routine with every argument, results pre-filled with rubbish so that a result not
// written shows.
struct Call {
    // The texts are blank-padded character fields without a closing zero, so their lengths travel
    // beside them as separate arguments.
    char text[100];
    std::int32_t flag = -1;
    float cell[6] = {5, 6, 7, 90, 90, 90};
    std::int32_t nsg = 999, nsym = 999, nlat = 999, status = 999;
    // The room is for 48 operators of 3 x 4 numbers and for 4 centring translations of 3.
    float aux3[3], aux9[9], symop[3 * 4 * 48], latvec[12], a12a[12], a12b[12], a12c[12];
    char spgr[10], latt[1];
    char lines[14][100];

    // The constructor makes the call itself, so a Call object is already the result. The copies
    // below are unchecked: the text and each setting line may have at most 100 characters, and
    // there may be at most 14 lines.
    explicit Call(const std::string& t, std::vector<std::string> setting = {}, const float* cellpar = nullptr) {
        std::memset(text, ' ', sizeof text);
        std::memcpy(text, t.data(), t.size());
        std::memset(lines, ' ', sizeof lines);
        for (size_t i = 0; i < setting.size(); ++i) std::memcpy(lines[i], setting[i].data(), setting[i].size());
        if (cellpar) std::memcpy(cell, cellpar, sizeof cell);
        // No reduced translation or rotation entry is 77, so a slot the routine leaves alone can
        // be told from one it set to zero.
        std::fill(std::begin(symop), std::end(symop), 77.0f);
        std::fill(std::begin(latvec), std::end(latvec), 77.0f);
        std::memset(spgr, '#', sizeof spgr);
        latt[0] = '#';
        sgcore::symmetry_entry(text, 100, &flag, cell, &nsg, &nsym, &nlat, aux3, aux9, symop, latvec, a12a, a12b,
                               a12c, spgr, 10, latt, 1, &status, &lines[0][0], 100);
    }
    // Counting from 1 and column by column, as Fortran stores arrays: each operator takes 12
    // floats, three rotation columns and then the translation. R(2, 1, 3) is symop[0 + 6 + 12] =
    // symop[18], and T(2, 1) is symop[21].
    float R(int s, int i, int j) const { return symop[(i - 1) + 3 * (j - 1) + 12 * (s - 1)]; }
    float T(int s, int i) const { return symop[(i - 1) + 9 + 12 * (s - 1)]; }
    // Here the translation's number runs fastest, with a stride of 4 between coordinates: L(2, 3)
    // is latvec[1 + 8] = latvec[9].
    float L(int l, int k) const { return latvec[(l - 1) + 4 * (k - 1)]; }
    std::string symbol() const { return std::string(spgr, 10); }
};

// The distance to the nearest whole number is what counts, so 0.9999 and 0 agree: the difference
// rounds to 1 and leaves 0.0001. The tolerance leaves room for thirds and sixths held as floats.
bool same_mod1(double a, double b) {
    double d = a - b;
    return std::fabs(d - std::round(d)) < 2e-4;
}

// The call's operators and centring translations equal the reference as sets modulo the lattice;
// the form of the results is checked too: identity first, translations in [0, 1), (0,0,0) first.
::testing::AssertionResult same_group(const Call& c, const RefGroup& ref) {
    if (c.status != 0) return ::testing::AssertionFailure() << "status " << c.status;
    // The counts come first because the searches below go one way each: the call's centrings are
    // looked up in the reference, and the reference's operators in the call. With equal counts and
    // no repeated entries, one direction is enough.
    if (c.nsym != static_cast<int>(ref.ops.size()) || c.nlat != static_cast<int>(ref.cen.size()))
        return ::testing::AssertionFailure() << "NSYM " << c.nsym << " NLAT " << c.nlat << ", expected "
                                             << ref.ops.size() << " and " << ref.cen.size();
    // These comparisons are exact, without the tolerance, since the identity's zeros and ones have
    // exact float values.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (c.R(1, i, j) != (i == j ? 1.0f : 0.0f) || c.T(1, i) != 0.0f)
                return ::testing::AssertionFailure() << "the first operator is not the identity";
    for (int l = 1; l <= c.nlat; ++l) {
        bool found = false;
        for (const auto& v : ref.cen)
            found = found || (same_mod1(c.L(l, 1), v[0]) && same_mod1(c.L(l, 2), v[1]) && same_mod1(c.L(l, 3), v[2]));
        if (!found) return ::testing::AssertionFailure() << "centring " << l << " not in the reference";
        for (int k = 1; k <= 3; ++k)
            if (c.L(l, k) < 0 || c.L(l, k) >= 1 || (l == 1 && c.L(l, k) != 0))
                return ::testing::AssertionFailure() << "centring " << l << " not reduced";
    }
    for (const RefOp& r : ref.ops) {
        bool found = false;
        for (int s = 1; s <= c.nsym && !found; ++s) {
            bool rot = true;
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 3; ++j) rot = rot && c.R(s, i, j) == r.r[(i - 1) * 3 + (j - 1)];
            if (!rot) continue;
            // The same operator may be written with any centring translation added. In a C lattice
            // a translation of (1/2, 1/2, 0) therefore matches a reference of (0, 0, 0) through
            // the centring (1/2, 1/2, 0).
            for (const auto& v : ref.cen)
                found = found || (same_mod1(c.T(s, 1), r.t[0] + v[0]) && same_mod1(c.T(s, 2), r.t[1] + v[1]) &&
                                  same_mod1(c.T(s, 3), r.t[2] + v[2]));
            // A list without centred copies holds each rotation once, so a failed translation here
            // is final and no later operator needs to be tried.
            if (!found) return ::testing::AssertionFailure() << "operator " << s << " has a wrong translation";
        }
        if (!found) return ::testing::AssertionFailure() << "a reference operator is missing";
    }
    for (int s = 1; s <= c.nsym; ++s)
        for (int i = 1; i <= 3; ++i)
            if (c.T(s, i) < 0 || c.T(s, i) >= 1) return ::testing::AssertionFailure() << "translation not in [0, 1)";
    return ::testing::AssertionSuccess();
}

// The screw axes of a full symbol written with underscores: "P 1 21/c 1" -> "P12_1/c1".
std::string with_underscores(const std::string& full) {
    std::string out;
    for (const std::string& w : split(full, ' ')) {
        // A screw axis is an axis digit followed by a smaller digit that is not zero: "63/m"
        // becomes "6_3/m", while "2/m" and "-3" pass unchanged. The blanks between the words are
        // dropped.
        if (w.size() >= 2 && std::strchr("2346", w[0]) && w[1] >= '1' && w[1] < w[0]) out += w.substr(0, 1) + "_" + w.substr(1);
        else out += w;
    }
    return out;
}

std::string suffix(const std::string& q) { return q.empty() ? "" : ":" + q; }

TEST(SymmetryReference, EverySettingBySymbolGivesTheOperatorsOfInternationalTables) {
    // The count is checked first, because a table that could not be opened or was cut short would
    // otherwise let the loop pass with little or nothing tested.
    ASSERT_EQ(reference_rows().size(), 559u);
    for (const RefRow& r : reference_rows()) {
        // Each setting is tried in two spellings, the compact symbol and the full one with
        // underscores, for example "P121/c1" and "P12_1/c1".
        for (const std::string& text : {r.compact + suffix(r.qualifier), with_underscores(r.full) + suffix(r.qualifier)}) {
            Call c(text);
            EXPECT_TRUE(same_group(c, r.group)) << text;
            EXPECT_EQ(c.nsg, r.number) << text;
            // The symbol comes back as it was typed, qualifier and underscores included, padded
            // with blanks or cut to ten characters.
            EXPECT_EQ(c.symbol(), (text + "          ").substr(0, 10)) << text;
            EXPECT_EQ(c.latt[0], r.compact[0]) << text;
        }
    }
}

TEST(SymmetryReference, NumbersGiveTheStandardSetting) {
    // One cell serves all the numbers. It matters for the rhombohedral groups, where a cell that
    // is not rhombohedral leads to hexagonal axes.
    const float hex[6] = {5, 5, 12, 90, 90, 120};
    for (int n = 1; n <= 230; ++n) {
        // The standard setting is the first listed; origin choice 2 and hexagonal axes by default.
        const RefRow* std_row = nullptr;
        for (const RefRow& r : reference_rows())
            if (r.number == n) {
                std_row = &r;
                break;
            }
        ASSERT_NE(std_row, nullptr);
        const RefRow* want = std_row;
        // Where the first row listed is origin choice 1, the expected group is taken from the
        // choice 2 row of the same symbol.
        if (std_row->qualifier == "1") want = ref_row(std_row->compact, "2");
        Call c(std::to_string(n), {}, hex);
        EXPECT_TRUE(same_group(c, want->group)) << n;
        EXPECT_EQ(c.nsg, n);
        // A bare number leaves the symbol blank; it is not filled in from the table.
        EXPECT_EQ(c.symbol(), std::string(10, ' '));
        EXPECT_EQ(c.latt[0], want->compact[0]) << n;
    }
}

TEST(SymmetryReference, OriginChoiceAndAxesRules) {
    const float rhombic[6] = {7.1f, 7.1f, 7.1f, 53.2f, 53.2f, 53.2f};
    const float hexagonal[6] = {4.76f, 4.76f, 12.99f, 90, 90, 120};
    const float cubic[6] = {5.43f, 5.43f, 5.43f, 90, 90, 90};
    struct Case { const char* text; const float* cell; const char* compact; const char* qual; };
    // Without a qualifier the cell decides the axes: equal edges with equal angles of 53.2 degrees
    // give R, but the cubic cell, equal in the same way with angles of 90, gives H. A written
    // qualifier wins over the cell, and a small r is read like a capital one.
    const Case cases[] = {
        {"Fd-3m", cubic, "Fd-3m", "2"},      {"Fd-3m:1", cubic, "Fd-3m", "1"},  {"Fd-3m:2", cubic, "Fd-3m", "2"},
        {"227:1", cubic, "Fd-3m", "1"},      {"Pnnn", cubic, "Pnnn", "2"},      {"P4/nmm:1", cubic, "P4/nmm", "1"},
        {"R-3c", hexagonal, "R-3c", "H"},    {"R-3c", rhombic, "R-3c", "R"},    {"R-3c:R", hexagonal, "R-3c", "R"},
        {"R-3c:H", rhombic, "R-3c", "H"},    {"167", rhombic, "R-3c", "R"},     {"167", hexagonal, "R-3c", "H"},
        {"R3", cubic, "R3", "H"},            {"R3:r", cubic, "R3", "R"},
    };
    for (const Case& k : cases) {
        Call c(k.text, {}, k.cell);
        const RefRow* r = ref_row(k.compact, k.qual);
        ASSERT_NE(r, nullptr) << k.text;
        EXPECT_TRUE(same_group(c, r->group)) << k.text;
        // a12a[8] holds the origin choice, 1 or 2, and a12a[9] the axes, 1 for H and 2 for R; each
        // is 0 where the choice does not apply.
        EXPECT_EQ(c.a12a[8], k.qual[0] == '1' ? 1 : k.qual[0] == '2' ? 2 : 0) << k.text;
        EXPECT_EQ(c.a12a[9], k.qual[0] == 'H' ? 1 : k.qual[0] == 'R' ? 2 : 0) << k.text;
    }
}

TEST(SymmetryReference, SymbolsAsFilesWriteThem) {
    struct Case { const char* text; const char* compact; const char* qual; int nsg; };
    // Short monoclinic symbols are completed with b as the unique axis, "P21/c" to "P121/c1",
    // unless the glide rules that out: "P21/b" becomes "P1121/b" with c unique. Old cubic symbols
    // without the minus sign, such as "Fm3m", and symbols all in capitals are read too.
    const Case cases[] = {
        {"P21/c", "P121/c1", "", 14},   {"P2_1/n", "P121/n1", "", 14},  {"Fd-3m", "Fd-3m", "2", 227},
        {"P6_3/mmc", "P63/mmc", "", 194}, {"P3_221", "P3221", "", 154}, {"I4_1/amd", "I41/amd", "2", 141},
        {"P4_2/mnm", "P42/mnm", "", 136}, {"Pbnm", "Pbnm", "", 62},     {"C2/c", "C12/c1", "", 15},
        {"P121/c1", "P121/c1", "", 14}, {"P2_1", "P1211", "", 4},       {"Cm", "C1m1", "", 8},
        {"P21/b", "P1121/b", "", 14},   {"Fm3m", "Fm-3m", "", 225},     {"PNMA", "Pnma", "", 62},
        {"P2_12_12_1", "P212121", "", 19}, {"Ia3d", "Ia-3d", "", 230},  {"P-1", "P-1", "", 2},
    };
    for (const Case& k : cases) {
        Call c(k.text);
        const RefRow* r = ref_row(k.compact, k.qual);
        ASSERT_NE(r, nullptr) << k.text;
        EXPECT_TRUE(same_group(c, r->group)) << k.text;
        EXPECT_EQ(c.nsg, k.nsg) << k.text;
    }
}

TEST(SymmetryReference, SettingLinesTransformTheGroup) {
    std::ifstream in(std::string(MV_TEST_DATA) + "/sg_setting_reference.tsv");
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        auto f = split(line, '\t');
        // The second column holds the setting lines joined by bars; the first is the text,
        // starting with a minus sign before a number or a star before a symbol.
        auto setting = split(f[1], '|');
        Call c(f[0], setting);
        EXPECT_TRUE(same_group(c, parse_group(f[2], f[3]))) << f[0] << " " << f[1];
        // a12a[10] holds the number of setting lines given.
        EXPECT_EQ(c.a12a[10], static_cast<float>(setting.size())) << f[0];
        if (f[0][0] == '-') {
            EXPECT_EQ(c.nsg, std::stoi(f[0]));   // a negative number stays as given
            EXPECT_EQ(c.latt[0], '-');
            EXPECT_EQ(c.symbol(), std::string(10, ' '));
        } else {
            EXPECT_EQ(c.latt[0], '*');
            // The star is taken off before the symbol is returned; it shows in the lattice letter
            // instead.
            EXPECT_EQ(c.symbol(), (f[0].substr(1) + "          ").substr(0, 10));
        }
        ++n;
    }
    // A missing or empty file would skip the loop without one failed check, so a minimum number of
    // rows is required.
    EXPECT_GE(n, 10);
}

TEST(SymmetryReference, OriginShiftOfFd3mGivesOriginChoiceOne) {
    // International Tables put origin choice 1 at -1/8, -1/8, -1/8 from the centre of origin choice 2.
    Call c("-227", {"-0.125 -0.125 -0.125"});
    EXPECT_TRUE(same_group(c, ref_row("Fd-3m", "1")->group));
    // The setting blocks: origin p, axes P, and both ways between the settings.
    EXPECT_FLOAT_EQ(c.aux3[0], -0.125f);
    EXPECT_FLOAT_EQ(c.aux9[0], 1.0f);
    // a12b takes coordinates one way and a12c the other, each with nine axis numbers followed by
    // the origin. The axes here are the identity, so the inverse origin is just the opposite sign,
    // 0.125 for -0.125.
    EXPECT_FLOAT_EQ(c.a12b[9], -0.125f);
    EXPECT_FLOAT_EQ(c.a12c[9], 0.125f);
    EXPECT_EQ(c.a12a[0], 1.0f);      // centrosymmetric
    EXPECT_EQ(c.a12a[4], 7.0f);      // cubic
    EXPECT_EQ(c.a12a[11], 192.0f);   // 48 x 4
}

// A library handed the blocks that SYMMETRY left (metric.dll) rebuilds the same operators and
// centring translations from them.
TEST(SymmetryReference, GroupOfSettingRebuildsTheGroupFromTheBlocks) {
    const float rhombic[6] = {7.1f, 7.1f, 7.1f, 53.2f, 53.2f, 53.2f};
    const float hexagonal[6] = {4.76f, 4.76f, 12.99f, 90, 90, 120};
    const float cubic[6] = {5.43f, 5.43f, 5.43f, 90, 90, 90};
    struct Case { std::string text; std::vector<std::string> lines; const float* cell; };
    std::vector<Case> cases = {
        {"P21/c", {}, nullptr},   {"Pbnm", {}, nullptr},     {"Fd-3m:1", {}, cubic},  {"227", {}, cubic},
        {"R-3c", {}, rhombic},    {"167", {}, hexagonal},    {"R3:R", {}, hexagonal}, {"-227", {"-0.125 -0.125 -0.125"}, cubic},
    };
    std::ifstream in(std::string(MV_TEST_DATA) + "/sg_setting_reference.tsv");
    std::string line;
    while (std::getline(in, line)) {
        auto f = split(line, '\t');
        cases.push_back({f[0], split(f[1], '|'), nullptr});
    }
    // The eight cases above and at least ten rows of the file make 18, so a missing file fails
    // here.
    ASSERT_GE(cases.size(), 18u);
    for (const Case& k : cases) {
        Call c(k.text, k.lines, k.cell);
        ASSERT_EQ(c.status, 0) << k.text;
        double P[3][3];
        sgcore::Vec p;
        for (int i = 0; i < 3; ++i) {
            // The axes lie column by column in a12b, P[0][2] being a12b[6], and the origin follows
            // in elements 9 to 11.
            for (int j = 0; j < 3; ++j) P[i][j] = c.a12b[i + 3 * j];
            p[i] = c.a12b[9 + i];
        }
        std::string symbol = c.symbol();
        // A symbol of ten blanks becomes empty: find_last_not_of then returns npos, and adding 1
        // wraps it to 0, so the whole text is erased.
        symbol.erase(symbol.find_last_not_of(' ') + 1);
        sgcore::Group g;
        ASSERT_TRUE(sgcore::group_of_setting(static_cast<int>(c.a12a[7]), symbol, static_cast<int>(c.a12a[8]),
                                             static_cast<int>(c.a12a[9]), c.cell, P, p, g))
            << k.text;
        ASSERT_EQ(static_cast<int>(g.ops.size()), c.nsym) << k.text;
        ASSERT_EQ(static_cast<int>(g.lattice.size()), c.nlat) << k.text;
        for (int s = 1; s <= c.nsym; ++s) {
            bool found = false;
            // The order of the rebuilt operators is left free, but their translations must agree
            // up to whole cells. A difference by a centring translation, which same_group accepts,
            // fails here.
            for (const sgcore::Op& o : g.ops) {
                bool same = true;
                for (int i = 1; i <= 3; ++i) {
                    for (int j = 1; j <= 3; ++j) same = same && o.r[i - 1][j - 1] == c.R(s, i, j);
                    same = same && same_mod1(o.t[i - 1], c.T(s, i));
                }
                found = found || same;
            }
            EXPECT_TRUE(found) << k.text << " operator " << s;
        }
        for (int l = 1; l <= c.nlat; ++l) {
            bool found = false;
            for (const sgcore::Vec& v : g.lattice)
                found = found || (same_mod1(v[0], c.L(l, 1)) && same_mod1(v[1], c.L(l, 2)) && same_mod1(v[2], c.L(l, 3)));
            EXPECT_TRUE(found) << k.text << " centring " << l;
        }
    }
    // No reference group, or axes that are not translations of its lattice: no group.
    const double id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, half[3][3] = {{0.5, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    sgcore::Group g;
    EXPECT_FALSE(sgcore::group_of_setting(0, "", 0, 0, cubic, id, {0, 0, 0}, g));
    // Group 14 without a symbol has a primitive lattice, so half of its a axis does not lead from
    // one lattice point to another.
    EXPECT_FALSE(sgcore::group_of_setting(14, "", 0, 0, cubic, half, {0, 0, 0}, g));
}

// After the text "0" the lines give the number of generators, then three lines for each, a
// rotation row with its translation, then any lattice translations, and last the origin.
// Translations may be written as fractions or decimals, 1/2 or 0.5.
TEST(SymmetryReference, GeneratorGroups) {
    // P 1 21/c 1 from its screw axis and the inversion, no centring.
    Call p21c("0", {"2", "-1 0 0 0", "0 1 0 1/2", "0 0 -1 0.5", "-1 0 0 0", "0 -1 0 0", "0 0 -1 0", "0 0 0"});
    EXPECT_TRUE(same_group(p21c, ref_row("P121/c1")->group));
    // A group built from generators is not looked up in the tables: NSG stays 0 and the lattice
    // letter is '0', even though the operators are those of group 14.
    EXPECT_EQ(p21c.nsg, 0);
    EXPECT_EQ(p21c.latt[0], '0');
    // I 41/a origin 2 from -I 4ad: the four-fold screw with translations and the inversion, with the
    // body centring as a lattice line.
    Call i41a("0", {"2", "0 -1 0 3/4", "1 0 0 0.25", "0 0 1 0.25", "-1 0 0 0", "0 -1 0 0", "0 0 -1 0", "0.5 0.5 0.5",
                    "0 0 0"});
    EXPECT_TRUE(same_group(i41a, ref_row("I41/a", "2")->group));
    // A generator that is a pure translation becomes a centring translation: C 1 2/m 1.
    Call c2m("0", {"3", "1 0 0 1/2", "0 1 0 1/2", "0 0 1 0", "-1 0 0 0", "0 1 0 0", "0 0 -1 0", "-1 0 0 0",
                   "0 -1 0 0", "0 0 -1 0", "0 0 0"});
    EXPECT_TRUE(same_group(c2m, ref_row("C12/m1")->group));
    // No generators: P 1 with the lattice lines as centring.
    Call f1("0", {"0", "0 0.5 0.5", "0.5 0 0.5", "0 0 0"});
    // Two lattice lines are enough for the four F points: (0, 1/2, 1/2) + (1/2, 0, 1/2) is (1/2,
    // 1/2, 1), which reduces to (1/2, 1/2, 0).
    EXPECT_TRUE(same_group(f1, ref_row("F1")->group));
}

// Every rotation maps every centring translation onto one, and every product of two operators is
// an operator of the list modulo the centring translations: the result is a group.
::testing::AssertionResult closed(const Call& c) {
    // Whole cells are ignored in the comparison, so sums and rotated vectors need not be reduced
    // to [0, 1) before they are looked up.
    auto in_lattice = [&](const double v[3]) {
        for (int l = 1; l <= c.nlat; ++l)
            if (same_mod1(v[0], c.L(l, 1)) && same_mod1(v[1], c.L(l, 2)) && same_mod1(v[2], c.L(l, 3))) return true;
        return false;
    };
    for (int s = 1; s <= c.nsym; ++s)
        for (int l = 1; l <= c.nlat; ++l) {
            double v[3] = {0, 0, 0};
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 3; ++j) v[i - 1] += c.R(s, i, j) * c.L(l, j);
            if (!in_lattice(v)) return ::testing::AssertionFailure() << "operator " << s << " moves centring " << l << " off the lattice";
        }
    for (int a = 1; a <= c.nsym; ++a)
        for (int b = 1; b <= c.nsym; ++b) {
            // Applying b first and then a gives the rotation Ra Rb and the translation Ta + Ra Tb.
            // The rotation entries are small whole numbers, so their float products convert to int
            // exactly.
            int r[3][3];
            double t[3];
            for (int i = 1; i <= 3; ++i) {
                t[i - 1] = c.T(a, i);
                for (int j = 1; j <= 3; ++j) {
                    r[i - 1][j - 1] = 0;
                    for (int k = 1; k <= 3; ++k) r[i - 1][j - 1] += static_cast<int>(c.R(a, i, k) * c.R(b, k, j));
                    t[i - 1] += c.R(a, i, j) * c.T(b, j);
                }
            }
            bool found = false;
            for (int s = 1; s <= c.nsym && !found; ++s) {
                bool rot = true;
                for (int i = 1; i <= 3; ++i)
                    for (int j = 1; j <= 3; ++j) rot = rot && c.R(s, i, j) == r[i - 1][j - 1];
                if (!rot) continue;
                // The product may differ from the listed operator by a centring translation, so it
                // is the difference of the two translations that has to be in the lattice.
                double d[3] = {t[0] - c.T(s, 1), t[1] - c.T(s, 2), t[2] - c.T(s, 3)};
                found = in_lattice(d);
            }
            if (!found) return ::testing::AssertionFailure() << "the product of operators " << a << " and " << b << " is missing";
        }
    return ::testing::AssertionSuccess();
}

TEST(SymmetryReference, GeneratorsAndCentringAreClosedTogether) {
    // A four-fold along c with the centring (0, 1/2, 1/2): the four-fold turns it into (1/2, 0, 1/2),
    // and the sum of both is (1/2, 1/2, 0): the F lattice.
    Call f4("0", {"1", "0 -1 0 0", "1 0 0 0", "0 0 1 0", "0 0.5 0.5", "0 0 0"});
    // The counts and the closure check mean nothing after a failed call, which leaves P 1 and
    // would pass as closed.
    ASSERT_EQ(f4.status, 0);
    EXPECT_EQ(f4.nsym, 4);
    EXPECT_EQ(f4.nlat, 4);
    EXPECT_TRUE(closed(f4));
    // A three-fold along [111] with an A centring: B and C follow.
    Call f3("0", {"1", "0 0 1 0", "1 0 0 0", "0 1 0 0", "0 0.5 0.5", "0 0 0"});
    ASSERT_EQ(f3.status, 0);
    EXPECT_EQ(f3.nsym, 3);
    EXPECT_EQ(f3.nlat, 4);
    EXPECT_TRUE(closed(f3));
    // Groups that were closed already stay as they are.
    Call i41a("0", {"2", "0 -1 0 3/4", "1 0 0 0.25", "0 0 1 0.25", "-1 0 0 0", "0 -1 0 0", "0 0 -1 0", "0.5 0.5 0.5",
                    "0 0 0"});
    EXPECT_EQ(i41a.nlat, 2);
    EXPECT_TRUE(closed(i41a));
}

TEST(SymmetryReference, PrimitiveCellOfACentredLatticeIsASetting) {
    // Fractional axes: the primitive cell of the F lattice holds one lattice point.
    Call c("-225", {"0 0.5 0.5", "0.5 0 0.5", "0.5 0.5 0"});
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.nsym, 48);
    // The determinant of these axes is 1/4, so the new cell has a quarter of the volume and keeps
    // one of the four F points. The rotations are unaffected, hence still 48.
    EXPECT_EQ(c.nlat, 1);
    EXPECT_TRUE(closed(c));
}

TEST(SymmetryReference, UnreadableTextsAndLinesGiveStatusAndP1) {
    const float rhombic[6] = {7, 7, 7, 60, 60, 60};
    struct Case { const char* text; std::vector<std::string> lines; int status; };
    // Status 1 stands for a text that cannot be read, 2 for setting lines that are missing, too
    // few or unreadable, and 3 for lines that read well but give no usable setting or group. The
    // large generator counts are expected to give 3 although their lines are missing as well, so
    // the count has to be judged before the lines. At three lines each, 715827883 generators need
    // 2147483649 lines, more than a 32-bit int can hold.
    const std::vector<Case> cases = {
        {"Xyz", {}, 1}, {"P21/q", {}, 1}, {"231", {}, 1}, {"-231", {"0 0 0"}, 1}, {"*Foo", {"0 0 0"}, 1},
        {"", {}, 1}, {"-", {}, 1}, {"Fd-3m:3", {}, 1}, {"P21/c:H", {}, 1},
        {"-14", {"0 0 0", "1 0 0"}, 2},                        // two setting lines
        {"-14", {"0 x 0"}, 2},                                  // unreadable numbers
        {"-14", {"1 0 0", "0 1 0", "1 0 0"}, 3},                // singular axes
        {"-14", {"0.5 0 0", "0 1 0", "0 0 1"}, 3},              // half an axis is no lattice translation
        {"-221", {"2 0 0", "0 1 0", "0 0 1"}, 3},               // the four-fold does not fit the cell
        {"-221", {"2 0 0", "0 2 0", "0 0 2"}, 3},               // eight centring translations
        {"0", {"1", "2 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0"}, 3},  // no rotation
        {"0", {"1", "1 1 0 0", "0 1 0 0", "0 0 1 0", "0 0 0"}, 3},  // infinite order
        {"0", {"1", "0 -1 0 0", "1 0 0 0", "0 0 1 0", "0.25 0 0", "0 0 0"}, 3},  // the four-fold turns the
                                                                                  // lattice beyond 4 points
        {"-221", {"3e9 0 0", "0 1 0", "0 0 1"}, 3},             // an axis no cell has
        {"-2", {"1 1000 1000", "0 1 1000", "0 0 1"}, 3},        // shear entries no setting needs
        {"-2", {"1 13 0", "0 1 0", "0 0 1"}, 3},                // one entry beyond the bound
        {"-225", {"2 0 0", "0 1 0", "0 0 1"}, 3},               // F cell doubled: eight points
        {"0", {"2", "1 0 0 0", "0 1 0 0"}, 2},                  // generator lines missing
        {"0", {"193", "1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0"}, 3},          // more generators than
        {"0", {"715827883", "1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0"}, 3},    // any group has operators,
        {"0", {"2147483647", "1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0"}, 3},   // however many
        {"0", {}, 2},
    };
    for (const Case& k : cases) {
        Call c(k.text, k.lines, rhombic);
        EXPECT_EQ(c.status, k.status) << k.text;
        EXPECT_EQ(c.nsg, 0) << k.text;
        EXPECT_EQ(c.nsym, 1) << k.text;
        EXPECT_EQ(c.nlat, 1) << k.text;
        EXPECT_EQ(c.R(1, 1, 1), 1.0f);
        // The array was filled with 77 before the call, so a zero in the second operator shows
        // that the routine cleared the unused slots as well as writing the identity.
        EXPECT_EQ(c.R(2, 1, 1), 0.0f) << "a stale operator survived";
        EXPECT_EQ(c.L(2, 1), 0.0f) << "a stale translation survived";
        EXPECT_EQ(c.latt[0], 'P');
    }
}

TEST(SymmetryReference, SameOrderOnEveryCall) {
    // Comparing the bytes of both arrays tests the order and the exact values, which same_group
    // deliberately leaves open for operators after the first.
    Call a("Fd-3m"), b("Fd-3m");
    EXPECT_EQ(std::memcmp(a.symop, b.symop, sizeof a.symop), 0);
    EXPECT_EQ(std::memcmp(a.latvec, b.latvec, sizeof a.latvec), 0);
}

}  // namespace
