/*
 * Hands the cell block of PHASE_STRUCTURE to the shared symmetry routines, either with a cell line
 * and its open file or with space-group text and setting rows already read, and turns their
 * failure flag into a status.
 */
#include "phase_symmetry.h"

#include <cstring>

#include "char.h"
#include "fixedtext.h"
#include "nolt_newmod.h"
#include "feedback_boxes.h"
#include "symmetry_binding.h"

namespace nolt {

namespace {
// The space-group routines report through the powder program's own numbered messages and error
// box, both titled "Nolt Error".
const common::SymFeedback& powder_feedback() {
    struct Powder : common::SymFeedback {
        void message(int number) const override { MESSAGE(number); }
        void error(std::string_view text) const override { ERROR_MESSAGE(text); }
    };
    // Static, because the caller gets a reference that must outlive this call.
    static const Powder fb;
    return fb;
}
}  // namespace

void GET_SYMMETRY(int& status, const char* cell_line, bool& found, DataFile& file) {
    char line[100];
    std::memcpy(line, cell_line, 100);
    common::SYMLINES lines;
    bool failed = false;
    common::GET_SYMMETRY(failed, line, 100, found, file, PHASE_STRUCTURE.CELL, lines,
                           PROGRAM_PATHS.PROGRAM_FOLDER.trim(), powder_feedback());
    status = failed ? 1 : 0;
}

void GET_SYMMETRY_FOR_QEM(int& status, std::string_view sg_text, const char setting_lines[][100], int nlines) {
    common::SYMLINES lines;
    // Blank every row first: with nlines = 1 only lines[0] is overwritten, and the others must not
    // hold stray bytes.
    for (auto& l : lines) blank_fixed(l, common::SYMTXTLEN);
    for (int i = 0; i < nlines && i < common::NSYMTXT; ++i) std::memcpy(lines[i], setting_lines[i], 100);
    bool failed = false;
    int st = 0;
    common::GET_QEM_SYMMETRY(sg_text.data(), static_cast<int>(sg_text.size()), failed, true, lines,
                               PHASE_STRUCTURE.CELL, PROGRAM_PATHS.PROGRAM_FOLDER.trim(), &st, powder_feedback());
    // A failure outranks st and gives -1; otherwise st passes through, and the caller takes any
    // non-zero value as failure.
    status = failed ? -1 : st;
}

}  // namespace nolt
