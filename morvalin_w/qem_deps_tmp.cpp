/*
 * Stores six coefficients in column n of beta, first scaling ANISOU input by 2 pi squared and the
 * metric terms, in the caller's own array.
 */
#include "qem_deps_tmp.h"

#include <cmath>
#include <cstring>

namespace morvalin {

void MKBETA(float* six, const FArray2<float, 3, 3>& g, int n, const char* keyword, int, FArray2<float, 6, MAXATOM>& beta) {
    float f = 0;
    if (std::strncmp(keyword, "ANISOU", 6) == 0) f = 2.0f * 3.1415927f * 3.1415927f;
    if (f != 0) {
        six[0] *= f * g(1, 1); six[1] *= f * g(2, 2); six[2] *= f * g(3, 3);
        // The mixed terms come in the order 12, 13, 23.
        six[3] *= f * std::sqrt(g(1, 1) * g(2, 2)); six[4] *= f * std::sqrt(g(1, 1) * g(3, 3));
        six[5] *= f * std::sqrt(g(2, 2) * g(3, 3));
    }
    for (int k = 1; k <= 6; ++k) beta(k, n) = six[k - 1];
}

}  // namespace morvalin
