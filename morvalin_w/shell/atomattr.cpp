/*
 * Holds the logic of the atom attributes dialog: what the fields show for an entry, and how an
 * edit reaches the selected entries. Entries count from 1, with the atom types first and the unit
 * cell, bonds, borders and background after them; list positions are one lower. SELECT_ENTRIES
 * sets the selection that the edit routines walk through. Edits go straight into the live drawing
 * settings, so TAKE_ATOM_DIALOG_BACKUP must run before the first one for Cancel to undo it. OK
 * passes on changed bonding radii, regroups the types if needed and saves.
 */
#include "atomattr.h"

#include <cmath>
#include <cstdio>

#include "drawsettings.h"
#include "fixedtext.h"
#include "formatted_text.h"
#include "parameters.h"
#include "redobonds.h"
#include "mainwindowport.h"
#include "shellstate.h"
#include "resource.h"
#include "vrekfeedback.h"

namespace morvalin {

// Entry number to start on, counted from 1; 0 means no choice. Both OK and Cancel set it back to
// 0.
int ATOM_DIALOG_START = 0;
// Indexed by entry number, so slot 0 is unused.
std::array<bool, MAXENTRIES + 1> CATION_FLAG{};
bool CATION_CHANGED = false;
// Holds list positions counted from 0; SELECTED_ENTRY turns them into entry numbers.
std::vector<int> SELECTED_ENTRIES;
int SELECTION_COUNT = 0;
int LIST_COUNT = 0;
float CURRENT_COLOR[3] = {0, 0, 0};
bool SWATCH_REENABLED = false;

namespace {

const char* const CAPTION_SUFFIX = " - Atom Attributes";

// The values Cancel puts back, taken when the dialog has shown its start entry.
struct AtomDialogBackup {
    float colour[MAXATOM + 1][3];
    float radius[MAXATOM + 1];
    float bondrad[MAXATOM + 1];
    std::int8_t shape[MAXATOM + 1];
    int nedge;
    float bondrad_setting;
    float bondcolor[3], unitcellcolor[3], bordercolor[3], backgroundcolor[3];
    bool tricolor;
    float fraction;
    float acell[3], bcell[3], ccell[3];
};
AtomDialogBackup g_backup;
// NATOM at the time of the backup. Cancel and OK stop at it, so they never read backup slots that
// were not filled.
int g_backup_natom = 0;

void copy3(float* to, const float* from) {
    for (int i = 0; i < 3; ++i) to[i] = from[i];
}

// The three extra entries are bonds, borders and background; the unit cell is already counted in
// NATOM as its last record.
bool valid_entry(int k) { return k >= 1 && k <= NATOM + 3; }

std::string name_of(int record) { return trimmed(ATOM(record).name, 10); }

std::string two_decimals(float v) { return ftext::F(v, 10, 2); }

// Code of a shape item's name; 0 for a name that is not a shape.
int shape_code(std::string_view item) {
    if (item == "Sphere") return SHAPE_SPHERE;
    if (item == "Ellipsoid") return SHAPE_ELLIPSOID;
    if (item == "Polyhedron") return SHAPE_POLYHEDRON;
    if (item == "None") return SHAPE_NONE;
    return 0;
}

}  // namespace

// With NATOM = 5, entries 1 to 4 are atom types, 5 is the unit cell, 6 the bonds, 7 the borders
// and 8 the background. Values below 1 also come out as ATOM_TYPE, so k must be checked
// beforehand, as SELECT_ENTRIES does.
EntryKind ENTRY_KIND(int k) {
    if (k <= NATOM - 1) return EntryKind::ATOM_TYPE;
    if (k == NATOM) return EntryKind::UNIT_CELL;
    if (k == NATOM + 1) return EntryKind::BONDS;
    if (k == NATOM + 2) return EntryKind::BORDERS;
    return EntryKind::BACKGROUND;
}

// j runs from 1 to SELECTION_COUNT; the vector is indexed without a range check. Stored position 0
// gives entry 1.
int SELECTED_ENTRY(int j) { return SELECTED_ENTRIES[static_cast<size_t>(j - 1)] + 1; }

// Relies on the cations being the first NCAT types, the order that RESETANIONCATIONATTRIBUTES
// restores after a change.
void INIT_CATION_FLAGS() {
    for (int k = 1; k <= NATOM && k <= MAXENTRIES; ++k) CATION_FLAG[static_cast<size_t>(k)] = NCAT >= NATOM || k <= NCAT;
}

// The order must match ENTRY_KIND, because a position in this list plus 1 is taken as the entry
// number. Record NATOM supplies the unit cell's text.
std::vector<std::string> LIST_ENTRY_TEXTS() {
    std::vector<std::string> texts;
    for (int n = 1; n <= NATOM; ++n) texts.push_back(name_of(n));
    texts.push_back("Bonds");
    texts.push_back("Borders");
    texts.push_back("Background");
    LIST_COUNT = NATOM + 3;
    return texts;
}

// Returns a position counted from 0, so start entry 3 gives 2; an unset or out-of-range start
// falls back to the first line.
int START_POSITION() {
    if (ATOM_DIALOG_START <= 0 || ATOM_DIALOG_START > NATOM + 3) return 0;
    return ATOM_DIALOG_START - 1;
}

std::string START_CAPTION() {
    if (ATOM_DIALOG_START == NATOM + 3) return std::string("Background") + CAPTION_SUFFIX;
    const int record = ATOM_DIALOG_START <= 0 || ATOM_DIALOG_START > NATOM ? 1 : ATOM_DIALOG_START;
    return name_of(record) + CAPTION_SUFFIX;
}

void SELECT_ENTRIES(const std::vector<int>& positions) {
    SELECTED_ENTRIES.clear();
    // Positions outside the list, such as -1 for no selection, are dropped, so the later loops can
    // index the tables without checking again.
    for (int p : positions)
        if (valid_entry(p + 1)) SELECTED_ENTRIES.push_back(p);
    SELECTION_COUNT = static_cast<int>(SELECTED_ENTRIES.size());
}

// DISPLAYSHAPE returns positions in these lists, so the order of the items here and the numbers
// there must change together.
std::vector<std::string> SHAPE_ITEMS(int k) {
    switch (ENTRY_KIND(k)) {
    case EntryKind::ATOM_TYPE:
        if (CATION_FLAG[static_cast<size_t>(k)]) return {"Sphere", "Ellipsoid", "Polyhedron", "None"};
        return {"Sphere", "Ellipsoid", "None"};
    case EntryKind::UNIT_CELL:
    case EntryKind::BONDS:
        return {"On", "Off"};
    default:
        return {};
    }
}

int DISPLAYSHAPE(int k) {
    switch (ENTRY_KIND(k)) {
    case EntryKind::ATOM_TYPE: {
        const int code = ATOM(k).shape;
        if (code == SHAPE_SPHERE) return 0;
        if (code == SHAPE_ELLIPSOID) return 1;
        // Only the cation list has the Polyhedron item, which moves None from position 2 to 3. A
        // code without an item in the list gives -1, no selection.
        if (CATION_FLAG[static_cast<size_t>(k)]) {
            if (code == SHAPE_POLYHEDRON) return 2;
            if (code == SHAPE_NONE) return 3;
            return -1;
        }
        // A hidden corner atom has no item of its own and is shown as None.
        if (code == SHAPE_HIDDEN_CORNER || code == SHAPE_NONE) return 2;
        return -1;
    }
    case EntryKind::UNIT_CELL: return CELL_SHOWN ? 0 : 1;
    case EntryKind::BONDS: return BOND ? 0 : 1;
    default: return -1;
    }
}

std::string SIZE_TEXT(int k) {
    switch (ENTRY_KIND(k)) {
    case EntryKind::ATOM_TYPE:
    // The unit cell keeps its size in the radius of record NATOM, so it shares the path of the
    // atom types.
    case EntryKind::UNIT_CELL: return two_decimals(ATOM(k).radius);
    case EntryKind::BONDS: return two_decimals(BONDRAD);
    case EntryKind::BORDERS: return ftext::I(NEDGE > 10 ? 10 : NEDGE, 2);
    default: return "";
    }
}

std::string BONDRADIUS_TEXT(int k) {
    switch (ENTRY_KIND(k)) {
    case EntryKind::ATOM_TYPE: return two_decimals(ATOM(k).bondrad);
    // For the unit cell the same field shows the coloured fraction instead of a bonding radius;
    // APPLY_BONDRAD makes the matching choice when writing.
    case EntryKind::UNIT_CELL: return two_decimals(UNITCELL_COLORED_FRACTION);
    default: return "";
    }
}

std::string ENTRY_CAPTION(int k) {
    switch (ENTRY_KIND(k)) {
    case EntryKind::ATOM_TYPE: return name_of(k) + CAPTION_SUFFIX;
    case EntryKind::UNIT_CELL: return std::string("UnitCell") + CAPTION_SUFFIX;
    case EntryKind::BONDS: return std::string("Bonds") + CAPTION_SUFFIX;
    case EntryKind::BORDERS: return std::string("Borders") + CAPTION_SUFFIX;
    default: return std::string("Background") + CAPTION_SUFFIX;
    }
}

void ENTRY_COLOR(int k, float rgb[3]) {
    switch (ENTRY_KIND(k)) {
    case EntryKind::ATOM_TYPE: copy3(rgb, ATOM(k).colour); break;
    case EntryKind::UNIT_CELL: copy3(rgb, UnitCellcolor); break;
    case EntryKind::BONDS: copy3(rgb, Bondcolor); break;
    case EntryKind::BORDERS: copy3(rgb, Bordercolor); break;
    default: copy3(rgb, BackGroundcolor); break;
    }
}

bool FINDIFNOTATOM(int n) {
    for (int j = 1; j <= n; ++j)
        if (ENTRY_KIND(SELECTED_ENTRY(j)) != EntryKind::ATOM_TYPE) return true;
    return false;
}

bool FINDIFNOTCATION(int n) {
    for (int j = 1; j <= n; ++j)
        if (!CATION_FLAG[static_cast<size_t>(SELECTED_ENTRY(j))]) return true;
    return false;
}

// An empty selection gives false, since neither flag is set.
bool FINDIFBOTHCATIONANDANION(int n) {
    bool cation = false, anion = false;
    for (int j = 1; j <= n; ++j) (CATION_FLAG[static_cast<size_t>(SELECTED_ENTRY(j))] ? cation : anion) = true;
    return cation && anion;
}

bool UNIT_CELL_ALONE() { return SELECTED_ENTRIES.size() == 1 && SELECTED_ENTRY(1) == NATOM; }

bool TRICOLOR_BANDS_SHOWN() { return UNITCELL_TRICOLOR && UNIT_CELL_ALONE(); }

// Leaves value untouched and returns false when no number can be read.
bool READ_FIELD_NUMBER(std::string_view text, int max_length, float& value) {
    std::string s(text.substr(0, static_cast<size_t>(max_length)));
    // Anything outside the range from '.' to '9' becomes a blank, the minus sign included, so
    // "-1.5" is read as 1.5.
    for (char& c : s)
        if (c < '.' || c > '9') c = ' ';
    double v = 0;
    ftext::FreeReader reader(s);
    if (!reader.real(v)) return false;
    value = static_cast<float>(v);
    return true;
}

// Works out the text after one press of an up or down button; out is written only when the result
// is true.
bool STEP_FIELD(std::string_view text, bool up, bool whole, std::string& out) {
    ftext::FreeReader reader(text.substr(0, 12));
    double x = 0;
    if (!reader.real(x) || std::fabs(x) > 1e9) return false;
    // Whole numbers drop their fraction before the step, so 3.7 goes up to 4 and down to 2. The
    // result stops at 0 and is padded to two characters.
    if (whole) {
        long n = static_cast<long>(x) + (up ? 1 : -1);
        if (n < 0) n = 0;
        out = std::to_string(n);
        if (out.size() < 2) out = " " + out;
        return true;
    }
    // Rounds to tenths first and steps the integer, so the result lands on a whole tenth: 1.24
    // becomes 12 tenths, then 1.3 going up or 1.1 going down.
    long n = std::lround(x * 10.0);
    if (n < 0) n = 0;
    double v = static_cast<double>(up ? n + 1 : n - 1) / 10.0;
    // A step down from 0 gives -0.1, which the earlier test on n cannot catch.
    if (v < 0) v = 0;
    out = ftext::F(v, 5, 1);
    return true;
}

void APPLY_SIZE(float v) {
    for (int j = 1; j <= SELECTION_COUNT; ++j) {
        const int k = SELECTED_ENTRY(j);
        switch (ENTRY_KIND(k)) {
        case EntryKind::ATOM_TYPE:
        case EntryKind::UNIT_CELL: ATOM(k).radius = v; break;
        case EntryKind::BONDS: BONDRAD = v; break;
        case EntryKind::BORDERS: {
            // Border width is a whole number: 3.8 is stored as 3, and anything above 10 as 10.
            const int w = static_cast<int>(v);
            NEDGE = w > 10 ? 10 : w;
            break;
        }
        default: break;
        }
    }
}

void APPLY_BONDRAD(float v) {
    // With only the unit cell selected, the number is a fraction of the cell edge colouring and is
    // capped at 1. The loops below then find no atom type to change.
    if (UNIT_CELL_ALONE()) UNITCELL_COLORED_FRACTION = v > 1.0f ? 1.0f : v;
    // The whole selection is checked before any radius is written, so a refused value leaves every
    // selected type as it was.
    if (v > MAX_BONDING_RADIUS) {
        for (int j = 1; j <= SELECTION_COUNT; ++j) {
            const int k = SELECTED_ENTRY(j);
            if (ENTRY_KIND(k) != EntryKind::ATOM_TYPE) continue;
            // Showing a type's own radius writes it back through the field: that is no edit, even
            // for a larger radius that came from the attribute file.
            float shown = 0;
            if (READ_FIELD_NUMBER(BONDRADIUS_TEXT(k), 10, shown) && shown == v) continue;
            ERROR_MESSAGE("Bonding radius out of range for atom: " + name_of(k));
            return;
        }
    }
    for (int j = 1; j <= SELECTION_COUNT; ++j) {
        const int k = SELECTED_ENTRY(j);
        // The kind is tested again because a mixed selection may hold the unit cell or bonds,
        // which have no bonding radius to set.
        if (ENTRY_KIND(k) == EntryKind::ATOM_TYPE) ATOM(k).bondrad = v < 0.0f ? 0.0f : v;
    }
}

void APPLY_SHAPE(std::string_view item) {
    for (int j = 1; j <= SELECTION_COUNT; ++j) {
        const int k = SELECTED_ENTRY(j);
        switch (ENTRY_KIND(k)) {
        case EntryKind::ATOM_TYPE:
            // Code 0 marks an unknown name and leaves the shape alone. This needs each shape
            // constant, SHAPE_NONE included, to be non-zero.
            if (const int code = shape_code(item)) ATOM(k).shape = static_cast<std::int8_t>(code);
            break;
        case EntryKind::UNIT_CELL:
            if (item == "On" || item == "Off") {
                CELL_SHOWN = item == "On";
                // The View state can also be seen in the menu, so its check mark is set along with
                // the flag.
                MAIN_WINDOW_PORT().check_item(IDM_UNIT_CELL, CELL_SHOWN);
            }
            break;
        case EntryKind::BONDS:
            if (item == "On" || item == "Off") {
                BOND = item == "On";
                MAIN_WINDOW_PORT().check_item(IDM_BONDS, BOND);
            }
            break;
        default: break;
        }
    }
}

void STORE_SWATCH_COLOR() {
    for (int j = 1; j <= SELECTION_COUNT; ++j) {
        const int k = SELECTED_ENTRY(j);
        switch (ENTRY_KIND(k)) {
        case EntryKind::ATOM_TYPE: copy3(ATOM(k).colour, CURRENT_COLOR); break;
        case EntryKind::UNIT_CELL:
            // While the cell has three colours, they live in the band colours, and the swatch must
            // not overwrite the single colour kept for later.
            if (!UNITCELL_TRICOLOR) copy3(UnitCellcolor, CURRENT_COLOR);
            break;
        case EntryKind::BONDS: copy3(Bondcolor, CURRENT_COLOR); break;
        case EntryKind::BORDERS: copy3(Bordercolor, CURRENT_COLOR); break;
        default: copy3(BackGroundcolor, CURRENT_COLOR); break;
        }
    }
}

// Returns positions within the selection, counted from 1, of the types that were not cations
// before and now have the sphere shape. They are not entry numbers; SELECTED_ENTRY converts them.
std::vector<int> MAKEITCATION() {
    std::vector<int> shown;
    // For the unit cell alone the same switch turns the three-colour display on; no type changes,
    // so CATION_CHANGED stays as it is.
    if (UNIT_CELL_ALONE()) {
        UNITCELL_TRICOLOR = true;
        return shown;
    }
    for (int j = 1; j <= SELECTION_COUNT; ++j) {
        const int k = SELECTED_ENTRY(j);
        if (ENTRY_KIND(k) != EntryKind::ATOM_TYPE) continue;
        if (!CATION_FLAG[static_cast<size_t>(k)]) {
            ATOM(k).shape = SHAPE_SPHERE;
            shown.push_back(j);
        }
        CATION_FLAG[static_cast<size_t>(k)] = true;
    }
    CATION_CHANGED = true;
    return shown;
}

// The counterpart of MAKEITCATION, but it returns every selected atom type, including those that
// were anions already.
std::vector<int> MAKEITANION() {
    std::vector<int> shown;
    if (UNIT_CELL_ALONE()) {
        UNITCELL_TRICOLOR = false;
        return shown;
    }
    for (int j = 1; j <= SELECTION_COUNT; ++j) {
        const int k = SELECTED_ENTRY(j);
        if (ENTRY_KIND(k) != EntryKind::ATOM_TYPE) continue;
        // Anions have no Polyhedron item, so that shape must give way to a sphere before the flag
        // is cleared.
        if (CATION_FLAG[static_cast<size_t>(k)] && ATOM(k).shape == SHAPE_POLYHEDRON) ATOM(k).shape = SHAPE_SPHERE;
        CATION_FLAG[static_cast<size_t>(k)] = false;
        shown.push_back(j);
    }
    CATION_CHANGED = true;
    return shown;
}

// Packs the first component into the lowest byte, clamping each to 0..255 and dropping the
// fraction: {1, 0.5, 0} gives 255 and 127, together 0x007FFF.
unsigned COLOR_TO_RGB8(const float c[3]) {
    unsigned out = 0;
    for (int i = 0; i < 3; ++i) {
        float v = c[i] * 255.0f;
        unsigned b = v <= 0.0f ? 0u : (v >= 255.0f ? 255u : static_cast<unsigned>(v));
        out |= b << (8 * i);
    }
    return out;
}

void RGB8_TO_COLOR(unsigned rgb, float c[3]) {
    for (int i = 0; i < 3; ++i) c[i] = static_cast<float>((rgb >> (8 * i)) & 0xFFu) / 255.0f;
}

void CUSTOM_COLOURS(unsigned colours[16]) {
    int filled = 0;
    for (int i = 0; i < 16; ++i) colours[i] = 0;
    // Takes each distinct colour once, in record order, until 16 are found; slots left over stay
    // 0, which is black.
    for (int n = 1; n <= NATOM && filled < 16; ++n) {
        const unsigned c = COLOR_TO_RGB8(ATOM(n).colour);
        bool seen = false;
        // Only filled slots are compared, so a black atom colour still gets a slot of its own.
        for (int i = 0; i < filled; ++i) seen = seen || colours[i] == c;
        if (!seen) colours[filled++] = c;
    }
}

// Splits the rectangle into three bands side by side, edges included. For left 0 and right 100 the
// limits are 33 and 66: x = 33 is band 0, 34 is band 1 and 67 is band 2. A point outside gives -1.
int BAND_AT(int left, int top, int right, int bottom, int x, int y) {
    if (y < top || y > bottom) return -1;
    const double w = right - left;
    const int b1 = static_cast<int>(left + w / 3.0);
    const int b2 = static_cast<int>(left + 2.0 * w / 3.0);
    if (x >= left && x <= b1) return 0;
    if (x > b1 && x <= b2) return 1;
    if (x > b2 && x <= right) return 2;
    return -1;
}

// Returns the live colour, so writing through the pointer changes the setting. Any value other
// than 0 or 1 gives the third band, so a -1 from BAND_AT must be filtered out first.
float* BAND_COLOR(int band) {
    if (band == 0) return ACELL_COLOR;
    if (band == 1) return BCELL_COLOR;
    return CCELL_COLOR;
}

void TAKE_ATOM_DIALOG_BACKUP() {
    AtomDialogBackup& b = g_backup;
    g_backup_natom = NATOM;
    // Runs up to NATOM, not NATOM - 1, because the unit cell's size is held in the last record.
    for (int n = 1; n <= NATOM; ++n) {
        copy3(b.colour[n], ATOM(n).colour);
        b.radius[n] = ATOM(n).radius;
        b.shape[n] = ATOM(n).shape;
        b.bondrad[n] = ATOM(n).bondrad;
    }
    b.nedge = NEDGE;
    b.bondrad_setting = BONDRAD;
    copy3(b.bondcolor, Bondcolor);
    copy3(b.unitcellcolor, UnitCellcolor);
    copy3(b.bordercolor, Bordercolor);
    copy3(b.backgroundcolor, BackGroundcolor);
    b.tricolor = UNITCELL_TRICOLOR;
    b.fraction = UNITCELL_COLORED_FRACTION;
    copy3(b.acell, ACELL_COLOR);
    copy3(b.bcell, BCELL_COLOR);
    copy3(b.ccell, CCELL_COLOR);
}

void ATOM_DIALOG_CANCEL() {
    const AtomDialogBackup& b = g_backup;
    // The bonding radius of every type comes back, anions included: the Cation radio lets an anion's
    // radius be edited in the same opening.
    for (int n = 1; n <= g_backup_natom && n <= NATOM; ++n) {
        copy3(ATOM(n).colour, b.colour[n]);
        ATOM(n).radius = b.radius[n];
        ATOM(n).shape = b.shape[n];
        ATOM(n).bondrad = b.bondrad[n];
    }
    NEDGE = b.nedge;
    BONDRAD = b.bondrad_setting;
    copy3(Bondcolor, b.bondcolor);
    copy3(UnitCellcolor, b.unitcellcolor);
    copy3(Bordercolor, b.bordercolor);
    copy3(BackGroundcolor, b.backgroundcolor);
    ATOM_DIALOG_START = 0;
    UNITCELL_TRICOLOR = b.tricolor;
    UNITCELL_COLORED_FRACTION = b.fraction;
    copy3(ACELL_COLOR, b.acell);
    copy3(BCELL_COLOR, b.bcell);
    copy3(CCELL_COLOR, b.ccell);
    // The flags themselves are not in the backup. INIT_CATION_FLAGS can derive them again from
    // NCAT, which the dialog changes only through OK.
    CATION_CHANGED = false;
}

void ATOM_DIALOG_OK() {
    // Must come before the regrouping below: the backup radii are indexed by the old type numbers,
    // which the regrouping changes. Types no longer flagged as cations are passed over, and
    // differences up to 0.00001 count as unchanged.
    for (int i = 1; i <= NCAT && i <= g_backup_natom; ++i) {
        if (!CATION_FLAG[static_cast<size_t>(i)]) continue;
        if (std::fabs(ATOM(i).bondrad - g_backup.bondrad[i]) > 0.00001f) REDOBONDRADIUS(i, g_backup.bondrad[i]);
    }
    if (CATION_CHANGED) RESETANIONCATIONATTRIBUTES();
    CATION_CHANGED = false;
    // Saves only after the regrouping, so the settings are stored from the final state.
    SETDEFAULTS();
    ATOM_DIALOG_START = 0;
}

// Moves the cations to the front of the type tables and renumbers all that refers to them. The
// unit cell's record, number NATOM, stays in place.
void RESETANIONCATIONATTRIBUTES() {
    const int ntypes = NATOM - 1;
    if (ntypes < 1) return;
    struct Saved {
        ATOM_REC rec;
        std::int32_t itemp;
        float beta[6], tempin[6];
    };
    // Every record is copied first because old and new places overlap; moving in place would
    // overwrite a type before it had been read.
    std::vector<Saved> saved(static_cast<size_t>(ntypes) + 1);
    for (int t = 1; t <= ntypes; ++t) {
        Saved& s = saved[static_cast<size_t>(t)];
        s.rec = ATOM(t);
        s.itemp = ITEMP(t);
        for (int k = 1; k <= 6; ++k) {
            s.beta[k - 1] = BETA(k, t);
            s.tempin[k - 1] = TEMPIN(k, t);
        }
    }
    // New position of every type: cations first, each group in its previous order.
    std::vector<int> moved_to(static_cast<size_t>(ntypes) + 1, 0);
    int next = 0;
    // If types 2 and 4 of four are cations, the first pass gives them places 1 and 2 and the
    // second gives types 1 and 3 places 3 and 4, so moved_to holds 3, 1, 4, 2.
    for (int pass = 0; pass < 2; ++pass)
        for (int t = 1; t <= ntypes; ++t)
            if (CATION_FLAG[static_cast<size_t>(t)] == (pass == 0)) moved_to[static_cast<size_t>(t)] = ++next;
    NCAT = 0;
    for (int t = 1; t <= ntypes; ++t)
        if (CATION_FLAG[static_cast<size_t>(t)]) ++NCAT;
    for (int t = 1; t <= ntypes; ++t) {
        const int p = moved_to[static_cast<size_t>(t)];
        const Saved& s = saved[static_cast<size_t>(t)];
        ATOM(p) = s.rec;
        ITEMP(p) = s.itemp;
        for (int k = 1; k <= 6; ++k) {
            BETA(k, p) = s.beta[k - 1];
            TEMPIN(k, p) = s.tempin[k - 1];
        }
    }
    // Each IUCPAR entry holds a type number and must follow its type to the new place; values
    // outside 1..ntypes are left alone.
    for (int u = 1; u <= NUC; ++u) {
        const int t = IUCPAR(u);
        if (t >= 1 && t <= ntypes) IUCPAR(u) = moved_to[static_cast<size_t>(t)];
    }
    ALTER_LIMITS0();
}

// Updates matching rows in place and appends new types at the end, so rows for atoms not in this
// structure keep their place. If two types share a key, the later one wins.
std::vector<AtomAttrRow> MERGE_ATOMATTR_ROWS(std::vector<AtomAttrRow> rows) {
    for (int i = 1; i <= NATOM - 1; ++i) {
        AtomAttrRow row;
        ATOMATTR_KEY(ATOM(i).name, row.key);
        copy3(row.rgb, ATOM(i).colour);
        row.radius = ATOM(i).radius;
        row.bondrad = ATOM(i).bondrad;
        // A value the file cannot hold would be written as asterisks and end the rows at the next
        // reading: such a type leaves its row as it was.
        if (!ATOMATTR_ROW_FITS(row)) continue;
        bool found = false;
        for (AtomAttrRow& old : rows)
            if (old.key[0] == row.key[0] && old.key[1] == row.key[1]) {
                old = row;
                found = true;
                break;
            }
        if (!found) rows.push_back(row);
    }
    return rows;
}

void SAVEATOMATTRIBUTES() {
    const std::string path = trimmed(ATOMATTR_FILE, PATHLEN);
    if (path.empty()) return;
    std::vector<AtomAttrRow> rows;
    {
        AtomAttrReader reader(path);
        AtomAttrRow row;
        while (reader.next(row)) rows.push_back(row);
    }
    rows = MERGE_ATOMATTR_ROWS(std::move(rows));
    // Opening with "w" empties the file, so all old rows must already be in memory.
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "%s\n", ATOMATTR_HEADER);
    // A refused row goes back as its original text, so a line that could not be taken as a row is
    // kept rather than lost.
    for (const AtomAttrRow& row : rows)
        std::fprintf(f, "%s\n", row.refused ? row.text.c_str() : WRITE_ATOMATTR_ROW(row).c_str());
    std::fclose(f);
}

}  // namespace morvalin
