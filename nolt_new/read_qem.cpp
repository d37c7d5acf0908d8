/*
 * Turns a database text into the program's structure record in two stages. READ_QEM collects cell,
 * symbol, setting lines and atom values in a temporary QemData, while it writes the header lines
 * and mineral name straight into PHASE_STRUCTURE. READ_THE_QEM_FILES then sets up the metric and
 * the symmetry, and converts the atoms one by one. The column header is analysed once by
 * GET_ATOM_FORMAT, and the spans it finds are applied to each atom line, so the text positions of
 * atom lines must stay as they are in the file.
 */
#include "read_qem.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "char.h"
#include "fixedtext.h"
#include "formatted_text.h"
#include "handle_data.h"
#include "mathconst.h"
#include "nolt_newmod.h"
#include "symmetry.h"
#include "textlines.h"
#include "boxes.h"

namespace nolt {

namespace {

// The order must match enum Key, since one index serves the keyword, its span and the atom's
// value.
constexpr const char* KEYS[NQEM_KEYS] = {"x",      "y",      "z",      "occ",    "Biso",   "Uiso",
                                         "B(1,1)", "B(2,2)", "B(3,3)", "B(1,2)", "B(1,3)", "B(2,3)",
                                         "U(1,1)", "U(2,2)", "U(3,3)", "U(1,2)", "U(1,3)", "U(2,3)"};
enum Key { KX, KY, KZ, KOCC, KBISO, KUISO, KB11, KB22, KB33, KB12, KB13, KB23, KU11, KU22, KU33, KU12, KU13, KU23 };

// A keyword can be present and still have no field; its value then stays 0, while the present flag
// goes on steering the choice of B and occupancy.
struct AtomFormat {
    bool present[NQEM_KEYS] = {};
    int first[NQEM_KEYS] = {};   // 1-based columns of each field; first 0: no field
    int last[NQEM_KEYS] = {};
};

bool begins_with(const char* line, const char* word) { return std::strncmp(line, word, std::strlen(word)) == 0; }

// The field of each keyword: from the column after the last non-blank character before the blank
// gap that precedes the keyword, to the keyword's last character.
AtomFormat GET_ATOM_FORMAT(const char* header) {
    AtomFormat f;
    std::string_view h(header, 80);
    for (int k = 0; k < NQEM_KEYS; ++k) {
        // The search is case-sensitive and takes the first occurrence within the first 80 columns.
        size_t at = h.find(KEYS[k]);
        if (at == std::string_view::npos) continue;
        f.present[k] = true;
        int end = static_cast<int>(at + std::strlen(KEYS[k]));   // 1-based last column
        if (k == KX) {
            // The x field starts at column 1 because READ_QEM blanks the atom label before the
            // fields are read.
            f.first[k] = 1;
            f.last[k] = end;
            continue;
        }
        int j = static_cast<int>(at) - 1;            // 0-based, the character before the keyword
        while (j >= 0 && h[static_cast<size_t>(j)] == ' ') --j;
        if (j < 0) continue;                          // nothing but blanks before it: no field
        // j is 0-based, so j + 2 is the 1-based column after that character. In a header with x in
        // column 11 and y in column 18, blanks between, x gets columns 1 to 11 and y gets 12 to
        // 18. Values are thus expected to end at or before the last column of their keyword.
        f.first[k] = j + 2;
        f.last[k] = end;
    }
    return f;
}

// One field of an atom line: a number, or a fraction p/q.
float READCOOR(const char* line, int first, int last) {
    // Unreadable text gives 0 rather than an error, so a damaged coordinate does not stop the
    // reading. A field 1/4 gives 0.25, and a denominator of 0.0001 or less in size gives 0.
    std::string_view field(line + first - 1, static_cast<size_t>(last - first + 1));
    size_t slash = field.find('/');
    double v = 0;
    if (slash != std::string_view::npos) {
        // CONVFRAC: the digits before the slash over the digits after it.
        double num = 0, den = 0;
        if (!ftext::read_fixed_real(field.substr(0, slash), num) || !ftext::read_fixed_real(field.substr(slash + 1), den))
            return 0.0f;
        if (std::fabs(den) <= 0.0001) return 0.0f;
        return static_cast<float>(num / den);
    }
    // The bound of 3.0e38 lies just under the largest float, so the conversion below cannot
    // overflow.
    if (!ftext::read_fixed_real(field, v) || !std::isfinite(v) || std::fabs(v) > 3.0e38) return 0.0f;
    return static_cast<float>(v);
}

// labels and values run in parallel, one entry per atom and natom in all. symbol has no value
// until CHECK_IF_CELL has accepted a line.
struct QemData {
    float cell[6] = {};
    char symbol[80];
    int natom = 0;
    std::vector<FText<20>> labels;
    std::vector<std::array<float, NQEM_KEYS>> values;
    AtomFormat format;
    bool has_shift = false, has_matrix = false;
    float shift[3] = {};
    float matrix[3][3] = {};
};

// Reads the setting lines up to the "atom" line, which is left in `line`.  0, or 5 for more than
// four setting lines, or 17 when the file ends first.
int GET_NONSTANDARDSG(DataFile& file, char* line, QemData& q) {
    char lines[4][LINELEN];
    int n = 0;
    for (;;) {
        if (!file.read(line, LINELEN)) return 17;
        if (begins_with(line, "atom")) break;
        // Tested before storing, so a fifth line is refused instead of being written past the
        // array.
        if (n == 4) return 5;
        std::memcpy(lines[n++], line, LINELEN);
    }
    // Stops at the first number it cannot read; the remaining elements keep the zeros QemData
    // began with.
    auto read3 = [](const char* text, float* out) {
        ftext::FreeReader in(std::string_view(text, LINELEN));
        for (int i = 0; i < 3; ++i)
            if (!in.real(out[i])) return;
    };
    // The number of lines decides their meaning: one is a shift, three are a matrix, four are a
    // shift followed by a matrix. With 0 or 2 lines neither flag is set.
    if (n == 1 || n == 4) {
        q.has_shift = true;
        read3(lines[0], q.shift);
    }
    if (n == 3 || n == 4) {
        q.has_matrix = true;
        for (int r = 0; r < 3; ++r) read3(lines[n == 3 ? r : r + 1], q.matrix[r]);
    }
    return 0;
}

bool is_end_line(const char* line) {
    // A blank or control character in column 1 ends the atom list, so an indented line counts as
    // its end.
    unsigned char c = static_cast<unsigned char>(line[0]);
    return c <= 32 || begins_with(line, "End") || begins_with(line, "END") || begins_with(line, "end");
}

int READ_QEM(DataFile& file, QemData& q) {
    PhaseStructure& p = PHASE_STRUCTURE;
    for (int i = 1; i <= MAXHEADER; ++i) p.HEADER_LINES(i).clear();
    p.NHEADER = 0;
    char line[LINELEN];
    do {
        if (!file.read(line, LINELEN)) return 4;
        SHIFT_LEFT(line, LINELEN);
    } while (len_trim(line, LINELEN) == 0);
    bool first = true;
    // A title is recognised only by failing the cell test, so the loop runs until a line begins
    // with six numbers and has at most one word after them.
    while (!CHECK_IF_CELL(line, LINELEN, q.cell, q.symbol)) {
        if (first) {
            QEM_FIRST_LINE = std::string_view(line, LINELEN);
            p.MINERAL_NAME = std::string_view(line, LINELEN);
            first = false;
        }
        // The first 20 header lines are kept; a later one replaces the 20th.
        if (p.NHEADER < MAXHEADER) ++p.NHEADER;
        p.HEADER_LINES(p.NHEADER) = rtrim(std::string_view(line, LINELEN));
        if (!file.read(line, LINELEN)) return 4;
        SHIFT_LEFT(line, LINELEN);
        if (begins_with(line, "END") || begins_with(line, "end")) return 4;
    }
    // A symbol starting with an asterisk announces setting lines, which run up to the line
    // beginning with "atom". Otherwise the very next line is taken as the column header, whatever
    // it contains.
    if (q.symbol[0] == '*') {
        int r = GET_NONSTANDARDSG(file, line, q);
        if (r != 0) return r;
    } else if (!file.read(line, LINELEN)) {
        return 17;
    }
    q.format = GET_ATOM_FORMAT(line);

    bool have = file.read(line, LINELEN);
    while (have) {
        if (q.natom == MAXATOMS) return 5;
        ++q.natom;
        char work[LINELEN];
        // The label is taken from a shifted copy, because shifting the line itself would move its
        // values out of their columns.
        std::memcpy(work, line, LINELEN);
        SHIFT_LEFT(work, LINELEN);
        int k = 0;
        GET_COLUMNS(work, LINELEN, k);
        q.labels.emplace_back(std::string_view(work, static_cast<size_t>(k < 20 ? k : 20)));
        // Blank the label where it stands, so that the x field (from column 1) sees only its value.
        int start = 0;
        while (start < LINELEN && line[start] == ' ') ++start;
        for (int i = start; i < LINELEN && line[i] != ' '; ++i) line[i] = ' ';
        std::array<float, NQEM_KEYS> v{};
        // A column without a field is skipped, which also keeps READCOOR from starting before the
        // line at first = 0.
        for (int key = 0; key < NQEM_KEYS; ++key)
            if (q.format.present[key] && q.format.first[key] > 0) v[static_cast<size_t>(key)] = READCOOR(line, q.format.first[key], q.format.last[key]);
        // A missing, unreadable or zero occupancy counts as full occupancy.
        if (std::fabs(v[KOCC]) < 0.0001f) v[KOCC] = 1.0f;
        q.values.push_back(v);
        have = file.read(line, LINELEN);
        // The end test applies from the second atom line on; the first line after the column
        // header is taken as an atom without it.
        if (have && is_end_line(line)) break;
    }
    return 0;
}

std::string fixed_line(const float* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += ftext::F(v[i], 10, 5);
    return s;
}

}  // namespace

// Takes words off the front of a copy, so the caller's line stays whole for use as a header line.
// "5 5 5 90 90 120 P3" passes with the symbol P3, but a symbol written in several words, such as
// "P 3", leaves text over and fails. Without a seventh word the symbol is blank and the line still
// passes.
bool CHECK_IF_CELL(const char* line, int length, float cell[6], char symbol[80]) {
    char copy[80];
    set_fixed(copy, 80, std::string_view(line, static_cast<size_t>(length < 80 ? length : 80)));
    float values[6];
    for (int i = 0; i < 6; ++i) {
        SHIFT_LEFT(copy, 80);
        int k = 0;
        GET_COLUMNS(copy, 80, k);
        if (k == 0) return false;
        double v = 0;
        if (!ftext::read_fixed_real(std::string_view(copy, static_cast<size_t>(k)), v) || !std::isfinite(v) ||
            std::fabs(v) > 3.0e38)
            return false;
        values[i] = static_cast<float>(v);
        TRIM_WORD(copy, 80);
    }
    SHIFT_LEFT(copy, 80);
    int k = 0;
    GET_COLUMNS(copy, 80, k);
    char sym[80];
    set_fixed(sym, 80, std::string_view(copy, static_cast<size_t>(k)));
    TRIM_WORD(copy, 80);
    if (len_trim(copy, 80) != 0) return false;
    // The outputs are written only after the last test, so a refused line leaves cell and symbol
    // unchanged.
    for (int i = 0; i < 6; ++i) cell[i] = values[i];
    std::memcpy(symbol, sym, 80);
    return true;
}

// The first letter is raised to upper case and the second kept only if it is lower case, with OH
// as the exception: "si" gives Si, while "SI" gives S. A pair unknown to ATOMICNO is tried again
// as its first letter alone. When bad is set, out is not written.
void FILTER_ATOM_NAMES(const char in[2], char out[2], bool& bad) {
    char a = in[0], b = in[1];
    bad = false;
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (!(a >= 'A' && a <= 'Z')) {
        bad = true;
        return;
    }
    if (!(a == 'O' && b == 'H') && !(b >= 'a' && b <= 'z')) b = ' ';
    char pair[2] = {a, b};
    int z = 0;
    bool ok = false;
    ATOMICNO(pair, z, ok);
    if (!ok) {
        pair[1] = ' ';
        ATOMICNO(pair, z, ok);
        if (!ok) {
            bad = true;
            return;
        }
    }
    out[0] = pair[0];
    out[1] = pair[1];
}

float COMPUTE_ISOB(const float v[NQEM_KEYS], const bool present[NQEM_KEYS], const float cellpar[6]) {
    const bool hasb = present[KB11], hasu = present[KU11];
    if ((hasb && v[KB11] < 1e-5f) || (!hasb && hasu && v[KU11] < 1e-5f)) return 0.0f;
    const float pi = common::PI_F, rad = pi / 180.0f;
    // g is the metric tensor of the cell, made from the lengths in cellpar[0] to [2] and the
    // angles in degrees in [3] to [5].
    float g[3][3];
    g[0][0] = cellpar[0] * cellpar[0];
    g[1][1] = cellpar[1] * cellpar[1];
    g[2][2] = cellpar[2] * cellpar[2];
    g[0][1] = g[1][0] = cellpar[0] * cellpar[1] * std::cos(cellpar[5] * rad);
    g[0][2] = g[2][0] = cellpar[0] * cellpar[2] * std::cos(cellpar[4] * rad);
    g[1][2] = g[2][1] = cellpar[1] * cellpar[2] * std::cos(cellpar[3] * rad);
    float beta[3][3];
    auto sym = [&](float b11, float b22, float b33, float b12, float b13, float b23) {
        beta[0][0] = b11;
        beta[1][1] = b22;
        beta[2][2] = b33;
        beta[0][1] = beta[1][0] = b12;
        beta[0][2] = beta[2][0] = b13;
        beta[1][2] = beta[2][1] = b23;
    };
    if (hasu) {
        float det = g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) - g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0]) +
                    g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]);
        // Written as a negated comparison so that a NaN determinant is refused as well as a tiny
        // one.
        if (!(std::fabs(det) >= 1e-20f)) return 0.0f;
        // s11, s22 and s33 are the diagonal of the inverse metric, the squared reciprocal axis
        // lengths that scale U to beta. For a cubic cell of edge 10, g11 is 100 and s11 is 0.01; U
        // of 0.01 on the three diagonal terms then gives B = 0.79, the same as 8 pi^2 U.
        float s11 = (g[1][1] * g[2][2] - g[1][2] * g[2][1]) / det;
        float s22 = (g[0][0] * g[2][2] - g[0][2] * g[2][0]) / det;
        float s33 = (g[0][0] * g[1][1] - g[0][1] * g[1][0]) / det;
        float c = 2.0f * pi * pi;
        sym(c * v[KU11] * s11, c * v[KU22] * s22, c * v[KU33] * s33, c * v[KU12] * std::sqrt(s11 * s22),
            c * v[KU13] * std::sqrt(s11 * s33), c * v[KU23] * std::sqrt(s22 * s33));
    } else {
        sym(v[KB11], v[KB22], v[KB33], v[KB12], v[KB13], v[KB23]);
    }
    float sum = 0;
    // The sum runs over all nine elements, so each off-diagonal term counts twice, as the
    // symmetric tensor requires.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) sum += beta[i][j] * g[i][j];
    return 4.0f / 3.0f * sum;
}

void READ_THE_QEM_FILES(DataFile& file, int& result) {
    PhaseStructure& p = PHASE_STRUCTURE;
    p.FILE_TYPE = "qem";
    QemData q;
    result = READ_QEM(file, q);
    if (result != 0) return;

    p.CELL.LATT[0] = q.symbol[0];
    std::memcpy(p.CELL.SPGR, q.symbol, 10);
    for (int i = 0; i < 6; ++i) p.CELL.CELLPAR(i + 1) = q.cell[i];
    float det = 0;
    if (!METR(p.CELL.CELLPAR, p.GSTAR, det)) {
        result = -1;   // message 27 shown
        return;
    }

    // The whole space-group text of the file goes to the symmetry library, with the setting lines
    // the file gave (origin shift first, then the transformation rows).
    std::string_view sg_text = rtrim(std::string_view(q.symbol, 80));
    // Tested here because CHECK_IF_CELL also accepts a line of six numbers alone.
    if (sg_text.empty()) {
        result = 4;   // a cell line without a space group
        return;
    }
    // Four rows hold the largest case, one shift and three matrix rows; nset counts the rows in
    // use.
    char settings[4][100];
    int nset = 0;
    if (q.has_shift) set_fixed(settings[nset++], 100, fixed_line(q.shift, 3));
    if (q.has_matrix)
        for (int r = 0; r < 3; ++r) set_fixed(settings[nset++], 100, fixed_line(q.matrix[r], 3));
    int status = 0;
    GET_SYMMETRY_FOR_QEM(status, sg_text, settings, nset);
    if (status != 0) {
        result = -1;   // reported by the space-group routine
        return;
    }

    p.NATOM = q.natom;
    for (int i = 1; i <= q.natom; ++i) {
        const auto& v = q.values[static_cast<size_t>(i - 1)];
        const FText<20>& label = q.labels[static_cast<size_t>(i - 1)];
        char symbol[2];
        bool bad = false;
        FILTER_ATOM_NAMES(label.data(), symbol, bad);
        if (bad) {
            NAMES_REPLACED = true;
            common::TEXT_MESSAGE("The program does not recognize the atom name: " + std::string(label.data(), 2) +
                                       ". Atom name assigned H",
                                   MESSAGE_TITLE);
            // An unknown name does not stop the reading: the atom is kept as H, and NAMES_REPLACED
            // records the change.
            symbol[0] = 'H';
            symbol[1] = ' ';
        }
        p.ATOM_SYMBOL(i)[0] = symbol[0];
        p.ATOM_SYMBOL(i)[1] = symbol[1];
        p.ATOM_BXYZ(i, 2) = v[KX];
        p.ATOM_BXYZ(i, 3) = v[KY];
        p.ATOM_BXYZ(i, 4) = v[KZ];
        p.ATOM_BXYZ(i, 5) = 1.0f;
        float b = 0;
        if (q.format.present[KBISO]) b = v[KBISO];
        // Uiso overrides Biso when both columns exist, through B = 8 pi^2 U: 0.01 gives 0.79. The
        // anisotropic values are used only if the result is still below 0.001.
        if (q.format.present[KUISO]) b = 8.0f * common::PI_F * common::PI_F * v[KUISO];
        if ((q.format.present[KB11] || q.format.present[KU11]) && b < 0.001f)
            b = COMPUTE_ISOB(v.data(), q.format.present, q.cell);
        if (!CHECK_DISPLACEMENT(rtrim(std::string_view(label.data(), 20)), b)) {
            // Only the atoms before the refused one are complete, so the count is cut back to
            // them.
            p.NATOM = i - 1;
            result = -1;   // reported, with the atom named
            return;
        }
        p.ATOM_BXYZ(i, 1) = b;
        p.ATOM_OCC(i) = q.format.present[KOCC] ? v[KOCC] : 1.0f;
    }
}

}  // namespace nolt
