// The Atom Attributes dialog's logic: its list of entries (the atom types, then "Unit Cell",
// "Bonds", "Borders", "Background"), the selection it edits, the values shown in its fields, the
// edits that each field applies to the live tables and display settings at once, the copies taken
// for Cancel, and OK with the reorder of the atom types when their cation/anion roles changed.  The
// dialog procedure (Windows) only moves texts between its controls and these routines.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "atomattr_file.h"
#include "tables.h"

namespace morvalin {

// First entry the dialog shows: 0 or less the first atom type, k an atom type, NATOM + 3 the
// Background (set by the right click that opens the atom menu).
extern int ATOM_DIALOG_START;

constexpr int MAXENTRIES = MAXATOM + 3;

enum class EntryKind { ATOM_TYPE, UNIT_CELL, BONDS, BORDERS, BACKGROUND };
// Kind of list entry k (1 .. NATOM + 3).
EntryKind ENTRY_KIND(int k);

// Per entry: true for a cation (entries 1 .. NATOM, set at each opening).
extern std::array<bool, MAXENTRIES + 1> CATION_FLAG;
// A Cation or Anion radio was used since the last OK or Cancel.
extern bool CATION_CHANGED;
// List positions (from 0) of the selected entries, and how many of them the edits walk.
extern std::vector<int> SELECTED_ENTRIES;
extern int SELECTION_COUNT;
extern int LIST_COUNT;
// Colour shown in the swatch and edited by the colour chooser.
extern float CURRENT_COLOR[3];
// The swatch was just enabled again; its next command notification is ignored once.
extern bool SWATCH_REENABLED;

// Entry number of the j-th selected entry (j from 1).
int SELECTED_ENTRY(int j);

// ---- Filling the dialog ----
// CATION_FLAG from NCAT: the first NCAT entries cations, the rest to NATOM anions (all cations when
// the structure has no anions).
void INIT_CATION_FLAGS();
// Texts of the list: the names of records 1 .. NATOM, then "Bonds", "Borders", "Background".
std::vector<std::string> LIST_ENTRY_TEXTS();
// List position (from 0) and caption of the start entry.
int START_POSITION();
std::string START_CAPTION();
// Selection from the start entry (mode 0) or from the list's selected positions (mode 1).
void SELECT_ENTRIES(const std::vector<int>& positions);

// ---- Values shown for entry k ----
std::vector<std::string> SHAPE_ITEMS(int k);
// Item of SHAPE_ITEMS(k) that shows the entry's shape or On/Off (from 0); -1 when none does, as for
// a cation type with the hidden-corner shape.
int DISPLAYSHAPE(int k);
std::string SIZE_TEXT(int k);          // "" for the Background
std::string BONDRADIUS_TEXT(int k);    // bonding radius, or the coloured proportion of the cell
std::string ENTRY_CAPTION(int k);
void ENTRY_COLOR(int k, float rgb[3]);

// Tests over the first n selected entries.
bool FINDIFNOTATOM(int n);
bool FINDIFNOTCATION(int n);
bool FINDIFBOTHCATIONANDANION(int n);
bool UNIT_CELL_ALONE();        // the Unit Cell is the only selected entry
bool TRICOLOR_BANDS_SHOWN();   // ... and the cell is drawn in three colours

// ---- Fields ----
// A number typed into the size (12 characters) or bond-radius field (10): every character but
// the full stop, the slash and the digits counts as a blank, then the first number is read.  False
// when there is none.
bool READ_FIELD_NUMBER(std::string_view text, int max_length, float& value);
// The "+" and "-" buttons: the field's first 12 characters read as a number, one tenth up or down
// from the nearest tenth (not below 0), written F5.1; with `whole` (Borders) a whole number one up
// or down (not below 0).  False, and the field left alone, when the field holds no number.
bool STEP_FIELD(std::string_view text, bool up, bool whole, std::string& out);

// ---- Edits of the selected entries (SELECTION_COUNT of them) ----
void APPLY_SIZE(float v);
// The bond-radius field: the coloured proportion of the unit cell alone (at most 1), the bonding
// radius of every selected atom type (at least 0).  A bonding radius above MAX_BONDING_RADIUS is
// refused with the error box the structure reader gives for it, and no type changes; a type's own
// radius written back by the display is no edit and passes silently.
void APPLY_BONDRAD(float v);
// The shape list's chosen item: a shape for atom types, On/Off for the unit cell and the bonds
// (with the main menu's check marks).
void APPLY_SHAPE(std::string_view item);
// CURRENT_COLOR into every selected entry (the unit cell only while it is drawn in one colour).
void STORE_SWATCH_COLOR();
// The Cation and Anion radios (Tricolor and Unicolor for the unit cell alone).  Returns the
// positions j of the selected entries whose shape must be shown again.
std::vector<int> MAKEITCATION();
std::vector<int> MAKEITANION();

// ---- Colours ----
unsigned COLOR_TO_RGB8(const float c[3]);   // 0x00BBGGRR, each component x 255 truncated
void RGB8_TO_COLOR(unsigned rgb, float c[3]);
// The colour chooser's 16 custom colours: the distinct colours of records 1 .. NATOM in order,
// black for the rest.
void CUSTOM_COLOURS(unsigned colours[16]);
// Which tricolour band (0 a, 1 b, 2 c) a click at screen point x, y hits on a swatch with that
// screen rectangle; -1 outside.  A click on a border belongs to the band on its left.
int BAND_AT(int left, int top, int right, int bottom, int x, int y);
float* BAND_COLOR(int band);

// ---- Opening, OK, Cancel ----
void TAKE_ATOM_DIALOG_BACKUP();
// OK: bonds rebuilt for changed bonding radii, the reorder when roles changed, the parameter file
// rewritten.  The caller closes the dialog and redraws.
void ATOM_DIALOG_OK();
// Cancel: every edited value back from the copies (the unit cell and bond switches stay).
void ATOM_DIALOG_CANCEL();
// Reorders the atom types so that the cation-flagged ones come first (ATOM, ITEMP, BETA, TEMPIN
// and the unit-cell atoms' parents move along), sets NCAT and goes back to the unit cell.
void RESETANIONCATIONATTRIBUTES();

// ---- The per-element attribute file ----
// The rows of atomattr.INI after merging the atom types 1 .. NATOM - 1 into `rows`.  A type whose
// values the file cannot hold leaves its row as it was; a refused row stays as it stands until a
// type of its key replaces it.
std::vector<AtomAttrRow> MERGE_ATOMATTR_ROWS(std::vector<AtomAttrRow> rows);
// Save: merges the atom types into ATOMATTR_FILE and rewrites it; silent when it cannot be written.
void SAVEATOMATTRIBUTES();

}  // namespace morvalin
