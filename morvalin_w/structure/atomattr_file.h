// The per-element attribute file atomattr.INI: one header line, then one row per element key with
// the user's colour, sphere radius and bonding radius.  The unit-cell computation reads it (ATOMCOL)
// and the Atom Attributes dialog rewrites it; both go through the key rule and the row reader and
// writer here, so that the two sides cannot drift apart.
//
// Row layout, fixed columns: 1-2 key, 3-4 blank, 5-9 red, 10-14 green, 15-19 blue (F5.2 each),
// 20-30 sphere radius, 31-41 bonding radius (F11.2 each).
#pragma once
#include <string>
#include <string_view>

#include "linefile.h"

namespace morvalin {

inline constexpr const char* ATOMATTR_HEADER = "atom    r    g    b     radius bonding rad";
constexpr int ATOMATTR_ROWLEN = 41;

struct AtomAttrRow {
    char key[2] = {' ', ' '};
    float rgb[3] = {0.0f, 0.0f, 0.0f};
    float radius = 0.0f;    // sphere radius, angstrom
    float bondrad = 0.0f;   // bonding radius, angstrom
    // A refused row (see AtomAttrRead) keeps its line as it stands in the file: its values are not
    // used, and a save writes the line back unchanged unless an atom type of its key replaces it.
    bool refused = false;
    std::string text;
};

// What one line of the attribute file holds.
enum class AtomAttrRead {
    ROW,       // a row whose every value its fixed field can hold
    REFUSED,   // a row whose numbers read, but one of them (or a field of asterisks, the writer's mark
               // of a value that did not fit) lies beyond what its field can hold
    DAMAGED,   // not a row: a number field holds something that is not a number
};

// The key of an atom name (10 characters): its first two characters with a to z in capitals; a key
// beginning with O is "O " whatever follows, so that O1, OH and Ow share one row.
void ATOMATTR_KEY(const char* name, char key[2]);

// Reads one row.  A short line counts as padded with blanks and an all-blank number reads as 0; the
// colour fields carry two implied decimals when written without a point, the radius fields none.
// Only a ROW sets the values of `row`; a REFUSED row sets its key, `refused` and `text`.
AtomAttrRead READ_ATOMATTR_ROW(std::string_view line, AtomAttrRow& row);

// True when every value of the row fits its fixed field, so that the row reads back as written.
bool ATOMATTR_ROW_FITS(const AtomAttrRow& row);

// The 41-character text of one row.
std::string WRITE_ATOMATTR_ROW(const AtomAttrRow& row);

// Sequential reader of the rows of an attribute file: skips the header, then hands out rows until
// the end of the file or the first damaged line.  Refused rows are handed out too, marked, so that
// the rows after them are still read and a save keeps them.
class AtomAttrReader {
public:
    explicit AtomAttrReader(const std::string& path);
    bool is_open() const { return file_.is_open(); }
    bool next(AtomAttrRow& row);

private:
    LineFile file_;
};

}  // namespace morvalin
