#include "symoptexts.h"

#include <cmath>

#include "formatted_text.h"
#include "tables.h"

namespace morvalin {

namespace {

// Fractions of twelfths that translations are written with, for n = 1 to 11.
const char* const FRACTIONS[12] = {"", "1/12", "1/6", "1/4", "1/3", "5/12", "1/2", "7/12", "2/3", "3/4", "5/6", "11/12"};

int twelfths(float t) { return static_cast<int>(std::lround(12.0 * std::fabs(t))); }

bool all_blank(const std::string& s, int from, int to) {   // positions 1-based, inclusive
    for (int p = from; p <= to; ++p)
        if (s[static_cast<size_t>(p - 1)] != ' ') return false;
    return true;
}

void put(std::string& s, int pos, char c) { s[static_cast<size_t>(pos - 1)] = c; }

// One coefficient term: sign at `pos`, its digit at pos + 1 (blank for 1), the letter at pos + 2.
// The first term has no '+' sign; a zero term clears its sign position.
void term(std::string& s, int pos, float a, char letter) {
    if (a < -0.001f) put(s, pos, '-');
    else if (pos > 1 && !all_blank(s, 1, pos - 1)) put(s, pos, '+');
    if (std::fabs(a) > 0.001f) {
        const int n = static_cast<int>(std::lround(std::fabs(a)));
        put(s, pos + 1, n == 1 ? ' ' : static_cast<char>('0' + (n > 9 ? 9 : n)));
        put(s, pos + 2, letter);
    } else {
        put(s, pos, ' ');
    }
}

// The text with its blanks removed, padded to its length.
std::string closed_up(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    out.resize(s.size(), ' ');
    return out;
}

}  // namespace

std::string ALPLAT(int L) {
    std::string text;
    for (int j = 1; j <= 3; ++j) {
        const float t = LATVEC(L, j);
        const int n = twelfths(t);
        if (std::fabs(t) <= 0.001f) text += "     0";
        else if (n >= 1 && n <= 11) text += ftext::X(6 - static_cast<int>(std::string(FRACTIONS[n]).size())) + FRACTIONS[n];
        else text += ftext::F(t, 6, 2);
    }
    return text;
}

std::array<std::string, 3> ALPXYZ(int S) {
    std::array<std::string, 3> out;
    for (int i = 1; i <= 3; ++i) {
        std::string s(15, ' ');
        term(s, 1, SYMOP(i, 1, S), 'x');
        term(s, 4, SYMOP(i, 2, S), 'y');
        term(s, 7, SYMOP(i, 3, S), 'z');
        const float t = SYMOP(i, 4, S);
        if (t < -0.001f) put(s, 10, '-');
        else if (!all_blank(s, 1, 9)) put(s, 10, '+');
        const int n = twelfths(t);
        if (std::fabs(t) <= 0.001f) {
            for (int p = 10; p <= 15; ++p) put(s, p, ' ');
        } else if (n >= 1 && n <= 11) {
            s.replace(10, std::string(FRACTIONS[n]).size(), FRACTIONS[n]);
        }
        s = closed_up(s);
        // Components without a leading minus move right by one, so that they line up with those
        // that have one.
        if (s[0] != '-') s = (" " + s).substr(0, 15);
        // A sign with nothing after it (a translation that is no twelfth) disappears.
        for (size_t p = 0; p + 1 < s.size(); ++p)
            if ((s[p] == '+' || s[p] == '-') && s[p + 1] == ' ') s[p] = ' ';
        if (s.back() == '+' || s.back() == '-') s.back() = ' ';
        out[static_cast<size_t>(i - 1)] = s;
    }
    return out;
}

std::array<std::string, 3> ALPHAHKL(int S) {
    std::array<std::string, 3> out;
    for (int c = 1; c <= 3; ++c) {
        std::string s(12, ' ');
        // Column c of the rotation: the transpose of the direct operator acts on h, k, l.
        term(s, 1, SYMOP(1, c, S), 'h');
        term(s, 4, SYMOP(2, c, S), 'k');
        term(s, 7, SYMOP(3, c, S), 'l');
        out[static_cast<size_t>(c - 1)] = closed_up(s);
    }
    return out;
}

void GENXYZ(std::vector<std::string>& lines) {
    lines.push_back("Symmetry Transformations");
    lines.push_back("Lattice vectors:");
    for (int L = 1; L <= NLAT; ++L) lines.push_back(ftext::I(L, 4) + ftext::X(2) + ALPLAT(L));
    lines.push_back("Direct Symmetry Generators");
    for (int S = 1; S <= NSYM; ++S) {
        std::string line = ftext::I(S, 4) + ftext::X(2);
        for (const std::string& t : ALPXYZ(S)) line += ftext::A(t, 10);
        lines.push_back(line);
    }
}

void RLV(std::vector<std::string>& lines) {
    lines.push_back("Reciprocal Symmetry Generators");
    std::vector<std::array<std::string, 3>> table;
    for (int S = 1; S <= NSYM; ++S) table.push_back(ALPHAHKL(S));
    // A column in which some operator begins with a minus moves every other text right by one.
    for (size_t c = 0; c < 3; ++c) {
        bool minus = false;
        for (const auto& row : table) minus = minus || row[c][0] == '-';
        if (!minus) continue;
        for (auto& row : table)
            if (row[c][0] != '-') row[c] = (" " + row[c]).substr(0, 12);
    }
    for (int S = 1; S <= NSYM; ++S) {
        std::string line = ftext::I(S, 5) + ftext::X(5);
        for (const std::string& t : table[static_cast<size_t>(S - 1)]) line += ftext::A(t, 6);
        lines.push_back(line);
    }
}

void WRITE_SYMMETRY_OPERATIONS(std::vector<std::string>& lines) {
    GENXYZ(lines);
    RLV(lines);
}

}  // namespace morvalin
