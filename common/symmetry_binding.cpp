#include "symmetry_binding.h"

#include <cmath>
#include <cstring>
#include <string>

#include "fixedtext.h"
#include "formatted_text.h"
#include "matrix.h"
#include "port.h"
#include "textlines.h"

namespace common {

namespace {

Port<SymmetryBinding> symmetry_binding;

constexpr int WORKLEN = 255;   // the cell line is split in a work text of this length
constexpr int SGTEXTLEN = 100; // the space-group text handed to SYMMETRY

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Three plain numbers at the start of a setting or lattice line.  A fraction p/q is no number
// here: such a line fails the read like any other unreadable one.
bool three_numbers(const char* line, int length, double v[3]) {
    ftext::FreeReader r(trimmed_view(line, length));
    for (int i = 0; i < 3; ++i)
        if (!r.real(v[i])) return false;
    return true;
}

}  // namespace

int SymmetryBinding::open(const char*, int, SYMMETRY_ROUTINE* routine) {
    *routine = nullptr;
    return SYMBIND_NO_LIBRARY;
}

SymmetryBinding* SET_SYMMETRY_BINDING(SymmetryBinding* binding) { return symmetry_binding.install(binding); }

void READCELL(char* line, int length, bool& is_cell, CellBlock& cell) {
    is_cell = false;
    // Everything is decided on copies, so that a line that is no cell line comes back unchanged.
    char work[WORKLEN];
    set_fixed(work, WORKLEN, std::string_view(line, static_cast<size_t>(length)));
    WORDLIST words;
    int count = 0;
    READLN(work, WORKLEN, words, count);
    if (count != 7) return;
    for (int w = 0; w < 6; ++w) {
        int n = len_trim(words[w], WORDLEN);
        for (int i = 0; i < n; ++i)
            if (!is_digit(words[w][i]) && words[w][i] != '.') return;
    }
    float cellpar[6];
    ftext::FreeReader r(std::string_view(line, static_cast<size_t>(length)));
    for (float& v : cellpar)
        if (!r.real(v)) return;

    std::string rest(line, static_cast<size_t>(length));
    char* t = rest.data();
    for (int w = 0; w < 6; ++w) {
        SHIFT_LEFT(t, length);
        TRIM_WORD(t, length);
    }
    SHIFT_LEFT(t, length);

    const char latt = t[0];
    int nsg = cell.NSG;
    if (latt == '-' || is_digit(latt)) {
        // A word such as a lone '-' or "2x" is no space-group number: the line is no cell line.
        int k = 0;
        GET_COLUMNS(t, length, k);
        if (!ftext::parse_int(std::string_view(t, static_cast<size_t>(k)), nsg)) return;
        blank_fixed(cell.SPGR, 10);
    } else {
        set_fixed(cell.SPGR, 10, std::string_view(t, static_cast<size_t>(length < 10 ? length : 10)));
    }
    cell.NSG = nsg;
    cell.LATT[0] = latt;
    for (int i = 1; i <= 6; ++i) cell.CELLPAR(i) = cellpar[i - 1];
    std::memcpy(line, t, static_cast<size_t>(length));
    is_cell = true;
}


void READSYMIFTHERE(char first, LineFile& file, int& status, SYMLINES& lines, const SymFeedback& feedback) {
    status = 0;
    for (auto& l : lines) blank_fixed(l, SYMTXTLEN);
    auto fail = [&](int message) {
        feedback.message(message);
        status = 2;
    };
    double v[3];

    if (first == '0') {
        int g = 0;
        if (!file.read(lines[0], SYMTXTLEN)) return fail(30);
        ftext::FreeReader r(trimmed_view(lines[0], SYMTXTLEN));
        if (!r.integer(g)) return fail(30);
        // The count line, three lines per generator and at least the closing lattice line must fit
        // into the 14 lines; a larger block is refused rather than written past the table.  A
        // negative count asks for no generator lines: the lattice lines follow the count.
        if (1 + 3LL * g + 1 > NSYMTXT) return fail(31);
        int next = 1;
        for (long long i = 0; i < 3LL * g; ++i)
            if (!file.read(lines[next++], SYMTXTLEN)) return fail(31);
        for (int k = 0; k < 5; ++k) {
            if (next >= NSYMTXT) return fail(32);
            char* l = lines[next++];
            if (!file.read(l, SYMTXTLEN) || !three_numbers(l, SYMTXTLEN, v)) return fail(32);
            if (std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]) <= 0.0001) break;
        }
        return;
    }

    if (first == '-' || first == '*') {
        if (!file.read(lines[0], SYMTXTLEN) || !three_numbers(lines[0], SYMTXTLEN, v)) return fail(33);
        // Lines 2 and 3 come as a pair (the first two axes need the third); when either is missing
        // the lines read are given back to the caller and the setting is the origin shift alone.
        int read = 0;
        bool ok = true;
        for (int i = 1; i <= 2 && ok; ++i) {
            if (!file.read(lines[i], SYMTXTLEN)) { ok = false; break; }
            ++read;
            ok = three_numbers(lines[i], SYMTXTLEN, v);
        }
        if (!ok) {
            blank_fixed(lines[1], SYMTXTLEN);
            blank_fixed(lines[2], SYMTXTLEN);
            file.back(read);
            return;
        }
        if (!file.read(lines[3], SYMTXTLEN)) {
            blank_fixed(lines[3], SYMTXTLEN);
            return;
        }
        if (!three_numbers(lines[3], SYMTXTLEN, v)) {
            blank_fixed(lines[3], SYMTXTLEN);
            file.back(1);
        }
    }
}

int CALL_SYMMETRY(std::string_view folder, char* text, LOGICAL flag, CellBlock& cell, SYMLINES& lines,
                  int& status, const SymFeedback& feedback) {
    SYMMETRY_ROUTINE routine = nullptr;
    SymmetryBinding& binding = symmetry_binding.get();
    int bind = binding.open(folder.data(), static_cast<int>(folder.size()), &routine);
    if (bind == SYMBIND_NO_LIBRARY) {
        feedback.error("Unable to load Symmetry.dll");
        return bind;
    }
    if (bind != SYMBIND_OK || !routine) {
        binding.close();
        feedback.error("Unable to load Symmetry routine");
        return SYMBIND_NO_ROUTINE;
    }
    std::int32_t st = 0;
    routine(text, SGTEXTLEN, &flag, cell.CELLPAR.data(), &cell.NSG, &cell.NSYM, &cell.NLAT, cell.SGAUX3.data(),
            cell.SGAUX9.data(), cell.SYMOP.data(), cell.LATVEC.data(), cell.SGAUX12A.data(),
            cell.SGAUX12B.data(), cell.SGAUX12C.data(), cell.SPGR, 10, cell.LATT, 1, &st, &lines[0][0],
            SYMTXTLEN);
    binding.close();
    status = st;
    return SYMBIND_OK;
}

namespace {

// The error box for a space group that SYMMETRY could not interpret, naming the word of the file.
void report_unreadable(const char* text, int length, const SymFeedback& feedback) {
    std::string_view t = trimmed_view(text, length);
    size_t start = t.find_first_not_of(' ');
    std::string_view word = start == std::string_view::npos ? std::string_view() : t.substr(start);
    word = word.substr(0, word.find(' '));
    feedback.error("Unable to interpret the space group \"" + std::string(word) + "\"");
}

}  // namespace

void GET_SYMMETRY(bool& failed, char* line, int length, bool& is_cell, LineFile& file, CellBlock& cell,
                  SYMLINES& lines, std::string_view program_folder, const SymFeedback& feedback) {
    failed = false;
    READCELL(line, length, is_cell, cell);
    if (!is_cell) return;
    int status = 0;
    READSYMIFTHERE(cell.LATT[0], file, status, lines, feedback);
    if (status != 0) {
        failed = true;
        return;
    }
    char text[SGTEXTLEN];
    set_fixed(text, SGTEXTLEN, std::string_view(line, static_cast<size_t>(length)));
    if (CALL_SYMMETRY(program_folder, text, LTRUE, cell, lines, status, feedback) != SYMBIND_OK) {
        failed = true;
        return;
    }
    // An uninterpreted space group fails the data set rather than drawing it with wrong operators.
    if (status != 0) {
        report_unreadable(line, length, feedback);
        failed = true;
    }
}


void GET_QEM_SYMMETRY(const char* text, int text_len, bool& failed, bool flag, SYMLINES& lines, CellBlock& cell,
                      std::string_view program_folder, int* status, const SymFeedback& feedback) {
    failed = false;
    char padded[SGTEXTLEN];
    set_fixed(padded, SGTEXTLEN, std::string_view(text, static_cast<size_t>(text_len < SGTEXTLEN ? text_len : SGTEXTLEN)));
    cell.LATT[0] = padded[0] == '*' ? '*' : ' ';
    int st = 0;
    if (CALL_SYMMETRY(program_folder, padded, to_logical(flag), cell, lines, st, feedback) != SYMBIND_OK) {
        failed = true;
        if (status) *status = -1;
        return;
    }
    if (status) *status = st;
    if (st != 0) report_unreadable(text, text_len, feedback);
}


void METR(bool& ok, CellBlock& cell, const SymFeedback& feedback) {
    ok = true;
    const double rad = 0.017453292;
    const double a = cell.CELLPAR(1), b = cell.CELLPAR(2), c = cell.CELLPAR(3);
    const double ca = std::cos(cell.CELLPAR(4) * rad), cb = std::cos(cell.CELLPAR(5) * rad),
                 cg = std::cos(cell.CELLPAR(6) * rad);
    auto& g = cell.GMET;
    g(1, 1) = static_cast<float>(a * a);
    g(2, 2) = static_cast<float>(b * b);
    g(3, 3) = static_cast<float>(c * c);
    g(1, 2) = g(2, 1) = static_cast<float>(a * b * cg);
    g(1, 3) = g(3, 1) = static_cast<float>(a * c * cb);
    g(2, 3) = g(3, 2) = static_cast<float>(b * c * ca);
    float d = 0;
    INV3(g.data(), cell.GSTAR.data(), d);
    // The squared volume relative to the squared edge product, 1 - cos²α - cos²β - cos²γ +
    // 2 cosα cosβ cosγ, is computed from the angles alone: a flat cell (an angle of 0, or angles that
    // close up) has a near-zero single-precision determinant that may still pass the absolute test.
    if (!(d >= 0.001f) || !(RELATIVE_CELL_VOLUME2(ca, cb, cg) >= MIN_RELATIVE_VOLUME2)) {
        feedback.message(5);
        ok = false;
    }
}


}  // namespace common
