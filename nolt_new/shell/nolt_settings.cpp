#include "nolt_settings.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "filenames.h"
#include "formatted_text.h"
#include "input_checks.h"
#include "nolt_newmod.h"

namespace nolt {

namespace {

PlotSettings& S = PLOT_SETTINGS;
RadiationSettings& RS = RADIATION_SETTINGS;

constexpr int FACE_LEN = 32;

// One line of the open settings file, without its line end (files written on Windows end their
// lines with CR LF; both forms are read).
bool next_line(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// A text stored by column (the editor path and the font face name): the first `width` columns, cut
// at a NUL byte.  A line shorter than its written form (edited by hand) ends its text where the
// comment begins.  Leading blanks are dropped.
std::string column_text(const std::string& line, size_t width) {
    std::string f = line.substr(0, width);
    size_t nul = f.find('\0');
    if (nul != std::string::npos) {
        f.resize(nul);
    } else if (line.size() <= width) {
        size_t c = f.find(" !");
        if (c != std::string::npos) f.resize(c);
    }
    size_t first = f.find_first_not_of(' ');
    f = first == std::string::npos ? std::string() : f.substr(first);
    return std::string(rtrim(f));
}

void set_face_name(std::string_view name) {
    // In memory: the name, a terminating NUL, blanks to the end of the field.
    char* face = S.TEXT_FONT.lfFaceName;
    blank_fixed(face, FACE_LEN);
    size_t n = name.size() < FACE_LEN - 1 ? name.size() : FACE_LEN - 1;
    std::memcpy(face, name.data(), n);
    face[n] = '\0';
}

std::string face_name() {
    const char* face = S.TEXT_FONT.lfFaceName;
    size_t n = strnlen(face, FACE_LEN);
    return std::string(rtrim(std::string_view(face, n)));
}

bool read_token(ftext::FreeReader& r, std::string& out) {
    std::string_view t = r.token();
    if (t.empty()) return false;
    out = std::string(t);
    return true;
}

template <int N>
bool read_text(ftext::FreeReader& r, FText<N>& out) {
    std::string t;
    if (!read_token(r, t)) return false;
    out = t;
    return true;
}

bool read_ints(const std::string& line, int* v, int n) {
    ftext::FreeReader r(line);
    for (int i = 0; i < n; ++i)
        if (!r.integer(v[i])) return false;
    return true;
}

bool read_number(std::string_view text, float& v) {
    double d = 0;
    if (!ftext::read_real(rtrim(text), d)) return false;
    v = static_cast<float>(d);
    return true;
}

// The limit texts of the radiation choice: "X " X-rays, "N " neutrons, any other energy-dispersive
// (the reader's rule); the defaults rule uses its own order, see apply_limits_after_defaults.
struct LimitTexts {
    const FText<10>* left;
    const FText<10>* right;
    int line;
};
LimitTexts limits_of_choice() {
    if (RS.RADIATION_CHOICE == "X ") return {&RS.XRAY_LEFT_TEXT, &RS.XRAY_RIGHT_TEXT, 32};
    if (RS.RADIATION_CHOICE == "N ") return {&RS.NEUTRON_LEFT_TEXT, &RS.NEUTRON_RIGHT_TEXT, 33};
    return {&RS.ENERGY_LEFT_TEXT, &RS.ENERGY_RIGHT_TEXT, 34};
}

void set_color(int item, int r, int g, int b) {
    S.COLOR_TABLE(item, 1) = r;
    S.COLOR_TABLE(item, 2) = g;
    S.COLOR_TABLE(item, 3) = b;
}

// The default of one line.
void default_line(int n) {
    FontRecord& f = S.TEXT_FONT;
    switch (n) {
    case 8: set_color(1, 0, 0, 255); break;
    case 9: set_color(2, 0, 0, 0); S.PEN_WIDTHS(1) = 2; break;
    case 10: set_color(3, 0, 128, 64); S.PEN_WIDTHS(2) = 2; break;
    case 11: set_color(4, 28, 128, 253); S.PEN_WIDTHS(3) = 2; break;
    case 12: set_color(5, 255, 255, 255); break;
    case 13: set_color(6, 255, 255, 255); break;
    case 14: f.lfHeight = -16; break;
    case 15: f.lfWidth = 0; break;
    case 16: f.lfEscapement = 0; break;
    case 17: f.lfOrientation = 0; break;
    case 18: f.lfWeight = 700; break;
    case 19: f.lfItalic = 0; break;
    case 20: f.lfUnderline = 0; break;
    case 21: f.lfStrikeOut = 0; break;
    case 22: f.lfCharSet = 0; break;
    case 23: f.lfOutPrecision = 3; break;
    case 24: f.lfQuality = 1; break;
    case 25: f.lfPitchAndFamily = 18; break;
    case 26: set_face_name("Arial"); break;
    case 27: S.TEXT_COLOR = static_cast<int>(COLOR_VALUE(1)); break;
    case 28: S.INTENSITY_CUTOFF = 1.0f; break;
    case 29: S.VERTICAL_LINE_FLAG = 1; S.HORIZONTAL_LINE_FLAG = 1; break;
    case 30: S.EDITOR_PATH = "write.exe"; break;
    case 31: RS.RADIATION_CHOICE = "X "; break;
    case 32: RS.XRAY_TARGET_TEXT = "Cu"; RS.XRAY_LEFT_TEXT = "0"; RS.XRAY_RIGHT_TEXT = "45"; break;
    case 33: RS.NEUTRON_WAVELENGTH_TEXT = "1"; RS.NEUTRON_LEFT_TEXT = "0"; RS.NEUTRON_RIGHT_TEXT = "45"; break;
    case 34: RS.ENERGY_ANGLE_TEXT = "6.5"; RS.ENERGY_LEFT_TEXT = "0"; RS.ENERGY_RIGHT_TEXT = "45"; break;
    case 35: RS.KALPHA_MODE = "avg "; break;
    case 36: S.X_INTERVAL_MODE = "D "; break;
    case 37: S.TICK_START = RADIATION_IN_USE.LEFT_LIMIT; S.X_INTERVAL = 10.0f; break;
    default: break;
    }
}

// Reads settings line n (8 to 37) into its settings; false when the line cannot supply its values.
bool read_line(int n, const std::string& line) {
    FontRecord& f = S.TEXT_FONT;
    if (n >= 8 && n <= 13) {
        // The colours go through a scratch copy that replaces the stored ones only on success.
        static const int item_of_line[] = {1, 2, 3, 4, 5, 6};
        int item = item_of_line[n - 8];
        bool has_width = n >= 9 && n <= 11;
        int v[4] = {0, 0, 0, 0};
        if (!read_ints(line, v, has_width ? 4 : 3)) return false;
        set_color(item, v[0], v[1], v[2]);
        if (has_width) S.PEN_WIDTHS(n - 8) = v[3];
        return true;
    }
    if (n >= 14 && n <= 25) {
        int v = 0;
        if (!read_ints(line, &v, 1)) return false;
        switch (n) {
        case 14: f.lfHeight = v; break;
        case 15: f.lfWidth = v; break;
        case 16: f.lfEscapement = v; break;
        case 17: f.lfOrientation = v; break;
        case 18: f.lfWeight = v; break;
        case 19: f.lfItalic = static_cast<std::uint8_t>(v); break;
        case 20: f.lfUnderline = static_cast<std::uint8_t>(v); break;
        case 21: f.lfStrikeOut = static_cast<std::uint8_t>(v); break;
        case 22: f.lfCharSet = static_cast<std::uint8_t>(v); break;
        case 23: f.lfOutPrecision = static_cast<std::uint8_t>(v); break;
        case 24: f.lfQuality = static_cast<std::uint8_t>(v); break;
        default: f.lfPitchAndFamily = static_cast<std::uint8_t>(v); break;
        }
        return true;
    }
    ftext::FreeReader r(line);
    switch (n) {
    case 26: set_face_name(column_text(line, FACE_LEN)); return true;
    case 27: return r.integer(S.TEXT_COLOR);
    case 28: return r.real(S.INTENSITY_CUTOFF);
    case 29: {
        int v[2];
        if (!read_ints(line, v, 2)) return false;
        S.VERTICAL_LINE_FLAG = v[0];
        S.HORIZONTAL_LINE_FLAG = v[1];
        return true;
    }
    case 30: S.EDITOR_PATH = column_text(line, PATHLEN); return true;
    case 31: return read_text(r, RS.RADIATION_CHOICE);
    case 32: return read_text(r, RS.XRAY_TARGET_TEXT) && read_text(r, RS.XRAY_LEFT_TEXT) && read_text(r, RS.XRAY_RIGHT_TEXT);
    case 33:
        return read_text(r, RS.NEUTRON_WAVELENGTH_TEXT) && read_text(r, RS.NEUTRON_LEFT_TEXT) &&
               read_text(r, RS.NEUTRON_RIGHT_TEXT);
    case 34:
        return read_text(r, RS.ENERGY_ANGLE_TEXT) && read_text(r, RS.ENERGY_LEFT_TEXT) && read_text(r, RS.ENERGY_RIGHT_TEXT);
    case 35: return read_text(r, RS.KALPHA_MODE);
    case 36: return read_text(r, S.X_INTERVAL_MODE);
    case 37: return r.real(S.TICK_START) && r.real(S.X_INTERVAL);
    default: return false;
    }
}

bool limit_in_range(const FText<10>& text) {
    float v = 0;
    return read_number(text.view(), v) && v >= 0.0f && v <= 180.0f;
}

bool readable(std::string_view text) {
    float v = 0;
    return read_number(text, v);
}

// Sets LEFT_LIMIT and RIGHT_LIMIT from the limit texts; false (limits unchanged) when either does
// not read.
bool convert_limits(const FText<10>& left, const FText<10>& right) {
    float l = 0, r = 0;
    if (!read_number(left.view(), l) || !read_number(right.view(), r)) return false;
    RADIATION_IN_USE.LEFT_LIMIT = l;
    RADIATION_IN_USE.RIGHT_LIMIT = r;
    return true;
}

}  // namespace

unsigned COLOR_VALUE(int item) {
    unsigned r = static_cast<unsigned>(S.COLOR_TABLE(item, 1)) & 0xFFu;
    unsigned g = static_cast<unsigned>(S.COLOR_TABLE(item, 2)) & 0xFFu;
    unsigned b = static_cast<unsigned>(S.COLOR_TABLE(item, 3)) & 0xFFu;
    return r + 256u * g + 65536u * b;
}

void APPLY_DEFAULTS_FROM(int line) {
    if (line < 8) line = 8;
    for (int n = line; n <= SETTINGS_LINE_COUNT; ++n) default_line(n);
    MIXTURE.NPHASE = 0;
    MIXTURE.PHASE_COLOR(1) = COLOR_VALUE(3);
    RADIATION_IN_USE.LEFT_LIMIT = 0.0f;
    RADIATION_IN_USE.RIGHT_LIMIT = 45.0f;
    // The defaults rule takes the neutron texts for "N ", the energy texts for "E " and the X-ray
    // texts for anything else.
    if (RS.RADIATION_CHOICE == "N ") convert_limits(RS.NEUTRON_LEFT_TEXT, RS.NEUTRON_RIGHT_TEXT);
    else if (RS.RADIATION_CHOICE == "E ") convert_limits(RS.ENERGY_LEFT_TEXT, RS.ENERGY_RIGHT_TEXT);
    else convert_limits(RS.XRAY_LEFT_TEXT, RS.XRAY_RIGHT_TEXT);
}

void CHK_DEFAULT_VALUES(int& code) {
    code = 0;
    for (int item = 1; item <= 3; ++item)
        for (int c = 1; c <= 3; ++c)
            if (S.COLOR_TABLE(item, c) < 0 || S.COLOR_TABLE(item, c) > 255) {
                code = 56 + item;
                return;
            }
    if (S.TEXT_COLOR < 0 || S.TEXT_COLOR > 16777215) { code = 76; return; }
    if (S.INTENSITY_CUTOFF < 0.0f || S.INTENSITY_CUTOFF > MAX_INTENSITY_CUTOFF) { code = 77; return; }
    auto flag_ok = [](int f) { return f == 0 || f == 1; };
    if (!flag_ok(S.VERTICAL_LINE_FLAG) || !flag_ok(S.HORIZONTAL_LINE_FLAG)) { code = 78; return; }
    if (!(RS.RADIATION_CHOICE == "X " || RS.RADIATION_CHOICE == "N " || RS.RADIATION_CHOICE == "E ")) {
        code = 80;
        return;
    }
    char target[10];
    set_fixed(target, 10, RS.XRAY_TARGET_TEXT.view().substr(0, 10));
    bool found = false;
    CHK_FOR_ELEMENT(target, target, found);
    if (!found) { code = 81; return; }
    if (!limit_in_range(RS.XRAY_LEFT_TEXT) || !limit_in_range(RS.XRAY_RIGHT_TEXT)) { code = 81; return; }
    if (!readable(RS.NEUTRON_WAVELENGTH_TEXT.view()) || !limit_in_range(RS.NEUTRON_LEFT_TEXT) ||
        !limit_in_range(RS.NEUTRON_RIGHT_TEXT)) {
        code = 82;
        return;
    }
    if (!readable(RS.ENERGY_ANGLE_TEXT.view()) || !limit_in_range(RS.ENERGY_LEFT_TEXT) ||
        !limit_in_range(RS.ENERGY_RIGHT_TEXT)) {
        code = 83;
        return;
    }
    if (!(RS.KALPHA_MODE == "Ka1 " || RS.KALPHA_MODE == "avg ")) { code = 84; return; }
    if (!(S.X_INTERVAL_MODE == "D " || S.X_INTERVAL_MODE == "C ")) { code = 85; return; }
    // The tick settings must fit the axis of the chosen radiation.  Equal limits and an interval
    // that is not positive are refused as well: they give no axis and a tick run that never ends.
    // An interval below the smallest the Limits and Radiation dialog takes would give more ticks
    // than the axis draws.
    LimitTexts lt = limits_of_choice();
    float l = 0, r = 0;
    read_number(lt.left->view(), l);
    read_number(lt.right->view(), r);
    float lo = l < r ? l : r, hi = l < r ? r : l;
    if (S.TICK_START < lo || S.TICK_START > hi || hi - lo < S.X_INTERVAL || l == r || !(S.X_INTERVAL > 0.0f) ||
        S.X_INTERVAL < static_cast<float>(MIN_X_INTERVAL)) {
        code = 86;
        return;
    }
}

void GETDEFAULTS(std::istream* file) {
    if (!file) {
        APPLY_DEFAULTS_FROM(8);
        return;
    }
    std::string line;
    if (!next_line(*file, line)) {   // line 7, the heading
        APPLY_DEFAULTS_FROM(8);
        return;
    }
    for (int n = 8; n <= SETTINGS_LINE_COUNT; ++n) {
        if (!next_line(*file, line) || !read_line(n, line)) {
            APPLY_DEFAULTS_FROM(n);
            return;
        }
    }
    int code = 0;
    CHK_DEFAULT_VALUES(code);
    if (code >= 57) {
        APPLY_DEFAULTS_FROM(code - SETTINGS_CODE_BASE);
        return;
    }
    LimitTexts lt = limits_of_choice();
    float l = 0, r = 0;
    if (!read_number(lt.left->view(), l)) {
        APPLY_DEFAULTS_FROM(lt.line);
        return;
    }
    RADIATION_IN_USE.LEFT_LIMIT = l;
    if (!read_number(lt.right->view(), r)) {
        APPLY_DEFAULTS_FROM(lt.line);
        return;
    }
    RADIATION_IN_USE.RIGHT_LIMIT = r;
}

std::string SETTINGS_FILE_TEXT() {
    using ftext::A;
    using ftext::F;
    using ftext::I;
    const ProgramPaths& P = PROGRAM_PATHS;
    const FontRecord& f = S.TEXT_FONT;
    std::ostringstream o;
    for (int i = 1; i <= NRECENT; ++i) o << std::string(P.RECENT_FILES(i).view()) << '\n';
    o << P.LAST_FOLDER.str() << '\n';
    o << " Colors\n";
    auto rgb = [&](int item) { return I(S.COLOR_TABLE(item, 1), 4) + I(S.COLOR_TABLE(item, 2), 4) + I(S.COLOR_TABLE(item, 3), 4); };
    o << rgb(1) << " ! text colors\n";
    o << rgb(2) << I(S.PEN_WIDTHS(1), 4) << " ! Bounding Rectangle colors and pen width\n";
    o << rgb(3) << I(S.PEN_WIDTHS(2), 4) << " ! Diffraction pattern colors and pen width\n";
    o << rgb(4) << I(S.PEN_WIDTHS(3), 4) << " ! Position Line\n";
    o << rgb(5) << " ! Background In\n";
    o << rgb(6) << " ! Background out\n";
    o << I(f.lfHeight, 4) << " ! font height\n";
    o << I(f.lfWidth, 4) << " ! font width\n";
    o << I(f.lfEscapement, 4) << " ! font escapement\n";
    o << I(f.lfOrientation, 4) << " ! font orientation\n";
    o << I(f.lfWeight, 4) << " ! font weight\n";
    o << I(f.lfItalic, 4) << " ! font italic\n";
    o << I(f.lfUnderline, 4) << " ! font underline\n";
    o << I(f.lfStrikeOut, 4) << " ! font strikeout\n";
    o << I(f.lfCharSet, 4) << " ! font charset\n";
    o << I(f.lfOutPrecision, 4) << " ! font outprecision\n";
    o << I(f.lfQuality, 4) << " ! font quality\n";
    o << I(f.lfPitchAndFamily, 4) << " ! font pitch and family\n";
    // The face-name field as held in memory: the name, its NUL, blanks.
    std::string face = face_name();
    face += '\0';
    face.resize(FACE_LEN, ' ');
    o << face << " ! font facename\n";
    o << I(S.TEXT_COLOR, 8) << " !textcolor\n";
    o << F(S.INTENSITY_CUTOFF, 6, 2) << "  ! Cut-off Value for intensity in diffraction data\n";
    o << I(S.VERTICAL_LINE_FLAG, 2) << I(S.HORIZONTAL_LINE_FLAG, 2) << " !Vertical and Horizontal lines\n";
    o << A(S.EDITOR_PATH.view(), PATHLEN) << " !Editor Type\n";
    o << A(RS.RADIATION_CHOICE.view(), 2) << " !Radiation Type\n";
    o << A(RS.XRAY_TARGET_TEXT.view(), 15) << A(RS.XRAY_LEFT_TEXT.view(), 10) << A(RS.XRAY_RIGHT_TEXT.view(), 10)
      << " ! X-ray parameters\n";
    o << A(RS.NEUTRON_WAVELENGTH_TEXT.view(), 15) << A(RS.NEUTRON_LEFT_TEXT.view(), 10)
      << A(RS.NEUTRON_RIGHT_TEXT.view(), 10) << " ! Neutron parameters\n";
    o << A(RS.ENERGY_ANGLE_TEXT.view(), 15) << A(RS.ENERGY_LEFT_TEXT.view(), 10) << A(RS.ENERGY_RIGHT_TEXT.view(), 10)
      << " ! Energy dispersive parameters\n";
    o << A(RS.KALPHA_MODE.view(), 4) << " !K-alpha param\n";
    o << A(S.X_INTERVAL_MODE.view(), 2) << " !X-interval :Default/Custom \n";
    o << F(S.TICK_START, 9, 2) << F(S.X_INTERVAL, 9, 2) << "  ! Start value and Value of X interval \n";
    return o.str();
}

bool SETDEFAULTS() {
    std::ofstream out(trimmed(PROGRAM_PATHS.SETTINGS_PATH.data(), PATHLEN), std::ios::out | std::ios::trunc);
    if (!out) return false;
    out << SETTINGS_FILE_TEXT();
    out.close();
    return !out.fail();
}

void READ_SETTINGS_AT_START() {
    ProgramPaths& P = PROGRAM_PATHS;
    std::string folder = P.PROGRAM_FOLDER.str();
    P.SETTINGS_PATH = folder + "Nolt.INI";
    for (int i = 1; i <= NRECENT + 1; ++i) P.RECENT_FILES(i).clear();
    P.LAST_FOLDER = P.PROGRAM_FOLDER.view();
    std::ifstream in;
    if (FILE_EXISTS(P.SETTINGS_PATH.view())) in.open(P.SETTINGS_PATH.str(), std::ios::binary);
    if (in.is_open()) {
        int count = 0;
        std::string line;
        while (count < NRECENT) {
            ++count;
            if (!next_line(in, line)) break;
            P.RECENT_FILES(count) = line;
        }
        if (next_line(in, line)) P.LAST_FOLDER = line;
        for (int i = 1; i <= count;) {
            if (FILE_EXISTS(P.RECENT_FILES(i).view())) {
                ++i;
                continue;
            }
            for (int j = i; j < count; ++j) P.RECENT_FILES(j) = P.RECENT_FILES(j + 1).view();
            P.RECENT_FILES(count).clear();
            --count;
        }
        if (!FILE_EXISTS(P.LAST_FOLDER.view()) && !FOLDER_EXISTS(P.LAST_FOLDER.view())) P.LAST_FOLDER = P.PROGRAM_FOLDER.view();
        GETDEFAULTS(&in);
    } else {
        GETDEFAULTS(nullptr);
    }
    P.OUTPUT_FILE_1 = folder + "nolt1.out";
    P.OUTPUT_FILE = folder + "nolt.out";
    P.DIALOG_FOLDER = P.PROGRAM_FOLDER.view();
}

}  // namespace nolt
