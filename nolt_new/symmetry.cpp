/*
 * Splits a cell line into six cell parameters and a space group, stores them in the current
 * phase's CELL block, and has the installed provider fill in the symmetry. Both entry points run
 * the same two steps, and a line that is not a cell line never reaches the provider.
 */
#include "symmetry.h"

#include <cstring>

#include "fixedtext.h"
#include "formatted_text.h"
#include "nolt_newmod.h"
#include "textlines.h"

namespace nolt {

// ---- Minimal stand-in until the shared space-group routines are merged: the cell line is parsed
// here and the operators come from a provider that tests install.  Removed with the merge. ----
SymmetryProvider SYMMETRY_PROVIDER = nullptr;

namespace {
bool read_cell_line(const char* cell_line) {
    morvalin::CellBlock& c = PHASE_STRUCTURE.CELL;
    char copy[255];
    set_fixed(copy, 255, std::string_view(cell_line, 100));
    char words[MAXWORDS][WORDLEN];
    int count = 0;
    READLN(copy, 255, words, count);
    if (count != 7) return false;
    float cell[6];
    for (int i = 0; i < 6; ++i) {
        std::string_view w = trimmed_view(words[i], WORDLEN);
        // Only digits and points pass, so a word such as "-5.4" or "1e1" means this is not a cell
        // line.
        for (char ch : w)
            if (!(ch == '.' || (ch >= '0' && ch <= '9'))) return false;
        double v = 0;
        if (!ftext::read_real(w, v)) return false;
        cell[i] = static_cast<float>(v);
    }
    // Stored only after all six were read, so a bad number leaves the block unchanged.
    for (int i = 0; i < 6; ++i) c.CELLPAR(i + 1) = cell[i];
    std::string_view sg = trimmed_view(words[6], WORDLEN);
    c.LATT[0] = sg[0];
    // A group may be a number or a symbol: "225" sets NSG and blanks SPGR, "Fm-3m" goes into SPGR.
    if (sg[0] == '-' || (sg[0] >= '0' && sg[0] <= '9')) {
        int nsg = 0;
        if (!ftext::read_int(sg, nsg)) return false;
        c.NSG = nsg;
        blank_fixed(c.SPGR, 10);
    } else {
        set_fixed(c.SPGR, 10, sg.substr(0, 10));
    }
    return true;
}
}  // namespace

void GET_SYMMETRY(int& status, const char* cell_line, bool& found, DataFile& file) {
    status = 0;
    found = read_cell_line(cell_line);
    if (!found) return;
    // With no provider installed the status is -1, though found stays true.
    status = SYMMETRY_PROVIDER ? SYMMETRY_PROVIDER(std::string(trimmed_view(cell_line, 100)), PHASE_STRUCTURE.CELL) : -1;
}

void GET_SYMMETRY_FOR_QEM(int& status, const char* cell_line, bool& found, const char setting_lines[][100], int nlines) {
    status = 0;
    found = read_cell_line(cell_line);
    if (!found) return;
    status = SYMMETRY_PROVIDER ? SYMMETRY_PROVIDER(std::string(trimmed_view(cell_line, 100)), PHASE_STRUCTURE.CELL) : -1;
}

}  // namespace nolt
