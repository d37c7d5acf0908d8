#include "atomattr_file.h"

#include <cmath>
#include <limits>

#include "formatted_text.h"

namespace morvalin {

void ATOMATTR_KEY(const char* name, char key[2]) {
    for (int i = 0; i < 2; ++i) {
        char c = name[i];
        key[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (key[0] == 'O') key[1] = ' ';
}

namespace {

constexpr int COLOUR_COL = 5, COLOUR_WIDTH = 5;
constexpr int RADIUS_COL = 20, BONDRAD_COL = 31, RADIUS_WIDTH = 11;

// A number field whose characters are all asterisks (blanks aside): what the writer puts in a field
// for a value that does not fit it.
bool asterisks(std::string_view f) {
    bool any = false;
    for (char c : f) {
        if (c == '*') any = true;
        else if (c != ' ') return false;
    }
    return any;
}

// One number field of a row.  A value beyond single precision cannot be kept at all.
AtomAttrRead read_field(std::string_view line, int col, int width, int implied_decimals, float& value) {
    const std::string_view f = ftext::field(line, col, width);
    if (asterisks(f)) return AtomAttrRead::REFUSED;
    double v = 0;
    if (!ftext::read_fixed_real(f, v, implied_decimals)) return AtomAttrRead::DAMAGED;
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return AtomAttrRead::REFUSED;
    value = static_cast<float>(v);
    return AtomAttrRead::ROW;
}

bool fits(float value, int width) { return ftext::F(value, width, 2).find('*') == std::string::npos; }

}  // namespace

AtomAttrRead READ_ATOMATTR_ROW(std::string_view line, AtomAttrRow& row) {
    AtomAttrRow r;
    r.key[0] = line.size() > 0 ? line[0] : ' ';
    r.key[1] = line.size() > 1 ? line[1] : ' ';
    // Every field is looked at, so that a damaged field anywhere ends the rows whatever stands before it.
    AtomAttrRead how = AtomAttrRead::ROW;
    auto take = [&](AtomAttrRead field) {
        if (field == AtomAttrRead::DAMAGED || (field == AtomAttrRead::REFUSED && how == AtomAttrRead::ROW)) how = field;
    };
    for (int i = 0; i < 3; ++i) take(read_field(line, COLOUR_COL + COLOUR_WIDTH * i, COLOUR_WIDTH, 2, r.rgb[i]));
    // The radii are taken as written: a field without a point is a whole number of angstrom ("150"
    // is 150), unlike the colour fields, whose two implied decimals keep hand-written 0-100 values.
    take(read_field(line, RADIUS_COL, RADIUS_WIDTH, 0, r.radius));
    take(read_field(line, BONDRAD_COL, RADIUS_WIDTH, 0, r.bondrad));
    if (how == AtomAttrRead::DAMAGED) return how;
    // A value its field cannot hold would be written back as asterisks, and the next reading would
    // stop at that row: it is refused here instead, and the row stays in the file as it stands.
    if (how == AtomAttrRead::REFUSED || !ATOMATTR_ROW_FITS(r)) {
        AtomAttrRow refused;
        refused.key[0] = r.key[0];
        refused.key[1] = r.key[1];
        refused.refused = true;
        refused.text = std::string(line);
        row = refused;
        return AtomAttrRead::REFUSED;
    }
    row = r;
    return AtomAttrRead::ROW;
}

bool ATOMATTR_ROW_FITS(const AtomAttrRow& row) {
    for (float c : row.rgb)
        if (!fits(c, COLOUR_WIDTH)) return false;
    return fits(row.radius, RADIUS_WIDTH) && fits(row.bondrad, RADIUS_WIDTH);
}

std::string WRITE_ATOMATTR_ROW(const AtomAttrRow& row) {
    std::string s(row.key, 2);
    s += ftext::X(2);
    for (float c : row.rgb) s += ftext::F(c, COLOUR_WIDTH, 2);
    s += ftext::F(row.radius, RADIUS_WIDTH, 2);
    s += ftext::F(row.bondrad, RADIUS_WIDTH, 2);
    return s;
}

AtomAttrReader::AtomAttrReader(const std::string& path) {
    std::string header;
    if (!path.empty() && file_.open(path)) file_.read(header);
}

bool AtomAttrReader::next(AtomAttrRow& row) {
    std::string line;
    return file_.is_open() && file_.read(line) && READ_ATOMATTR_ROW(line, row) != AtomAttrRead::DAMAGED;
}

}  // namespace morvalin
