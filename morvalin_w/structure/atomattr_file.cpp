#include "atomattr_file.h"

#include "formatted_text.h"

namespace morvalin {

void ATOMATTR_KEY(const char* name, char key[2]) {
    for (int i = 0; i < 2; ++i) {
        char c = name[i];
        key[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (key[0] == 'O') key[1] = ' ';
}

bool READ_ATOMATTR_ROW(std::string_view line, AtomAttrRow& row) {
    AtomAttrRow r;
    r.key[0] = line.size() > 0 ? line[0] : ' ';
    r.key[1] = line.size() > 1 ? line[1] : ' ';
    double v = 0;
    for (int i = 0; i < 3; ++i) {
        if (!ftext::read_fixed_real(ftext::field(line, 5 + 5 * i, 5), v, 2)) return false;
        r.rgb[i] = static_cast<float>(v);
    }
    // The radii are taken as written: a field without a point is a whole number of angstrom ("150"
    // is 150), unlike the colour fields, whose two implied decimals keep hand-written 0-100 values.
    if (!ftext::read_fixed_real(ftext::field(line, 20, 11), v, 0)) return false;
    r.radius = static_cast<float>(v);
    if (!ftext::read_fixed_real(ftext::field(line, 31, 11), v, 0)) return false;
    r.bondrad = static_cast<float>(v);
    row = r;
    return true;
}

std::string WRITE_ATOMATTR_ROW(const AtomAttrRow& row) {
    std::string s(row.key, 2);
    s += ftext::X(2);
    for (float c : row.rgb) s += ftext::F(c, 5, 2);
    s += ftext::F(row.radius, 11, 2);
    s += ftext::F(row.bondrad, 11, 2);
    return s;
}

AtomAttrReader::AtomAttrReader(const std::string& path) {
    std::string header;
    if (!path.empty() && file_.open(path)) file_.read(header);
}

bool AtomAttrReader::next(AtomAttrRow& row) {
    std::string line;
    return file_.is_open() && file_.read(line) && READ_ATOMATTR_ROW(line, row);
}

}  // namespace morvalin
