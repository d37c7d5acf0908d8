// The cell line of a structure file, the setting or generator lines that follow it, the metric
// tensors of the cell, and the binding of the routine SYMMETRY of symmetry.dll, which turns a
// space-group description into operators and lattice translations.
//
// Both programs use these routines: each routine that fills a cell block takes the block, the
// program folder and the program's own feedback as arguments, so the powder program passes the cell
// block of its phase and the drawing program its global CELL (symmetry.h of the drawing program).
//
// The library is loaded from the program folder before each use and freed after it.  How it is
// reached is a port (SET_SYMMETRY_BINDING): each program's Windows side installs the loading of
// symmetry.dll with LoadLibrary (INSTALL_SYMMETRY_LIBRARY), and tests bind the routine directly to
// the linked-in space-group code.
#pragma once
#include <cstdint>
#include <string_view>

#include "farray.h"
#include "linefile.h"
#include "cellblock.h"
#include "stdcall.h"

namespace common {

// The exact signature of SYMMETRY in symmetry.dll: 21 arguments, all by reference except the lengths
// of the texts, which follow their text by value; the routine removes its arguments itself.
using SYMMETRY_ROUTINE = void(MV_STDCALL*)(char* text, std::int32_t text_len, LOGICAL* flag, float* cellpar,
                                           std::int32_t* nsg, std::int32_t* nsym, std::int32_t* nlat,
                                           float* sgaux3, float* sgaux9, float* symop, float* latvec,
                                           float* sgaux12a, float* sgaux12b, float* sgaux12c, char* spgr,
                                           std::int32_t spgr_len, char* latt, std::int32_t latt_len,
                                           std::int32_t* status, char* lines, std::int32_t line_len);

constexpr const char* SYMMETRY_DLL_NAME = "symmetry.dll";
constexpr const char* SYMMETRY_ROUTINE_NAME = "SYMMETRY";

// Binding of the library: open finds the routine (loading the library from the given folder, which is
// blank padded to its length) and returns one of the codes below; close frees what open loaded.
constexpr int SYMBIND_OK = 0;
constexpr int SYMBIND_NO_LIBRARY = 1;
constexpr int SYMBIND_NO_ROUTINE = 2;
// This class's own routines are the default binding, in force until one is installed: no library,
// every open reports it missing.
class SymmetryBinding {
public:
    virtual ~SymmetryBinding() = default;
    virtual int open(const char* folder, int folder_len, SYMMETRY_ROUTINE* routine);
    virtual void close() {}
};
// Installs the binding (nullptr: the default); returns the previous one (nullptr for the default).
SymmetryBinding* SET_SYMMETRY_BINDING(SymmetryBinding* binding);

// How the routines report: the calling program's numbered messages (30 to 33) and its error box.
// Each program passes its own; this class's own routines report nothing.
class SymFeedback {
public:
    virtual ~SymFeedback() = default;
    virtual void message(int number) const {}
    virtual void error(std::string_view text) const {}
};

// Lines handed to SYMMETRY with the cell line.
using SYMLINES = char[NSYMTXT][SYMTXTLEN];

// Recognises a cell line (six cell values and one space-group word).  When it is one: CELLPAR, LATT,
// and either NSG (number) or SPGR (symbol) are set, the six cell words are removed from the line so
// that it begins with the space-group word, and is_cell is true.  Otherwise the line is unchanged.
void READCELL(char* line, int length, bool& is_cell, CellBlock& cell);

// Reads the lines that the first character of the space-group word asks for ('0': generator block,
// '-' or '*': one, three or four setting lines) from the file into the 14 lines; status 0 or 2.
void READSYMIFTHERE(char first, LineFile& file, int& status, SYMLINES& lines,
                    const SymFeedback& feedback);

// The call of SYMMETRY: loads the library from the folder, calls the routine, frees the library.
// Returns the binding code; the routine's own status goes to status (left alone when not called).
// On a binding failure the error box says which part was missing.
int CALL_SYMMETRY(std::string_view folder, char* text, LOGICAL flag, CellBlock& cell, SYMLINES& lines,
                  int& status, const SymFeedback& feedback);

// The whole cell-line step: READCELL, READSYMIFTHERE, SYMMETRY.  failed is true when the setting
// lines could not be read, the library could not be used, or SYMMETRY could not interpret the
// space group (an error box names it then).  is_cell tells whether the line was a cell line at all.
void GET_SYMMETRY(bool& failed, char* line, int length, bool& is_cell, LineFile& file, CellBlock& cell,
                  SYMLINES& lines, std::string_view program_folder,
                  const SymFeedback& feedback);

// The database path: the space-group text of the file (with a '*' for a setting given by the
// prepared setting lines).  failed only when the library could not be used; when SYMMETRY cannot
// interpret the text, an error box names it and the status (when asked for) is non-zero.
void GET_QEM_SYMMETRY(const char* text, int text_len, bool& failed, bool flag, SYMLINES& lines,
                      CellBlock& cell, std::string_view program_folder, int* status,
                      const SymFeedback& feedback);

// The metric tensors GMET and GSTAR of the cell; ok false (message 5) when the squared volume is
// below 0.001 or the cell is flat (its volume below a thousandth of a·b·c).
void METR(bool& ok, CellBlock& cell, const SymFeedback& feedback);

}  // namespace common
