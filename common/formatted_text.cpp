/*
 * Reads and writes numbers in the text forms of Fortran formatted input and output. Free-form
 * input is cut into tokens by FreeReader, fixed columns are stripped of blanks, and both end in
 * the same strict real and integer parsers, which leave the caller's value untouched when they
 * refuse a text. Output goes the other way: surplus digits are produced first, round_digits cuts
 * them, and the result is right-aligned in the requested width or replaced by asterisks when it
 * cannot fit.
 */
#include "formatted_text.h"

#include <charconv>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ftext {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar of one Fortran real and rewrites it into C syntax:
// [sign] digits [. digits] [exponent], exponent = (E|D) [sign] digits, or sign digits.
bool normalise_real(std::string_view t, std::string& out) {
    out.clear();
    size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) out += t[i++];
    // Digits on both sides of the point count together, so "5." and ".5" pass while a lone "." or
    // sign is refused.
    int mant_digits = 0;
    while (i < n && is_digit(t[i])) { out += t[i++]; ++mant_digits; }
    if (i < n && t[i] == '.') {
        out += t[i++];
        while (i < n && is_digit(t[i])) { out += t[i++]; ++mant_digits; }
    }
    if (mant_digits == 0) return false;
    if (i == n) return true;
    char c = t[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        ++i;
        out += 'E';
        if (i < n && (t[i] == '+' || t[i] == '-')) out += t[i++];
    } else if (c == '+' || c == '-') {
        // A sign directly after the mantissa starts an exponent without its letter: "1.5-3"
        // becomes "1.5E-3".
        out += 'E';
        out += t[i++];
    } else {
        return false;
    }
    int exp_digits = 0;
    while (i < n && is_digit(t[i])) { out += t[i++]; ++exp_digits; }
    // An exponent mark needs at least one digit, and nothing may follow the number.
    return exp_digits > 0 && i == n;
}

bool parse_plain_real(std::string_view token, double& value) {
    std::string s;
    if (!normalise_real(token, s)) return false;
    errno = 0;
    double v = std::strtod(s.c_str(), nullptr);
    // The grammar admits no infinity or NaN, so this catches overflow: "1E999" is well formed but
    // strtod returns infinity for it.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

bool is_separator(char c) { return c == ' ' || c == ','; }

// Rounds a string of decimal digits to its first keep digits, halves away from zero as Fortran
// output does (printf would round an exact half to even).  Returns true when a carry added a digit
// in front.
bool round_digits(std::string& digits, size_t keep) {
    // Only the first dropped digit decides. "9996" kept to 3 digits rounds up, the nines turn to
    // zeros and a 1 goes in front, giving "1000"; the caller must then allow for one digit more
    // than keep.
    bool up = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    if (!up) return false;
    for (size_t i = keep; i-- > 0;) {
        if (digits[i] == '9') { digits[i] = '0'; continue; }
        ++digits[i];
        return false;
    }
    digits.insert(digits.begin(), '1');
    return true;
}

}  // namespace

bool parse_real(std::string_view token, double& value, bool allow_fraction) {
    size_t slash = token.find('/');
    if (slash == std::string_view::npos) return parse_plain_real(token, value);
    if (!allow_fraction) return false;
    double num = 0, den = 0;
    // Each side must be a plain real, so "1/3" passes and "1/2/3" fails on the second slash.
    if (!parse_plain_real(token.substr(0, slash), num)) return false;
    if (!parse_plain_real(token.substr(slash + 1), den)) return false;
    // A zero denominator would give an infinite coordinate that no later step can reduce.
    if (den == 0.0) return false;
    double v = num / den;
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

bool parse_int(std::string_view token, int& value) {
    size_t i = 0, n = token.size();
    bool neg = false;
    if (i < n && (token[i] == '+' || token[i] == '-')) neg = token[i++] == '-';
    if (i == n) return false;
    long long v = 0;
    for (; i < n; ++i) {
        if (!is_digit(token[i])) return false;
        v = v * 10 + (token[i] - '0');
        // Stops long before the long long could overflow, yet lets 2147483648 through until the
        // sign is applied, because -2147483648 is a valid int.
        if (v > 2147483648LL) return false;
    }
    if (neg) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    value = static_cast<int>(v);
    return true;
}

// The reader keeps views, not copies, so the characters must outlive it.
FreeReader::FreeReader(std::string_view text) : texts_{text} {}
FreeReader::FreeReader(std::vector<std::string_view> texts) : texts_(std::move(texts)) {}

// Goes through the texts in order, with text_ and pos_ marking the place reached. A run of blanks
// and commas is one separator, so "1,,2" holds two tokens, and a token does not continue into the
// next text. An empty result means that all texts are used up.
std::string_view FreeReader::token() {
    while (text_ < texts_.size()) {
        std::string_view t = texts_[text_];
        while (pos_ < t.size() && is_separator(t[pos_])) ++pos_;
        if (pos_ < t.size()) {
            size_t start = pos_;
            while (pos_ < t.size() && !is_separator(t[pos_])) ++pos_;
            return t.substr(start, pos_ - start);
        }
        ++text_;
        pos_ = 0;
    }
    return {};
}

bool FreeReader::at_end() {
    while (text_ < texts_.size()) {
        std::string_view t = texts_[text_];
        while (pos_ < t.size() && is_separator(t[pos_])) ++pos_;
        // pos_ now stands on the next token without consuming it, so this test may be made between
        // two reads.
        if (pos_ < t.size()) return false;
        ++text_;
        pos_ = 0;
    }
    return true;
}

bool FreeReader::real(double& v, bool allow_fraction) {
    std::string_view t = token();
    // The token is consumed even when it does not parse; a second call reads the one after it.
    return !t.empty() && parse_real(t, v, allow_fraction);
}

bool FreeReader::real(float& v, bool allow_fraction) {
    double d = 0;
    if (!real(d, allow_fraction)) return false;
    // Checked before narrowing, because converting a double beyond the float range is undefined.
    if (std::fabs(d) > 3.4028234663852886e38) return false;
    v = static_cast<float>(d);
    return true;
}

bool FreeReader::integer(int& v) {
    std::string_view t = token();
    return !t.empty() && parse_int(t, v);
}

bool read_real(std::string_view text, double& value, bool allow_fraction) {
    FreeReader r(text);
    double v = 0;
    // The text must hold exactly one number: "1.5 " is accepted, "1.5 2" is not.
    if (!r.real(v, allow_fraction) || !r.at_end()) return false;
    value = v;
    return true;
}

bool read_int(std::string_view text, int& value) {
    FreeReader r(text);
    int v = 0;
    if (!r.integer(v) || !r.at_end()) return false;
    value = v;
    return true;
}

// Whatever follows the first token is ignored, so "12.5 abc" gives 12.5.
bool read_first_real(std::string_view text, double& value) {
    FreeReader r(text);
    double v = 0;
    if (!r.real(v)) return false;
    value = v;
    return true;
}

// Blanks are dropped wherever they stand, so "1 2" reads as 12, and an all-blank field is zero.
// With two implied decimals "1234" gives 12.34, while "12.3" keeps its own point.
bool read_fixed_real(std::string_view fieldtext, double& value, int implied_decimals) {
    std::string s;
    for (char c : fieldtext)
        if (c != ' ') s += c;
    if (s.empty()) { value = 0.0; return true; }
    double v = 0;
    if (!parse_plain_real(s, v)) return false;
    // Without a decimal point the field's last implied_decimals mantissa digits are decimals.
    if (implied_decimals > 0 && s.find('.') == std::string::npos) v /= std::pow(10.0, implied_decimals);
    value = v;
    return true;
}

bool read_fixed_int(std::string_view fieldtext, int& value) {
    std::string s;
    for (char c : fieldtext)
        if (c != ' ') s += c;
    if (s.empty()) { value = 0; return true; }
    return parse_int(s, value);
}

// Columns count from 1. A field running past the end of the line comes back shorter, and one that
// starts beyond it is empty: columns 4 to 8 of "ABCDE" give "DE".
std::string_view field(std::string_view line, int col, int w) {
    if (col < 1 || w <= 0) return {};
    size_t start = static_cast<size_t>(col - 1);
    if (start >= line.size()) return {};
    return line.substr(start, static_cast<size_t>(w));
}

std::string I(long long value, int w) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) > w) return std::string(static_cast<size_t>(w), '*');
    return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

namespace {
// Fw.d from the fixed-point digits of |value| (a text with a "."), rounded half away from zero.
std::string f_from_fixed(std::string t, bool negative, int w, int d) {
    size_t point = t.find('.');
    if (point == std::string::npos) {
        point = t.size();
        t += '.';
    }
    // The point is taken out so that a carry can run across it. "9.996" with d = 2 becomes "9996",
    // rounds to "1000", and the integer part grows from one digit to two: "10.00".
    std::string digits = t.substr(0, point) + t.substr(point + 1);
    // The shortest form may have fewer than d decimals; round_digits would otherwise fill the gap
    // with NUL characters.
    if (digits.size() < point + static_cast<size_t>(d)) digits.resize(point + static_cast<size_t>(d), '0');
    size_t intlen = point;
    if (round_digits(digits, intlen + static_cast<size_t>(d))) ++intlen;
    std::string s = (negative ? "-" : "") + digits.substr(0, intlen) + "." + digits.substr(intlen);
    if (static_cast<int>(s.size()) > w) {
        // The zero before the point is optional and goes first when space is short.
        if (s.compare(0, 2, "0.") == 0) s.erase(0, 1);
        else if (s.compare(0, 3, "-0.") == 0) s.erase(1, 1);
    }
    if (static_cast<int>(s.size()) > w) return std::string(static_cast<size_t>(w), '*');
    return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}
}  // namespace

std::string F(double value, int w, int d) {
    // The limit keeps the integer part within 300 digits, leaving room in buf for the decimals.
    if (!std::isfinite(value) || std::fabs(value) >= 1e300 || d < 0) return std::string(static_cast<size_t>(w), '*');
    char buf[512];
    // The 20 extra decimals leave the deciding rounding to round_digits: 0.125 with d = 2 gives
    // 0.13, where printf alone would give 0.12.
    std::snprintf(buf, sizeof buf, "%.*f", d + 20, std::fabs(value));
    return f_from_fixed(buf, std::signbit(value), w, d);
}

std::string F_shortest(float value, int w, int d) {
    if (!std::isfinite(value) || d < 0) return std::string(static_cast<size_t>(w), '*');
    char buf[128];
    // Rounding starts from the shortest text that reads back as the same float, not from its exact
    // binary value. A float printed as 0.145 therefore becomes 0.15 with d = 2.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    if (res.ec != std::errc()) return std::string(static_cast<size_t>(w), '*');
    return f_from_fixed(std::string(buf, res.ptr), std::signbit(value), w, d);
}

std::string E(double value, int w, int d) {
    if (!std::isfinite(value) || d < 1) return std::string(static_cast<size_t>(w), '*');
    int exponent = 0;
    std::string digits;
    bool neg = std::signbit(value) && value != 0.0;
    if (value == 0.0) {
        digits.assign(static_cast<size_t>(d), '0');
    } else {
        // d significant digits, written as 0.ddd times a power of ten.
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*e", d + 20, std::fabs(value));
        std::string t = buf;
        size_t epos = t.find('e');
        for (size_t i = 0; i < epos; ++i)
            if (is_digit(t[i])) digits += t[i];
        // printf puts one digit before the point and this form none, hence the added 1: 1234.56 is
        // 1.23456e+03 there and 0.123E+04 here with d = 3.
        exponent = std::atoi(t.c_str() + epos + 1) + 1;
        if (round_digits(digits, static_cast<size_t>(d))) {
            // After a carry the digits are a 1 and d zeros; dropping one zero and raising the
            // exponent keeps the value. With d = 3, 9.996 becomes 0.100E+02.
            digits.pop_back();
            ++exponent;
        }
    }
    int ae = exponent < 0 ? -exponent : exponent;
    char eb[16];
    // A three-digit exponent gives up its letter to keep four characters, as in 0.100+101 for
    // 1e100, a form normalise_real accepts.
    if (ae <= 99) std::snprintf(eb, sizeof eb, "E%c%02d", exponent < 0 ? '-' : '+', ae);
    else if (ae <= 999) std::snprintf(eb, sizeof eb, "%c%03d", exponent < 0 ? '-' : '+', ae);
    else return std::string(static_cast<size_t>(w), '*');
    std::string s = std::string(neg ? "-" : "") + "0." + digits + eb;
    // The zero before the point goes first when space is short; after a minus sign it is the
    // second character.
    if (static_cast<int>(s.size()) > w) s.erase(neg ? 1 : 0, 1);
    if (static_cast<int>(s.size()) > w) return std::string(static_cast<size_t>(w), '*');
    return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

// Short text is right-aligned, and long text keeps its first w characters instead of turning into
// asterisks.
std::string A(std::string_view text, int w) {
    if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, static_cast<size_t>(w)));
    return std::string(static_cast<size_t>(w) - text.size(), ' ') + std::string(text);
}

std::string X(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), ' '); }

}  // namespace ftext
