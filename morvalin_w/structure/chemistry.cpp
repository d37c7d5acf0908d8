/*
 * Builds the chemical formula of the loaded structure from the CHEMISTRY record and turns it into
 * text. BUILD_CHEMISTRY_FORMULA saves the record, counts the symmetry images of each atom,
 * simplifies the names, joins oxygens with their hydrogens, merges entries of equal name and
 * writes the result to FORMULA_TEXT. These steps rewrite CHEMISTRY in place, so
 * RECALCULATED_FORMULA, which works on the reduced entries, belongs between that call and
 * RESTORE_CHEMISTRY. The symmetry operators, lattice translations and metric tensor must already
 * describe the same structure. GROUP_LEFT carries the state of an open parenthesis from one
 * written entry to the next.
 */
#include "chemistry.h"

#include <cmath>
#include <cstdlib>

#include "Qem2vrek.h"
#include "formatted_text.h"
#include "tables.h"
#include "textlines.h"

namespace morvalin {

FText<FORMULA_LEN> FORMULA_TEXT;
// Entries of the open parenthesis still to be written, the current one included; 0 outside a
// group. WRITE_OUT_ATOM_NAME sets it and MAKE_CHEMISTRY_STRING counts it down.
int GROUP_LEFT = 0;

namespace {

// The working data as loaded, kept while the command changes it.
ChemistryData saved;

const FText<3> OXYGEN("O"), HYDROGEN("H"), DEUTERIUM("D");

bool is_hydrogen(const FText<3>& n) { return n == HYDROGEN.view() || n == DEUTERIUM.view(); }

bool is_molecule(const FText<3>& n) { return n == "OH" || n == "OD" || n == "H2O" || n == "D2O"; }

// Removes entry k; the later entries move down one place.
void remove_entry(int k) {
    for (int i = k; i < CHEMISTRY.CHEM_COUNT; ++i) {
        CHEMISTRY.CHEM_NAME(i) = CHEMISTRY.CHEM_NAME(i + 1).view();
        for (int c = 1; c <= 3; ++c) CHEMISTRY.CHEM_XYZ(i, c) = CHEMISTRY.CHEM_XYZ(i + 1, c);
        CHEMISTRY.CHEM_OCC(i) = CHEMISTRY.CHEM_OCC(i + 1);
        CHEMISTRY.CHEM_MULT(i) = CHEMISTRY.CHEM_MULT(i + 1);
    }
    --CHEMISTRY.CHEM_COUNT;
}

// One coordinate into the cell: 1 added while below 0, 1 taken off while 0.99999 or more.
float into_cell(float v) {
    // Infinity and NaN come back as they are; the floor step below would turn infinity into NaN.
    if (!std::isfinite(v)) return v;
    if (std::fabs(v) > 1000.0f) v -= std::floor(v);   // far outside: one step instead of a long loop
    while (v < 0.0f) v += 1.0f;
    while (v >= 0.99999f) v -= 1.0f;
    // The result can lie just below 0: 0.999995 becomes about -0.000005. That puts a coordinate
    // rounded short of 1 beside 0, where the comparison of images finds it equal.
    return v;
}

// Image of a position under operator s and lattice translation l.
void image_of(const float x[3], int s, int l, float out[3]) {
    for (int i = 1; i <= 3; ++i) {
        // Columns 1 to 3 of the operator are its matrix and column 4 its translation. The image is
        // not folded into the cell; the callers do that.
        float v = SYMOP(i, 1, s) * x[0] + SYMOP(i, 2, s) * x[1] + SYMOP(i, 3, s) * x[2] + SYMOP(i, 4, s);
        out[i - 1] = v + LATVEC(l, i);
    }
}

// Squared length of a fractional difference through the metric tensor.
float metric_square(const float d[3]) {
    float s = 0.0f;
    // The sum is d·G·d, so oblique cells need no special case. With 100 on the diagonal of GMET
    // and 0 elsewhere (a cubic cell of edge 10), a difference of (0.1, 0, 0) gives 1.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) s += d[i - 1] * GMET(i, j) * d[j - 1];
    return s;
}

void append(std::string& text, std::string_view piece) {
    text += rtrim(piece);
    // Text beyond FORMULA_LEN is cut off. Only trailing blanks of a piece are dropped, because its
    // leading blank separates it from the entry before.
    if (text.size() > static_cast<size_t>(FORMULA_LEN)) text.resize(FORMULA_LEN);
}

int nearest(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

bool IS_CHEM_ELEMENT(std::string_view two) {
    std::string t(two.substr(0, 2));
    // A one-letter symbol is compared as the letter and a blank. Case counts.
    t.resize(2, ' ');
    for (int k = 1; k <= 99; ++k)
        if (t == QEM_ELEMENTS[k]) return true;
    return t == "OH";
}

// Counts the distinct positions that all operators and lattice translations make of one point
// inside the cell. With the identity and an inversion at the origin, (0.1, 0, 0) gives 0.1 and
// 0.9, so 2, while (0, 0, 0) falls on itself and gives 1. Without operators the result is 0, which
// the later steps allow for.
int GET_MULTIPLICITY(float x, float y, float z) {
    constexpr int MAXIMAGES = MAXSYM * MAXLAT;
    float kept[MAXIMAGES][3];
    const float p[3] = {x, y, z};
    int n = 0;
    for (int s = 1; s <= NSYM; ++s)
        for (int l = 1; l <= NLAT; ++l) {
            float q[3];
            image_of(p, s, l, q);
            for (float& v : q) v = into_cell(v);
            bool duplicate = false;
            for (int k = 0; k < n && !duplicate; ++k)
                duplicate = std::fabs(kept[k][0] - q[0]) <= 0.0002f && std::fabs(kept[k][1] - q[1]) <= 0.0002f &&
                            std::fabs(kept[k][2] - q[2]) <= 0.0002f;
            if (duplicate || n >= MAXIMAGES) continue;
            for (int c = 0; c < 3; ++c) kept[n][c] = q[c];
            ++n;
        }
    return n;
}

// A name whose first two characters are accepted stays whole, third character included; otherwise
// only its first letter is kept, so "O1" becomes "O". "Wa" is caught before that cut, which would
// leave "W", the symbol of tungsten.
void FIX_ATOM_NAME_FOR_CHEMISTRY(FText<3>& name) {
    std::string_view v = name.view();
    if (IS_CHEM_ELEMENT(v.substr(0, 2))) return;
    if (v.substr(0, 2) == "Wa") {
        name = "H2O";
        return;
    }
    name = v.substr(0, 1);
}

void REDUCE_TO_LOWEST_COMMON_DENOMINATOR() {
    // With no entries, or every multiplicity 0 (no operators), there is nothing to reduce, and the
    // halving would never end.
    bool any = false;
    for (int i = 1; i <= CHEMISTRY.CHEM_COUNT; ++i) any = any || CHEMISTRY.CHEM_MULT(i) != 0;
    if (!any) return;
    // Only the factors 2 and 3 are taken out: 4, 8, 12 become 1, 2, 3, but 5 and 10 stay. An entry
    // with multiplicity 0 is divisible by anything and so does not hold up the others.
    auto all_divisible = [](int d) {
        for (int i = 1; i <= CHEMISTRY.CHEM_COUNT; ++i)
            if (CHEMISTRY.CHEM_MULT(i) % d != 0) return false;
        return true;
    };
    while (all_divisible(2))
        for (int i = 1; i <= CHEMISTRY.CHEM_COUNT; ++i) CHEMISTRY.CHEM_MULT(i) /= 2;
    while (all_divisible(3))
        for (int i = 1; i <= CHEMISTRY.CHEM_COUNT; ++i) CHEMISTRY.CHEM_MULT(i) /= 3;
}

void MOD_INTO_CELL(float xyz[3]) {
    for (int k = 0; k < 3; ++k) xyz[k] = into_cell(xyz[k]);
}

bool CHECK_H_O_BOND_LENGTH(const float p1[3], const float p2[3]) {
    const float d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    // The limit is 1.2 squared, which saves the square root. There is no lower limit.
    return metric_square(d) < 1.44f;
}

void IS_THIS_A_WATER_MOLECULE(const float h1[3], const float h2[3], int& count, bool& water) {
    const float d[3] = {h2[0] - h1[0], h2[1] - h1[1], h2[2] - h1[2]};
    const float d2 = metric_square(d);
    if (d2 < 3.8809f && d2 > 1.0f) water = true;
    if (d2 < 0.0001f) count = 1;   // the same hydrogen reached twice
}

void TRANSFORM_TO_WATER(int oxygen, int hydrogen, int first_hydrogen) {
    // One ordinary hydrogen is enough for H2O; D2O needs two deuteriums. The names are read, and
    // the oxygen renamed, before any removal, because removals shift the entry numbers.
    const bool heavy = CHEMISTRY.CHEM_NAME(hydrogen) == DEUTERIUM.view() &&
                       CHEMISTRY.CHEM_NAME(first_hydrogen) == DEUTERIUM.view();
    CHEMISTRY.CHEM_NAME(oxygen) = heavy ? "D2O" : "H2O";
    remove_entry(hydrogen);
    // Both hydrogens can be symmetry images of one entry, which is then removed only once.
    if (first_hydrogen != hydrogen) remove_entry(first_hydrogen);   // it stands before the second
}

void TRANSFORM_TO_OH(int oxygen, int hydrogen) {
    // The oxygen is renamed first, since removing a hydrogen that stands before it would change
    // its number.
    CHEMISTRY.CHEM_NAME(oxygen) = CHEMISTRY.CHEM_NAME(hydrogen) == DEUTERIUM.view() ? "OD " : "OH ";
    remove_entry(hydrogen);
}

void PUT_OH_AND_H2O_TOGETHER() {
    bool has_oxygen = false, has_hydrogen = false;
    for (int i = 1; i <= CHEMISTRY.CHEM_COUNT; ++i) {
        has_oxygen = has_oxygen || CHEMISTRY.CHEM_NAME(i) == OXYGEN.view();
        has_hydrogen = has_hydrogen || is_hydrogen(CHEMISTRY.CHEM_NAME(i));
    }
    if (!has_oxygen || !has_hydrogen) return;
    // The loop is bounded by the current count: transforms remove entries while it runs.  A removed
    // hydrogen that stood before the oxygen moves the oxygen and every later entry down one place;
    // the position follows them, so the entry after the oxygen is the next one examined and no
    // oxygen is passed over.
    for (int I = 1; I <= CHEMISTRY.CHEM_COUNT; ++I) {
        if (!(CHEMISTRY.CHEM_NAME(I) == OXYGEN.view())) continue;
        int h = 0, first = 0;
        bool water = false, transformed = false;
        float O[3] = {CHEMISTRY.CHEM_XYZ(I, 1), CHEMISTRY.CHEM_XYZ(I, 2), CHEMISTRY.CHEM_XYZ(I, 3)};
        MOD_INTO_CELL(O);
        float H1[3] = {0, 0, 0};
        for (int J = 1; J <= CHEMISTRY.CHEM_COUNT && !transformed; ++J) {
            if (!is_hydrogen(CHEMISTRY.CHEM_NAME(J))) continue;
            const float x[3] = {CHEMISTRY.CHEM_XYZ(J, 1), CHEMISTRY.CHEM_XYZ(J, 2), CHEMISTRY.CHEM_XYZ(J, 3)};
            for (int s = 1; s <= NSYM && !transformed; ++s)
                for (int l = 1; l <= NLAT && !transformed; ++l) {
                    float img[3];
                    image_of(x, s, l, img);
                    MOD_INTO_CELL(img);
                    // Folding can put bonded atoms at opposite faces of the cell, so the
                    // neighbouring cells are searched too: an oxygen at 0.98 meets a hydrogen at
                    // 0.03 as 1.03 with a shift of +1.
                    for (int t1 = -1; t1 <= 1 && !transformed; ++t1)
                        for (int t2 = -1; t2 <= 1 && !transformed; ++t2)
                            for (int t3 = -1; t3 <= 1 && !transformed; ++t3) {
                                const float P[3] = {img[0] + t1, img[1] + t2, img[2] + t3};
                                if (!CHECK_H_O_BOND_LENGTH(O, P)) continue;
                                ++h;
                                if (h == 1) {
                                    for (int c = 0; c < 3; ++c) H1[c] = P[c];
                                    first = J;
                                } else if (h == 2) {
                                    IS_THIS_A_WATER_MOLECULE(H1, P, h, water);
                                    // All three occupancies must agree within 0.001, since the
                                    // group is written with the oxygen's occupancy alone. If they
                                    // differ, water stays true and also rules out the OH below.
                                    if (water && std::fabs(CHEMISTRY.CHEM_OCC(J) - CHEMISTRY.CHEM_OCC(first)) < 0.001f &&
                                        std::fabs(CHEMISTRY.CHEM_OCC(J) - CHEMISTRY.CHEM_OCC(I)) < 0.001f) {
                                        TRANSFORM_TO_WATER(I, J, first);
                                        I -= (J < I ? 1 : 0) + (first != J && first < I ? 1 : 0);
                                        transformed = true;
                                    }
                                }
                            }
                }
        }
        // Exactly one hydrogen position was found near the oxygen, so it is a hydroxyl if the
        // occupancies agree.
        if (!transformed && !water && h == 1 && std::fabs(CHEMISTRY.CHEM_OCC(I) - CHEMISTRY.CHEM_OCC(first)) < 0.001f) {
            TRANSFORM_TO_OH(I, first);
            if (first < I) --I;
        }
    }
}

// Merges the first pair of equal names and starts again until no pair is left. The merged entry
// keeps the place and coordinates of the earlier one, and WRITE_OUT_ATOM_NAME later compares those
// coordinates to find shared sites.
void PUT_SAME_CHEMISTRY_ATOMS_TOGETHER() {
    for (;;) {
        int pi = 0, pj = 0;
        for (int i = 1; i <= CHEMISTRY.CHEM_COUNT && !pi; ++i)
            for (int j = i + 1; j <= CHEMISTRY.CHEM_COUNT; ++j)
                if (CHEMISTRY.CHEM_NAME(i).view() == CHEMISTRY.CHEM_NAME(j).view()) {
                    pi = i;
                    pj = j;
                    break;
                }
        if (!pi) return;
        // Weighting by multiplicity keeps the number of atoms: 4 at occupancy 1 and 2 at 0.5
        // become 6 at 0.8333, still 5 atoms.
        const float mi = static_cast<float>(CHEMISTRY.CHEM_MULT(pi)), mj = static_cast<float>(CHEMISTRY.CHEM_MULT(pj));
        // Two entries without multiplicity (no operators) keep the occupancy of the first.
        if (mi + mj != 0.0f)
            CHEMISTRY.CHEM_OCC(pi) = (mi * CHEMISTRY.CHEM_OCC(pi) + mj * CHEMISTRY.CHEM_OCC(pj)) / (mi + mj);
        CHEMISTRY.CHEM_MULT(pi) += CHEMISTRY.CHEM_MULT(pj);
        remove_entry(pj);
    }
}

// Writes the name and, when the next entries share its site, decides whether a parenthesis opens.
// Entries at 0.7 and 0.3 on one site add up to 1 and give " (Mg" for the first; the second finds
// GROUP_LEFT above 0 and is written without a new search. If the sum is not whole, the entries are
// written singly.
void WRITE_OUT_ATOM_NAME(int i, std::string& text) {
    const FText<3>& name = CHEMISTRY.CHEM_NAME(i);
    if (GROUP_LEFT == 0) {
        float sum = CHEMISTRY.CHEM_OCC(i);
        for (int J = i + 1; J <= CHEMISTRY.CHEM_COUNT; ++J) {
            float d2 = 0.0f;
            for (int c = 1; c <= 3; ++c) {
                const float d = CHEMISTRY.CHEM_XYZ(i, c) - CHEMISTRY.CHEM_XYZ(J, c);
                d2 += d * d;
            }
            if (d2 < 0.0000001f) {
                ++GROUP_LEFT;
                sum += CHEMISTRY.CHEM_OCC(J);
                // GROUP_LEFT must also count entry i itself. That 1 is added by the first entry
                // off the site, or here when the group reaches the last entry.
                if (J == CHEMISTRY.CHEM_COUNT) ++GROUP_LEFT;
            } else if (GROUP_LEFT > 0) {
                ++GROUP_LEFT;
                break;
            }
        }
        if (GROUP_LEFT > 0 && std::fabs(sum - std::round(sum)) <= 0.0001f) {
            append(text, is_molecule(name) ? " ((" + name.str() + ")" : " (" + name.str());
            return;
        }
        GROUP_LEFT = 0;
    }
    append(text, is_molecule(name) ? " (" + name.str() + ")" : " " + name.str());
}

// Gives the coefficient with as few decimals as three-decimal rounding allows, and nothing for 1.
// The last three characters of the seven-wide field choose the form: 2.5 ends in "500" and is
// written with one decimal, 12.25 ends in "250" and gets two.
std::string COEFFICIENT_TEXT(float c) {
    const std::string f = ftext::F(c, 7, 3);
    const std::string d = f.substr(4, 3);
    // Fields grow with the value: below 1, below 10, below 100, and larger.
    const int step = c < 1.0f ? 0 : c < 10.0f ? 1 : c < 100.0f ? 2 : 3;
    auto trim_left = [](std::string s) { return s.substr(s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' ')); };
    if (d == "000") {
        // The width follows the rounded number, not c: 9.9996 rounds to 10 and needs two places.
        const int n = nearest(c);
        if (n == 1) return "";
        return trim_left(ftext::I(n, n < 10 ? 1 : n < 100 ? 2 : 3));
    }
    if (d.substr(1) == "00") return trim_left(ftext::F(c, 2 + step, 1));
    if (d[2] == '0') return trim_left(ftext::F(c, 3 + step, 2));
    return trim_left(ftext::F(c, 4 + step, 3));
}

void MAKE_CHEMISTRY_STRING(float scale, FText<FORMULA_LEN>& out) {
    std::string text;
    GROUP_LEFT = 0;
    for (int i = 1; i <= CHEMISTRY.CHEM_COUNT; ++i) {
        // Changes the working data: without an occ column every occupancy becomes 1, and values
        // within 0.001 of 1 become exactly 1.
        if (!CHEMISTRY.CHEM_OCC_GIVEN || std::fabs(CHEMISTRY.CHEM_OCC(i) - 1.0f) < 0.001f) CHEMISTRY.CHEM_OCC(i) = 1.0f;
        const float c = static_cast<float>(CHEMISTRY.CHEM_MULT(i)) * CHEMISTRY.CHEM_OCC(i) * scale;
        if (std::fabs(c) >= 0.001f) {
            WRITE_OUT_ATOM_NAME(i, text);
            append(text, COEFFICIENT_TEXT(c));
        }
        // Runs for entries too small to be written as well, so that the parenthesis still closes
        // after the last member of its group.
        if (GROUP_LEFT > 0) {
            if (GROUP_LEFT == 1) append(text, ")");
            --GROUP_LEFT;
        }
    }
    out = text;
}

// Only removes the leading blanks that the first written piece brings along; the order of the
// elements stays.
void REORDER_THE_ELEMENTS_IN_PARENTHESES(FText<FORMULA_LEN>& text) {
    const std::string v(text.view());
    const size_t first = v.find_first_not_of(' ');
    text = first == std::string::npos ? std::string() : v.substr(first);
}

// Reads "0.5" or "1/2", both giving 0.5. On status 1 value is left as it was, so the caller's
// default survives.
void CONVERT_STRING_WITH_A_SLASH_INTO_A_NUMBER(std::string_view text, float& value, int& status) {
    const size_t slash = text.find('/');
    auto read_first = [](std::string_view part, double& v) {
        ftext::FreeReader r(part);
        return r.real(v);
    };
    double v = 0.0;
    status = 1;
    if (slash == 0) return;
    if (slash == std::string_view::npos) {
        if (read_first(text, v)) {
            value = static_cast<float>(v);
            status = 0;
        }
        return;
    }
    double num = 0.0, den = 0.0;
    if (!read_first(text.substr(0, slash), num) || !read_first(rtrim(text.substr(slash + 1)), den)) return;
    // A zero denominator makes no scale: the text counts as unreadable.
    if (den == 0.0) return;
    value = static_cast<float>(num / den);
    status = 0;
}

// The names must be simplified before the hydrogen search, which looks for plain O, H and D. The
// second reduction is needed because merging can create a new common factor: O 1, O 1 and Si 2
// cannot be reduced, but become 2 and 2, then 1 and 1. A second call without RESTORE_CHEMISTRY
// between them would save the reduced data over the loaded data.
void BUILD_CHEMISTRY_FORMULA() {
    saved = CHEMISTRY;
    CHEMISTRY.CHEM_MULT.fill(0);
    for (int i = 1; i <= CHEMISTRY.CHEM_COUNT; ++i) {
        const auto& xyz = CHEMISTRY.CHEM_XYZ;
        CHEMISTRY.CHEM_MULT(i) = GET_MULTIPLICITY(xyz(i, 1), xyz(i, 2), xyz(i, 3));
        FIX_ATOM_NAME_FOR_CHEMISTRY(CHEMISTRY.CHEM_NAME(i));
    }
    REDUCE_TO_LOWEST_COMMON_DENOMINATOR();
    PUT_OH_AND_H2O_TOGETHER();
    PUT_SAME_CHEMISTRY_ATOMS_TOGETHER();
    REDUCE_TO_LOWEST_COMMON_DENOMINATOR();
    MAKE_CHEMISTRY_STRING(1.0f, FORMULA_TEXT);
    REORDER_THE_ELEMENTS_IN_PARENTHESES(FORMULA_TEXT);
}

// Needs an earlier BUILD_CHEMISTRY_FORMULA; before the first one the saved record is empty, and
// CHEMISTRY would lose its entries.
void RESTORE_CHEMISTRY() {
    CHEMISTRY = saved;
}

// Writes the entries again with each coefficient multiplied by the typed scale, of which the first
// 20 characters count. FORMULA_TEXT is not changed, and unreadable text gives scale 1.
std::string RECALCULATED_FORMULA(std::string_view scale_text) {
    float scale = 1.0f;
    int status = 0;
    CONVERT_STRING_WITH_A_SLASH_INTO_A_NUMBER(scale_text.substr(0, 20), scale, status);
    // A negative scale would give negative coefficients: it counts as unreadable.  A scale of 0 is
    // taken as typed: every coefficient is 0 and the formula is empty.
    if (status != 0 || scale < 0.0f || !std::isfinite(scale)) scale = 1.0f;
    FText<FORMULA_LEN> text;
    MAKE_CHEMISTRY_STRING(scale, text);
    return text.str();
}

}  // namespace morvalin
