#include "Qem2vrek.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "formatted_text.h"
#include "readvrek.h"
#include "shellstate.h"
#include "symmetry.h"
#include "textlines.h"
#include "vrekfeedback.h"

namespace morvalin {

QemDataset QEM_DATASET;

namespace {

std::string_view view(const char* s, int n) { return std::string_view(s, static_cast<size_t>(n)); }

// The end word of the free form, tested on the left-justified line: there a line that begins with a
// control character is an atom line.
bool end_word(const char* line) {
    const std::string_view v = view(line, 3);
    return v == "End" || v == "END" || v == "end";
}

// The label of an atom line: the first word (not left-justified), cut to 20 characters, with an
// atomic number turned into its element symbol.
void take_label(const char* line, FText<QEM_LABELLEN>& label) {
    int k = 0;
    GET_COLUMNS(line, QEM_LINELEN, k);
    label = view(line, k < QEM_LABELLEN ? k : QEM_LABELLEN);
    CONVERT_ATOMIC_NUMBERS_TO_ATOM_NAMES(label.data(), QEM_LABELLEN);
}

void clear_dataset(QemDataset& ds) {
    ds.QEM_NAME.clear();
    ds.QEM_SPACE_GROUP.clear();
    ds.QEM_CELL.fill(0.0f);
    ds.QEM_NAT = 0;
    for (int i = 1; i <= QEM_MAXATOM; ++i) ds.QEM_LABEL(i).clear();
    ds.QEM_VALUE.fill(0.0f);
    ds.QEM_HAS_COLUMN.fill(false);
    ds.QEM_HAS_SHIFT = false;
    ds.QEM_HAS_MATRIX = false;
    // The setting values are cleared too, so that a short setting line never carries the values of
    // an earlier data set.
    ds.QEM_SHIFT.fill(0.0f);
    ds.QEM_MATRIX.fill(0.0f);
}

// Atoms beyond QEM_MAXATOM are not kept; the first one met is reported once per data set.
void report_too_many(bool& reported) {
    if (reported) return;
    reported = true;
    MESSAGE(7);
}

}  // namespace

void CHECK_IF_CELL(const char* line, int length, bool& found, float* cell, char* space_group) {
    if (common::is_qem_cell_line(view(line, length < QEM_LINELEN ? length : QEM_LINELEN), cell, space_group))
        found = true;
}

void GET_NONSTANDARDSG(LineFile& in, FArray1<float, 3>& shift, FArray2<float, 3, 3>& matrix,
                       bool& has_shift, bool& has_matrix, char* line, bool& at_end) {
    // Values that a short setting line does not reach keep what they held.
    float s[3], m[3][3];
    for (int k = 0; k < 3; ++k) {
        s[k] = shift(k + 1);
        for (int j = 0; j < 3; ++j) m[k][j] = matrix(k + 1, j + 1);
    }
    common::QemSetting setting;
    const common::QemSettings how = common::read_qem_settings(in, line, QEM_LINELEN, setting, s, m);
    at_end = how == common::QemSettings::EndOfFile;
    has_shift = setting.has_shift;
    has_matrix = setting.has_matrix;
    for (int k = 0; k < 3; ++k) {
        shift(k + 1) = s[k];
        for (int j = 0; j < 3; ++j) matrix(k + 1, j + 1) = m[k][j];
    }
}

void GET_ATOM_FORMAT(const char* line, QemColumnSpans& spans, FArray1<bool, QEM_NCOLUMN>& has_column) {
    spans = common::find_qem_columns(view(line, QEM_LINELEN), common::QemColumnStart::WholeWord);
    has_column = spans.present;
    // The x column takes in the label as well: the label is blanked before the values are read.
    spans.start(common::QEM_COL_X) = 1;
}

bool CHECK_IF_HEADER_EXISTS(const char* line) { return common::is_qem_header(view(line, QEM_LINELEN)); }

void READCOOR(int k, const QemColumnSpans& spans, FArray2<float, QEM_MAXATOM, QEM_NCOLUMN>& values,
              const char* line, int n, bool& ok) {
    int start = spans.start(k);
    int end = spans.end(k);
    // A header without the name of this column (the x column, whose start is always 1) gives no
    // field to read.
    if (start < 1 || end < start || end > QEM_LINELEN) { ok = false; return; }
    float value = 0;
    switch (common::read_qem_field(view(line + start - 1, end - start + 1), value)) {
    case common::QemField::Number:
        break;
    case common::QemField::Blank:
        if (k == QEM_COL_OCC) value = 1.0f;   // a blank occupancy means a fully occupied site
        break;
    case common::QemField::NoNumerator:
    case common::QemField::Unreadable:
        ok = false;
        return;
    }
    // An occupancy is a fraction of a site: a negative one is a damaged value, and would give a
    // negative count in the chemical formula.
    if (k == QEM_COL_OCC && value < 0.0f) {
        ok = false;
        return;
    }
    values(n, k) = value;
}

void READ_QEM_FREE_FORMAT(LineFile& in, char* line, QemDataset& ds) {
    bool reported = false;
    for (;;) {
        SHIFT_LEFT(line, QEM_LINELEN);
        if (len_trim(line, QEM_LINELEN) == 0 || end_word(line)) return;
        if (ds.QEM_NAT == QEM_MAXATOM) {
            report_too_many(reported);
        } else {
            int n = ++ds.QEM_NAT;
            take_label(line, ds.QEM_LABEL(n));
            TRIM_WORD(line, QEM_LINELEN);
            // x, y and z are the next three words, each a free-format number or a fraction; an
            // unreadable one leaves it and the rest of the line at 0.
            for (int k = 1; k <= 3; ++k) {
                SHIFT_LEFT(line, QEM_LINELEN);
                int w = 0;
                GET_COLUMNS(line, QEM_LINELEN, w);
                std::string_view word = view(line, w < QEM_LABELLEN ? w : QEM_LABELLEN);
                float value = 0;
                bool read = false;
                if (word.find('/') != std::string_view::npos) {
                    read = common::read_qem_field(word, value) == common::QemField::Number;
                } else {
                    ftext::FreeReader r(word);
                    read = r.real(value);
                }
                if (!read) break;
                ds.QEM_VALUE(n, k) = value;
                TRIM_WORD(line, QEM_LINELEN);
            }
        }
        if (!in.read(line, QEM_LINELEN)) return;
    }
}

bool QEM_FORMAT_SEEN = false;

void READ_QEM(LineFile& in, QemDataset& ds, char (*titles)[TITLELEN], int& result) {
    result = QEM_READ;
    QEM_FORMAT_SEEN = false;
    clear_dataset(ds);
    NTITLE = 0;
    for (int i = 0; i < MAXTITLE; ++i) blank_fixed(titles[i], TITLELEN);

    // Name and title lines: everything from the first non-blank line up to the cell line.
    char line[QEM_LINELEN];
    do {
        if (!in.read(line, QEM_LINELEN)) { result = QEM_END_OF_FILE; return; }
        SHIFT_LEFT(line, QEM_LINELEN);
    } while (len_trim(line, QEM_LINELEN) == 0);
    bool first = true;
    for (;;) {
        bool is_cell = false;
        CHECK_IF_CELL(line, QEM_LINELEN, is_cell, ds.QEM_CELL.data(), ds.QEM_SPACE_GROUP.data());
        if (is_cell) break;
        if (first) ds.QEM_NAME = view(line, QEM_TEXTLEN);
        first = false;
        NTITLE = NTITLE + 1 < MAXTITLE ? NTITLE + 1 : MAXTITLE;
        std::memcpy(titles[NTITLE - 1], line, TITLELEN);
        if (!in.read(line, QEM_LINELEN)) { result = QEM_END_OF_FILE; return; }
        SHIFT_LEFT(line, QEM_LINELEN);
        // Only the capital and the lower-case forms end the data set here: "End" may begin a title.
        if (common::is_qem_title_end(view(line, QEM_LINELEN))) { result = QEM_END_BEFORE_CELL; return; }
    }

    // Setting lines of a '*' space group, then the atom header.
    if (ds.QEM_SPACE_GROUP[0] == '*') {
        QEM_FORMAT_SEEN = true;
        bool at_end = false;
        GET_NONSTANDARDSG(in, ds.QEM_SHIFT, ds.QEM_MATRIX, ds.QEM_HAS_SHIFT, ds.QEM_HAS_MATRIX, line, at_end);
        if (at_end) { result = QEM_END_OF_FILE; return; }
        if (!ds.QEM_HAS_SHIFT && !ds.QEM_HAS_MATRIX) { result = QEM_BAD_SETTING; return; }
    } else if (!in.read(line, QEM_LINELEN)) {
        result = QEM_END_OF_FILE;
        return;
    }

    QemColumnSpans spans;
    GET_ATOM_FORMAT(line, spans, ds.QEM_HAS_COLUMN);
    if (CHECK_IF_HEADER_EXISTS(line)) QEM_FORMAT_SEEN = true;
    if (!CHECK_IF_HEADER_EXISTS(line)) {
        READ_QEM_FREE_FORMAT(in, line, ds);
        return;
    }

    // Atom lines in columns.
    bool reported = false;
    if (!in.read(line, QEM_LINELEN)) return;   // a header and no atoms
    for (;;) {
        if (ds.QEM_NAT == QEM_MAXATOM) {
            report_too_many(reported);   // further lines are passed over up to the end mark
        } else {
            int n = ++ds.QEM_NAT;
            take_label(line, ds.QEM_LABEL(n));
            TRIM_WORD(line, QEM_LINELEN);   // so that no span reads the label
            // A file that ends inside an atom line was cut short: the line's missing coordinates
            // are an unreadable value, not blanks followed by the end of the atoms.
            if (in.rest_blank() && common::qem_coordinates_cut(view(line, QEM_LINELEN), spans)) {
                result = QEM_BAD_VALUE;
                return;
            }
            for (int k = 1; k <= QEM_NCOLUMN; ++k) {
                if (spans.start(k) == 0) continue;
                bool ok = true;
                READCOOR(k, spans, ds.QEM_VALUE, line, n, ok);
                if (!ok) { result = QEM_BAD_VALUE; return; }
            }
        }
        if (!in.read(line, QEM_LINELEN)) return;
        if (common::is_qem_end_line(view(line, QEM_LINELEN))) return;
    }
}

}  // namespace morvalin

// ===== Loading a data set into the structure tables =============================================

namespace morvalin {

ChemistryData CHEMISTRY;

char QEM_SETTING_LINES[QEM_NSETTING][QEM_SETTINGLEN];

// Bonding radii of cations by element: 3.0 unless listed; the anion formers (O, F, Cl, Br) have 0.
const float QEM_CATION_RADIUS[100] = {
    0.0f,
    2.0f, 1.0f, 2.5f, 2.0f, 2.0f, 2.0f, 2.0f, 0.0f, 0.0f, 1.0f,   //  1 H  .. 10 Ne
    3.0f, 2.6f, 2.2f, 2.0f, 2.0f, 2.0f, 0.0f, 1.0f, 3.0f, 2.8f,   // 11 Na .. 20 Ca
    3.0f, 3.0f, 2.7f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f,   // 21 Sc .. 30 Zn
    3.0f, 3.0f, 2.5f, 3.0f, 0.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f,   // 31 Ga .. 40 Zr
    3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f,   // 41 Nb .. 50 Sn
    3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f,   // 51 Sb .. 60 Nd
    3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f,   // 61 Pm .. 70 Yb
    3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f,   // 71 Lu .. 80 Hg
    3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f,   // 81 Tl .. 90 Th
    3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 2.0f,          // 91 Pa .. 98 Cf, 99 D
};

void STORE_CHEMISTRY_PARMS(const QemDataset& ds) {
    CHEMISTRY.CHEM_COUNT = ds.QEM_NAT;
    for (int i = 1; i <= CHEM_MAX; ++i) CHEMISTRY.CHEM_NAME(i).clear();
    CHEMISTRY.CHEM_OCC_GIVEN = ds.QEM_HAS_COLUMN(QEM_COL_OCC);
    for (int i = 1; i <= ds.QEM_NAT; ++i) {
        CHEMISTRY.CHEM_NAME(i) = ds.QEM_LABEL(i).view().substr(0, 2);
        for (int k = 1; k <= 3; ++k) CHEMISTRY.CHEM_XYZ(i, k) = ds.QEM_VALUE(i, k);
        float occ = ds.QEM_VALUE(i, QEM_COL_OCC);
        CHEMISTRY.CHEM_OCC(i) = occ > 1.0f ? 1.0f : occ;
    }
}

void DELETE_DUP(int k, QemDataset& ds) {
    int n = ds.QEM_NAT;
    for (int i = k; i < n; ++i) {
        ds.QEM_LABEL(i) = ds.QEM_LABEL(i + 1);
        for (int c = 1; c <= QEM_NCOLUMN; ++c) ds.QEM_VALUE(i, c) = ds.QEM_VALUE(i + 1, c);
    }
    ds.QEM_LABEL(n).clear();
    for (int c = 1; c <= QEM_NCOLUMN; ++c) ds.QEM_VALUE(n, c) = 0.0f;
    ds.QEM_NAT = n - 1;
}

void CULL_DUPS(QemDataset& ds) {
    // Sites shared by several atoms (disorder, mixed occupancy) are drawn once, as the atom with the
    // larger occupancy; without occupancies there is nothing to choose by.
    if (!ds.QEM_HAS_COLUMN(QEM_COL_OCC)) return;
    bool removed = true;
    while (removed) {
        removed = false;
        for (int i = 1; i < ds.QEM_NAT && !removed; ++i) {
            for (int j = i + 1; j <= ds.QEM_NAT && !removed; ++j) {
                float d = std::fabs(ds.QEM_VALUE(i, 1) - ds.QEM_VALUE(j, 1)) +
                          std::fabs(ds.QEM_VALUE(i, 2) - ds.QEM_VALUE(j, 2)) +
                          std::fabs(ds.QEM_VALUE(i, 3) - ds.QEM_VALUE(j, 3));
                if (!(d < 0.00001f)) continue;
                DELETE_DUP(ds.QEM_VALUE(i, QEM_COL_OCC) < ds.QEM_VALUE(j, QEM_COL_OCC) ? i : j, ds);
                removed = true;
            }
        }
    }
}

void CHECK_IF_CATION(const QemDataset& ds, int i, float& radius, bool& is_cation) {
    const FText<QEM_LABELLEN>& label = ds.QEM_LABEL(i);
    const char c1 = label[0];
    const char c2 = label[1];
    auto second_is = [&](std::string_view list) {
        for (char c : list)
            if (c2 == c) return true;
        return false;
    };
    is_cation = false;
    radius = 0.0f;
    if (c1 == 'O') return;
    if (c1 == 'F' && !second_is("er")) return;     // not Fe, Fr
    if (c1 == 'I' && !second_is("nr")) return;     // not In, Ir
    if (c1 == 'S' && !second_is("cierbnm")) {      // not Sc, Si, Se, Sr, Sn, Sb, Sm
        // Sulphur is an anion unless the data set has oxygen: then it is the centre of an oxyanion.
        bool oxygen = false;
        for (int j = 1; j <= ds.QEM_NAT && !oxygen; ++j) oxygen = ds.QEM_LABEL(j)[0] == 'O';
        if (!oxygen) return;
    }
    if ((c1 == 'C' && c2 == 'l') || (c1 == 'B' && c2 == 'r') || label.view().substr(0, 3) == "Wat") return;

    is_cation = true;
    char symbol[2] = {c1, c2 >= 'a' && c2 <= 'z' ? c2 : ' '};
    radius = 3.0f;
    for (int e = 1; e <= 99; ++e) {
        if (QEM_ELEMENTS[e][0] == symbol[0] && QEM_ELEMENTS[e][1] == symbol[1]) {
            radius = QEM_CATION_RADIUS[e];
            break;
        }
    }
}

void CHECK_IF_TF(int i, int& first_column, const QemDataset& ds) {
    first_column = 0;
    if (ds.QEM_HAS_COLUMN(QEM_COL_B11)) first_column = QEM_COL_B11;
    if (ds.QEM_HAS_COLUMN(QEM_COL_U11)) first_column = QEM_COL_U11;   // the U block wins
    // An atom whose first anisotropic value is zero has no tensor (an isotropic atom in a table
    // of anisotropic ones).
    if (first_column != 0 && std::fabs(ds.QEM_VALUE(i, first_column)) <= 0.000001f) first_column = 0;
}

namespace {

// Builds the setting lines of a '*' space group: three numbers each, F16.8.
void build_setting_lines(const QemDataset& ds) {
    for (auto& l : QEM_SETTING_LINES) blank_fixed(l, QEM_SETTINGLEN);
    if (ds.QEM_SPACE_GROUP[0] != '*') return;
    auto put = [](int line, float a, float b, float c) {
        set_fixed(QEM_SETTING_LINES[line], QEM_SETTINGLEN, ftext::F(a, 16, 8) + ftext::F(b, 16, 8) + ftext::F(c, 16, 8));
    };
    int line = 0;
    if (ds.QEM_HAS_SHIFT) put(line++, ds.QEM_SHIFT(1), ds.QEM_SHIFT(2), ds.QEM_SHIFT(3));
    if (ds.QEM_HAS_MATRIX)
        for (int row = 1; row <= 3; ++row) put(line++, ds.QEM_MATRIX(row, 1), ds.QEM_MATRIX(row, 2), ds.QEM_MATRIX(row, 3));
}

// Appends raw atom i to the atom records, with its displacement values.
void add_atom(const QemDataset& ds, int i, const float* bondrad) {
    int n = ++NATOM;
    ATOM_REC& rec = ATOM(n);
    set_fixed(rec.name, 10, ds.QEM_LABEL(i).view().substr(0, 10));
    for (int k = 0; k < 3; ++k) rec.xyz[k] = ds.QEM_VALUE(i, k + 1);
    if (bondrad) rec.bondrad = *bondrad;
    int c = 0;
    CHECK_IF_TF(i, c, ds);
    ITEMP(n) = 0;
    if (c != 0) {
        for (int k = 0; k < 6; ++k) TEMPIN(k + 1, n) = ds.QEM_VALUE(i, c + k);
        ITEMP(n) = c == QEM_COL_U11 ? 2 : 1;
    }
}

}  // namespace

bool INPUT_QEM_PARM(QemDataset& ds) {
    for (int k = 1; k <= 6; ++k) CELLPAR(k) = ds.QEM_CELL(k);
    bool ok = true;
    METR(ok);
    if (!ok) return false;

    build_setting_lines(ds);
    // The flag handed on to the symmetry library is never set by this program.  A space group that
    // the library cannot interpret fails the data set like a missing library: its operators would
    // be stale or empty (the error box has been shown).
    bool failed = false;
    int status = 0;
    GET_QEM_SYMMETRY(ds.QEM_SPACE_GROUP.data(), QEM_TEXTLEN, failed, false, QEM_SETTING_LINES, &status);
    if (failed || status != 0) return false;

    CULL_DUPS(ds);
    TEMPIN.fill(0.0f);
    NATOM = 0;
    // Cations first, then anions, each in file order.
    for (int i = 1; i <= ds.QEM_NAT; ++i) {
        float radius = 0;
        bool cation = false;
        CHECK_IF_CATION(ds, i, radius, cation);
        if (cation) add_atom(ds, i, &radius);
    }
    NCAT = NATOM;
    for (int i = 1; i <= ds.QEM_NAT; ++i) {
        float radius = 0;
        bool cation = false;
        CHECK_IF_CATION(ds, i, radius, cation);
        if (!cation) add_atom(ds, i, nullptr);
    }
    for (int n = 1; n <= NATOM; ++n) {
        if (ITEMP(n) == 1) {
            for (int k = 1; k <= 6; ++k) BETA(k, n) = TEMPIN(k, n);   // the B block is taken as beta
        } else if (ITEMP(n) == 2) {
            float six[6];
            for (int k = 0; k < 6; ++k) six[k] = TEMPIN(k + 1, n);
            MKBETA(six, GSTAR.data(), n, "ANISOU    ", BETA.data());
        } else {
            BETA(1, n) = -1.0f;
        }
    }
    return true;
}

void READ_QEM_FILE(LineFile& in, int& result, char (*titles)[TITLELEN]) {
    result = QEM_READ;
    QEM_FORMAT_SEEN = false;
    if (NOT_WRITABLE) { result = QEM_NOT_WRITABLE; return; }
    READ_QEM(in, QEM_DATASET, titles, result);
    if (result != QEM_READ) return;

    // A data set that cannot be loaded leaves the structure of the previous one in place.
    CellBlock cell = CELL;
    const ChemistryData chemistry = CHEMISTRY;

    STORE_CHEMISTRY_PARMS(QEM_DATASET);
    if (!INPUT_QEM_PARM(QEM_DATASET)) {
        CELL = cell;
        CHEMISTRY = chemistry;
        result = QEM_LOAD_FAILED;
        return;
    }
    set_fixed(DATASET_TITLE, PATHLEN, QEM_DATASET.QEM_NAME.view());
}

}  // namespace morvalin
