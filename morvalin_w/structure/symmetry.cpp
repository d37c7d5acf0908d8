#include "symmetry.h"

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

void METR(bool& ok) { METR(ok, CELL, DRAWING_FEEDBACK()); }

}  // namespace morvalin
