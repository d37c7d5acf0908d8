// The space-group binding of the powder program: the shared cell-line and symmetry-library
// routines applied to the symmetry block of the current phase.
#pragma once
#include <string>

#include "read_data_file.h"
#include "tables.h"

namespace nolt {

// Reads the cell line (100 characters) and any setting lines that follow it in the file, and has
// the symmetry library fill the symmetry block of PHASE_STRUCTURE.  found: the line is a cell line.
// status: 0 when the operators were obtained, non-zero otherwise (library missing, group unknown,
// setting lines unreadable).
void GET_SYMMETRY(int& status, const char* cell_line, bool& found, DataFile& file);
// The same for a database file: the composed cell line and the setting lines given directly.
void GET_SYMMETRY_FOR_QEM(int& status, const char* cell_line, bool& found,
                          const char setting_lines[][100], int nlines);

// Stand-in until the shared space-group routines are merged: fills the symmetry block for a cell
// line; returns 0 on success.
using SymmetryProvider = int (*)(const std::string& cell_line, morvalin::CellBlock& cell);
extern SymmetryProvider SYMMETRY_PROVIDER;

}  // namespace nolt
