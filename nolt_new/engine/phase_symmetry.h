// The space-group binding of the powder program: the shared cell-line and symmetry-library
// routines (common/symmetry_binding.h) applied to the symmetry block of the current phase, with the
// powder program's own numbered messages and program folder.
#pragma once
#include <string_view>

#include "data_file.h"

namespace nolt {

// Reads the cell line (100 characters) and any setting lines that follow it in the file, and has
// the symmetry library fill the symmetry block of PHASE_STRUCTURE.  found: the line is a cell line.
// status: 0 when the operators were obtained; non-zero when the setting lines could not be read, the
// library could not be used or the space group was not understood (each reported in a box).
void GET_SYMMETRY(int& status, const char* cell_line, bool& found, DataFile& file);
// The database path: the whole space-group text of the file (not cut to the 10 characters of
// SPGR) and its setting lines (origin shift and/or transformation rows, 100 characters each).
// CELLPAR must be set.  status as above.
void GET_SYMMETRY_FOR_QEM(int& status, std::string_view sg_text, const char setting_lines[][100], int nlines);

}  // namespace nolt
