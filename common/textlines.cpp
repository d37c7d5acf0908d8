/*
 * Texts are fixed-length, blank-padded buffers edited in place, and each routine finds the used
 * length again from the trailing blanks. READLN splits a line by a repeated cycle: measure the
 * first word, copy it, blank it out, shift the rest left. Measuring and blanking both start at the
 * first character, so leading blanks must be shifted away before either. The coordinate and label
 * routines work on single words and give up without a result when one does not read as expected.
 */
#include "textlines.h"

#include <cmath>
#include <cstring>

#include "fixedtext.h"
#include "formatted_text.h"

void SHIFT_LEFT(char* text, int length) {
    int n = len_trim(text, length);
    if (n == 0) return;
    int lead = 0;
    while (lead < n && text[lead] == ' ') ++lead;
    if (lead == 0) return;
    // Source and target overlap, hence memmove. With "  ab", n is 4 and lead 2: two characters
    // move to the front and the two places they leave are blanked.
    std::memmove(text, text + lead, static_cast<size_t>(n - lead));
    std::memset(text + n - lead, ' ', static_cast<size_t>(lead));
}

// The count is 0 for an empty text and also for one that starts with a blank. The characters 0 and
// 255 end a word here but not in TRIM_WORD; READLN filters both out first, so there the two agree
// on the word.
void GET_COLUMNS(const char* text, int length, int& count) {
    int n = len_trim(text, length);
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == 0 || c == 255) { count = i; return; }
    }
    count = n;
}

void TRIM_WORD(char* text, int length) {
    int n = len_trim(text, length);
    for (int i = 0; i < n; ++i) {
        if (text[i] == ' ') return;
        text[i] = ' ';
    }
}

void FILTERLINE(char* line, int length) {
    int n = len_trim(line, length);
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c < 32 || c > 126) line[i] = ' ';
    }
}

void READLN(char* line, int length, char (*words)[WORDLEN], int& count) {
    count = 0;
    FILTERLINE(line, length);
    for (int i = 0; i < MAXWORDS; ++i) blank_fixed(words[i], WORDLEN);
    SHIFT_LEFT(line, length);
    for (;;) {
        int k = 0;
        GET_COLUMNS(line, length, k);
        // After the shift, a width of 0 can only mean that nothing is left. An 18th word stops the
        // loop and stays in the line; otherwise the line comes back blank.
        if (k == 0 || count == MAXWORDS) return;
        set_fixed(words[count], WORDLEN, std::string_view(line, static_cast<size_t>(k)));
        ++count;
        TRIM_WORD(line, length);
        SHIFT_LEFT(line, length);
    }
}

// Unlike READLN, this leaves the word in the line, merely shifted to the front.
void GET_FIRST_WORD(char* line, int length, char* word, int wordlength) {
    SHIFT_LEFT(line, length);
    int k = 0;
    GET_COLUMNS(line, length, k);
    set_fixed(word, wordlength, std::string_view(line, static_cast<size_t>(k < wordlength ? k : wordlength)));
}

// When a later coordinate fails, those before it are already stored, so xyz counts only when ok is
// true. The word "1/4" gives 1 over 4, stored as 0.25.
void READ_XYZ(const char* words, int word_length, float* xyz, bool& ok) {
    ok = false;
    for (int i = 0; i < 3; ++i) {
        std::string_view w = trimmed_view(words + i * word_length, word_length);
        // Each part is read as a number on its own: it ends at a blank or a comma, so "0.5,0.3"
        // reads 0.5, and a fraction p/q is the numerator before the first '/' over the rest.
        const size_t slash = w.find('/');
        double v = 0;
        if (slash == std::string_view::npos) {
            if (!ftext::read_first_real(w, v)) return;
        } else {
            double num = 0, den = 0;
            if (!ftext::read_first_real(w.substr(0, slash), num)) return;
            if (!ftext::read_first_real(w.substr(slash + 1), den)) return;
            // A zero denominator would give an infinite coordinate that no later step can reduce.
            if (den == 0.0) return;
            v = num / den;
        }
        // Values beyond single precision would become infinite coordinates.
        if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return;
        xyz[i] = static_cast<float>(v);
    }
    ok = true;
}

void CONVERT_ATOMIC_NUMBERS_TO_ATOM_NAMES(char* label, int length) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // A position past the end counts as blank, so a one-character label "8" still qualifies and
    // becomes "O ". A label such as "1A" stays as it is.
    auto digit_or_blank = [&](int i) { return i >= length || digit(label[i]) || label[i] == ' '; };
    if (length < 1 || !digit(label[0]) || !digit_or_blank(1) || !digit_or_blank(2)) return;
    int n = 0;
    ftext::FreeReader r(std::string_view(label, static_cast<size_t>(length < 3 ? length : 3)));
    if (!r.integer(n)) return;
    if (n < 1 || n > 99) return;
    set_fixed(label, length, QEM_ELEMENTS[n]);
}

const char* const QEM_ELEMENTS[100] = {
    "  ",
    "H ", "He", "Li", "Be", "B ", "C ", "N ", "O ", "F ", "Ne", "Na", "Mg", "Al", "Si", "P ", "S ", "Cl",
    "Ar", "K ", "Ca", "Sc", "Ti", "V ", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se",
    "Br", "Kr", "Rb", "Sr", "Y ", "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb",
    "Te", "I ", "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er",
    "Tm", "Yb", "Lu", "Hf", "Ta", "W ", "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At",
    "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U ", "Np", "Pu", "Am", "Cm", "Bk", "Cf", "D ",
};
