// Fixed-length texts padded with blanks, as the structure files, the settings files and the
// libraries exchange them.  Every routine that depends on blank padding or truncation uses these
// helpers instead of padding by hand.
#pragma once
#include <cstring>
#include <string>
#include <string_view>

// Length without trailing blanks (0 for an all-blank text).
inline int len_trim(const char* s, int n) {
    while (n > 0 && s[n - 1] == ' ') --n;
    return n;
}
inline int len_trim(std::string_view s) { return len_trim(s.data(), static_cast<int>(s.size())); }

// Copies src into the n characters of dst, cut at n or padded with blanks.
inline void set_fixed(char* dst, int n, std::string_view src) {
    int k = static_cast<int>(src.size()) < n ? static_cast<int>(src.size()) : n;
    if (k > 0) std::memcpy(dst, src.data(), static_cast<size_t>(k));
    if (n > k) std::memset(dst + k, ' ', static_cast<size_t>(n - k));
}
inline void blank_fixed(char* dst, int n) { std::memset(dst, ' ', static_cast<size_t>(n)); }

// The text without its trailing blanks.
inline std::string_view trimmed_view(const char* s, int n) {
    return std::string_view(s, static_cast<size_t>(len_trim(s, n)));
}
inline std::string trimmed(const char* s, int n) { return std::string(trimmed_view(s, n)); }
inline std::string_view rtrim(std::string_view s) { return s.substr(0, static_cast<size_t>(len_trim(s))); }

// A blank-padded text of N characters (names of 10, lines of 80 or 100, paths of 255).
template <int N>
struct FText {
    char c[N];
    FText() { blank_fixed(c, N); }
    FText(std::string_view s) { set_fixed(c, N, s); }  // NOLINT: texts convert freely
    FText& operator=(std::string_view s) { set_fixed(c, N, s); return *this; }
    static constexpr int size() { return N; }
    char* data() { return c; }
    const char* data() const { return c; }
    std::string_view view() const { return std::string_view(c, N); }       // padded
    std::string_view trim() const { return trimmed_view(c, N); }         // without trailing blanks
    std::string str() const { return std::string(trim()); }
    bool blank() const { return len_trim(c, N) == 0; }
    void clear() { blank_fixed(c, N); }
    char& operator[](int i) { return c[i]; }          // 0-based
    char operator[](int i) const { return c[i]; }
    bool operator==(std::string_view s) const {
        // Compares as padded texts: trailing blanks do not count.
        return trim() == rtrim(s);
    }
};
