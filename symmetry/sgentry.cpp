// SYMMETRY: decodes the space-group text, builds the group and writes every result (see
// symmetry_dll.h for the meaning of each argument and of the auxiliary blocks).
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "formatted_text.h"
#include "mat33.h"
#include "sgcore.h"

namespace sgcore {

namespace {

// The block is scanned for at most 14 lines. A generator takes three of them after the count line,
// so four generators use 13 and leave one for a centring translation.
constexpr int NLINES = 14;
constexpr int MAX_GENERATORS = 48 * 4;

// What decode learns from the text. P and p start as the identity and zero and change only when
// setting lines are read, so a plain symbol or number reports an untransformed setting.
struct Decoded {
    Group group;
    int nsg = 0;
    int reference_number = 0;  // number of the reference setting, 0 for a generator group
    int origin_choice = 0;
    int axes = 0;              // 1 hexagonal, 2 rhombohedral
    int lines_used = 0;
    double P[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec p{0, 0, 0};
    std::string spgr;
    // First letter of the listed symbol, or '*' for a symbol with setting lines, '-' for a
    // negative number and '0' for generators.
    char latt = 'P';
};

std::string_view line_at(const char* lines, int line_len, int i) {
    return std::string_view(lines + static_cast<size_t>(i) * static_cast<size_t>(line_len),
                            static_cast<size_t>(line_len));
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Reads the first n numbers and does not look at what follows them. On failure the values read so
// far stay in v, so callers give up at once.
bool numbers(std::string_view line, double* v, int n) {
    ftext::FreeReader r(line);
    for (int i = 0; i < n; ++i)
        if (!r.real(v[i], true)) return false;
    return true;
}

// The lines in use: those before the first blank one.
int lines_in_use(const char* lines, int line_len) {
    // A missing block counts as no lines, which apply_setting accepts and generator_group refuses.
    if (!lines || line_len <= 0) return 0;
    int n = 0;
    while (n < NLINES && !blank(line_at(lines, line_len, n))) ++n;
    return n;
}

void set_row_info(Decoded& d, int row) {
    const SettingRow& s = SETTINGS[row];
    d.reference_number = s.number;
    d.origin_choice = s.qualifier[0] == '1' ? 1 : s.qualifier[0] == '2' ? 2 : 0;
    d.axes = s.qualifier[0] == 'H' ? 1 : s.qualifier[0] == 'R' ? 2 : 0;
}

// The setting lines applied to the reference group: 1 line origin, 3 lines axes, 4 lines both.
int apply_setting(Decoded& d, const char* lines, int line_len) {
    int n = lines_in_use(lines, line_len);
    d.lines_used = n;
    // Without lines the group stays in its reference setting.
    if (n == 0) return ST_OK;
    if (n != 1 && n != 3 && n != 4) return ST_LINES;
    // Index of the first axis line: 0 when there are three lines, 1 when the origin comes before
    // them, -1 when there is only an origin.
    int first_axis = 0;
    if (n == 1 || n == 4) {
        if (!numbers(line_at(lines, line_len, 0), d.p.data(), 3)) return ST_LINES;
        first_axis = n == 4 ? 1 : -1;
    }
    if (first_axis >= 0) {
        for (int j = 0; j < 3; ++j) {
            double v[3];
            if (!numbers(line_at(lines, line_len, first_axis + j), v, 3)) return ST_LINES;
            // Each line is one new axis in terms of the old ones and becomes a column of P: a
            // first axis line "1 1 0" sets P[0][0] and P[1][0] to 1.
            for (int i = 0; i < 3; ++i) d.P[i][j] = v[i];
        }
    }
    // transform clears its output before it reads the input, so the result needs a group of its
    // own. d.group is replaced only on success.
    Group out;
    int st = transform(d.group, d.P, d.p, out);
    if (st == ST_OK) d.group = out;
    return st;
}

// Number 0: generators and lattice lines from the block.
int generator_group(Decoded& d, const char* lines, int line_len) {
    // Layout of the block: the generator count, three rows of rotation and translation for each
    // generator, then one centring translation per line. A count of 0 leaves the identity and the
    // centrings.
    int n = lines_in_use(lines, line_len);
    if (n < 1) return ST_LINES;
    int g = 0;
    {
        ftext::FreeReader r(line_at(lines, line_len, 0));
        if (!r.integer(g) || g < 0) return ST_LINES;
        // No space group needs more generators than it has operators, 48 rotations times 4
        // centring translations; a larger count describes no group, and bounding it here also keeps
        // the count of its lines within range.
        if (g > MAX_GENERATORS) return ST_NOT_A_GROUP;
        if (1 + 3 * g > n) return ST_LINES;
    }
    std::vector<Op> gens;
    for (int k = 0; k < g; ++k) {
        Op o{};
        for (int i = 0; i < 3; ++i) {
            double v[4];
            if (!numbers(line_at(lines, line_len, 1 + 3 * k + i), v, 4)) return ST_LINES;
            for (int j = 0; j < 3; ++j) {
                double r = std::round(v[j]);
                // Entries may be off by rounding, so 0.9995 is read as 1, but 0.5 is refused. The
                // bound also keeps the cast to int in range.
                if (std::fabs(v[j] - r) > 1e-3 || std::fabs(r) > 1000) return ST_NOT_A_GROUP;
                o.r[i][j] = static_cast<int>(r);
            }
            o.t[i] = v[3];
        }
        gens.push_back(o);
    }
    std::vector<Vec> cents;
    for (int k = 1 + 3 * g; k < n; ++k) {
        Vec v;
        if (!numbers(line_at(lines, line_len, k), v.data(), 3)) return ST_LINES;
        // A zero translation ends the list, and lines after it are not read.
        if (std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]) <= 0.0001) break;
        cents.push_back(v);
    }
    // Here the value is the number of generators, not of lines.
    d.lines_used = g;
    return generate(gens, cents, d.group);
}

// Decodes one word of three forms: '*' and a symbol, a number, or a bare symbol. On failure d may
// be partly filled, and symmetry_entry then replaces it.
int decode(std::string_view word, const float* cellpar, const char* lines, int line_len, Decoded& d) {
    if (word.empty()) return ST_UNKNOWN;
    // Decides between rhombohedral and hexagonal axes when the word has no suffix such as ":R".
    // Without a cell, hexagonal axes are taken.
    const bool rhombo = cellpar && rhombohedral_cell(cellpar);
    const char first = word[0];
    int row = -1;
    if (first == '*') {
        std::string_view symbol = word.substr(1);
        row = find_setting(symbol, rhombo);
        if (row < 0) return ST_UNKNOWN;
        d.spgr = std::string(symbol);
        d.latt = '*';
        d.nsg = SETTINGS[row].number;
    } else if (first == '-' || (first >= '0' && first <= '9')) {
        size_t colon = word.find(':');
        std::string_view suffix = colon == std::string_view::npos ? std::string_view() : word.substr(colon + 1);
        int n = 0;
        if (!ftext::parse_int(word.substr(0, colon), n)) return ST_UNKNOWN;
        if (n == 0) {
            d.latt = '0';
            d.nsg = 0;
            // Generators have no table row, so this returns before set_row_info and the reference
            // number stays 0.
            return generator_group(d, lines, line_len);
        }
        // The range is tested before n is negated below, so the negation cannot overflow.
        if (n < -230 || n > 230) return ST_UNKNOWN;
        row = find_number(n < 0 ? -n : n, suffix, rhombo);
        if (row < 0) return ST_UNKNOWN;
        // The sign is kept: -62 is reported as -62, while the reference number becomes 62.
        d.nsg = n;
        d.latt = n < 0 ? '-' : SETTINGS[row].hm_compact[0];
    } else {
        row = find_setting(word, rhombo);
        if (row < 0) return ST_UNKNOWN;
        d.spgr = std::string(word);
        d.latt = SETTINGS[row].hm_compact[0];
        d.nsg = SETTINGS[row].number;
    }
    set_row_info(d, row);
    int st = group_from_hall(SETTINGS[row].hall, d.group);
    if (st != ST_OK) return st;
    // Only '*' and '-' ask for setting lines. For other words the block is ignored and lines_used
    // stays 0.
    if (first == '*' || first == '-') return apply_setting(d, lines, line_len);
    return ST_OK;
}

// Fills a fixed-length field without a terminator: longer text is cut, shorter text is padded with
// blanks.
void put_text(char* dst, int len, std::string_view s) {
    if (!dst || len <= 0) return;
    int k = static_cast<int>(s.size()) < len ? static_cast<int>(s.size()) : len;
    std::memcpy(dst, s.data(), static_cast<size_t>(k));
    std::memset(dst + k, ' ', static_cast<size_t>(len - k));
}

// Column-major 3 x 4 [M | v].
void put34(float* out, const double M[3][3], const Vec& v) {
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) out[i + 3 * j] = static_cast<float>(M[i][j]);
    for (int i = 0; i < 3; ++i) out[9 + i] = static_cast<float>(v[i]);
}

}  // namespace

void MV_STDCALL symmetry_entry(char* text, std::int32_t text_len, std::int32_t* /*flag*/, float* cellpar,
                               std::int32_t* nsg, std::int32_t* nsym, std::int32_t* nlat, float* sgaux3,
                               float* sgaux9, float* symop, float* latvec, float* sgaux12a, float* sgaux12b,
                               float* sgaux12c, char* spgr, std::int32_t spgr_len, char* latt,
                               std::int32_t latt_len, std::int32_t* status, char* lines, std::int32_t line_len) {
    // The first word of the text.
    std::string_view t = text && text_len > 0 ? std::string_view(text, static_cast<size_t>(text_len)) : std::string_view();
    size_t b = t.find_first_not_of(' ');
    std::string_view word = b == std::string_view::npos ? std::string_view() : t.substr(b);
    // Only the first word counts, so a symbol must contain no spaces; P_n_m_a works because
    // find_setting drops underscores.
    word = word.substr(0, word.find(' '));

    Decoded d;
    int st = decode(word, cellpar, lines, line_len, d);
    if (st != ST_OK) {
        // P1, so that nothing of an earlier call survives.
        Decoded p1;
        p1.group.ops.assign(1, Op{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}});
        p1.group.lattice.assign(1, Vec{0, 0, 0});
        // An unknown symbol is still returned as text, without its '*'; a number leaves the text
        // blank.
        p1.spgr = d.spgr.empty() && !word.empty() && word[0] != '-' && (word[0] < '0' || word[0] > '9')
                      ? std::string(word[0] == '*' ? word.substr(1) : word)
                      : d.spgr;
        d = p1;
    }
    const Group& g = d.group;

    *status = st;
    *nsg = d.nsg;
    *nsym = static_cast<std::int32_t>(g.ops.size());
    *nlat = static_cast<std::int32_t>(g.lattice.size());
    // Unused operator slots read as zero. The closure stops at 48 operators, so the loop below
    // stays within the array.
    std::memset(symop, 0, sizeof(float) * 12 * 48);
    for (size_t s = 0; s < g.ops.size(); ++s) {
        float* m = symop + 12 * s;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) m[i + 3 * j] = static_cast<float>(g.ops[s].r[i][j]);
            m[9 + i] = static_cast<float>(g.ops[s].t[i]);
        }
    }
    std::memset(latvec, 0, sizeof(float) * 12);
    // The vectors run along the first index of a 4 x 3 column-major array: y of the second one is
    // at 1 + 4 = 5. The first is the zero translation.
    for (size_t l = 0; l < g.lattice.size(); ++l)
        for (int k = 0; k < 3; ++k) latvec[l + 4 * k] = static_cast<float>(g.lattice[l][k]);
    put_text(spgr, spgr_len, d.spgr);
    if (latt && latt_len > 0) put_text(latt, latt_len, std::string(1, d.latt));

    // Auxiliary blocks for the metric library.
    for (int i = 0; i < 3; ++i) sgaux3[i] = static_cast<float>(d.p[i]);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) sgaux9[i + 3 * j] = static_cast<float>(d.P[i][j]);
    std::memset(sgaux12a, 0, sizeof(float) * 12);
    for (const Op& o : g.ops) {
        bool inversion = true;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) inversion = inversion && o.r[i][j] == (i == j ? -1 : 0);
        if (inversion) {
            sgaux12a[0] = 1;
            // The operator -x + t leaves the point t/2 fixed, so a translation of 0.5 along x puts
            // the centre at 0.25.
            for (int i = 0; i < 3; ++i) sgaux12a[1 + i] = static_cast<float>(o.t[i] / 2);
            break;
        }
    }
    sgaux12a[4] = static_cast<float>(crystal_system(g));
    sgaux12a[5] = static_cast<float>(g.ops.size());
    sgaux12a[6] = static_cast<float>(g.lattice.size());
    sgaux12a[7] = static_cast<float>(d.reference_number);
    sgaux12a[8] = static_cast<float>(d.origin_choice);
    sgaux12a[9] = static_cast<float>(d.axes);
    sgaux12a[10] = static_cast<float>(d.lines_used);
    // Operators times centrings, the size of a general position: 48 x 4 = 192 for Fm-3m.
    sgaux12a[11] = static_cast<float>(g.ops.size() * g.lattice.size());
    put34(sgaux12b, d.P, d.p);
    // Q = P^-1; P was accepted by the transformation, so it is invertible.
    double Q[3][3];
    common::Mat33 P;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) P[i][j] = d.P[i][j];
    double det = P.determinant();
    if (std::fabs(det) < 1e-12) det = 1;
    const common::Mat33 inv = P.inverse(det);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) Q[i][j] = inv[i][j];
    // [Q | q] undoes [P | p], hence q = -Q.p: with P the identity, an origin at 0.25 along x gives
    // -0.25.
    Vec q{0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) q[i] -= Q[i][k] * d.p[k];
    put34(sgaux12c, Q, q);
}

}  // namespace sgcore
