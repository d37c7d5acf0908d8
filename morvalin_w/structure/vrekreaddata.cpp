/*
 * Completes the structure tables after a read and leads up to the drawn atoms, working on shared
 * global tables. COMPUTE_UNIT_CELL_CONTENTS drives the steps: basis, molecule test, colours,
 * pseudo-atom, unit-cell atoms, drawn atoms. The order matters: GENATOMS and GETUNITCELLATOMS stop
 * at NATOM - 1 because the pseudo-atom must already be the last record, and GETUNITCELLATOMS reads
 * the MOLTEST counted earlier. On entry NATOM must count the real atoms alone, since each run that
 * has room appends one record.
 */
#include "vrekreaddata.h"

#include <cmath>
#include <string>

#include "Genxyz.h"
#include "atomattr_file.h"
#include "fixedtext.h"
#include "mathconst.h"
#include "matrix.h"
#include "shellstate.h"
#include "tables.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {

constexpr float DEG = static_cast<float>(common::PI / 180.0);

struct AttrDefault {
    // Two characters, blank-padded for one-letter symbols; ATOMCOL compares both.
    const char* key;
    float radius;   // ionic radius, angstrom: the sphere is 0.4 of it
    // Index into COLOURS, so it must stay within 0 to 15.
    int colour;
};

// Built-in look of the elements; entry 55 serves the "Unit Cell " pseudo-atom.
constexpr AttrDefault DEFAULTS[56] = {
    {"", 0, 0},
    {"HE", 1.22f, 14}, {"LI", 0.68f, 13}, {"BE", 0.34f, 1},  {"B ", 0.2f, 11},  {"C ", 0.77f, 8},
    {"N ", 1.48f, 1},  {"O ", 1.36f, 4},  {"F ", 1.33f, 9},  {"NE", 1.6f, 8},   {"NA", 0.98f, 10},
    {"MG", 0.74f, 9},  {"AL", 0.6f, 8},   {"SI", 0.6f, 1},   {"P ", 0.35f, 9},  {"S ", 1.82f, 14},
    {"CL", 1.81f, 5},  {"AR", 1.92f, 13}, {"K ", 1.33f, 10}, {"CA", 1.04f, 10}, {"SC", 0.83f, 8},
    {"TI", 0.7f, 9},   {"V ", 0.7f, 12},  {"CR", 0.6f, 12},  {"MN", 0.7f, 6},   {"FE", 0.7f, 6},
    {"CO", 0.7f, 1},   {"NI", 0.7f, 15},  {"CU", 0.9f, 6},   {"ZN", 1.0f, 13},  {"GA", 0.62f, 1},
    {"GE", 0.44f, 8},  {"AS", 0.5f, 14},  {"SE", 1.93f, 14}, {"BR", 1.96f, 10}, {"KR", 1.98f, 9},
    {"RB", 1.49f, 8},  {"SR", 1.2f, 8},   {"MO", 0.7f, 11},  {"AG", 1.4f, 15},  {"CD", 1.56f, 5},
    {"IN", 1.66f, 9},  {"SN", 0.67f, 15}, {"SB", 0.62f, 5},  {"I ", 2.2f, 5},   {"XE", 2.2f, 8},
    {"CS", 1.65f, 6},  {"BA", 1.38f, 13}, {"EU", 0.97f, 8},  {"AU", 0.88f, 14}, {"HG", 1.6f, 15},
    {"PB", 1.0f, 6},   {"BI", 1.0f, 8},   {"RN", 2.3f, 15},  {"U ", 1.0f, 14},  {"UN", 0.05f, 1},
};
// Row numbers in DEFAULTS that ATOMCOL falls back on; they must follow when rows are inserted or
// moved.
constexpr int ENTRY_O = 7, ENTRY_MG = 11, ENTRY_AL = 12, ENTRY_SI = 13;

// Red, green and blue from 0 to 1; oxygen's colour 4, for example, is {1, 0, 0}.
constexpr float COLOURS[16][3] = {
    {0, 0, 0},
    {0, 0, 1},          {0, 1, 0},          {0, 1, 1},    {1, 0, 0},
    {1, 0, 1},          {1, 1, 0},          {0.5f, 0.5f, 0.5f},
    {0, 0, 0.75f},      {0, 0.75f, 0},      {0, 0.75f, 0.75f}, {0.75f, 0, 0},
    {0.75f, 0, 0.75f},  {0.75f, 0.75f, 0},  {0.75f, 0.75f, 0.75f}, {1, 1, 1},
};

// Reduction into the cell by whole translations, taken at once with floor: repeated steps of one
// would never end for enormous coordinates.
float reduce_into_cell(float x) {
    // Works for either sign: -0.25 has floor -1 and gives 0.75, while 2.25 gives 0.25.
    float y = x - std::floor(x);
    if (y >= 1.0f) y -= 1.0f;   // a tiny negative value rounds up to 1
    return y;
}

// The reduction of unit-cell images: into [-0.0001, 0.9999), so that an image just below a cell
// face sits next to its twin just above the opposite face.
float reduce_image(float x) {
    float y = x - std::floor(x);
    // 0.99995 becomes -0.00005, so GENATOMS finds it within 0.0002 of an image at 0.00005 and
    // keeps just one of them.
    if (y >= 0.9999f) y -= 1.0f;
    return y;
}

// Opening for reading is the test, so an unreadable file counts as absent and ATOMCOL keeps the
// built-in look.
bool file_exists(const std::string& path) {
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

}  // namespace

// Places b along x, a in the x-y plane and c by its angles to both. Gamma must stay away from 0
// and 180 degrees, and the angles must be able to form a cell, or the division or the square root
// fails.
void CART(const float* cell, float* M) {
    const float a = cell[0], b = cell[1], c = cell[2];
    const float ca = std::cos(cell[3] * DEG), cb = std::cos(cell[4] * DEG);
    const float cg = std::cos(cell[5] * DEG), sg = std::sin(cell[5] * DEG);
    m3(M, 1, 1) = a * cg;
    m3(M, 2, 1) = -a * sg;
    m3(M, 3, 1) = 0.0f;
    m3(M, 1, 2) = b;
    m3(M, 2, 2) = 0.0f;
    m3(M, 3, 2) = 0.0f;
    m3(M, 1, 3) = c * ca;
    // Solves a.c = |a||c| cos(beta) for the y part of c, with the x part already fixed by alpha;
    // the z part then follows from the length of c.
    m3(M, 2, 3) = c * (ca * cg - cb) / sg;
    m3(M, 3, 3) = std::sqrt(c * c - m3(M, 1, 3) * m3(M, 1, 3) - m3(M, 2, 3) * m3(M, 2, 3));
}

// The built-in look is set first, so a missing file or key still leaves a colour and radius.
// bondrad comes from the file alone and otherwise keeps its value.
void ATOMCOL(int n) {
    ATOM_REC& rec = ATOM(n);
    char key[2];
    ATOMATTR_KEY(rec.name, key);
    int entry = 0;
    // A key that begins with O takes the oxygen row without a table search.
    if (key[0] == 'O') {
        entry = ENTRY_O;
    } else {
        for (int e = 1; e <= 55 && entry == 0; ++e)
            if (DEFAULTS[e].key[0] == key[0] && DEFAULTS[e].key[1] == key[1]) entry = e;
        // Keys without a row: T falls back on silicon, M on magnesium, the rest on aluminium. TI
        // and MN have rows and do not get here.
        if (entry == 0) entry = key[0] == 'T' ? ENTRY_SI : key[0] == 'M' ? ENTRY_MG : ENTRY_AL;
    }
    rec.radius = 0.4f * DEFAULTS[entry].radius;
    for (int k = 0; k < 3; ++k) rec.colour[k] = COLOURS[DEFAULTS[entry].colour][k];

    // The user's saved look of the key, when the attribute file has one.  A row refused for a value
    // its field cannot hold is passed over, and the rows after it are still read.
    const std::string path = trimmed(ATOMATTR_FILE, PATHLEN);
    if (!file_exists(path)) return;
    AtomAttrReader reader(path);
    AtomAttrRow row;
    while (reader.next(row)) {
        // The first accepted row with this key wins, because the loop returns after it.
        if (row.refused || row.key[0] != key[0] || row.key[1] != key[1]) continue;
        for (int k = 0; k < 3; ++k) rec.colour[k] = row.rgb[k];
        // Taken as stored, without the factor 0.4 applied to the built-in radii.
        rec.radius = row.radius;
        rec.bondrad = row.bondrad;
        return;
    }
}

void ROTATEBETA(const float* R, const float* b, float* bout) {
    // Spreads the six values into a full symmetric matrix, each off-diagonal value standing twice.
    float B[9] = {b[0], b[3], b[4], b[3], b[1], b[5], b[4], b[5], b[2]};
    MATCOMP(B, R);   // B := R.B
    float Rt[9], P[9];
    TRANSPOSE33(R, Rt);
    M3BYM3(B, Rt, P);
    // R.B.R^T is symmetric again, so its diagonal and upper triangle hold the whole result.
    bout[0] = m3(P, 1, 1);
    bout[1] = m3(P, 2, 2);
    bout[2] = m3(P, 3, 3);
    bout[3] = m3(P, 1, 2);
    bout[4] = m3(P, 1, 3);
    bout[5] = m3(P, 2, 3);
}

// Applies each operator with each lattice vector to the real atoms. NUC rises only when an image
// is accepted, so a duplicate leaves its slot to the next image.
void GENATOMS(bool& ok) {
    ok = true;
    NUC = 0;
    for (int p = 1; p <= NATOM - 1; ++p) {
        // The fourth component 1 lets column 4 of SYMOP add the operator's translation.
        const float v[4] = {ATOM(p).xyz[0], ATOM(p).xyz[1], ATOM(p).xyz[2], 1.0f};
        // Duplicates are sought among images of the same atom only, so different atoms sharing one
        // site are all kept.
        const int first_of_type = NUC + 1;
        for (int s = 1; s <= NSYM; ++s)
            for (int l = 1; l <= NLAT; ++l) {
                const int u = NUC + 1;
                if (u > MAXUC) {
                    MESSAGE(7);
                    ok = false;
                    return;
                }
                float x[3];
                for (int k = 1; k <= 3; ++k) {
                    double sum = 0;
                    for (int j = 1; j <= 4; ++j) sum += static_cast<double>(SYMOP(k, j, s)) * v[j - 1];
                    x[k - 1] = reduce_image(static_cast<float>(LATVEC(l, k) + sum));
                }
                bool duplicate = false;
                for (int w = first_of_type; w < u && !duplicate; ++w)
                    duplicate = std::fabs(XUC(w, 1) - x[0]) <= 0.0002f && std::fabs(XUC(w, 2) - x[1]) <= 0.0002f &&
                                std::fabs(XUC(w, 3) - x[2]) <= 0.0002f;
                if (duplicate) continue;
                NUC = u;
                IUCPAR(u) = p;
                for (int k = 1; k <= 3; ++k) XUC(u, k) = x[k - 1];
                // Atoms without a positive first tensor value keep the -1 that
                // COMPUTE_UNIT_CELL_CONTENTS put in BETAUC.
                if (BETA(1, p) > 0.0f) ROTATEBETA(SYMOP.slab(s), BETA.col(p), BETAUC.col(u));
            }
    }
}

void GETUNITCELLATOMS(bool& ok) {
    ok = true;
    if (MOLTEST != MOLECULE_MODE) {
        GENATOMS(ok);
        return;
    }
    NUC = NATOM - 1;
    for (int u = 1; u <= NUC; ++u) {
        for (int k = 1; k <= 3; ++k) XUC(u, k) = ATOM(u).xyz[k - 1];
        IUCPAR(u) = u;
    }
}

void COMPUTE_UNIT_CELL_CONTENTS(float* limits, int* cellrange, bool& ok) {
    // Stays false until the last step, so each early return reports failure.
    ok = false;
    for (int e = 1; e <= MAXUC; ++e) BETAUC(1, e) = -1.0f;
    for (int e = 1; e <= MAXDRAWN; ++e) BETADR(1, e) = -1.0f;
    CART(CELLPAR.data(), CARTM.data());

    // Counts up to 7 signs of a cell that is only a placeholder: three edges of 1, three angles of
    // 90 and space group 1.
    MOLTEST = 0;
    for (int k = 1; k <= 3; ++k) {
        if (std::fabs(CELLPAR(k) - 1.0f) < 1e-5f) ++MOLTEST;
        if (std::fabs(CELLPAR(k + 3) - 90.0f) < 1e-5f) ++MOLTEST;
    }
    if (NSG == 1) ++MOLTEST;
    const bool molecule = MOLTEST == MOLECULE_MODE;

    for (int n = 1; n <= NATOM; ++n) {
        ATOMCOL(n);
        ATOM(n).shape = SHAPE_SPHERE;
        // With unit edges and right angles the coordinates are already Cartesian, and folding them
        // into a cell would tear the molecule apart.
        if (!molecule)
            for (float& x : ATOM(n).xyz) x = reduce_into_cell(x);
    }

    // The pseudo-atom that carries the cell corners closes the table.
    if (NATOM >= MAXATOM) {
        MESSAGE(7);
        return;
    }
    ++NATOM;
    ATOM_REC& cell = ATOM(NATOM);
    // Clears what an earlier structure may have left in this slot; the name must be set before
    // ATOMCOL, which derives the key from it.
    cell = ATOM_REC{};
    set_fixed(cell.name, 10, UNIT_CELL_NAME);
    cell.shape = SHAPE_NONE;
    ATOMCOL(NATOM);
    // The built-in radius is 0.4 * 0.05 = 0.02, so it is raised to 0.05 here.
    cell.radius = std::fmax(cell.radius, 0.05f);

    bool ok2 = false;
    GETUNITCELLATOMS(ok2);
    if (!ok2) return;

    // Lower bounds come first, upper bounds three places later. A molecule has no cell to be cut
    // at, hence the very wide limits.
    for (int k = 0; k < 3; ++k) {
        limits[k] = molecule ? -100000.0f : 0.0f;
        limits[k + 3] = molecule ? 100000.0f : 1.0f;
        cellrange[k] = 0;
        cellrange[k + 3] = molecule ? 0 : 1;
    }
    int status = 0;
    GENERATE_DRAWN_ATOMS(limits, cellrange, status);
    if (status == DRAWN_TABLE_FULL) {
        MESSAGE(7);
        return;
    }
    UNITCELL(NATOM);
    ok = true;
}

}  // namespace morvalin
