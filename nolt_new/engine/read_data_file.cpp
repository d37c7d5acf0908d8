#include "read_data_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "char.h"
#include "fixedtext.h"
#include "formatted_text.h"
#include "nolt_newmod.h"
#include "phase_symmetry.h"
#include "textlines.h"

namespace nolt {

namespace {
bool same_letters(const char* text, const char* word, int n) {
    for (int i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// A short line of a label and one or two numbers with which the file ends: an atom line cut off
// (a truncated file), not an end line.
bool cut_atom_line(const char* line, int words, const DataFile& file) {
    if (words < 2 || words > 3 || !file.rest_blank()) return false;
    char rest[LINELEN];
    std::memcpy(rest, line, LINELEN);
    TRIM_WORD(rest, LINELEN);
    ftext::FreeReader in(std::string_view(rest, LINELEN));
    float value = 0;
    for (int i = 2; i <= words; ++i)
        if (!in.real(value)) return false;
    return true;
}

}  // namespace

bool CHECK_IF_END(DataFile* file, const char* line, int length) {
    bool end = (length >= 3 && same_letters(line, "end", 3)) || (length >= 4 && same_letters(line, "stop", 4)) ||
               (length >= 1 && line[0] == ' ');
    if (end && file) file->back(1);
    return end;
}

bool CHK_IF_WAVELENGTH(const char* line, int length) { return GET_NUMBER_OF_CHARACTER_STRINGS(line, length) != 7; }

void GET_MINERAL_NAME() {
    PhaseStructure& p = PHASE_STRUCTURE;
    p.MINERAL_NAME.clear();
    p.MINERAL_NAME[0] = p.TITLE[0];
    for (int i = 1; i < LINELEN; ++i) {
        char c = p.TITLE[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) break;
        p.MINERAL_NAME[i] = c;
    }
}

void READ_THE_DATA_FILE(DataFile& file, int& result) {
    PhaseStructure& p = PHASE_STRUCTURE;
    result = 0;
    // A failure reported here returns the negated message number, so the caller abandons the file
    // without showing anything more.
    auto fail = [&](int message) {
        MESSAGE(message);
        result = -message;
    };
    if (!file.read(p.TITLE.data(), LINELEN)) return fail(2);
    GET_MINERAL_NAME();
    int n = GET_LEN(p.TITLE.data(), LINELEN);
    if (n == 0) return fail(3);
    if ((n == 3 || n == 4) && CHECK_IF_END(&file, p.TITLE.data(), LINELEN)) return fail(3);

    char line[LINELEN];
    if (!file.read(line, LINELEN)) {
        result = 34;
        return;
    }
    if (CHK_IF_WAVELENGTH(line, LINELEN) || len_trim(line, LINELEN) == 0) {
        if (!file.read(line, LINELEN)) return fail(2);
    }
    int status = 0;
    bool found = false;
    GET_SYMMETRY(status, line, found, file);
    if (!found) return fail(4);
    if (status != 0) {
        // The symmetry routine has reported why (library missing, group unknown, setting lines).
        result = -1;
        return;
    }

    int natom = 0;
    for (;;) {
        if (!file.read(line, LINELEN)) break;
        SHIFT_LEFT(line, LINELEN);
        if (CHECK_IF_END(&file, line, LINELEN)) break;
        int words = GET_NUMBER_OF_CHARACTER_STRINGS(line, LINELEN);
        if (words < 4) {
            // A line of fewer than four words ends the atoms, unless the file ends inside an atom
            // line: then the atoms after it are missing, and the file is reported as unreadable.
            if (!cut_atom_line(line, words, file)) break;
            p.NATOM = natom;
            return fail(2);
        }
        if (natom == MAXATOMS) {
            p.NATOM = natom;
            return fail(5);
        }
        char symbol[2] = {line[0], (line[1] >= 'a' && line[1] <= 'z') ? line[1] : ' '};
        std::string_view label(line, LINELEN);
        label = label.substr(0, std::min(label.find(' '), label.size()));
        const std::string name(label);
        TRIM_WORD(line, LINELEN);
        ftext::FreeReader in(std::string_view(line, LINELEN));
        float xyz[3], occ = 1.0f, b = 0.0f;
        if (!in.real(xyz[0]) || !in.real(xyz[1]) || !in.real(xyz[2])) break;
        if (words >= 5 && !in.real(occ)) break;
        if (words >= 6 && !in.real(b)) break;
        if (!CHECK_DISPLACEMENT(name, b)) {
            p.NATOM = natom;
            result = -1;   // reported, with the atom named
            return;
        }
        ++natom;
        p.ATOM_SYMBOL(natom)[0] = symbol[0];
        p.ATOM_SYMBOL(natom)[1] = symbol[1];
        p.ATOM_BXYZ(natom, 1) = b;
        p.ATOM_BXYZ(natom, 2) = xyz[0];
        p.ATOM_BXYZ(natom, 3) = xyz[1];
        p.ATOM_BXYZ(natom, 4) = xyz[2];
        p.ATOM_BXYZ(natom, 5) = 1.0f;
        p.ATOM_OCC(natom) = occ;
    }
    p.NATOM = natom;
}

}  // namespace nolt
