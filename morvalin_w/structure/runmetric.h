// The geometry reports of the drawing program: bond geometry ("met9.out"), displacement parameters
// ("met11.out") and the rigid-body analysis ("TLS.out"), written by the routine METRIC of
// metric.dll into the output folder and then shown in the outside editor.
//
// The library is loaded from the program folder for each call and freed after it.  How it is
// reached is a port (SET_METRIC_BINDING): the program's Windows side installs the loading of
// metric.dll with LoadLibrary (INSTALL_METRIC_LIBRARY), tests bind a routine of their own.  How a finished report is shown is replaceable as well
// (SET_REPORT_OPENER): by default the outside editor is started on it.
#pragma once
#include <cstdint>
#include <string>

#include "stdcall.h"
#include "symmetry.h"   // the codes of the symmetry binding

namespace morvalin {

// The exact signature of METRIC in metric.dll: 25 arguments, all by reference except the lengths of
// the texts, which follow their text by value; the routine removes its arguments itself.
using METRIC_ROUTINE = void(MV_STDCALL*)(char* folder, std::int32_t folder_len, char* titles, std::int32_t title_len,
                                         std::int32_t* nsg, float* cellpar, float* sgaux12a, float* sgaux12b,
                                         float* sgaux12c, float* sgaux3, float* latvec, std::int32_t* nlat,
                                         char* spgr, std::int32_t spgr_len, float* sgaux9, char* latt,
                                         std::int32_t latt_len, std::int32_t* natom, std::int32_t* ncat,
                                         void* atom, float* beta, float* tempin, std::int32_t* itemp,
                                         std::int32_t* decimals, std::int32_t* sort);

constexpr const char* METRIC_DLL_NAME = "metric.dll";
constexpr const char* METRIC_ROUTINE_NAME = "METRIC";
constexpr int METRIC_TITLES = 5;
constexpr int METRIC_TITLE_LEN = 80;

// The title block handed to METRIC: the first 80 characters of the first five title lines.
extern char METRIC_TITLE_BLOCK[METRIC_TITLES][METRIC_TITLE_LEN];

// Binding of the library, with the codes of the symmetry binding (SYMBIND_OK, SYMBIND_NO_LIBRARY,
// SYMBIND_NO_ROUTINE): open loads the library from the folder (blank padded to its length) and finds
// the routine; close frees what open loaded.  This class's own routines are the default binding,
// in force until one is installed: no library, every open reports it missing.
class MetricBinding {
public:
    virtual ~MetricBinding() = default;
    virtual int open(const char* folder, int folder_len, METRIC_ROUTINE* routine);
    virtual void close() {}
};
// Installs the binding (nullptr: the default); returns the previous one (nullptr for the default).
MetricBinding* SET_METRIC_BINDING(MetricBinding* binding);

// Shows a finished report (its full path); the default opens it in the outside editor
// (OPEN_IN_EDITOR), tests put a recorder in its place.
class ReportOpener {
public:
    virtual ~ReportOpener() = default;
    virtual void show(const std::string& path);
};
// Installs the opener (nullptr: the default); returns the previous one (nullptr for the default).
ReportOpener* SET_REPORT_OPENER(ReportOpener* opener);

// Calls METRIC on the current structure with the report settings; tls asks for the rigid-body
// analysis (the sort value raised by 10 for this call only).  failed is true when the library or
// its routine could not be loaded (the error box has been shown).
void RUN_METRIC(bool& failed, bool tls);

// The three commands: the report is written anew and shown; message 15 when it is not there after
// the call (the library wrote nothing, or an earlier report could not be replaced).
void EDIT_METRIC9();
void EDIT_METRIC11();
void GET_TLS();

}  // namespace morvalin
