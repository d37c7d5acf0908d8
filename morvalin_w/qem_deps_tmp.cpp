#include "qem_deps_tmp.h"

#include <cmath>
#include <cstring>

#include "matrix.h"
#include "vrekfeedback.h"

namespace morvalin {

bool TMP_SYMMETRY_FAILS = false;
char TMP_SYMMETRY_TEXT[100];
char TMP_SYMMETRY_LINES[NSYMTXT][SYMTXTLEN];

void METR(bool& ok) {
    ok = true;
    const float r = 0.017453292f;
    float a = CELLPAR(1), b = CELLPAR(2), c = CELLPAR(3);
    float ca = std::cos(CELLPAR(4) * r), cb = std::cos(CELLPAR(5) * r), cg = std::cos(CELLPAR(6) * r);
    GMET(1, 1) = a * a; GMET(2, 2) = b * b; GMET(3, 3) = c * c;
    GMET(1, 2) = GMET(2, 1) = a * b * cg;
    GMET(1, 3) = GMET(3, 1) = a * c * cb;
    GMET(2, 3) = GMET(3, 2) = b * c * ca;
    float d = 0;
    INV3(GMET.data(), GSTAR.data(), d);
    if (d < 0.001f) { MESSAGE(5); ok = false; }
}

void GET_QEM_SYMMETRY(const char* text, int length, bool& failed, LOGICAL&, char (*lines)[SYMTXTLEN], int) {
    std::memset(TMP_SYMMETRY_TEXT, ' ', 100);
    std::memcpy(TMP_SYMMETRY_TEXT, text, static_cast<size_t>(length));
    std::memcpy(TMP_SYMMETRY_LINES, lines, sizeof TMP_SYMMETRY_LINES);
    LATT[0] = text[0] == '*' ? '*' : ' ';
    failed = TMP_SYMMETRY_FAILS;
    if (failed) { ERROR_MESSAGE("Unable to load Symmetry.dll"); return; }
    NSYM = 1; NLAT = 1;
}

void MKBETA(float* six, const FArray2<float, 3, 3>& g, int n, const char* keyword, int, FArray2<float, 6, MAXATOM>& beta) {
    float f = 0;
    if (std::strncmp(keyword, "ANISOU", 6) == 0) f = 2.0f * 3.1415927f * 3.1415927f;
    if (f != 0) {
        six[0] *= f * g(1, 1); six[1] *= f * g(2, 2); six[2] *= f * g(3, 3);
        six[3] *= f * std::sqrt(g(1, 1) * g(2, 2)); six[4] *= f * std::sqrt(g(1, 1) * g(3, 3));
        six[5] *= f * std::sqrt(g(2, 2) * g(3, 3));
    }
    for (int k = 1; k <= 6; ++k) beta(k, n) = six[k - 1];
}

}  // namespace morvalin
