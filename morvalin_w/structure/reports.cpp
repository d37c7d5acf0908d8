/*
 * Builds three text listings from the shared structure tables: the cell contents with any
 * displacement values, and the visible drawn atoms in Cartesian and in DXYZ coordinates. Each
 * listing is first assembled as a vector of lines, which touches no file. WRITE_REPORT then puts
 * the lines into the output folder and opens the result in the editor. The tables must already
 * hold a structure that has been read and drawn, since nothing here fills them.
 */
#include "reports.h"

#include <cstdio>

#include "edit.h"
#include "filenames.h"
#include "fixedtext.h"
#include "formatted_text.h"
#include "shellstate.h"
#include "symoptexts.h"
#include "tables.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {

using ftext::A;
using ftext::F;
using ftext::X;

void add_titles(std::vector<std::string>& lines) {
    for (int t = 0; t < NTITLE && t < MAXTITLE; ++t) lines.push_back(trimmed(TITLES[t], TITLELEN));
}

// a, b, c (3F9.5), alpha, beta, gamma (3F8.3), 1X, the space-group symbol (A10).
std::string cell_numbers() {
    std::string s;
    for (int k = 1; k <= 3; ++k) s += F(CELLPAR(k), 9, 5);
    for (int k = 4; k <= 6; ++k) s += F(CELLPAR(k), 8, 3);
    return s + X(1) + A(std::string_view(SPGR, 10), 10);
}

// The reader fills all ten characters of a name and adds no terminating null, so the length is
// given; the padding also keeps the columns aligned.
std::string name_of(int type) { return std::string(ATOM(type).name, 10); }

// The displacement kind of the structure: the first nonzero ITEMP of the atoms (0 when none).
int displacement_kind() {
    // One kind stands for the whole table: ITEMP values 0, 2, 3 give 2, so the header shows U.
    // Record NATOM itself is not looked at.
    for (int n = 1; n <= NATOM - 1; ++n)
        if (ITEMP(n) != 0) return ITEMP(n);
    return 0;
}

}  // namespace

std::vector<std::string> UNIT_CELL_REPORT_LINES() {
    std::vector<std::string> lines;
    add_titles(lines);
    lines.push_back("cell: " + cell_numbers());
    lines.push_back(MOLTEST == MOLECULE_MODE ? "Atomic coordinates" : "Unit cell contents");
    const int kind = displacement_kind();
    std::string header = "Atom              x        y        z";
    if (kind >= 1 && kind <= 3) {
        // The header letter follows the input kind; the numbers are the rotated beta values.
        const char letter = kind == 1 ? 'B' : kind == 2 ? 'U' : 'b';
        // Each heading is nine characters, three blanks plus for example "U(1,1)", to match the
        // F9.5 columns below.
        for (const char* ij : {"1,1", "2,2", "3,3", "1,2", "1,3", "2,3"}) header += std::string("   ") + letter + "(" + ij + ")";
    }
    lines.push_back(header);
    for (int u = 1; u <= NUC; ++u) {
        std::string line = A(name_of(IUCPAR(u)), 10);
        for (int k = 1; k <= 3; ++k) line += F(XUC(u, k), 9, 5);
        if (kind >= 1 && kind <= 3)
            for (int k = 1; k <= 6; ++k) line += F(BETAUC(k, u), 9, 5);
        lines.push_back(line);
    }
    if (MOLTEST != MOLECULE_MODE) WRITE_SYMMETRY_OPERATIONS(lines);
    return lines;
}

std::vector<std::string> CARTESIAN_REPORT_LINES() {
    std::vector<std::string> lines;
    add_titles(lines);
    lines.push_back("cell: " + cell_numbers());
    lines.push_back("Cartesian coordinates");
    // The cell line of the file itself: read back, the coordinates are Cartesian (molecule mode).
    lines.push_back("1 1 1 90 90 90 P1");
    auto coordinates = [](int d) {
        std::string s;
        for (int k = 1; k <= 3; ++k) s += F(VXYZ(d, k), 10, 5);
        return s;
    };
    // Types up to NCAT are cations. They go before the anion mark because the reader takes a
    // fourth word as a bonding radius only there.
    for (int d = 1; d <= NDRAWN; ++d) {
        if (IVIS(d) != 1 || IDPAR(d) > NCAT) continue;
        lines.push_back(name_of(IDPAR(d)));
        lines.push_back(coordinates(d) + F(ATOM(IDPAR(d)).bondrad, 8, 3));
    }
    if (NATOM > NCAT) {
        // VOCAB compares in capitals, so this lower-case mark is recognised when the file is read
        // back; the atoms after it carry no radius.
        lines.push_back("anions");
        // The last 8 drawn atoms are the cell corners.
        for (int d = 1; d <= NDRAWN - 8; ++d) {
            if (IVIS(d) != 1 || IDPAR(d) <= NCAT) continue;
            lines.push_back(name_of(IDPAR(d)));
            lines.push_back(coordinates(d));
        }
    }
    lines.push_back("END");
    return lines;
}

std::vector<std::string> DIRECT_REPORT_LINES() {
    std::vector<std::string> lines;
    add_titles(lines);
    lines.push_back(cell_numbers());
    for (int d = 1; d <= NDRAWN - 8; ++d) {
        if (IVIS(d) != 1) continue;
        std::string line = name_of(IDPAR(d));
        for (int k = 1; k <= 3; ++k) line += F(DXYZ(d, k), 10, 5);
        lines.push_back(line);
    }
    return lines;
}

bool WRITE_REPORT(std::string_view name, const std::vector<std::string>& lines) {
    const std::string path = JOIN_PATH(path_view(OUTPUT_FOLDER), name);
    std::FILE* f = std::fopen(path.c_str(), "w");
    bool ok = f != nullptr;
    if (f) {
        for (const std::string& line : lines) {
            ok = ok && std::fputs(line.c_str(), f) >= 0;
            ok = ok && std::fputc('\n', f) != EOF;
        }
        // fclose stands first so that it runs even after a failed write; buffered text may also
        // fail only here.
        ok = (std::fclose(f) == 0) && ok;
    }
    if (!ok) {
        MESSAGE(15);   // "Unable to open file!"
        return false;
    }
    OPEN_IN_EDITOR(path);
    return true;
}

// The returned flag is dropped because WRITE_REPORT has already shown the message for a failure.
void PRINT_UNIT_CELL_ATOMS() { WRITE_REPORT(UNIT_CELL_REPORT, UNIT_CELL_REPORT_LINES()); }
void PRINT_CARTESIAN_COORDINATES() { WRITE_REPORT(CARTESIAN_REPORT, CARTESIAN_REPORT_LINES()); }
void PRINT_SCREEN_COORDINATES_DIRECT() { WRITE_REPORT(DIRECT_REPORT, DIRECT_REPORT_LINES()); }

}  // namespace morvalin
