// Database structure files (.qem): the reader of one data set into the raw data set QEM_DATASET,
// and the loader that turns the raw data set into the structure tables of the drawing program.
//
// A data set is: a name line and further title lines, a cell line (six numbers and the space-group
// text), optional setting lines when the space-group text begins with '*', an atom header that
// names the columns, and one line per atom up to an end mark.  The values of an atom line are read
// from the column spans that the header gives; without a header the atoms are read in free form.
//
// The column names and spans, the value fields, the cell line and the setting lines are read by the
// routines the powder program's reader uses too (qemcolumns.h); this reader adds the title lines,
// the free form, and its own results.
#pragma once
#include "farray.h"
#include "fixedtext.h"
#include "linefile.h"
#include "qemcolumns.h"
#include "tables.h"

namespace morvalin {

using common::QEM_COL_B11;
using common::QEM_COL_OCC;
using common::QEM_COL_U11;
using common::QEM_COLUMN_NAMES;
using common::QEM_NCOLUMN;
using common::QEM_TEXTLEN;   // the name, the space-group text and the setting lines

constexpr int QEM_MAXATOM = 300;    // atoms kept of one data set, in either form
constexpr int QEM_LINELEN = 100;    // every line is read as a text of this length
// A title line of the database file is copied whole into the title table, byte for byte.
static_assert(TITLELEN == QEM_LINELEN, "title lines are copied as whole database lines");
constexpr int QEM_LABELLEN = 20;
constexpr int QEM_NSETTING = 14;    // setting lines handed to the symmetry library
constexpr int QEM_SETTINGLEN = 100;

// Results of READ_QEM and READ_QEM_FILE.
constexpr int QEM_READ = 0;
constexpr int QEM_END_OF_FILE = 1;        // no (further) data set, or the file ended before the atoms
// An atom value in a known column cannot be read, or an atom line ends before its coordinates.
constexpr int QEM_BAD_VALUE = 2;
constexpr int QEM_BAD_SETTING = 3;        // '*' space group without 1, 3 or 4 setting lines
constexpr int QEM_NOT_WRITABLE = 6;       // database files are refused without a writable output folder
constexpr int QEM_END_BEFORE_CELL = 101;  // "END" or "end" before the cell line
// The cell was rejected by METR or the symmetry library could not be used.  The message has already
// been shown where the failure occurred, so the caller shows none (the same code as the native
// reader's rejected cell).
constexpr int QEM_LOAD_FAILED = -1;

// The raw data set of a database file, as read.  Kept from one call of READ_QEM_FILE to the next.
struct QemDataset {
    FText<QEM_TEXTLEN> QEM_NAME;                       // blank when the first line is the cell line
    FArray1<float, 6> QEM_CELL;                        // a b c alpha beta gamma
    FText<QEM_TEXTLEN> QEM_SPACE_GROUP;                // seventh word of the cell line
    int QEM_NAT;
    FArray1<FText<QEM_LABELLEN>, QEM_MAXATOM> QEM_LABEL;
    FArray2<float, QEM_MAXATOM, QEM_NCOLUMN> QEM_VALUE;   // QEM_VALUE(atom, column); 0 where missing
    FArray1<bool, QEM_NCOLUMN> QEM_HAS_COLUMN;
    bool QEM_HAS_SHIFT;
    bool QEM_HAS_MATRIX;
    FArray1<float, 3> QEM_SHIFT;                       // origin shift
    FArray2<float, 3, 3> QEM_MATRIX;                   // QEM_MATRIX(row, k): number k of matrix line row
};
extern QemDataset QEM_DATASET;

// Span of line positions (1-based, inclusive) of each known column; 0 and 0 for a missing name.
using QemColumnSpans = common::QemColumns;

// --- Reading one data set --------------------------------------------------------------------

// Reads the next data set of the file into ds and the caller's title table (MAXTITLE lines of 100
// characters, with the shared count NTITLE).  result: 0 read, 1 end of file before the atom lines,
// 2 unreadable atom value, 3 bad setting lines, 101 end mark before the cell line.
void READ_QEM(LineFile& in, QemDataset& ds, char (*titles)[TITLELEN], int& result);
// True when the last READ_QEM met a data set in its own format: a cell line followed by the atom
// column header (or by the setting lines of a '*' space group).  A file of that form that then
// fails is a damaged database file, not a file of the other kind.
extern bool QEM_FORMAT_SEEN;

// found becomes true, and the six cell values and the space-group text (80) are set, when the line
// is a cell line: six numbers, at most one more word, nothing after it.  Otherwise nothing changes.
void CHECK_IF_CELL(const char* line, int length, bool& found, float* cell, char* space_group);

// Reads the setting lines up to the atom header; on return line holds the header.  at_end is set
// when the file ended first.
void GET_NONSTANDARDSG(LineFile& in, FArray1<float, 3>& shift, FArray2<float, 3, 3>& matrix,
                       bool& has_shift, bool& has_matrix, char* line, bool& at_end);

// Finds the span of each known column in the header line (all 100 characters are searched, and a
// name written against the word before it counts with that word).  The x column always starts in
// column 1, so that a header without "x" makes every atom line unreadable.
void GET_ATOM_FORMAT(const char* line, QemColumnSpans& spans, FArray1<bool, QEM_NCOLUMN>& has_column);

// True when the line begins with "atom" in columns 1 to 4.
bool CHECK_IF_HEADER_EXISTS(const char* line);

// Reads column k of the atom line into ds value (n, k); ok becomes false when the field cannot be
// read (the value is then left as it was).
void READCOOR(int k, const QemColumnSpans& spans, FArray2<float, QEM_MAXATOM, QEM_NCOLUMN>& values,
              const char* line, int n, bool& ok);

// Reads atom lines without a header, starting with the given line (the one read as the header).
void READ_QEM_FREE_FORMAT(LineFile& in, char* line, QemDataset& ds);

// --- Loading it into the structure tables ----------------------------------------------------

// Chemistry working data: the atoms of the raw data set before culling, for the chemical formula.
constexpr int CHEM_MAX = 300;
// One record, so that a load that fails and the formula command can keep it and put it back whole.
struct ChemistryData {
    int CHEM_COUNT = 0;
    FArray1<FText<3>, CHEM_MAX> CHEM_NAME;
    FArray2<float, CHEM_MAX, 3> CHEM_XYZ;     // CHEM_XYZ(entry, k)
    FArray1<float, CHEM_MAX> CHEM_OCC;
    FArray1<int, CHEM_MAX> CHEM_MULT;
    bool CHEM_OCC_GIVEN = false;
};
extern ChemistryData CHEMISTRY;

// Setting lines built from the shift and matrix of a '*' space group for the symmetry library.
extern char QEM_SETTING_LINES[QEM_NSETTING][QEM_SETTINGLEN];

// Default bonding radius of a cation, by element symbol; entry i belongs to QEM_ELEMENTS[i].
extern const float QEM_CATION_RADIUS[100];

// Reads the next data set of the current data file into the structure tables.  result: 0 loaded;
// 1, 2, 3, 101 as READ_QEM; 6 the output folder is not writable; -1 the cell or the space group
// could not be used (message already shown).  On a nonzero result the structure tables, the
// chemistry data and DATASET_TITLE are left as they were.
void READ_QEM_FILE(LineFile& in, int& result, char (*titles)[TITLELEN]);

// Moves a raw data set into the structure tables; false when METR rejected the cell or the symmetry
// library could not be used.
bool INPUT_QEM_PARM(QemDataset& ds);

// Removes atoms on the same site (only when the header named the occ column).
void CULL_DUPS(QemDataset& ds);
void DELETE_DUP(int k, QemDataset& ds);

// Classifies atom i of the raw data set by its label; radius is the default bonding radius of a
// cation.
void CHECK_IF_CATION(const QemDataset& ds, int i, float& radius, bool& is_cation);

// First column of the anisotropic values of atom i: 7 (B block), 13 (U block) or 0 (none).
void CHECK_IF_TF(int i, int& first_column, const QemDataset& ds);

void STORE_CHEMISTRY_PARMS(const QemDataset& ds);

}  // namespace morvalin
