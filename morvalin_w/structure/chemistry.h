// The chemical formula of a database data set: derived from the atom labels, the site multiplicities
// under the space-group operators and the occupancies.  Hydrogen (or deuterium) bonded to oxygen
// becomes OH or H2O groups, atoms of one element are merged, the counts are reduced by common
// factors of 2 and 3, and atoms sharing a fully occupied site are written as a group in parentheses.
//
// The routines work on the chemistry working data that the database loader stores (Qem2vrek.h) and
// on the operators of the cell block; the Chemistry dialog that shows the result is on the window
// side (win/reports_win.cpp).
#pragma once
#include <string>
#include <string_view>

#include "fixedtext.h"

namespace morvalin {

constexpr int FORMULA_LEN = 255;
// The formula as last built, blank padded.
extern FText<FORMULA_LEN> FORMULA_TEXT;
// Entries of the open site group still to be written, the current one included (0: none open).
extern int GROUP_LEFT;

// True when the two characters are one of the 100 names a chemistry name may keep: the element
// symbols 1 to 98, "D " and "OH" (case matters).
bool IS_CHEM_ELEMENT(std::string_view two);

// Steps of the formula, in the order the command applies them.
int GET_MULTIPLICITY(float x, float y, float z);
void FIX_ATOM_NAME_FOR_CHEMISTRY(FText<3>& name);
void REDUCE_TO_LOWEST_COMMON_DENOMINATOR();
void PUT_OH_AND_H2O_TOGETHER();
void PUT_SAME_CHEMISTRY_ATOMS_TOGETHER();
void MAKE_CHEMISTRY_STRING(float scale, FText<FORMULA_LEN>& text);
void REORDER_THE_ELEMENTS_IN_PARENTHESES(FText<FORMULA_LEN>& text);

// Helpers of those steps.
void MOD_INTO_CELL(float xyz[3]);
bool CHECK_H_O_BOND_LENGTH(const float p1[3], const float p2[3]);
// water: true when the two hydrogen positions can belong to one water molecule; count falls back
// to 1 when they are the same hydrogen.
void IS_THIS_A_WATER_MOLECULE(const float h1[3], const float h2[3], int& count, bool& water);
void TRANSFORM_TO_WATER(int oxygen, int hydrogen, int first_hydrogen);
void TRANSFORM_TO_OH(int oxygen, int hydrogen);
// Appends the name of an entry (opening a site group when one starts there) to the text.
void WRITE_OUT_ATOM_NAME(int entry, std::string& text);
// The coefficient text that follows a name ("" for 1, "2", ".5", "2.25", "*******" when too large).
std::string COEFFICIENT_TEXT(float c);
// The scale factor typed by the user: a number or a fraction p/q.  status 0 when read; an empty
// text, one that is not a number, one beginning with a slash or with a zero denominator gives a
// nonzero status.
void CONVERT_STRING_WITH_A_SLASH_INTO_A_NUMBER(std::string_view text, float& value, int& status);

// The command's computation without the dialog: saves the working data, computes multiplicities,
// names, groups and merges, and builds FORMULA_TEXT (left-justified).  RESTORE_CHEMISTRY puts the
// saved working data back whole, so that the next command starts from the data as loaded.
void BUILD_CHEMISTRY_FORMULA();
void RESTORE_CHEMISTRY();
// The formula for another scale text, from the working data as BUILD_CHEMISTRY_FORMULA left it
// (the recalculated text keeps its leading blank).  An unreadable text or a negative scale counts
// as 1; a scale of 0 leaves every entry out, so the formula is empty.
std::string RECALCULATED_FORMULA(std::string_view scale_text);

}  // namespace morvalin
