#include "nolt_settings.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "filenames.h"
#include "formatted_text.h"
#include "frame_state.h"
#include "input_checks.h"
#include "nolt_newmod.h"
#include "radiation.h"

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

bool read_number(std::string_view text, float& v) {
    double d = 0;
    if (!ftext::read_real(rtrim(text), d)) return false;
    v = static_cast<float>(d);
    return true;
}

// The limit texts of the radiation choice and the file line that holds them.
struct LimitTexts {
    const FText<10>* left;
    const FText<10>* right;
    int line;
};
LimitTexts limits_of_choice() {
    switch (RS.RADIATION_CHOICE) {
    case Radiation::Neutron: return {&RS.NEUTRON_LEFT_TEXT, &RS.NEUTRON_RIGHT_TEXT, 33};
    case Radiation::EnergyDispersive: return {&RS.ENERGY_LEFT_TEXT, &RS.ENERGY_RIGHT_TEXT, 34};
    case Radiation::XRay: break;
    }
    return {&RS.XRAY_LEFT_TEXT, &RS.XRAY_RIGHT_TEXT, 32};
}

// ---- The table of lines 8 to 37 ------------------------------------------------------------

// How a field is read and written.  Numbers and tokens are read in free format, one after the
// other along the line; a column text (the editor path) takes the first columns of its line.
enum class Kind { Int, Byte, Real, Token, Column, FaceName };

struct Field {
    Kind kind;
    int w = 0;   // written width
    int d = 0;   // decimals of a real
    int* integer = nullptr;
    std::uint8_t* byte = nullptr;
    float* real = nullptr;
    void* text = nullptr;   // an FText<w> or the radiation kind, reached through get and set
    std::string_view (*get)(const void*) = nullptr;
    void (*set)(void*, std::string_view) = nullptr;
};

Field I(int& v, int w) { Field f{Kind::Int, w}; f.integer = &v; return f; }
Field Byte(std::uint8_t& v) { Field f{Kind::Byte, 4}; f.byte = &v; return f; }
Field R(float& v, int w, int d) { Field f{Kind::Real, w, d}; f.real = &v; return f; }
template <int N>
Field text_field(Kind kind, FText<N>& v) {
    Field f{kind, N};
    f.text = &v;
    f.get = [](const void* t) { return static_cast<const FText<N>*>(t)->view(); };
    f.set = [](void* t, std::string_view s) { *static_cast<FText<N>*>(t) = s; };
    return f;
}
template <int N>
Field Token(FText<N>& v) { return text_field(Kind::Token, v); }
Field Column(FText<PATHLEN>& v) { return text_field(Kind::Column, v); }

// Whether the radiation text read last names a kind: the line's check refuses the line otherwise,
// as it refuses a value out of range, so that the defaults rule decides what is kept.
bool radiation_text_known = true;

// The radiation kind, held in the file as its text of two columns.
Field RadiationToken(Radiation& v) {
    Field f{Kind::Token, 2};
    f.text = &v;
    f.get = [](const void* t) { return radiation_text(*static_cast<const Radiation*>(t)); };
    f.set = [](void* t, std::string_view s) {
        const std::optional<Radiation> kind = radiation_from_text(s);
        radiation_text_known = kind.has_value();
        if (kind) *static_cast<Radiation*>(t) = *kind;
    };
    return f;
}
Field FaceName() { return Field{Kind::FaceName, FACE_LEN}; }

struct Line {
    std::vector<Field> fields;
    const char* comment;       // written after the fields, blanks before the '!' included
    void (*set_default)();
    bool (*acceptable)();      // the check of the values read; nullptr when any value is taken
};

void set_color(int item, int r, int g, int b) {
    S.COLOR_TABLE(item, 1) = r;
    S.COLOR_TABLE(item, 2) = g;
    S.COLOR_TABLE(item, 3) = b;
}

std::vector<Field> rgb(int item) {
    return {I(S.COLOR_TABLE(item, 1), 4), I(S.COLOR_TABLE(item, 2), 4), I(S.COLOR_TABLE(item, 3), 4)};
}
std::vector<Field> rgb_and_pen(int item, int pen) {
    std::vector<Field> f = rgb(item);
    f.push_back(I(S.PEN_WIDTHS(pen), 4));
    return f;
}
std::vector<Field> texts3(FText<15>& a, FText<10>& b, FText<10>& c) { return {Token(a), Token(b), Token(c)}; }

bool color_ok(int item) {
    for (int c = 1; c <= 3; ++c)
        if (S.COLOR_TABLE(item, c) < 0 || S.COLOR_TABLE(item, c) > 255) return false;
    return true;
}
bool flag_ok(int f) { return f == 0 || f == 1; }

bool limit_in_range(const FText<10>& text);
bool readable(std::string_view text);
bool ticks_fit_axis();

constexpr int FIRST_TABLE_LINE = 8;   // the file line of table()[0]; lines 1 to 7 are not settings

// Lines 8 to 37 of the file, in order.  The checks run in this order too: the first that fails
// names the line from which the defaults are applied.
const std::vector<Line>& table() {
    FontRecord& f = S.TEXT_FONT;
    static const std::vector<Line> lines = {
        {rgb(1), " ! text colors", [] { set_color(1, 0, 0, 255); }, [] { return color_ok(1); }},
        {rgb_and_pen(2, 1), " ! Bounding Rectangle colors and pen width",
         [] { set_color(2, 0, 0, 0); S.PEN_WIDTHS(1) = 2; }, [] { return color_ok(2); }},
        {rgb_and_pen(3, 2), " ! Diffraction pattern colors and pen width",
         [] { set_color(3, 0, 128, 64); S.PEN_WIDTHS(2) = 2; }, [] { return color_ok(3); }},
        {rgb_and_pen(4, 3), " ! Position Line", [] { set_color(4, 28, 128, 253); S.PEN_WIDTHS(3) = 2; }, nullptr},
        {rgb(5), " ! Background In", [] { set_color(5, 255, 255, 255); }, nullptr},
        {rgb(6), " ! Background out", [] { set_color(6, 255, 255, 255); }, nullptr},
        {{I(f.lfHeight, 4)}, " ! font height", [] { S.TEXT_FONT.lfHeight = -16; }, nullptr},
        {{I(f.lfWidth, 4)}, " ! font width", [] { S.TEXT_FONT.lfWidth = 0; }, nullptr},
        {{I(f.lfEscapement, 4)}, " ! font escapement", [] { S.TEXT_FONT.lfEscapement = 0; }, nullptr},
        {{I(f.lfOrientation, 4)}, " ! font orientation", [] { S.TEXT_FONT.lfOrientation = 0; }, nullptr},
        {{I(f.lfWeight, 4)}, " ! font weight", [] { S.TEXT_FONT.lfWeight = 700; }, nullptr},
        {{Byte(f.lfItalic)}, " ! font italic", [] { S.TEXT_FONT.lfItalic = 0; }, nullptr},
        {{Byte(f.lfUnderline)}, " ! font underline", [] { S.TEXT_FONT.lfUnderline = 0; }, nullptr},
        {{Byte(f.lfStrikeOut)}, " ! font strikeout", [] { S.TEXT_FONT.lfStrikeOut = 0; }, nullptr},
        {{Byte(f.lfCharSet)}, " ! font charset", [] { S.TEXT_FONT.lfCharSet = 0; }, nullptr},
        {{Byte(f.lfOutPrecision)}, " ! font outprecision", [] { S.TEXT_FONT.lfOutPrecision = 3; }, nullptr},
        {{Byte(f.lfQuality)}, " ! font quality", [] { S.TEXT_FONT.lfQuality = 1; }, nullptr},
        {{Byte(f.lfPitchAndFamily)}, " ! font pitch and family", [] { S.TEXT_FONT.lfPitchAndFamily = 18; }, nullptr},
        {{FaceName()}, " ! font facename", [] { set_face_name("Arial"); }, nullptr},
        {{I(S.TEXT_COLOR, 8)}, " !textcolor", [] { S.TEXT_COLOR = static_cast<int>(COLOR_VALUE(1)); },
         [] { return S.TEXT_COLOR >= 0 && S.TEXT_COLOR <= 16777215; }},
        {{R(INTENSITY_CUTOFF, 6, 2)}, "  ! Cut-off Value for intensity in diffraction data",
         [] { INTENSITY_CUTOFF = 1.0f; },
         [] { return !(INTENSITY_CUTOFF < 0.0f || INTENSITY_CUTOFF > MAX_INTENSITY_CUTOFF); }},
        {{I(S.VERTICAL_LINE_FLAG, 2), I(S.HORIZONTAL_LINE_FLAG, 2)}, " !Vertical and Horizontal lines",
         [] { S.VERTICAL_LINE_FLAG = 1; S.HORIZONTAL_LINE_FLAG = 1; },
         [] { return flag_ok(S.VERTICAL_LINE_FLAG) && flag_ok(S.HORIZONTAL_LINE_FLAG); }},
        {{Column(S.EDITOR_PATH)}, " !Editor Type", [] { S.EDITOR_PATH = "write.exe"; }, nullptr},
        {{RadiationToken(RS.RADIATION_CHOICE)}, " !Radiation Type",
         [] { RS.RADIATION_CHOICE = Radiation::XRay; radiation_text_known = true; }, [] { return radiation_text_known; }},
        {texts3(RS.XRAY_TARGET_TEXT, RS.XRAY_LEFT_TEXT, RS.XRAY_RIGHT_TEXT), " ! X-ray parameters",
         [] { RS.XRAY_TARGET_TEXT = "Cu"; RS.XRAY_LEFT_TEXT = "0"; RS.XRAY_RIGHT_TEXT = "45"; },
         [] {
             char target[10];
             set_fixed(target, 10, RS.XRAY_TARGET_TEXT.view().substr(0, 10));
             bool found = false;
             CHK_FOR_ELEMENT(target, target, found);
             return found && limit_in_range(RS.XRAY_LEFT_TEXT) && limit_in_range(RS.XRAY_RIGHT_TEXT);
         }},
        {texts3(RS.NEUTRON_WAVELENGTH_TEXT, RS.NEUTRON_LEFT_TEXT, RS.NEUTRON_RIGHT_TEXT), " ! Neutron parameters",
         [] { RS.NEUTRON_WAVELENGTH_TEXT = "1"; RS.NEUTRON_LEFT_TEXT = "0"; RS.NEUTRON_RIGHT_TEXT = "45"; },
         [] {
             return readable(RS.NEUTRON_WAVELENGTH_TEXT.view()) && limit_in_range(RS.NEUTRON_LEFT_TEXT) &&
                    limit_in_range(RS.NEUTRON_RIGHT_TEXT);
         }},
        {texts3(RS.ENERGY_ANGLE_TEXT, RS.ENERGY_LEFT_TEXT, RS.ENERGY_RIGHT_TEXT), " ! Energy dispersive parameters",
         [] { RS.ENERGY_ANGLE_TEXT = "6.5"; RS.ENERGY_LEFT_TEXT = "0"; RS.ENERGY_RIGHT_TEXT = "45"; },
         [] {
             return readable(RS.ENERGY_ANGLE_TEXT.view()) && limit_in_range(RS.ENERGY_LEFT_TEXT) &&
                    limit_in_range(RS.ENERGY_RIGHT_TEXT);
         }},
        {{Token(RS.KALPHA_MODE)}, " !K-alpha param", [] { RS.KALPHA_MODE = "avg "; },
         [] { return RS.KALPHA_MODE == "Ka1 " || RS.KALPHA_MODE == "avg "; }},
        {{Token(S.X_INTERVAL_MODE)}, " !X-interval :Default/Custom ", [] { S.X_INTERVAL_MODE = "D "; },
         [] { return S.X_INTERVAL_MODE == "D " || S.X_INTERVAL_MODE == "C "; }},
        {{R(S.TICK_START, 9, 2), R(S.X_INTERVAL, 9, 2)}, "  ! Start value and Value of X interval ",
         [] { S.TICK_START = RADIATION_IN_USE.LEFT_LIMIT; S.X_INTERVAL = 10.0f; }, ticks_fit_axis},
    };
    return lines;
}

int line_of(size_t row) { return FIRST_TABLE_LINE + static_cast<int>(row); }

// One value read from a line, kept until the whole line has read.
struct Value {
    int integer = 0;
    float real = 0;
    std::string text;
};

// Reads the values of one line; false when the line cannot supply them.
bool parse_line(const Line& line, const std::string& text, std::vector<Value>& values) {
    values.assign(line.fields.size(), Value{});
    ftext::FreeReader r(text);
    for (size_t i = 0; i < line.fields.size(); ++i) {
        Value& v = values[i];
        switch (line.fields[i].kind) {
        case Kind::Int:
        case Kind::Byte:
            if (!r.integer(v.integer)) return false;
            break;
        case Kind::Real:
            if (!r.real(v.real)) return false;
            break;
        case Kind::Token: {
            std::string_view t = r.token();
            if (t.empty()) return false;
            v.text = std::string(t);
            break;
        }
        case Kind::Column:
        case Kind::FaceName:
            v.text = column_text(text, static_cast<size_t>(line.fields[i].w));
            break;
        }
    }
    return true;
}

void commit(const Line& line, const std::vector<Value>& values) {
    for (size_t i = 0; i < line.fields.size(); ++i) {
        const Field& f = line.fields[i];
        const Value& v = values[i];
        switch (f.kind) {
        case Kind::Int: *f.integer = v.integer; break;
        case Kind::Byte: *f.byte = static_cast<std::uint8_t>(v.integer); break;
        case Kind::Real: *f.real = v.real; break;
        case Kind::Token:
        case Kind::Column: f.set(f.text, v.text); break;
        case Kind::FaceName: set_face_name(v.text); break;
        }
    }
}

std::string written_line(const Line& line) {
    std::string s;
    for (const Field& f : line.fields) {
        switch (f.kind) {
        case Kind::Int: s += ftext::I(*f.integer, f.w); break;
        case Kind::Byte: s += ftext::I(*f.byte, f.w); break;
        case Kind::Real: s += ftext::F(*f.real, f.w, f.d); break;
        case Kind::Token:
        case Kind::Column: s += ftext::A(f.get(f.text), f.w); break;
        case Kind::FaceName: {
            // The face-name field as held in memory: the name, its NUL, blanks.
            std::string face = face_name();
            face += '\0';
            face.resize(FACE_LEN, ' ');
            s += face;
            break;
        }
        }
    }
    return s + line.comment;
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

// The tick settings must fit the axis of the chosen radiation.  Equal limits and an interval that is
// not positive are refused as well: they give no axis and a tick run that never ends.  An interval
// below the smallest the Limits and Radiation dialog takes would give more ticks than the axis draws.
bool ticks_fit_axis() {
    LimitTexts lt = limits_of_choice();
    float l = 0, r = 0;
    read_number(lt.left->view(), l);
    read_number(lt.right->view(), r);
    float lo = l < r ? l : r, hi = l < r ? r : l;
    return !(S.TICK_START < lo || S.TICK_START > hi || hi - lo < S.X_INTERVAL || l == r || !(S.X_INTERVAL > 0.0f) ||
             S.X_INTERVAL < static_cast<float>(MIN_X_INTERVAL));
}

}  // namespace

unsigned COLOR_VALUE(int item) {
    unsigned r = static_cast<unsigned>(S.COLOR_TABLE(item, 1)) & 0xFFu;
    unsigned g = static_cast<unsigned>(S.COLOR_TABLE(item, 2)) & 0xFFu;
    unsigned b = static_cast<unsigned>(S.COLOR_TABLE(item, 3)) & 0xFFu;
    return r + 256u * g + 65536u * b;
}

void APPLY_DEFAULTS_FROM(int line) {
    const auto& lines = table();
    for (size_t i = 0; i < lines.size(); ++i)
        if (line_of(i) >= line) lines[i].set_default();
    MIXTURE.NPHASE = 0;
    MIXTURE.PHASE_COLOR(1) = COLOR_VALUE(3);
    RADIATION_IN_USE.LEFT_LIMIT = 0.0f;
    RADIATION_IN_USE.RIGHT_LIMIT = 45.0f;
    const LimitTexts lt = limits_of_choice();
    convert_limits(*lt.left, *lt.right);
}

void CHK_DEFAULT_VALUES(int& code) {
    code = 0;
    const auto& lines = table();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].acceptable && !lines[i].acceptable()) {
            code = SETTINGS_CODE_BASE + line_of(i);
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
    const auto& lines = table();
    std::vector<Value> values;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!next_line(*file, line) || !parse_line(lines[i], line, values)) {
            APPLY_DEFAULTS_FROM(line_of(i));
            return;
        }
        commit(lines[i], values);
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
    const ProgramPaths& P = PROGRAM_PATHS;
    std::ostringstream o;
    for (int i = 1; i <= NRECENT; ++i) o << std::string(P.RECENT_FILES(i).view()) << '\n';
    o << P.LAST_FOLDER.str() << '\n';
    o << " Colors\n";
    for (const Line& line : table()) o << written_line(line) << '\n';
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
