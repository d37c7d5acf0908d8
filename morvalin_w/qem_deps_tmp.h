// TEMPORARY stand-in for MKBETA (native-file work), with the signature its Part gives; removed when
// that is merged.
#pragma once
#include "farray.h"
#include "tables.h"

namespace morvalin {

void MKBETA(float* six, const FArray2<float, 3, 3>& gstar, int n, const char* keyword, int length,
            FArray2<float, 6, MAXATOM>& beta);

}  // namespace morvalin
