/*
 * Reads and writes the display settings as text lines with fixed columns. One table, built in
 * layout(), gives each line its key, fields and default, and both directions walk it. On reading,
 * parse_line turns a line into temporary values and commit copies them to the settings; the first
 * bad line ends this, and defaults_from resets from there on. GETDEFAULTS runs that path, then
 * normalises the light direction and sets the menu marks. SETDEFAULTS writes out what
 * PARAMETER_LINES builds from the current settings.
 */
#include "parameters.h"

#include <cmath>
#include <cstdio>

#include "reportsettings.h"
#include "drawsettings.h"
#include "filenames.h"
#include "formatted_text.h"
#include "resource.h"
#include "mainwindowport.h"
#include "tables.h"
#include "transform.h"

namespace morvalin {

PathText PARM_FILE;

namespace {

enum class Kind { Real, Int, Logical, Blanks, Text };

// One column range of a line. Only the pointer that matches kind is set (none for blanks), and
// commit and PARAMETER_LINES follow it without a null test, so fields should be made with the
// helpers below.
struct Field {
    Kind kind;
    int w = 0;   // width (blanks: their count)
    int d = 0;   // decimals of a real
    float* real = nullptr;
    int* integer = nullptr;
    bool* logical = nullptr;
    FText<PATHLEN>* text = nullptr;
};

Field R(float& v, int w, int d) { Field f{Kind::Real, w, d}; f.real = &v; return f; }
Field I(int& v, int w) { Field f{Kind::Int, w}; f.integer = &v; return f; }
Field L(bool& v) { Field f{Kind::Logical, 1}; f.logical = &v; return f; }
Field B(int n) { return Field{Kind::Blanks, n}; }
// Reading takes up to PATHLEN columns but writing trims the text, so a text field has to be the
// last of its line.
Field T(FText<PATHLEN>& v) { Field f{Kind::Text, PATHLEN}; f.text = &v; return f; }

struct Line {
    const char* key;
    std::vector<Field> fields;
    void (*set_default)();   // nullptr: the line has no default and keeps its current values
};

void set3(float* c, float r, float g, float b) { c[0] = r; c[1] = g; c[2] = b; }

// Lines 2 to 38 of the file, in order (line 1 is the header).
const std::vector<Line>& layout() {
    // Built once, on the first call. The fields point straight at the global settings. The order
    // is the file format: a line put in the middle shifts the later ones, while one added at the
    // end makes a file without it fail only there. Key length plus widths fix the columns: "NGON"
    // (4) and 19 blanks put its T or F in column 24, where the 20 columns of ANG after its
    // 4-character key end too.
    static const std::vector<Line> lines = {
        {"ANG ", {R(ANG, 20, 5)}, [] { ANG = 5.0f; }},
        {"PERS ", {R(PERS, 19, 5)}, [] { PERS = 0.0f; }},
        {"PROB ", {R(PROB, 19, 5)}, [] { PROB = 99.99999f; }},
        {"PROBFC ", {R(PROBFC, 17, 5)}, [] { PROBFC = 6.0f; }},
        {"NEDGE ", {I(NEDGE, 18)}, [] { NEDGE = 1; }},
        {"LIGHTX ", {R(LIGHTX, 17, 3)}, [] { LIGHTX = 1.0f; }},
        {"LIGHTY ", {R(LIGHTY, 17, 3)}, [] { LIGHTY = -1.0f; }},
        {"LIGHTZ ", {R(LIGHTZ, 17, 3)}, [] { LIGHTZ = 3.0f; }},
        {"NGON", {B(19), L(NGON)}, [] { NGON = false; }},
        {"ELLIPSOIDS", {B(13), L(ELLIPSOIDS)}, [] { ELLIPSOIDS = false; }},
        {"CELL", {B(19), L(CELL_SHOWN)}, [] { CELL_SHOWN = true; }},
        {"BOND", {B(19), L(BOND)}, [] { BOND = true; }},
        {"IUCOlogic", {B(14), L(IUCOlogic)}, [] { IUCOlogic = false; }},
        {"IUCO", {B(10), R(IUCO[0], 10, 5), R(IUCO[1], 10, 5)}, [] { IUCO[0] = IUCO[1] = 0.1f; }},
        {"BONDRAD", {R(BONDRAD, 17, 4)}, [] { BONDRAD = 0.08f; }},
        {"Bondcolor ", {R(Bondcolor[0], 4, 2), R(Bondcolor[1], 4, 2), R(Bondcolor[2], 4, 2)},
         [] { set3(Bondcolor, 0, 1, 0); }},
        {"UnitCellcolor ", {R(UnitCellcolor[0], 4, 2), R(UnitCellcolor[1], 4, 2), R(UnitCellcolor[2], 4, 2)},
         [] { set3(UnitCellcolor, 0.5f, 0.5f, 0.5f); }},
        {"BackGroundcolor ",
         {R(BackGroundcolor[0], 4, 2), R(BackGroundcolor[1], 4, 2), R(BackGroundcolor[2], 4, 2)},
         [] { set3(BackGroundcolor, 0, 0, 0); }},
        {"Bordercolor ", {R(Bordercolor[0], 4, 2), R(Bordercolor[1], 4, 2), R(Bordercolor[2], 4, 2)},
         [] { set3(Bordercolor, 0, 0, 0); }},
        {"Sphere Ambient ",
         {R(SPHERE_MATERIAL[MAT_AMBIENT][0], 4, 1), R(SPHERE_MATERIAL[MAT_AMBIENT][1], 4, 1),
          R(SPHERE_MATERIAL[MAT_AMBIENT][2], 4, 1), R(SPHERE_MATERIAL[MAT_AMBIENT][3], 4, 1)},
         nullptr},
        {"Sphere Specular ",
         {R(SPHERE_MATERIAL[LIGHT_SPECULAR][0], 4, 1), R(SPHERE_MATERIAL[LIGHT_SPECULAR][1], 4, 1),
          R(SPHERE_MATERIAL[LIGHT_SPECULAR][2], 4, 1), R(SPHERE_MATERIAL[LIGHT_SPECULAR][3], 4, 1)},
         nullptr},
        {"Sphere Diffuse ",
         {R(SPHERE_MATERIAL[MAT_DIFFUSE][0], 4, 1), R(SPHERE_MATERIAL[MAT_DIFFUSE][1], 4, 1),
          R(SPHERE_MATERIAL[MAT_DIFFUSE][2], 4, 1), R(SPHERE_MATERIAL[MAT_DIFFUSE][3], 4, 1)},
         nullptr},
        {"Sphere Shine ", {I(SPHERE_SHINE, 4)}, nullptr},
        {"Poly Ambient ",
         {R(POLY_MATERIAL[MAT_AMBIENT][0], 4, 1), R(POLY_MATERIAL[MAT_AMBIENT][1], 4, 1),
          R(POLY_MATERIAL[MAT_AMBIENT][2], 4, 1), R(POLY_MATERIAL[MAT_AMBIENT][3], 4, 1)},
         nullptr},
        {"Poly Diffuse ",
         {R(POLY_MATERIAL[MAT_DIFFUSE][0], 4, 1), R(POLY_MATERIAL[MAT_DIFFUSE][1], 4, 1),
          R(POLY_MATERIAL[MAT_DIFFUSE][2], 4, 1), R(POLY_MATERIAL[MAT_DIFFUSE][3], 4, 1)},
         nullptr},
        {"Pixels per Slice ", {I(PIXELS_PER_SLICE, 4)}, nullptr},
        {"Editor Type ", {T(EDITOR_PATH)}, [] { EDITOR_PATH = JOIN_PATH(path_view(PROGRAM_FOLDER), "write.exe"); }},
        {"Number of Decimals ", {I(NUM_DECIMALS, 4)}, [] { NUM_DECIMALS = 4; }},
        {"Sort Type ", {I(SORT_TYPE, 4)}, [] { SORT_TYPE = 2; }},
        {"Movie File ", {T(MOVIE_FILE_SETTING)}, [] { MOVIE_FILE_SETTING = path_view(OUTPUT_FOLDER); }},
        {"Unit Cell tricolored? ", {L(UNITCELL_TRICOLOR)}, [] { UNITCELL_TRICOLOR = true; }},
        {"Unit Cell tricolored proportion ", {R(UNITCELL_COLORED_FRACTION, 5, 3)},
         [] { UNITCELL_COLORED_FRACTION = 0.25f; }},
        {"a Cell Color ", {R(ACELL_COLOR[0], 5, 3), R(ACELL_COLOR[1], 5, 3), R(ACELL_COLOR[2], 5, 3)},
         [] { set3(ACELL_COLOR, 1, 0, 0); }},
        {"b Cell Color ", {R(BCELL_COLOR[0], 5, 3), R(BCELL_COLOR[1], 5, 3), R(BCELL_COLOR[2], 5, 3)},
         [] { set3(BCELL_COLOR, 0, 1, 0); }},
        {"c Cell Color ", {R(CCELL_COLOR[0], 5, 3), R(CCELL_COLOR[1], 5, 3), R(CCELL_COLOR[2], 5, 3)},
         [] { set3(CCELL_COLOR, 0, 0, 1); }},
        {"Nolt exe file name ", {T(NOLT_EXE)}, nullptr},
        {"alt-1 last settings ", {I(ALT1_TYPE, 2), R(ALT1_VALUE, 10, 5)}, [] { ALT1_TYPE = 0; ALT1_VALUE = 0.0f; }},
    };
    return lines;
}

constexpr const char* HEADER = "PARAMETERS        VALUES";
constexpr int FIRST_LINE = 2;               // file line of layout()[0]
// File lines of LIGHTX to LIGHTZ. They must match layout(), as defaults_from and the choice of
// implied decimals in parse_line depend on them.
constexpr int LIGHT_FIRST = 7, LIGHT_LAST = 9;

// One parsed value of a field, kept until the whole line is known to be good.
struct Value {
    double real = 0;
    int integer = 0;
    bool logical = false;
    std::string text;
};

// Returns false at the first field that fails and writes no setting itself, so a colour with two
// good numbers and a bad third leaves all three components as they were.
bool parse_line(const Line& line, int file_line, const std::string& text, std::vector<Value>& values) {
    values.assign(line.fields.size(), Value{});
    // Columns count from 1: "PERS " has 5 characters, so its number takes columns 6 to 24.
    int col = static_cast<int>(std::string_view(line.key).size()) + 1;   // the key columns are not compared
    for (size_t i = 0; i < line.fields.size(); ++i) {
        const Field& f = line.fields[i];
        // A line that ends before one of its value fields was cut short: it is damaged, like a
        // field that does not read as its type.  (A field that is present but blank reads as 0.)
        if ((f.kind == Kind::Real || f.kind == Kind::Int || f.kind == Kind::Logical) &&
            ftext::field(text, col, f.w).empty())
            return false;
        switch (f.kind) {
        case Kind::Blanks:
            break;
        case Kind::Real: {
            // The light direction and the lines before it carry no implied decimals.
            int implied = file_line <= LIGHT_LAST ? 0 : f.d;
            if (!ftext::read_fixed_real(ftext::field(text, col, f.w), values[i].real, implied)) return false;
            break;
        }
        case Kind::Int:
            if (!ftext::read_fixed_int(ftext::field(text, col, f.w), values[i].integer)) return false;
            break;
        case Kind::Logical: {
            // The length check above makes sure there is a character to take. A blank is neither T
            // nor F, so here it counts as damage, unlike in a number.
            char c = ftext::field(text, col, 1)[0];
            if (c == 'T' || c == 't') values[i].logical = true;
            else if (c == 'F' || c == 'f') values[i].logical = false;
            else return false;
            break;
        }
        case Kind::Text:
            // A missing text is accepted and read as empty, because an empty path is written as
            // the key alone.
            values[i].text = std::string(ftext::field(text, col, PATHLEN));
            break;
        }
        // Blanks move the column on too, though their content is not looked at.
        col += f.w;
    }
    return true;
}

// Call it only after parse_line has succeeded for the same line: values then has one entry per
// field in the same order, with an unused one for blanks so that the indexes match.
void commit(const Line& line, const std::vector<Value>& values) {
    for (size_t i = 0; i < line.fields.size(); ++i) {
        const Field& f = line.fields[i];
        switch (f.kind) {
        case Kind::Real: *f.real = static_cast<float>(values[i].real); break;
        case Kind::Int: *f.integer = values[i].integer; break;
        case Kind::Logical: *f.logical = values[i].logical; break;
        case Kind::Text: *f.text = values[i].text; break;
        case Kind::Blanks: break;
        }
    }
}

// Lines k to 38 that have a default take it; the light direction is reset as a whole.
void defaults_from(int k) {
    if (k >= LIGHT_FIRST && k <= LIGHT_LAST) k = LIGHT_FIRST;
    const auto& lines = layout();
    for (size_t i = 0; i < lines.size(); ++i) {
        int file_line = FIRST_LINE + static_cast<int>(i);
        if (file_line >= k && lines[i].set_default) lines[i].set_default();
    }
}

// Reads lines 2 to 38; returns the first line that could not be read, or 0 when all were read.
int read_file(std::FILE* f) {
    std::string text;
    std::vector<Value> values;
    // The header is read past but its text is not compared.
    if (!READ_TEXT_LINE(f, text)) return FIRST_LINE;   // an empty file counts as damage at line 2
    const auto& lines = layout();
    for (size_t i = 0; i < lines.size(); ++i) {
        int file_line = FIRST_LINE + static_cast<int>(i);
        if (!READ_TEXT_LINE(f, text) || !parse_line(lines[i], file_line, text, values)) return file_line;
        commit(lines[i], values);
    }
    return 0;
}

}  // namespace

// Index 0 is the header, so index i holds file line i + 1. Values are formatted with the same
// widths that parse_line uses to find them again.
std::vector<std::string> PARAMETER_LINES() {
    std::vector<std::string> out{HEADER};
    for (const Line& line : layout()) {
        std::string s = line.key;
        for (const Field& f : line.fields) {
            switch (f.kind) {
            case Kind::Real: s += ftext::F(*f.real, f.w, f.d); break;
            case Kind::Int: s += ftext::I(*f.integer, f.w); break;
            case Kind::Logical: s += *f.logical ? 'T' : 'F'; break;
            case Kind::Blanks: s += ftext::X(f.w); break;
            case Kind::Text: s += f.text->trim(); break;
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

void GETDEFAULTS() {
    // A neutral start state of the view and structure tables until a data set is read.
    SCALE = 0;
    for (int k = 0; k < 3; ++k) HOME_ZONE[k] = HOME_PLANE[k] = 0;
    // With 2 drawn atoms, loops that run to NDRAWN - 8, as in IDATOM and BOXATOM, visit none.
    NDRAWN = 2;
    IDPAR(1) = IDPAR(2) = 1;
    NATOM = 1;
    // A cube with edges of 1 and angles of 90 degrees, so its volume is 1 and not 0.
    CELLPAR(1) = CELLPAR(2) = CELLPAR(3) = 1;
    CELLPAR(4) = CELLPAR(5) = CELLPAR(6) = 90;

    std::FILE* f = FILE_EXISTS(PARM_FILE.view()) ? std::fopen(PARM_FILE.str().c_str(), "rb") : nullptr;
    int damaged = f ? read_file(f) : FIRST_LINE;
    if (f) std::fclose(f);
    if (damaged) defaults_from(damaged);

    // The light direction is kept as a unit vector; one of length 0 cannot be normalised and
    // takes the default direction.
    double s = std::sqrt(double(LIGHTX) * LIGHTX + double(LIGHTY) * LIGHTY + double(LIGHTZ) * LIGHTZ);
    // Written as !(s > 0) so that NaN is caught as well; infinity needs the second test.
    if (!(s > 0) || !std::isfinite(s)) {
        LIGHTX = 1.0f; LIGHTY = -1.0f; LIGHTZ = 3.0f;
        // The squared length of the default is 1 + 1 + 9 = 11, which gives about 0.302, -0.302 and
        // 0.905 below.
        s = std::sqrt(11.0);
    }
    // The file holds three decimals, so a stored unit vector comes back slightly off length 1 and
    // has to be normalised again.
    LIGHTX = static_cast<float>(LIGHTX / s);
    LIGHTY = static_cast<float>(LIGHTY / s);
    LIGHTZ = static_cast<float>(LIGHTZ / s);
    PERS = 0;   // perspective always starts off

    OBJECT_KIND = 1;
    MainWindowPort& ui = MAIN_WINDOW_PORT();
    ui.check_item(IDM_BONDS, BOND);
    ui.check_item(IDM_UNIT_CELL, CELL_SHOWN);
    ui.check_item(IDM_SPHERES, true);
    // The sphere mark set above is taken back here, so that one of the two is checked, in step
    // with OBJECT_KIND 1 or 3.
    if (NGON) {
        ui.check_item(IDM_POLYGONS, true);
        ui.check_item(IDM_SPHERES, false);
        OBJECT_KIND = 3;
    }
    if (IUCOlogic) ui.check_item(IDM_ORIENTATION_FIGURE, true);
}

void SETDEFAULTS() {
    // Mode "w" empties an existing file, so no lines of a longer one remain behind the new ones.
    std::FILE* f = std::fopen(PARM_FILE.str().c_str(), "w");
    if (!f) return;
    for (const std::string& line : PARAMETER_LINES()) WRITE_TEXT_LINE(f, line);
    std::fclose(f);
}

}  // namespace morvalin
