// The powder program's reader of database structure files (.qem): the first data set only, header
// lines, the column header and one isotropic B per atom.
//
// The column names and spans, the value fields, the cell line and the setting lines are read by the
// routines the drawing program's reader uses too (qemcolumns.h).
#pragma once
#include "farray.h"
#include "qemcolumns.h"
#include "read_data_file.h"

namespace nolt {

// Results of READ_THE_QEM_FILES.  The positive ones are the numbers of the messages the caller
// shows; a negative one has been shown where the failure occurred.
constexpr int QEM_READ = 0;
constexpr int QEM_NO_CELL = 4;            // the header lines end (or the file ends) without a cell line
constexpr int QEM_TOO_MANY = 5;           // more than 300 atoms, or more than four setting lines
constexpr int QEM_NO_COLUMN_HEADER = 17;  // the file ends before the column header line
// An atom line cut short before its coordinates, or a negative occupancy: message 17 as well.
constexpr int QEM_BAD_VALUE = 17;
constexpr int QEM_SHOWN = -1;             // the cell, the space group or an atom was refused, with a message

// The values of one atom line, by column number of the header (1 to 18), and the column flags.
using QemAtomValues = FArray1<float, common::QEM_NCOLUMN>;
using QemColumnFlags = FArray1<bool, common::QEM_NCOLUMN>;

// Reads one structure into PHASE_STRUCTURE.  With a result other than QEM_READ the caller abandons
// the file.
void READ_THE_QEM_FILES(DataFile& file, int& result);

// The cell-line test of a database file, on the line's first 80 characters: six numbers and at most
// one more word.
bool CHECK_IF_CELL(const char* line, int length, float cell[6], char symbol[80]);
// The element symbol of a label's first two characters; bad when none can be made.
void FILTER_ATOM_NAMES(const char in[2], char out[2], bool& bad);
// Isotropic B from the anisotropic values of one atom: (4/3) sum of beta_ij G_ij, with beta taken
// from the B block, or made from the U block when the header names "U(1,1)".  0 when the first
// anisotropic value is below 1e-5 or the cell has no inverse metric.
float COMPUTE_ISOB(const QemAtomValues& values, const QemColumnFlags& present, const float cellpar[6]);

}  // namespace nolt
