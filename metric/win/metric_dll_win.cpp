// The exported routine of metric.dll: a thin wrapper around the report code.
#include "metric_reports.h"

// Hands the 25 arguments of the exported call, unchanged and in the same order, to metric_entry,
// which does the work. In a 32-bit build __stdcall makes the callee pop the arguments, 100 bytes
// here, so the parameter list must match the caller's declaration exactly.
extern "C" __declspec(dllexport) void __stdcall METRIC(
    char* folder, std::int32_t folder_len, char* titles, std::int32_t title_len, std::int32_t* nsg, float* cellpar,
    float* sgaux12a, float* sgaux12b, float* sgaux12c, float* sgaux3, float* latvec, std::int32_t* nlat, char* spgr,
    std::int32_t spgr_len, float* sgaux9, char* latt, std::int32_t latt_len, std::int32_t* natom, std::int32_t* ncat,
    void* atom, float* beta, float* tempin, std::int32_t* itemp, std::int32_t* decimals, std::int32_t* sort) {
    metric::metric_entry(folder, folder_len, titles, title_len, nsg, cellpar, sgaux12a, sgaux12b, sgaux12c, sgaux3,
                         latvec, nlat, spgr, spgr_len, sgaux9, latt, latt_len, natom, ncat, atom, beta, tempin, itemp,
                         decimals, sort);
}
