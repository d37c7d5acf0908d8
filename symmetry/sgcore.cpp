#include "sgcore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "formatted_text.h"
#include "mat33.h"

namespace sgcore {

namespace {

constexpr int MAXOPS = 48;
constexpr int MAXLAT = 4;
constexpr double EPS = 1e-4;

// A translation component reduced to [0, 1).  Values within EPS of a multiple of 1/24 (every
// translation of International Tables is one) are set exactly to it, so that typed values such as
// 0.33333 and computed ones compare and print as the fractions they stand for.
double mod1(double x) {
    double v = x - std::floor(x);
    double s = std::round(v * 24.0) / 24.0;
    if (std::fabs(v - s) < EPS) v = s;
    if (v >= 1.0 - 1e-12) v = 0.0;
    return v;
}
Vec mod1(const Vec& v) { return {mod1(v[0]), mod1(v[1]), mod1(v[2])}; }

bool same_mod1(const Vec& a, const Vec& b) {
    for (int i = 0; i < 3; ++i) {
        double d = a[i] - b[i];
        if (std::fabs(d - std::round(d)) > EPS) return false;
    }
    return true;
}

// Lexicographic order of translations, equal within EPS.
bool less_vec(const Vec& a, const Vec& b) {
    for (int i = 0; i < 3; ++i) {
        if (a[i] < b[i] - EPS) return true;
        if (a[i] > b[i] + EPS) return false;
    }
    return false;
}

bool same_rot(const Op& a, const Op& b) { return std::memcmp(a.r, b.r, sizeof a.r) == 0; }

Op identity() {
    Op o{};
    for (int i = 0; i < 3; ++i) o.r[i][i] = 1;
    return o;
}

// a.b, as x -> a(b(x)).  False when the product's entries grow beyond any rotation of a lattice
// (generators of infinite order).
bool multiply(const Op& a, const Op& b, Op& c) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            long long s = 0;
            for (int k = 0; k < 3; ++k) s += static_cast<long long>(a.r[i][k]) * b.r[k][j];
            if (s > 1000 || s < -1000) return false;
            c.r[i][j] = static_cast<int>(s);
        }
        double t = a.t[i];
        for (int k = 0; k < 3; ++k) t += a.r[i][k] * b.t[k];
        c.t[i] = t;
    }
    return true;
}

int det(const int r[3][3]) {
    return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
           r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
}

// The representative of a translation modulo the centring translations: the smallest of t + c.
Vec canonical(const Vec& t, const std::vector<Vec>& lattice) {
    Vec best = mod1(t);
    for (const Vec& c : lattice) {
        Vec v = mod1(Vec{t[0] + c[0], t[1] + c[1], t[2] + c[2]});
        if (less_vec(v, best)) best = v;
    }
    return best;
}

bool in_lattice(const Vec& v, const std::vector<Vec>& lattice) {
    for (const Vec& c : lattice)
        if (same_mod1(v, c)) return true;
    return false;
}

// Adds a centring translation and every sum it makes with the others; false beyond MAXLAT.
bool add_centring(Group& g, const Vec& c) {
    if (in_lattice(c, g.lattice)) return true;
    if (static_cast<int>(g.lattice.size()) >= MAXLAT) return false;
    g.lattice.push_back(mod1(c));
    for (bool grown = true; grown;) {
        grown = false;
        const size_t n = g.lattice.size();
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j <= i; ++j) {
                Vec s = mod1(Vec{g.lattice[i][0] + g.lattice[j][0], g.lattice[i][1] + g.lattice[j][1],
                                 g.lattice[i][2] + g.lattice[j][2]});
                if (in_lattice(s, g.lattice)) continue;
                if (static_cast<int>(g.lattice.size()) >= MAXLAT) return false;
                g.lattice.push_back(s);
                grown = true;
            }
    }
    if (static_cast<int>(g.lattice.size()) > MAXLAT) return false;
    for (Op& o : g.ops) o.t = canonical(o.t, g.lattice);
    return true;
}

// Adds an operator modulo the lattice: a second operator with a rotation already present differs
// from it by a pure translation, which then belongs to the lattice.
bool add_op(Group& g, Op o) {
    o.t = canonical(o.t, g.lattice);
    for (const Op& e : g.ops) {
        if (!same_rot(e, o)) continue;
        Vec d{o.t[0] - e.t[0], o.t[1] - e.t[1], o.t[2] - e.t[2]};
        return add_centring(g, d);
    }
    if (static_cast<int>(g.ops.size()) >= MAXOPS) return false;
    g.ops.push_back(o);
    return true;
}

// ---- Hall symbols -------------------------------------------------------------------------

using M3 = int[3][3];

void set_m(M3 m, std::initializer_list<int> rows) {
    auto it = rows.begin();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = *it++;
}

// Proper rotation of order n about the x, y or z axis (axis 0, 1, 2).
bool axis_rotation(int n, int axis, M3 m) {
    switch (axis * 10 + n) {
    case 21: case 11: case 1: set_m(m, {1, 0, 0, 0, 1, 0, 0, 0, 1}); return true;
    case 2: set_m(m, {1, 0, 0, 0, -1, 0, 0, 0, -1}); return true;
    case 3: set_m(m, {1, 0, 0, 0, 0, -1, 0, 1, -1}); return true;
    case 4: set_m(m, {1, 0, 0, 0, 0, -1, 0, 1, 0}); return true;
    case 6: set_m(m, {1, 0, 0, 0, 1, -1, 0, 1, 0}); return true;
    case 12: set_m(m, {-1, 0, 0, 0, 1, 0, 0, 0, -1}); return true;
    case 13: set_m(m, {-1, 0, 1, 0, 1, 0, -1, 0, 0}); return true;
    case 14: set_m(m, {0, 0, 1, 0, 1, 0, -1, 0, 0}); return true;
    case 16: set_m(m, {0, 0, 1, 0, 1, 0, -1, 0, 1}); return true;
    case 22: set_m(m, {-1, 0, 0, 0, -1, 0, 0, 0, 1}); return true;
    case 23: set_m(m, {0, -1, 0, 1, -1, 0, 0, 0, 1}); return true;
    case 24: set_m(m, {0, -1, 0, 1, 0, 0, 0, 0, 1}); return true;
    case 26: set_m(m, {1, -1, 0, 1, 0, 0, 0, 0, 1}); return true;
    default: return false;
    }
}

// Two-fold axes across a principal axis: ' along the difference, " along the sum of the other two.
void diagonal_twofold(int ref, bool prime, M3 m) {
    switch (ref) {
    case 0:
        if (prime) set_m(m, {-1, 0, 0, 0, 0, -1, 0, -1, 0});
        else set_m(m, {-1, 0, 0, 0, 0, 1, 0, 1, 0});
        break;
    case 1:
        if (prime) set_m(m, {0, 0, -1, 0, -1, 0, -1, 0, 0});
        else set_m(m, {0, 0, 1, 0, -1, 0, 1, 0, 0});
        break;
    default:
        if (prime) set_m(m, {0, -1, 0, -1, 0, 0, 0, 0, -1});
        else set_m(m, {0, 1, 0, 1, 0, 0, 0, 0, -1});
        break;
    }
}

bool lattice_centring(char l, std::vector<Vec>& c) {
    const double h = 0.5, t1 = 1.0 / 3.0, t2 = 2.0 / 3.0;
    c.clear();
    switch (l) {
    case 'P': return true;
    case 'A': c = {{0, h, h}}; return true;
    case 'B': c = {{h, 0, h}}; return true;
    case 'C': c = {{h, h, 0}}; return true;
    case 'I': c = {{h, h, h}}; return true;
    case 'R': c = {{t2, t1, t1}, {t1, t2, t2}}; return true;
    case 'S': c = {{t1, t1, t2}, {t2, t2, t1}}; return true;
    case 'T': c = {{t1, t2, t1}, {t2, t1, t2}}; return true;
    case 'F': c = {{0, h, h}, {h, 0, h}, {h, h, 0}}; return true;
    default: return false;
    }
}

bool add_translation_symbol(char ch, Vec& t) {
    switch (ch) {
    case 'a': t[0] += 0.5; return true;
    case 'b': t[1] += 0.5; return true;
    case 'c': t[2] += 0.5; return true;
    case 'n': t[0] += 0.5; t[1] += 0.5; t[2] += 0.5; return true;
    case 'u': t[0] += 0.25; return true;
    case 'v': t[1] += 0.25; return true;
    case 'w': t[2] += 0.25; return true;
    case 'd': t[0] += 0.25; t[1] += 0.25; t[2] += 0.25; return true;
    default: return false;
    }
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> w;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) w.push_back(s.substr(i, j - i));
        i = j;
    }
    return w;
}

// The change of basis "(vx vy vz)" that may close a symbol, in twelfths of the axes: it moves the
// origin.  The symbol is cut before the bracket.  False when the bracket is not closed or holds
// something other than three numbers.
bool read_change_of_basis(std::string_view& hall, Vec& shift) {
    shift = {0, 0, 0};
    size_t open = hall.find('(');
    if (open == std::string_view::npos) return true;
    size_t close = hall.find(')', open);
    if (close == std::string_view::npos) return false;
    ftext::FreeReader r(hall.substr(open + 1, close - open - 1));
    for (double& v : shift) {
        if (!r.real(v)) return false;
        v /= 12.0;
    }
    hall = hall.substr(0, open);
    return true;
}

// The lattice symbol, the first word: a centring letter, after a '-' when the group holds the
// inversion at the origin.
bool read_lattice_symbol(std::string_view lat, bool& centric, std::vector<Vec>& centring) {
    centric = false;
    if (!lat.empty() && lat[0] == '-') { centric = true; lat.remove_prefix(1); }
    return lat.size() == 1 && lattice_centring(lat[0], centring);
}

// One matrix symbol as written: [-] order [screw] [axis] [translations].
struct MatrixSymbol {
    bool improper = false;
    int n = 0;         // order of the rotation: 1, 2, 3, 4 or 6
    int screw = 0;     // screw component in units of 1/n along the axis, 0 for none
    char axis = 0;     // x, y, z, ' or " (two-fold across an axis), * (body diagonal); 0 when implied
    Vec t{0, 0, 0};    // the translation symbols summed
};

bool read_matrix_symbol(std::string_view s, MatrixSymbol& m) {
    m = MatrixSymbol{};
    size_t i = 0;
    if (i < s.size() && s[i] == '-') { m.improper = true; ++i; }
    if (i >= s.size() || !std::strchr("12346", s[i])) return false;
    m.n = s[i++] - '0';
    if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) m.screw = s[i++] - '0';
    if (i < s.size() && std::strchr("xyz'\"*", s[i])) m.axis = s[i++];
    for (; i < s.size(); ++i)
        if (!add_translation_symbol(s[i], m.t)) return false;
    return true;
}

// The axis a matrix symbol without one implies, from its place (1 for the first matrix symbol) and
// the order of the one before it: the first rotation along c; a second two-fold along a after a 2
// or 4, along a-b after a 3 or 6; a third three-fold along the body diagonal.  0 when none is
// implied.
char implied_axis(int place, int n, int prev_n) {
    if (place == 1) return 'z';
    if (place == 2 && n == 2 && (prev_n == 2 || prev_n == 4)) return 'x';
    if (place == 2 && n == 2 && (prev_n == 3 || prev_n == 6)) return '\'';
    if (place == 3 && n == 3) return '*';
    if (n == 1) return 'z';
    return 0;
}

// The operator of a matrix symbol whose axis is known.  The diagonal two-folds lie across the
// principal axis of the symbol before (prev_axis).  False for combinations that name no operator.
bool symbol_operator(const MatrixSymbol& m, int prev_axis, Op& o) {
    o = Op{};
    Vec t = m.t;
    if (m.axis == 'x' || m.axis == 'y' || m.axis == 'z') {
        const int axis = m.axis - 'x';
        if (!axis_rotation(m.n, axis, o.r)) return false;
        if (m.screw) {
            if (m.screw >= m.n) return false;
            t[axis] += static_cast<double>(m.screw) / m.n;
        }
    } else if (m.axis == '*') {
        if (m.n != 3 || m.screw) return false;
        set_m(o.r, {0, 0, 1, 1, 0, 0, 0, 1, 0});
    } else {
        if (m.n != 2 || m.screw) return false;
        diagonal_twofold(prev_axis, m.axis == '\'', o.r);
    }
    if (m.improper)
        for (auto& row : o.r)
            for (int& e : row) e = -e;
    o.t = t;
    return true;
}

// The generators the words after the lattice symbol name, in order.
bool read_generators(const std::vector<std::string_view>& w, std::vector<Op>& gens) {
    int prev_n = 0, prev_axis = 2;
    for (size_t k = 1; k < w.size(); ++k) {
        MatrixSymbol m;
        if (!read_matrix_symbol(w[k], m)) return false;
        if (!m.axis) m.axis = implied_axis(static_cast<int>(k), m.n, prev_n);
        if (!m.axis) return false;
        Op o;
        if (!symbol_operator(m, prev_axis, o)) return false;
        gens.push_back(o);
        prev_n = m.n;
        if (m.axis == 'x' || m.axis == 'y' || m.axis == 'z') prev_axis = m.axis - 'x';
    }
    return true;
}

}  // namespace

int group_from_hall(std::string_view hall, Group& g) {
    g = Group{};
    Vec shift;
    if (!read_change_of_basis(hall, shift)) return ST_UNKNOWN;
    const std::vector<std::string_view> w = words(hall);
    if (w.empty()) return ST_UNKNOWN;
    bool centric = false;
    std::vector<Vec> centring;
    if (!read_lattice_symbol(w[0], centric, centring)) return ST_UNKNOWN;

    std::vector<Op> gens;
    if (centric) {
        Op inv{};
        for (int i = 0; i < 3; ++i) inv.r[i][i] = -1;
        gens.push_back(inv);
    }
    if (!read_generators(w, gens)) return ST_UNKNOWN;

    int st = generate(gens, centring, g);
    if (st != ST_OK) return st;
    if (shift[0] != 0 || shift[1] != 0 || shift[2] != 0) {
        double I[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        Group moved;
        // New origin at -shift: x' = x + shift.
        st = transform(g, I, Vec{-shift[0], -shift[1], -shift[2]}, moved);
        if (st != ST_OK) return st;
        g = moved;
    }
    return ST_OK;
}

int generate(const std::vector<Op>& generators, const std::vector<Vec>& centring, Group& g) {
    g.ops.assign(1, identity());
    g.lattice.assign(1, Vec{0, 0, 0});
    for (const Vec& c : centring)
        if (!add_centring(g, c)) return ST_NOT_A_GROUP;
    for (const Op& o : generators) {
        int d = det(o.r);
        if (d != 1 && d != -1) return ST_NOT_A_GROUP;
    }
    // The operators and the centring translations are closed together: every rotation must map
    // the lattice onto itself, so the image R.c of a centring translation is one too.  A lattice
    // that grows may merge operators, so the closure is repeated until nothing changes.
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = 0; i < g.ops.size(); ++i) {
            for (const Op& gen : generators) {
                Op p;
                if (!multiply(g.ops[i], gen, p) || !add_op(g, p)) return ST_NOT_A_GROUP;
            }
        }
        for (size_t i = 0; i < g.ops.size(); ++i) {
            for (size_t j = 0; j < g.lattice.size(); ++j) {
                const Vec c = g.lattice[j];
                Vec v{0, 0, 0};
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b) v[a] += g.ops[i].r[a][b] * c[b];
                if (in_lattice(v, g.lattice)) continue;
                const size_t before = g.lattice.size();
                if (!add_centring(g, v)) return ST_NOT_A_GROUP;
                grown = grown || g.lattice.size() != before;
            }
        }
    }
    return ST_OK;
}

namespace {

bool invert3(const double a[3][3], double inv[3][3], double& d) {
    common::Mat33 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = a[i][j];
    d = m.determinant();
    if (std::fabs(d) < 1e-6) return false;
    const common::Mat33 q = m.inverse(d);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inv[i][j] = q[i][j];
    return true;
}

Vec matvec(const double m[3][3], const Vec& v) {
    Vec r{0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) r[i] += m[i][k] * v[k];
    return r;
}

}  // namespace

int transform(const Group& in, const double P[3][3], const Vec& p, Group& out) {
    out = Group{};
    double Q[3][3], d = 0;
    if (!invert3(P, Q, d)) return ST_NOT_A_GROUP;

    // Settings are small matrices; an entry beyond the bound (or not a number) is no setting, and
    // would make the search below as long as the entries are large.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::fabs(P[i][j]) <= MAX_SETTING_ENTRY)) return ST_NOT_A_GROUP;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(p[i])) return ST_NOT_A_GROUP;
    // The new cell holds |det P| times as many lattice points as the old one: more than the table
    // of centring translations can take is refused before any search.
    if (!(std::fabs(d) * static_cast<double>(in.lattice.size()) <= MAXLAT + EPS)) return ST_NOT_A_GROUP;

    // The new axes must be translations of the lattice, or the new cell would not repeat the
    // structure.
    for (int j = 0; j < 3; ++j) {
        Vec axis{P[0][j], P[1][j], P[2][j]};
        if (!in_lattice(axis, in.lattice)) return ST_NOT_A_GROUP;
    }
    // Centring translations of the new cell: every lattice point of the old setting that falls in it.
    out.ops.assign(1, identity());
    out.lattice.assign(1, Vec{0, 0, 0});
    int reach[3];
    for (int i = 0; i < 3; ++i)
        reach[i] = 1 + static_cast<int>(std::ceil(std::fabs(P[i][0]) + std::fabs(P[i][1]) + std::fabs(P[i][2])));
    std::vector<Vec> cents;
    for (const Vec& c : in.lattice)
        for (int a = -reach[0]; a <= reach[0]; ++a)
            for (int b = -reach[1]; b <= reach[1]; ++b)
                for (int e = -reach[2]; e <= reach[2]; ++e) {
                    Vec v = mod1(matvec(Q, Vec{c[0] + a, c[1] + b, c[2] + e}));
                    if (!in_lattice(v, cents)) {
                        if (static_cast<int>(cents.size()) >= MAXLAT) return ST_NOT_A_GROUP;
                        cents.push_back(v);
                    }
                }
    for (const Vec& c : cents)
        if (!add_centring(out, c)) return ST_NOT_A_GROUP;

    // W' = Q.W.P, w' = Q.(W.p + w + c - p) for every operator and centring of the old setting.
    for (const Vec& c : in.lattice) {
        for (const Op& o : in.ops) {
            Op n{};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    double s = 0;
                    for (int k = 0; k < 3; ++k)
                        for (int l = 0; l < 3; ++l) s += Q[i][k] * o.r[k][l] * P[l][j];
                    double r = std::round(s);
                    if (std::fabs(s - r) > 1e-3) return ST_NOT_A_GROUP;
                    n.r[i][j] = static_cast<int>(r);
                }
            Vec wp{0, 0, 0};
            for (int i = 0; i < 3; ++i) {
                wp[i] = o.t[i] + c[i] - p[i];
                for (int k = 0; k < 3; ++k) wp[i] += o.r[i][k] * p[k];
            }
            n.t = matvec(Q, wp);
            if (!add_op(out, n)) return ST_NOT_A_GROUP;
        }
    }
    return ST_OK;
}

// ---- Symbols and numbers ------------------------------------------------------------------

namespace {

std::string without_underscores(std::string_view s) {
    std::string r;
    for (char ch : s)
        if (ch != '_') r += ch;
    return r;
}

std::vector<int> rows_with_compact(const std::string& s) {
    std::vector<int> r;
    for (int i = 0; i < NSETTINGS; ++i)
        if (s == SETTINGS[i].hm_compact) r.push_back(i);
    return r;
}

// Lattice letter upper case, the rest lower case: "PNMA" and "pnma" are Pnma.
std::string normal_case(const std::string& s) {
    std::string r = s;
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(r[i]))
                                        : std::tolower(static_cast<unsigned char>(r[i])));
    return r;
}

// Spellings that files use for a listed symbol.
std::vector<std::string> variants(const std::string& s) {
    std::vector<std::string> v{s};
    std::string c = normal_case(s);
    if (c != s) v.push_back(c);
    size_t n = v.size();
    for (size_t k = 0; k < n; ++k) {
        const std::string b = v[k];
        if (b.size() < 2) continue;
        // Cubic symbols written without the bar of the three-fold: Fm3m, Ia3d, Pn3.
        if (b.size() >= 3 && b.find('-') == std::string::npos && b[2] == '3' && std::strchr("mnad", b[1]))
            v.push_back(b.substr(0, 2) + "-" + b.substr(2));
        // Monoclinic short symbols: unique axis b first, then c, then a.
        std::string L = b.substr(0, 1), body = b.substr(1);
        v.push_back(L + "1" + body + "1");
        v.push_back(L + "11" + body);
        v.push_back(L + body + "11");
    }
    return v;
}

// Among the rows of one symbol (one row, or the two origin choices, or the two axes), the one that
// the suffix or the cell selects.
int choose(const std::vector<int>& rows, std::string_view suffix, bool rhombohedral) {
    if (rows.empty()) return -1;
    std::string suf;
    for (char ch : suffix) suf += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (!suf.empty() && suf != "1" && suf != "2" && suf != "H" && suf != "R") return -1;
    const char* q0 = SETTINGS[rows[0]].qualifier;
    const char* want = nullptr;
    const bool origin = q0[0] == '1' || q0[0] == '2', axes = q0[0] == 'H' || q0[0] == 'R';
    // A suffix that does not apply to the group is not understood.
    if (!suf.empty() && (origin ? suf != "1" && suf != "2" : axes ? suf != "H" && suf != "R" : true)) return -1;
    if (origin) want = suf == "1" ? "1" : "2";
    else if (axes) want = suf == "R" ? "R" : suf == "H" ? "H" : rhombohedral ? "R" : "H";
    if (!want) return rows[0];
    for (int r : rows)
        if (std::strcmp(SETTINGS[r].qualifier, want) == 0) return r;
    return -1;
}

void split_suffix(std::string_view s, std::string_view& base, std::string_view& suffix) {
    size_t colon = s.find(':');
    base = s.substr(0, colon);
    suffix = colon == std::string_view::npos ? std::string_view() : s.substr(colon + 1);
}

}  // namespace

int find_setting(std::string_view symbol, bool rhombohedral) {
    std::string_view base, suffix;
    split_suffix(symbol, base, suffix);
    std::string s = without_underscores(base);
    if (s.empty()) return -1;
    for (const std::string& v : variants(s)) {
        std::vector<int> rows = rows_with_compact(v);
        if (!rows.empty()) return choose(rows, suffix, rhombohedral);
    }
    return -1;
}

int find_number(int number, std::string_view suffix, bool rhombohedral) {
    for (int i = 0; i < NSETTINGS; ++i)
        if (SETTINGS[i].number == number) {
            std::vector<int> rows;
            for (int j = i; j < NSETTINGS; ++j)
                if (SETTINGS[j].number == number && std::strcmp(SETTINGS[j].hm_compact, SETTINGS[i].hm_compact) == 0)
                    rows.push_back(j);
            return choose(rows, suffix, rhombohedral);
        }
    return -1;
}

bool rhombohedral_cell(const float c[6]) {
    auto eq = [](double x, double y, double tol) { return std::fabs(x - y) <= tol; };
    double lt = 1e-4 * std::max({std::fabs(c[0]), std::fabs(c[1]), std::fabs(c[2])});
    return eq(c[0], c[1], lt) && eq(c[0], c[2], lt) && eq(c[3], c[4], 1e-3) && eq(c[3], c[5], 1e-3) &&
           !eq(c[3], 90.0, 1e-3);
}

int crystal_system(const Group& g) {
    int n2 = 0, n3 = 0, n4 = 0, n6 = 0;
    for (const Op& o : g.ops) {
        int sgn = det(o.r) < 0 ? -1 : 1;
        int tr = sgn * (o.r[0][0] + o.r[1][1] + o.r[2][2]);
        if (tr == -1) ++n2;
        else if (tr == 0) ++n3;
        else if (tr == 1) ++n4;
        else if (tr == 2) ++n6;
    }
    if (n3 >= 8) return 7;
    if (n6 > 0) return 6;
    if (n3 > 0) return 5;
    if (n4 > 0) return 4;
    if (n2 >= 3) return 3;
    if (n2 > 0) return 2;
    return 1;
}

bool group_of_setting(int reference_number, std::string_view symbol, int origin_choice, int axes,
                      const float cellpar[6], const double P[3][3], const Vec& p, Group& g) {
    g = Group{};
    if (reference_number < 1 || reference_number > 230) return false;
    const bool rh = rhombohedral_cell(cellpar);
    int row = -1;
    if (!symbol.empty()) {
        row = find_setting(symbol, rh);
        if (row >= 0 && SETTINGS[row].number != reference_number) row = -1;
    }
    if (row < 0) {
        const char* suffix = origin_choice == 1 ? "1" : origin_choice == 2 ? "2" : axes == 1 ? "H" : axes == 2 ? "R" : "";
        row = find_number(reference_number, suffix, rh);
    }
    if (row < 0 || group_from_hall(SETTINGS[row].hall, g) != ST_OK) return false;
    bool plain = true;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) plain = plain && std::fabs(P[i][j] - (i == j ? 1 : 0)) < 1e-6;
        plain = plain && std::fabs(p[i]) < 1e-6;
    }
    if (plain) return true;
    Group out;
    if (transform(g, P, p, out) == ST_OK) g = out;
    // A transformation refused before it began leaves no operators: no group then.
    return !out.ops.empty();
}

}  // namespace sgcore
