#include "symmetry.h"

#include <cmath>

#include "fixedtext.h"
#include "folders.h"
#include "vrekfeedback.h"

namespace morvalin {

const SymFeedback& DRAWING_FEEDBACK() {
    struct Drawing : SymFeedback {
        void message(int number) const override { MESSAGE(number); }
        void error(std::string_view text) const override { ERROR_MESSAGE(text); }
    };
    static const Drawing fb;
    return fb;
}

void READCELL(char* line, int length, bool& is_cell) { READCELL(line, length, is_cell, CELL); }

void READSYMIFTHERE(char first, LineFile& file, int& status, SYMLINES& lines) {
    READSYMIFTHERE(first, file, status, lines, DRAWING_FEEDBACK());
}

void GET_SYMMETRY(bool& failed, char* line, int length, bool& is_cell, LineFile& file) {
    GET_SYMMETRY(failed, line, length, is_cell, file, CELL, SYMTXT, trimmed_view(PROGRAM_FOLDER, PATHLEN),
                 DRAWING_FEEDBACK());
}

void GET_QEM_SYMMETRY(const char* text, int text_len, bool& failed, bool flag, SYMLINES& lines, int* status) {
    GET_QEM_SYMMETRY(text, text_len, failed, flag, lines, CELL, trimmed_view(PROGRAM_FOLDER, PATHLEN), status,
                     DRAWING_FEEDBACK());
}

namespace {

// The closest lattice planes a cell may have (angstrom).  The search for the atoms bonded to an
// atom spans the bonding radius divided by the plane spacing, in cells, along each axis: this keeps
// it within 20 cells either side at the largest bonding radius.  The cells crystals are described in
// have their planes angstroms apart, while a needle-shaped cell such as 0.001 x 0.001 x 32000, which
// has a volume, would have the search walk tens of millions of cells for each atom.
constexpr float MIN_PLANE_SPACING = MAX_BONDING_RADIUS / 20.0f;

}  // namespace

void METR(bool& ok) {
    METR(ok, CELL, DRAWING_FEEDBACK());
    if (!ok) return;
    // The plane spacings as the drawn-atom generation computes them.
    for (int k = 1; k <= 3; ++k)
        if (!(1.0f / std::sqrt(GSTAR(k, k)) >= MIN_PLANE_SPACING)) {
            DRAWING_FEEDBACK().message(5);
            ok = false;
            return;
        }
}

}  // namespace morvalin
