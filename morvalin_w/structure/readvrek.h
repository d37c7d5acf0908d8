// The native structure file (.vrk): title lines, a cell line with its setting lines, and an atom
// section ended by END.  READ_VREK reads one data set from the file its caller has opened and
// positioned into the structure tables.
#pragma once

#include "linefile.h"
#include "tables.h"

namespace morvalin {

constexpr int VREK_TITLE_LINE = 100;   // title and cell part
constexpr int VREK_ATOM_LINE = 120;    // atom section
constexpr int MAXREAD_ATOMS = 999;     // one record stays free for the pseudo-atom

// Result codes of READ_VREK.
constexpr int VREK_OK = 0;
constexpr int VREK_BAD_METRIC = -1;
constexpr int VREK_TOO_MANY_ATOMS = 4;
constexpr int VREK_BAD_PARAMETERS = 5;
constexpr int VREK_BAD_SYMMETRY = 6;
constexpr int VREK_NO_CELL = 101;
constexpr int VREK_WORD_COUNT = 102;
constexpr int VREK_BAD_RADIUS = 103;   // a bonding radius no structure has (reported, atom named)

// Reads one data set.  titles: the caller's MAXTITLE texts of VREK_TITLE_LINE characters, blanked and
// then filled with the title lines (NTITLE of them).  Fills ATOM (names, coordinates, cation bonding
// radii) on result 0, and NATOM, NCAT, ITEMP, TEMPIN, BETA and the cell block.
void READ_VREK(LineFile& file, int& result, char (*titles)[VREK_TITLE_LINE]);
// True when the last READ_VREK met a data set in its own format: a cell line (its space group
// readable or not) that is not followed by the column header of a database entry and whose group is
// not marked '*' as a database file marks it.  A file of that form that then fails is a damaged
// native file, not a file of the other kind.
extern bool VREK_FORMAT_SEEN;

// The atom section into the working tables (names of 10 characters, coordinates, radii with -10 for
// none given) and into BETA, ITEMP and TEMPIN.
void READ_VREK_ATOM_PARAMETERS(LineFile& file, int& result, int& natom, int& ncat, char (*names)[10],
                               float (*xyz)[3], float* radii);

// Recognises the keywords of the atom section.  word (10 characters) in and out; flag 1 for a
// displacement keyword (word then "ISO", "ANISOB", "ANISOU", "ANISOA" or "ANISOb"), 0 for any other
// word ("ANION"/"ANIONS" become "ANIONS", "END" in capitals), -1 for an unknown ANISO keyword after its
// error box.
void VOCAB(char* word, int& flag);

// Default bonding radius of a cation by the element of its name (3.0 when unknown).
void GET_BONDING_RADIUS(const char* name, float& radius);

// Six beta values from the principal axes: amplitudes (3, angstrom) and angles (3 x 3 by columns,
// angles(i, j) between principal axis i and cell axis j, degrees); both are overwritten.
void MKTEMP(const float* cell, const float* gstar, float* amplitudes, float* angles, float* six);

// Converts six displacement values by the keyword (ANISOU: U, ANISOb: B; others unchanged) and stores
// them as BETA(1..6, n) of the table beta (6 x 1000 by columns).
void MKBETA(float* six, const float* gstar, int n, const char* keyword, float* beta);

}  // namespace morvalin
