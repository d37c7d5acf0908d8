#include "qemcolumns.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "fixedtext.h"
#include "formatted_text.h"
#include "textlines.h"

namespace common {

const char* const QEM_COLUMN_NAMES[QEM_NCOLUMN + 1] = {
    "",       "x",      "y",      "z",      "occ",    "Biso",   "Uiso",
    "B(1,1)", "B(2,2)", "B(3,3)", "B(1,2)", "B(1,3)", "B(2,3)",
    "U(1,1)", "U(2,2)", "U(3,3)", "U(1,2)", "U(1,3)", "U(2,3)",
};

namespace {

std::string_view view(const char* s, int n) { return std::string_view(s, static_cast<size_t>(n)); }

bool starts_with(std::string_view line, std::string_view word) { return line.substr(0, word.size()) == word; }

// A numeric field of known width read into a 32-bit real.  A value beyond single precision cannot
// be stored: it counts as unreadable rather than becoming an infinity.
bool fixed_real(std::string_view field, float& value) {
    double v = 0;
    if (!ftext::read_fixed_real(field, v)) return false;
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    value = static_cast<float>(v);
    return true;
}

// One word of a work text read as a number: left-justify, take the first word, read it as a field
// of its own width, blank it.  False when no word is left or it is no number.
bool take_number(char* work, int length, float& value) {
    SHIFT_LEFT(work, length);
    int k = 0;
    GET_COLUMNS(work, length, k);
    if (k == 0) return false;
    if (!fixed_real(view(work, k), value)) return false;
    TRIM_WORD(work, length);
    return true;
}

bool take_three(char* work, int length, float* const dest[3]) {
    for (int i = 0; i < 3; ++i)
        if (!take_number(work, length, *dest[i])) return false;
    return true;
}

}  // namespace

QemColumns find_qem_columns(std::string_view header, QemColumnStart rule) {
    QemColumns c;
    c.present.fill(false);
    c.start.fill(0);
    c.end.fill(0);
    for (int k = 1; k <= QEM_NCOLUMN; ++k) {
        const std::string_view name = QEM_COLUMN_NAMES[k];
        const size_t at = header.find(name);
        if (at == std::string_view::npos) continue;
        c.present(k) = true;
        const int last = static_cast<int>(at + name.size());   // position of the name's last character
        c.end(k) = last;
        if (rule == QemColumnStart::WholeWord) {
            // Walk left from the end of the name: the first blank begins the gap before the word,
            // and the first non-blank after the gap ends the preceding word.
            bool in_gap = false;
            for (int p = last; p >= 1; --p) {
                const char ch = header[static_cast<size_t>(p - 1)];
                if (!in_gap) {
                    in_gap = ch == ' ';
                } else if (ch != ' ') {
                    c.start(k) = p + 1;
                    break;
                }
            }
        } else {
            int j = static_cast<int>(at) - 1;   // counted from 0: the character before the name
            while (j >= 0 && header[static_cast<size_t>(j)] == ' ') --j;
            if (j >= 0) c.start(k) = j + 2;
        }
    }
    if (c.present(QEM_COL_X)) c.start(QEM_COL_X) = 1;
    return c;
}

bool qem_coordinates_cut(std::string_view line, const QemColumns& columns) {
    int words = 0;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && (i == 0 || line[i - 1] == ' ')) ++words;
    if (words == 0 || words >= 3) return false;
    const int last = len_trim(line);
    for (int k : {QEM_COL_Y, QEM_COL_Z})
        if (columns.start(k) > 0 && last < columns.start(k)) return true;
    return false;
}

QemField read_qem_field(std::string_view field, float& value) {
    const size_t slash = field.find('/');
    if (slash == std::string_view::npos) {
        if (len_trim(field) == 0) {
            value = 0.0f;
            return QemField::Blank;
        }
        return fixed_real(field, value) ? QemField::Number : QemField::Unreadable;
    }
    const std::string_view num = field.substr(0, slash);
    const std::string_view den = field.substr(slash + 1);
    if (len_trim(num) == 0) return QemField::NoNumerator;
    float n = 0, d = 0;
    if (!fixed_real(num, n) || !fixed_real(den, d)) return QemField::Unreadable;
    // A denominator of (nearly) zero gives 0 rather than an infinite coordinate.
    if (std::fabs(d) <= 0.0001f) {
        value = 0.0f;
        return QemField::Number;
    }
    const float q = n / d;
    if (!std::isfinite(q)) return QemField::Unreadable;
    value = q;
    return QemField::Number;
}

bool is_qem_cell_line(std::string_view line, float cell[6], char space_group[QEM_TEXTLEN]) {
    std::string copy(line);
    char* work = copy.data();
    const int n = static_cast<int>(copy.size());
    float values[6];
    for (float& v : values)
        if (!take_number(work, n, v)) return false;
    SHIFT_LEFT(work, n);
    int k = 0;
    GET_COLUMNS(work, n, k);
    char group[QEM_TEXTLEN];
    set_fixed(group, QEM_TEXTLEN, view(work, k));
    TRIM_WORD(work, n);
    if (len_trim(work, n) > 0) return false;   // an eighth word: a title line
    for (int i = 0; i < 6; ++i) cell[i] = values[i];
    std::memcpy(space_group, group, QEM_TEXTLEN);
    return true;
}

bool is_qem_header(std::string_view line) { return starts_with(line, "atom"); }

bool is_qem_end_line(std::string_view line) {
    return line.empty() || static_cast<unsigned char>(line[0]) < 33 || starts_with(line, "End") ||
           starts_with(line, "END") || starts_with(line, "end");
}

bool is_qem_title_end(std::string_view line) { return starts_with(line, "END") || starts_with(line, "end"); }

QemSettings read_qem_settings(LineFile& in, char* line, int length, QemSetting& setting, float shift[3],
                              float matrix[3][3]) {
    setting = QemSetting{};
    char stored[4][QEM_TEXTLEN];
    for (;;) {
        if (!in.read(line, length)) return QemSettings::EndOfFile;
        if (is_qem_header(view(line, length))) break;
        if (setting.count == 4) return QemSettings::TooMany;
        set_fixed(stored[setting.count++], QEM_TEXTLEN, view(line, length < QEM_TEXTLEN ? length : QEM_TEXTLEN));
    }
    setting.has_shift = setting.count == 1 || setting.count == 4;
    setting.has_matrix = setting.count == 3 || setting.count == 4;
    int row_line = 0;
    if (setting.has_shift) {
        float* const dest[3] = {&shift[0], &shift[1], &shift[2]};
        if (!take_three(stored[0], QEM_TEXTLEN, dest)) return QemSettings::Header;
        row_line = 1;
    }
    if (setting.has_matrix) {
        for (int r = 0; r < 3; ++r) {
            float* const dest[3] = {&matrix[r][0], &matrix[r][1], &matrix[r][2]};
            if (!take_three(stored[row_line + r], QEM_TEXTLEN, dest)) return QemSettings::Header;
        }
    }
    return QemSettings::Header;
}

}  // namespace common
