// The powder program's reader of database structure files (.qem): the first data set only, header
// lines, the column header and one isotropic B per atom.
#pragma once
#include "farray.h"
#include "read_data_file.h"

namespace nolt {

constexpr int NQEM_KEYS = 18;   // x y z occ Biso Uiso B(1,1)..B(2,3) U(1,1)..U(2,3)

// Reads one structure into PHASE_STRUCTURE.  result 0: read; 4: no cell line; 5: more than 300
// atoms or setting lines; 17: no column header line; non-zero also when the space group could not
// be used (the symmetry library missing or the group unknown).  With a non-zero result the caller
// abandons the file.
void READ_THE_QEM_FILES(DataFile& file, int& result);

// The cell-line test of a database file: six numbers and at most one more word.
bool CHECK_IF_CELL(const char* line, int length, float cell[6], char symbol[80]);
// The element symbol of a label's first two characters; bad when none can be made.
void FILTER_ATOM_NAMES(const char in[2], char out[2], bool& bad);
// Isotropic B from anisotropic values (values: the 18 columns of one atom, present: the flags).
float COMPUTE_ISOB(const float values[NQEM_KEYS], const bool present[NQEM_KEYS], const float cellpar[6]);

}  // namespace nolt
