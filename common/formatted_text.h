// Fortran-style formatted text: the one module through which every reader and writer of the
// toolkit's files goes, so that numbers are read and written the same way everywhere.
//
// Reading
//  - free format: leading blanks skipped; a value may carry a sign, a decimal point and an exponent
//    written with E or D ("1.5E-3", "1.5D-3") or with its sign alone ("1.5-3", "2.0+1"); it ends at
//    a blank, a comma or the end of the text.  Fractions p/q are accepted only where a caller allows
//    them.  A value that is not finite, or a fraction with a zero denominator, is a failed read.
//  - fixed fields: blanks are ignored, an all-blank field reads as 0, and a field without a decimal
//    point may carry implied decimals.
// Writing: Iw, Fw.d, Ew.d, Aw and nX fields; a value that does not fit is written as w asterisks.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ftext {

// Reads one whole token (no surrounding blanks) as a real; false when it is not a number.
bool parse_real(std::string_view token, double& value, bool allow_fraction = false);
// Reads one whole token as an integer (no decimal point, no exponent).
bool parse_int(std::string_view token, int& value);

// Free-format reading of successive values from a list of texts, as a Fortran list-directed read
// does: values are separated by blanks or commas and may continue in the next text of the list.
class FreeReader {
public:
    explicit FreeReader(std::string_view text);
    explicit FreeReader(std::vector<std::string_view> texts);
    bool real(double& v, bool allow_fraction = false);
    bool real(float& v, bool allow_fraction = false);
    bool integer(int& v);
    // The next token as text (empty when none is left).
    std::string_view token();
    bool at_end();

private:
    std::vector<std::string_view> texts_;
    size_t text_ = 0;
    size_t pos_ = 0;
};

// Reads one real from a whole text (free format); false when the text holds no value or more.
bool read_real(std::string_view text, double& value, bool allow_fraction = false);
bool read_int(std::string_view text, int& value);
// Reads the first value of a text as a one-value free-format read does: the value ends at a blank,
// a comma or the end of the text, and whatever follows it is not looked at ("0.5,0.3" reads 0.5).
// False when the text holds no value or the first value is not a number.
bool read_first_real(std::string_view text, double& value);

// Fixed-width fields.  Blanks inside the field are ignored; an all-blank field is 0.  When the field
// has no decimal point (and no exponent), implied_decimals > 0 places one that many digits from the
// right.  False when the field holds anything that is not a number.
bool read_fixed_real(std::string_view field, double& value, int implied_decimals = 0);
bool read_fixed_int(std::string_view field, int& value);
// Field of width w starting at column col (1-based) of a line; columns past the line are blank.
std::string_view field(std::string_view line, int col, int w);

// Output fields.
std::string I(long long value, int w);
std::string F(double value, int w, int d);
// Fw.d of a 32-bit real rounded at the decimal value it stands for (its shortest decimal form), so
// that 49.85f is written 49.9 as typed rather than 49.8 as its binary value would round.
std::string F_shortest(float value, int w, int d);
std::string E(double value, int w, int d);
std::string A(std::string_view text, int w);
std::string X(int n);

}  // namespace ftext
