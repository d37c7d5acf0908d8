#include "readvrek.h"

#include <cmath>
#include <string>

#include "fixedtext.h"
#include "formatted_text.h"
#include "mathconst.h"
#include "matrix.h"
#include "qemcolumns.h"
#include "symmetry.h"
#include "textlines.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {

constexpr int WORD = 10;

// A coordinate this large cannot be a position in a cell; it fails the data set rather than reach
// the reduction into the cell.
constexpr float MAX_COORDINATE = 1e6f;

bool word_is(const char* word, const char* text) { return trimmed_view(word, WORD) == text; }

// The word without leading and trailing blanks, as the error boxes name atoms.
std::string bare(const char* text, int n) {
    std::string s = trimmed(text, n);
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// A radius or displacement value: the first number of the word (it ends at a comma too).
bool read_value(const char* word, float& v) {
    double d = 0;
    if (!ftext::read_first_real(trimmed_view(word, WORDLEN), d)) return false;
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
    v = static_cast<float>(d);
    return true;
}

struct Bonding { const char* key; float radius; };
constexpr Bonding BONDING[] = {
    {"H ", 2.0f}, {"He", 1.0f}, {"Li", 2.5f}, {"Be", 2.0f}, {"B ", 2.0f}, {"C ", 2.0f}, {"N ", 2.0f},
    {"O ", 0.0f}, {"F ", 0.0f}, {"Ne", 1.0f}, {"Mg", 2.6f}, {"Al", 2.2f}, {"Si", 2.0f}, {"P ", 2.0f},
    {"S ", 2.0f}, {"Cl", 0.0f}, {"Ar", 1.0f}, {"Ca", 2.6f}, {"As", 2.5f}, {"D ", 2.0f}, {"Mo", 2.5f},
    {"V ", 2.7f},
};

}  // namespace

void VOCAB(char* word, int& flag) {
    char copy[WORD];
    for (int i = 0; i < WORD; ++i) {
        char c = word[i];
        copy[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view up = trimmed_view(copy, WORD);
    flag = (up.substr(0, 5) == "ANISO" || up == "ISO") ? 1 : 0;
    if (up == "ISO" || up == "ANISOB" || up == "ANISOU" || up == "ANISOA") {
        if (word[5] == 'b')
            set_fixed(word, WORD, "ANISOb");
        else
            std::copy(copy, copy + WORD, word);
    } else if (up == "ANION" || up == "ANIONS") {
        set_fixed(word, WORD, "ANIONS");
    } else if (up == "END") {
        std::copy(copy, copy + WORD, word);
    } else if (flag == 1) {
        ERROR_MESSAGE("Temperature factor code character string " + bare(word, WORD) + " not recognized by program");
        flag = -1;
    }
}

void GET_BONDING_RADIUS(const char* name, float& radius) {
    radius = 3.0f;
    const char key[2] = {name[0], (name[1] >= 'a' && name[1] <= 'z') ? name[1] : ' '};
    for (const Bonding& b : BONDING)
        if (b.key[0] == key[0] && b.key[1] == key[1]) {
            radius = b.radius;
            return;
        }
}

void MKTEMP(const float* cell, const float* gstar, float* amplitudes, float* angles, float* six) {
    float u[3];
    for (int i = 0; i < 3; ++i) u[i] = amplitudes[i] * amplitudes[i];
    // D(i, j): principal axis i projected on cell axis j, times the cell length.
    float* D = angles;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) m3(D, i, j) = std::cos(m3(angles, i, j) * common::PI_F / 180.0f) * cell[j - 1];
    // C(i, j): cosine of the angle between principal axis i and reciprocal axis j.
    float T[9], C[9], S[9];
    M3BYM3(D, gstar, T);
    SETID3(S);
    for (int j = 1; j <= 3; ++j) m3(S, j, j) = 1.0f / std::sqrt(m3(gstar, j, j));
    M3BYM3(T, S, C);
    // U = C^T diag(u) C.
    float Ct[9], UC[9], U[9];
    TRANSPOSE33(C, Ct);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) m3(UC, i, j) = u[i - 1] * m3(C, i, j);
    M3BYM3(Ct, UC, U);
    const float w = 2.0f * common::PI_F * common::PI_F;
    const float g11 = m3(gstar, 1, 1), g22 = m3(gstar, 2, 2), g33 = m3(gstar, 3, 3);
    six[0] = w * m3(U, 1, 1) * g11;
    six[1] = w * m3(U, 2, 2) * g22;
    six[2] = w * m3(U, 3, 3) * g33;
    six[3] = w * m3(U, 1, 2) * std::sqrt(g11 * g22);
    six[4] = w * m3(U, 1, 3) * std::sqrt(g11 * g33);
    six[5] = w * m3(U, 2, 3) * std::sqrt(g22 * g33);
    for (int i = 0; i < 3; ++i) amplitudes[i] = u[i];
}

void MKBETA(float* six, const float* gstar, int n, const char* keyword, float* beta) {
    float f = 0.0f;
    if (word_is(keyword, "ANISOb")) f = 0.25f;
    if (word_is(keyword, "ANISOU")) f = 2.0f * common::PI_F * common::PI_F;
    if (f != 0.0f) {
        const float g11 = m3(gstar, 1, 1), g22 = m3(gstar, 2, 2), g33 = m3(gstar, 3, 3);
        six[0] *= f * g11;
        six[1] *= f * g22;
        six[2] *= f * g33;
        six[3] *= f * std::sqrt(g11 * g22);
        six[4] *= f * std::sqrt(g11 * g33);
        six[5] *= f * std::sqrt(g22 * g33);
    }
    for (int k = 0; k < 6; ++k) beta[6 * (n - 1) + k] = six[k];
}

namespace {

// What the first word of a line of the atom part makes of the line.
enum class LineKind {
    BadCode,           // a temperature-factor code the program does not know: the reading stops
    TemperatureCode,   // ISO or one of the ANISO codes: the form of the records that follow
    End,               // END closes the atom part
    AnionMark,         // ANIONS: the atoms that follow are anions
    Comment,           // a line starting with '!'
    Atom,              // an atom's name; its parameter line follows
};

// Classifies a line by its first word; word is put into the form the codes are compared in.
LineKind line_kind(char* word) {
    int flag = 0;
    VOCAB(word, flag);
    if (flag == -1) return LineKind::BadCode;
    if (flag == 1) return LineKind::TemperatureCode;
    if (word_is(word, "END")) return LineKind::End;
    if (word_is(word, "ANIONS")) return LineKind::AnionMark;
    if (word[0] == '!') return LineKind::Comment;
    return LineKind::Atom;
}

// The three forms of an atom's parameter line, told apart by its word count and the code in force.
enum class RecordForm {
    Position,        // x y z, a cation's bonding radius optional (3 to 5 words)
    Tensor,          // x y z and six displacement values, then the radius (9 to 11 words)
    PrincipalAxes,   // ANISOA: x y z, then per principal axis its amplitude and three angles (15 to 17)
};

bool word_count_known(int n) {
    return n == 3 || n == 4 || n == 5 || n == 9 || n == 10 || n == 11 || n == 15 || n == 16 || n == 17;
}

RecordForm record_form(int n, const char* code) {
    if (n <= 5) return RecordForm::Position;
    return word_is(code, "ANISOA") ? RecordForm::PrincipalAxes : RecordForm::Tensor;
}

// The word of a cation's bonding radius in a line of n words of that form, or -1 when the line has none.
int radius_word(RecordForm form, int n) {
    switch (form) {
    case RecordForm::Position: return n >= 4 ? n - 1 : -1;
    case RecordForm::Tensor: return n == 10 || n == 11 ? n - 1 : -1;
    case RecordForm::PrincipalAxes: return n >= 16 ? n - 1 : -1;
    }
    return -1;
}

// The reading of the atom part: the atoms' names, positions, bonding radii and displacement values,
// with the temperature-factor codes in force for cations and anions.
class AtomPartReader {
public:
    AtomPartReader(LineFile& file, int& result, int& natom, int& ncat, char (*names)[10], float (*xyz)[3],
                   float* radii)
        : file_(file), result_(result), natom_(natom), ncat_(ncat), names_(names), xyz_(xyz), radii_(radii) {
        set_fixed(cation_code_, WORD, "ISO");
        set_fixed(anion_code_, WORD, "ISO");
    }

    void read() {
        char line[VREK_ATOM_LINE];
        for (;;) {
            if (!file_.read(line, VREK_ATOM_LINE)) return;
            char word[WORD];
            GET_FIRST_WORD(line, VREK_ATOM_LINE, word, WORD);
            switch (line_kind(word)) {
            case LineKind::BadCode:
            case LineKind::End:
                return;
            case LineKind::TemperatureCode:
                take_code(word);
                break;
            case LineKind::AnionMark:
                anions_ = true;
                break;
            case LineKind::Comment:
                break;
            case LineKind::Atom:
                if (!read_atom(word)) return;
                break;
            }
        }
    }

private:
    // A code before the anion mark is the cations' (and, before the first atom, the anions' too);
    // after it, the anions'.
    void take_code(const char* word) {
        if (anions_) {
            std::copy(word, word + WORD, anion_code_);
            return;
        }
        std::copy(word, word + WORD, cation_code_);
        if (natom_ == 0) std::copy(word, word + WORD, anion_code_);
    }

    // One atom: its name, then its parameter line.  False when the reading stops.
    bool read_atom(char* word) {
        ++natom_;
        if (natom_ > MAXREAD_ATOMS) {
            // The count stays at the atoms read: the last record is the pseudo-atom's.
            natom_ = MAXREAD_ATOMS;
            result_ = VREK_TOO_MANY_ATOMS;
            return false;
        }
        CONVERT_ATOMIC_NUMBERS_TO_ATOM_NAMES(word, WORD);
        std::copy(word, word + WORD, names_[natom_ - 1]);
        char line[VREK_ATOM_LINE];
        if (!file_.read(line, VREK_ATOM_LINE)) return bad_data();
        int n = 0;
        READLN(line, VREK_ATOM_LINE, words_, n);
        if (!word_count_known(n)) {
            ERROR_MESSAGE("Number of parameters incorrect for atom: " + bare(names_[natom_ - 1], WORD));
            result_ = VREK_WORD_COUNT;
            return false;
        }
        if (!read_position()) return bad_data();
        const char* code = anions_ ? anion_code_ : cation_code_;
        const RecordForm form = record_form(n, code);
        if (form == RecordForm::Position) {
            if (anions_) return true;
            ++ncat_;
            return read_radius(form, n) && radius_in_range();
        }
        float six[6];
        const bool values = form == RecordForm::PrincipalAxes ? read_principal_axes(six) : read_tensor(six);
        if (!values || !read_radius(form, n)) return false;
        if (!radius_in_range()) return false;
        if (!anions_) ++ncat_;
        for (int k = 1; k <= 6; ++k) TEMPIN(k, natom_) = six[k - 1];
        ITEMP(natom_) = word_is(code, "ANISOU") ? 2 : word_is(code, "ANISOb") ? 3 : 1;
        MKBETA(six, GSTAR.data(), natom_, code, BETA.data());
        return true;
    }

    bool read_position() {
        bool ok = false;
        READ_XYZ(&words_[0][0], WORDLEN, xyz_[natom_ - 1], ok);
        if (!ok) return false;
        for (int k = 0; k < 3; ++k)
            if (!(std::fabs(xyz_[natom_ - 1][k]) <= MAX_COORDINATE)) return false;
        return true;
    }

    // The six values as written (b, U or beta, converted later by MKBETA).
    bool read_tensor(float six[6]) {
        for (int k = 0; k < 6; ++k)
            if (!read_value(words_[3 + k], six[k])) return bad_data();
        return true;
    }

    // Amplitudes and angles of the three principal axes, turned into the six values.
    bool read_principal_axes(float six[6]) {
        float amplitudes[3], angles[9];
        for (int axis = 1; axis <= 3; ++axis) {
            if (!read_value(words_[3 + 4 * (axis - 1)], amplitudes[axis - 1])) return bad_data();
            for (int j = 1; j <= 3; ++j)
                if (!read_value(words_[3 + 4 * (axis - 1) + j], m3(angles, axis, j))) return bad_data();
        }
        MKTEMP(CELLPAR.data(), GSTAR.data(), amplitudes, angles, six);
        return true;
    }

    // A cation's bonding radius where its line has one; anions take none from the file.
    bool read_radius(RecordForm form, int n) {
        const int w = radius_word(form, n);
        if (anions_ || w < 0) return true;
        return read_value(words_[w], radii_[natom_ - 1]) || bad_data();
    }

    // A bonding radius beyond any bond would make the bond search run over a vast box of cells.
    bool radius_in_range() {
        if (!(radii_[natom_ - 1] > MAX_BONDING_RADIUS)) return true;
        ERROR_MESSAGE("Bonding radius out of range for atom: " + bare(names_[natom_ - 1], WORD));
        result_ = VREK_BAD_RADIUS;
        return false;
    }

    // An unreadable atom: the reading stops, naming the last atom read well.
    bool bad_data() {
        if (natom_ != 1) ERROR_MESSAGE(" Data input problem: The last atom successfully read was " + bare(names_[natom_ - 2], WORD));
        result_ = VREK_BAD_PARAMETERS;
        natom_ = natom_ - 1;
        return false;
    }

    LineFile& file_;
    int& result_;
    int& natom_;
    int& ncat_;
    char (*names_)[10];
    float (*xyz_)[3];
    float* radii_;
    char cation_code_[WORD], anion_code_[WORD];
    bool anions_ = false;
    char words_[MAXWORDS][WORDLEN];
};

}  // namespace

void READ_VREK_ATOM_PARAMETERS(LineFile& file, int& result, int& natom, int& ncat, char (*names)[10],
                               float (*xyz)[3], float* radii) {
    result = VREK_OK;
    natom = 0;
    ncat = 0;
    for (int n = 0; n < MAXATOM; ++n) radii[n] = -10.0f;
    ITEMP.fill(0);
    TEMPIN.fill(0.0f);
    AtomPartReader(file, result, natom, ncat, names, xyz, radii).read();
}

bool VREK_FORMAT_SEEN = false;

namespace {
// The native form after a cell line: no database marks.  The file stays where it was.
bool native_after_cell(LineFile& file, const char* cell_line) {
    std::string_view cell = std::string_view(cell_line, VREK_TITLE_LINE);
    size_t last = cell.find_last_not_of(' ');
    size_t word = last == std::string_view::npos ? 0 : cell.find_last_of(' ', last);
    word = word == std::string_view::npos ? 0 : word + 1;
    if (word < cell.size() && cell[word] == '*') return false;
    char next[VREK_TITLE_LINE];
    if (!file.read(next, VREK_TITLE_LINE)) return true;
    file.back(1);
    size_t first = std::string_view(next, VREK_TITLE_LINE).find_first_not_of(' ');
    return first == std::string_view::npos ||
           !common::is_qem_header(std::string_view(next + first, VREK_TITLE_LINE - first));
}
}  // namespace

void READ_VREK(LineFile& file, int& result, char (*titles)[VREK_TITLE_LINE]) {
    result = VREK_BAD_METRIC;
    VREK_FORMAT_SEEN = false;
    char line[VREK_TITLE_LINE];
    if (!file.read(line, VREK_TITLE_LINE)) {
        result = VREK_NO_CELL;
        return;
    }
    for (int t = 0; t < MAXTITLE; ++t) blank_fixed(titles[t], VREK_TITLE_LINE);
    NTITLE = 0;

    // Every line before the cell line is a title; the tenth place takes each further one.
    for (;;) {
        bool failed = false, is_cell = false;
        GET_SYMMETRY(failed, line, VREK_TITLE_LINE, is_cell, file);
        if (is_cell) VREK_FORMAT_SEEN = native_after_cell(file, line);
        if (failed) {
            result = VREK_BAD_SYMMETRY;
            return;
        }
        if (is_cell) break;
        NTITLE = NTITLE + 1 < MAXTITLE ? NTITLE + 1 : MAXTITLE;
        std::copy(line, line + VREK_TITLE_LINE, titles[NTITLE - 1]);
        if (!file.read(line, VREK_TITLE_LINE)) {
            result = VREK_NO_CELL;
            return;
        }
    }

    bool ok = false;
    METR(ok);
    if (!ok) return;

    BETA.fill(-1.0f);
    static char names[MAXATOM][10];
    static float xyz[MAXATOM][3];
    static float radii[MAXATOM];
    int natom = 0, ncat = 0;
    READ_VREK_ATOM_PARAMETERS(file, result, natom, ncat, names, xyz, radii);
    NATOM = natom;
    NCAT = ncat;
    if (result != VREK_OK) return;
    for (int n = 1; n <= NATOM; ++n) {
        std::copy(names[n - 1], names[n - 1] + 10, ATOM(n).name);
        for (int k = 0; k < 3; ++k) ATOM(n).xyz[k] = xyz[n - 1][k];
        if (n <= NCAT) {
            if (radii[n - 1] >= 0.0f)
                ATOM(n).bondrad = radii[n - 1];
            else
                GET_BONDING_RADIUS(ATOM(n).name, ATOM(n).bondrad);
        } else {
            // Anions take no bonding radius from the file; none of an earlier structure stays.
            ATOM(n).bondrad = 0.0f;
        }
    }
}

}  // namespace morvalin
