// The cell and space-group block: the cell, its metric tensors and the space-group operators as
// the symmetry library fills them.  Both programs keep one per structure (the drawing program its
// global CELL, the powder program one per phase), field by field in this order, because the
// library receives it field by field by reference.
#pragma once
#include <cstdint>

#include "farray.h"

namespace common {

constexpr int MAXSYM = 48;         // symmetry operators without centring translations
constexpr int MAXLAT = 4;          // centring translations
constexpr int NSYMTXT = 14;        // setting and generator lines that go with a cell line
constexpr int SYMTXTLEN = 100;

struct CellBlock {
    FArray2<float, 3, 3> GSTAR;
    FArray2<float, 3, 3> GMET;
    FArray1<float, 6> CELLPAR;
    char LATT[1];
    char SPGR[10];
    FArray1<float, 12> SGAUX12C;
    FArray1<float, 12> SGAUX12B;
    FArray1<float, 12> SGAUX12A;
    FArray2<float, MAXLAT, 3> LATVEC;            // LATVEC(l, k): component k of translation l
    FArray3<float, 3, 4, MAXSYM> SYMOP;          // SYMOP(i, j, s): operator s as [R | t]
    FArray1<float, 9> SGAUX9;
    FArray1<float, 3> SGAUX3;
    std::int32_t NLAT;
    std::int32_t NSYM;
    std::int32_t NSG;
};
}  // namespace common
