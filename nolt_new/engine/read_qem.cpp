#include "read_qem.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "char.h"
#include "fixedtext.h"
#include "formatted_text.h"
#include "handle_data.h"
#include "mathconst.h"
#include "matrix.h"
#include "nolt_newmod.h"
#include "phase_symmetry.h"
#include "symmetry_binding.h"
#include "textlines.h"
#include "boxes.h"

namespace nolt {

namespace {

using common::QEM_COL_B11;
using common::QEM_COL_BISO;
using common::QEM_COL_OCC;
using common::QEM_COL_U11;
using common::QEM_COL_UISO;
using common::QEM_COL_X;
using common::QEM_COL_Y;
using common::QEM_COL_Z;
using common::QEM_NCOLUMN;

// The field of each keyword, found anywhere on the column header line: from the column after the
// last non-blank character before the keyword, to the keyword's last character.  The whole line is
// searched, as the drawing program searches it, so that a keyword written past column 80 (the last
// anisotropic columns of a wide table) is read by both programs alike.
common::QemColumns GET_ATOM_FORMAT(const char* header) {
    return common::find_qem_columns(std::string_view(header, LINELEN), common::QemColumnStart::AfterLastNonBlank);
}

// One field of an atom line: a number, or a fraction p/q.  A field that cannot be read gives 0.
float READCOOR(const char* line, int first, int last) {
    float v = 0.0f;
    common::read_qem_field(std::string_view(line + first - 1, static_cast<size_t>(last - first + 1)), v);
    return v;
}

struct QemData {
    float cell[6] = {};
    char symbol[80];
    int natom = 0;
    std::vector<FText<20>> labels;
    std::vector<QemAtomValues> values;
    common::QemColumns format;
    common::QemSetting setting;
    float shift[3] = {};
    float matrix[3][3] = {};
};

// Reads the setting lines up to the "atom" line, which is left in `line`.
int GET_NONSTANDARDSG(DataFile& file, char* line, QemData& q) {
    switch (common::read_qem_settings(file, line, LINELEN, q.setting, q.shift, q.matrix)) {
    case common::QemSettings::Header:
        break;
    case common::QemSettings::TooMany:
        return QEM_TOO_MANY;
    case common::QemSettings::EndOfFile:
        return QEM_NO_COLUMN_HEADER;
    }
    return QEM_READ;
}

int READ_QEM(DataFile& file, QemData& q) {
    PhaseStructure& p = PHASE_STRUCTURE;
    for (int i = 1; i <= MAXHEADER; ++i) p.HEADER_LINES(i).clear();
    p.NHEADER = 0;
    char line[LINELEN];
    do {
        if (!file.read(line, LINELEN)) return QEM_NO_CELL;
        SHIFT_LEFT(line, LINELEN);
    } while (len_trim(line, LINELEN) == 0);
    bool first = true;
    while (!CHECK_IF_CELL(line, LINELEN, q.cell, q.symbol)) {
        if (first) {
            QEM_FIRST_LINE = std::string_view(line, LINELEN);
            p.MINERAL_NAME = std::string_view(line, LINELEN);
            first = false;
        }
        // The first 20 header lines are kept; a later one replaces the 20th.
        if (p.NHEADER < MAXHEADER) ++p.NHEADER;
        p.HEADER_LINES(p.NHEADER) = rtrim(std::string_view(line, LINELEN));
        if (!file.read(line, LINELEN)) return QEM_NO_CELL;
        SHIFT_LEFT(line, LINELEN);
        if (common::is_qem_title_end(std::string_view(line, LINELEN))) return QEM_NO_CELL;
    }
    if (q.symbol[0] == '*') {
        const int r = GET_NONSTANDARDSG(file, line, q);
        if (r != QEM_READ) return r;
    } else if (!file.read(line, LINELEN)) {
        return QEM_NO_COLUMN_HEADER;
    }
    q.format = GET_ATOM_FORMAT(line);

    bool have = file.read(line, LINELEN);
    while (have) {
        if (q.natom == MAXATOMS) return QEM_TOO_MANY;
        ++q.natom;
        char work[LINELEN];
        std::memcpy(work, line, LINELEN);
        SHIFT_LEFT(work, LINELEN);
        int k = 0;
        GET_COLUMNS(work, LINELEN, k);
        q.labels.emplace_back(std::string_view(work, static_cast<size_t>(k < 20 ? k : 20)));
        // Blank the label where it stands, so that the x field (from column 1) sees only its value.
        int start = 0;
        while (start < LINELEN && line[start] == ' ') ++start;
        for (int i = start; i < LINELEN && line[i] != ' '; ++i) line[i] = ' ';
        // A file that ends inside an atom line was cut short: that atom would stand in the wrong
        // place, and the atoms after it would be missing without a word.
        if (file.rest_blank() && common::qem_coordinates_cut(std::string_view(line, LINELEN), q.format))
            return QEM_BAD_VALUE;
        QemAtomValues v;
        v.fill(0.0f);
        for (int key = 1; key <= QEM_NCOLUMN; ++key)
            if (q.format.present(key) && q.format.start(key) > 0) v(key) = READCOOR(line, q.format.start(key), q.format.end(key));
        // An occupancy is a fraction of a site: a negative one is a damaged value, which the drawing
        // program refuses too, so that one file never gives two structures.
        if (v(QEM_COL_OCC) < 0.0f) return QEM_BAD_VALUE;
        if (std::fabs(v(QEM_COL_OCC)) < 0.0001f) v(QEM_COL_OCC) = 1.0f;
        q.values.push_back(v);
        have = file.read(line, LINELEN);
        if (have && common::is_qem_end_line(std::string_view(line, LINELEN))) break;
    }
    return QEM_READ;
}

std::string fixed_line(const float* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += ftext::F(v[i], 10, 5);
    return s;
}

}  // namespace

bool CHECK_IF_CELL(const char* line, int length, float cell[6], char symbol[80]) {
    return common::is_qem_cell_line(std::string_view(line, static_cast<size_t>(length < 80 ? length : 80)), cell, symbol);
}

void FILTER_ATOM_NAMES(const char in[2], char out[2], bool& bad) {
    char a = in[0], b = in[1];
    bad = false;
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
    if (!(a >= 'A' && a <= 'Z')) {
        bad = true;
        return;
    }
    if (!(a == 'O' && b == 'H') && !(b >= 'a' && b <= 'z')) b = ' ';
    char pair[2] = {a, b};
    int z = 0;
    bool ok = false;
    ATOMICNO(pair, z, ok);
    if (!ok) {
        pair[1] = ' ';
        ATOMICNO(pair, z, ok);
        if (!ok) {
            bad = true;
            return;
        }
    }
    out[0] = pair[0];
    out[1] = pair[1];
}

float COMPUTE_ISOB(const QemAtomValues& values, const QemColumnFlags& present, const float cellpar[6]) {
    const bool hasb = present(QEM_COL_B11), hasu = present(QEM_COL_U11);
    if ((hasb && values(QEM_COL_B11) < 1e-5f) || (!hasb && hasu && values(QEM_COL_U11) < 1e-5f)) return 0.0f;
    // The direct metric G as the space-group routines compute it.  The reader has already refused a
    // cell without a metric (with its own message), so METR reports nothing here.
    common::CellBlock cell{};
    for (int i = 1; i <= 6; ++i) cell.CELLPAR(i) = cellpar[i - 1];
    const common::SymFeedback silent;  // reports nothing
    bool ok = true;
    common::METR(ok, cell, silent);
    const FArray2<float, 3, 3>& g = cell.GMET;
    // The six values of a block, in the header's order 11 22 33 12 13 23, as a symmetric matrix.
    FArray2<float, 3, 3> beta;
    auto put_block = [&](float b11, float b22, float b33, float b12, float b13, float b23) {
        beta(1, 1) = b11;
        beta(2, 2) = b22;
        beta(3, 3) = b33;
        beta(1, 2) = beta(2, 1) = b12;
        beta(1, 3) = beta(3, 1) = b13;
        beta(2, 3) = beta(3, 2) = b23;
    };
    auto block = [&](int first, int i) { return values(first + i); };
    if (hasu) {
        // beta from U through the reciprocal metric G* = G^-1.
        float gstar[9];
        float det = 0;
        common::INV3(g.data(), gstar, det);
        if (!(std::fabs(det) >= 1e-20f)) return 0.0f;
        const float s11 = common::m3(gstar, 1, 1), s22 = common::m3(gstar, 2, 2), s33 = common::m3(gstar, 3, 3);
        const float pi = common::PI_F, c = 2.0f * pi * pi;
        const int u = QEM_COL_U11;
        put_block(c * block(u, 0) * s11, c * block(u, 1) * s22, c * block(u, 2) * s33, c * block(u, 3) * std::sqrt(s11 * s22),
                  c * block(u, 4) * std::sqrt(s11 * s33), c * block(u, 5) * std::sqrt(s22 * s33));
    } else {
        const int b = QEM_COL_B11;
        put_block(block(b, 0), block(b, 1), block(b, 2), block(b, 3), block(b, 4), block(b, 5));
    }
    float sum = 0;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) sum += beta(i, j) * g(i, j);
    return 4.0f / 3.0f * sum;
}

void READ_THE_QEM_FILES(DataFile& file, int& result) {
    PhaseStructure& p = PHASE_STRUCTURE;
    p.FILE_TYPE = "qem";
    QemData q;
    result = READ_QEM(file, q);
    if (result != QEM_READ) return;

    p.CELL.LATT[0] = q.symbol[0];
    std::memcpy(p.CELL.SPGR, q.symbol, 10);
    for (int i = 0; i < 6; ++i) p.CELL.CELLPAR(i + 1) = q.cell[i];
    float det = 0;
    if (!METR(p.CELL.CELLPAR, p.GSTAR, det)) {
        result = QEM_SHOWN;   // message 27
        return;
    }

    // The whole space-group text of the file goes to the symmetry library, with the setting lines
    // the file gave (origin shift first, then the transformation rows).
    std::string_view sg_text = rtrim(std::string_view(q.symbol, 80));
    if (sg_text.empty()) {
        result = QEM_NO_CELL;   // a cell line without a space group
        return;
    }
    char settings[4][100];
    int nset = 0;
    if (q.setting.has_shift) set_fixed(settings[nset++], 100, fixed_line(q.shift, 3));
    if (q.setting.has_matrix)
        for (int r = 0; r < 3; ++r) set_fixed(settings[nset++], 100, fixed_line(q.matrix[r], 3));
    int status = 0;
    GET_SYMMETRY_FOR_QEM(status, sg_text, settings, nset);
    if (status != 0) {
        result = QEM_SHOWN;   // by the space-group routine
        return;
    }

    p.NATOM = q.natom;
    for (int i = 1; i <= q.natom; ++i) {
        const auto& v = q.values[static_cast<size_t>(i - 1)];
        const FText<20>& label = q.labels[static_cast<size_t>(i - 1)];
        char symbol[2];
        bool bad = false;
        FILTER_ATOM_NAMES(label.data(), symbol, bad);
        if (bad) {
            NAMES_REPLACED = true;
            common::TEXT_MESSAGE("The program does not recognize the atom name: " + std::string(label.data(), 2) +
                                       ". Atom name assigned H",
                                   MESSAGE_TITLE);
            symbol[0] = 'H';
            symbol[1] = ' ';
        }
        p.ATOM_SYMBOL(i)[0] = symbol[0];
        p.ATOM_SYMBOL(i)[1] = symbol[1];
        p.ATOM_BXYZ(i, 2) = v(QEM_COL_X);
        p.ATOM_BXYZ(i, 3) = v(QEM_COL_Y);
        p.ATOM_BXYZ(i, 4) = v(QEM_COL_Z);
        p.ATOM_BXYZ(i, 5) = 1.0f;
        const QemColumnFlags& present = q.format.present;
        float b = 0;
        if (present(QEM_COL_BISO)) b = v(QEM_COL_BISO);
        if (present(QEM_COL_UISO)) b = 8.0f * common::PI_F * common::PI_F * v(QEM_COL_UISO);
        if ((present(QEM_COL_B11) || present(QEM_COL_U11)) && b < 0.001f) b = COMPUTE_ISOB(v, present, q.cell);
        if (!CHECK_DISPLACEMENT(rtrim(std::string_view(label.data(), 20)), b)) {
            p.NATOM = i - 1;
            result = QEM_SHOWN;   // with the atom named
            return;
        }
        p.ATOM_BXYZ(i, 1) = b;
        p.ATOM_OCC(i) = present(QEM_COL_OCC) ? v(QEM_COL_OCC) : 1.0f;
    }
}

}  // namespace nolt
