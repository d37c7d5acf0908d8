// The drawing program's entries to the shared cell-line and space-group routines
// (symmetry_binding.h): they work on the global CELL, SYMTXT and PROGRAM_FOLDER and report through
// the drawing program's numbered messages and its error box.
#pragma once
#include "linefile.h"
#include "symmetry_binding.h"
#include "tables.h"

namespace morvalin {

using common::CALL_SYMMETRY;
using common::GET_QEM_SYMMETRY;
using common::GET_SYMMETRY;
using common::METR;
using common::READCELL;
using common::READSYMIFTHERE;

// The drawing program's messages (30 to 33, 5) and its error box.
const SymFeedback& DRAWING_FEEDBACK();

void READCELL(char* line, int length, bool& is_cell);
void READSYMIFTHERE(char first, LineFile& file, int& status, SYMLINES& lines);
void GET_SYMMETRY(bool& failed, char* line, int length, bool& is_cell, LineFile& file);
void GET_QEM_SYMMETRY(const char* text, int text_len, bool& failed, bool flag, SYMLINES& lines,
                      int* status = nullptr);
// The cell check: the shared one, and a cell whose lattice planes lie closer than half an angstrom
// (too close for the bond search) is refused with the same message.
void METR(bool& ok);

}  // namespace morvalin
