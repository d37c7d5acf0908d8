// Database structure files (.qem): the pieces of the format that both programs read alike.  A data
// set is a name line and title lines, a cell line (six numbers and the space-group text), setting
// lines when that text begins with '*', an atom header that begins with "atom" and names the
// columns, and one line per atom up to an end mark.
//
// Here are the column names of the atom header and the span each one gives on the atom lines, the
// reading of one value field (a number or a fraction p/q), the cell-line test, the setting lines,
// and the header and end-mark tests.  Each program's reader builds its own data set from these and
// keeps its own rules: how many title lines it keeps, what an unreadable value means, the free form
// of the drawing program, the element names and isotropic B of the powder program.
#pragma once
#include <string_view>

#include "farray.h"
#include "linefile.h"

namespace common {

// Column numbers of the atom header, counted from 1: the index into QEM_COLUMN_NAMES.
constexpr int QEM_NCOLUMN = 18;
constexpr int QEM_COL_X = 1;
constexpr int QEM_COL_Y = 2;
constexpr int QEM_COL_Z = 3;
constexpr int QEM_COL_OCC = 4;
constexpr int QEM_COL_BISO = 5;
constexpr int QEM_COL_UISO = 6;
constexpr int QEM_COL_B11 = 7;    // the B block: B(1,1) B(2,2) B(3,3) B(1,2) B(1,3) B(2,3)
constexpr int QEM_COL_U11 = 13;   // the U block, in the same order
// The names, in their fixed order ("x" is entry 1; entry 0 is empty).
extern const char* const QEM_COLUMN_NAMES[QEM_NCOLUMN + 1];

// The space-group text of a cell line and each stored setting line are kept to this many characters.
constexpr int QEM_TEXTLEN = 80;

// Where each named column stands on the atom lines: line positions counted from 1, first to last
// inclusive; 0 and 0 for a name the header lacks.  A name with nothing but blanks before it on the
// header is present but has no field (first 0).
struct QemColumns {
    FArray1<bool, QEM_NCOLUMN> present;
    FArray1<int, QEM_NCOLUMN> start;
    FArray1<int, QEM_NCOLUMN> end;
};

// Where a column begins when its name is written against the header word before it (the names are
// found anywhere in the header, so "occ" is found in "Xocc").  Both rules agree when a blank stands
// before the name, as it does in any header that keeps its names apart.
enum class QemColumnStart {
    // The name counts with the word that holds it: the column begins after the word before that one.
    WholeWord,
    // The column begins after the last non-blank character before the name.
    AfterLastNonBlank,
};

// Finds each name's first occurrence in the header (only the characters of `header` are searched)
// and its span: from the column after the preceding header word to the name's last character, so
// that values stand right-aligned under their names.  The x column, when named, begins in column 1:
// the label stands there, and the reader blanks it before reading the values.
QemColumns find_qem_columns(std::string_view header, QemColumnStart rule);

// True when an atom line, its label already blanked, stops short of its coordinates: it holds one or
// two values and ends before the field of y or z that the header gives.  The readers ask it of the
// last line of a file, to tell a file cut off inside an atom line from one whose atoms end there;
// elsewhere a short line reads its missing fields as blank.  Three values are whole coordinates even
// when written loosely, not under their names.
bool qem_coordinates_cut(std::string_view line, const QemColumns& columns);

// How one value field was read.
enum class QemField {
    Number,       // a number, or a fraction p/q; a denominator of at most 0.0001 in magnitude gives 0
    Blank,        // all blank: the value is 0
    NoNumerator,  // a slash with nothing before it; the value is left as it was
    Unreadable,   // not a number, or a value (or quotient) beyond single precision; left as it was
};

// Reads a value field of known width: blanks are ignored, and the field may hold a sign, digits,
// one decimal point and an exponent (E or D and a signed integer, or a sign alone after the digits).
// A field that holds a slash is a fraction: the characters before the first slash over all those
// after it, each read as a field of its own width.
QemField read_qem_field(std::string_view field, float& value);

// The cell-line test: six numbers and at most one more word (the space-group text), nothing after
// it.  Only the characters of `line` are looked at.  When it is a cell line, the six numbers and the
// space-group text (its first QEM_TEXTLEN characters, blank padded; blank when there is none) are
// stored and the result is true; otherwise nothing is changed.
bool is_qem_cell_line(std::string_view line, float cell[6], char space_group[QEM_TEXTLEN]);

// True when the line begins with "atom": the atom header (and the end of the setting lines).
bool is_qem_header(std::string_view line);
// The end mark of the column form of atom lines: a first character that is a blank or a control
// character, or a line beginning with "End", "END" or "end".
bool is_qem_end_line(std::string_view line);
// The end mark that may stand among the title lines: "END" or "end" (there "End" may begin a title).
bool is_qem_title_end(std::string_view line);

// The setting lines of a '*' space group, between the cell line and the atom header: one line is
// an origin shift, three lines the rows of a transformation, four lines the shift and then the rows.
struct QemSetting {
    int count = 0;   // setting lines read (0 to 4)
    bool has_shift = false;
    bool has_matrix = false;
};

// How reading the setting lines ended.
enum class QemSettings {
    Header,      // at the atom header, which is left in the line
    TooMany,     // a fifth line before the header: no setting is valid (both flags false)
    EndOfFile,   // the file ended before the header
};

// Reads lines of `length` characters into `line` up to the atom header and takes the setting values
// from them: each number is the next word of its line, read as a field of the word's width.  A line
// with fewer than three readable numbers ends the reading there: the flags stay as the line count
// set them and the values not yet read keep what they held.
QemSettings read_qem_settings(LineFile& in, char* line, int length, QemSetting& setting, float shift[3],
                              float matrix[3][3]);

}  // namespace common
