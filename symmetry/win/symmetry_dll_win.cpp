// The exported routine of symmetry.dll: a thin wrapper around the space-group code.
#include "symmetry_dll.h"

// extern "C" keeps C++ mangling off the exported name, and on 32-bit x86 __stdcall makes the
// routine itself remove its arguments, so a caller's declaration must match this list.
extern "C" __declspec(dllexport) void __stdcall SYMMETRY(
    char* text, std::int32_t text_len, std::int32_t* flag, float* cellpar, std::int32_t* nsg, std::int32_t* nsym,
    std::int32_t* nlat, float* sgaux3, float* sgaux9, float* symop, float* latvec, float* sgaux12a, float* sgaux12b,
    float* sgaux12c, char* spgr, std::int32_t spgr_len, char* latt, std::int32_t latt_len, std::int32_t* status,
    char* lines, std::int32_t line_len) {
    // Same order as the parameters: neighbouring float* arguments share a type, so swapping two
    // would still compile.
    sgcore::symmetry_entry(text, text_len, flag, cellpar, nsg, nsym, nlat, sgaux3, sgaux9, symop, latvec, sgaux12a,
                           sgaux12b, sgaux12c, spgr, spgr_len, latt, latt_len, status, lines, line_len);
}
