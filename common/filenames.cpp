#include "filenames.h"

#include <sys/stat.h>

#include "fixedtext.h"

std::string JOIN_PATH(std::string_view folder, std::string_view name) {
    std::string s(rtrim(folder));
    for (char c : name) s += (c == '\\' || c == '/') ? PATH_SEPARATOR() : c;
    return s;
}

std::string FOLDER_OF(std::string_view path) {
    path = rtrim(path);
    size_t p = path.rfind(PATH_SEPARATOR());
    return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string SPLITFILENAME(std::string_view path) {
    path = rtrim(path);
    size_t p = path.rfind(PATH_SEPARATOR());
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

namespace {

// stat() of the C run time refuses a folder written with a trailing separator, so it is removed
// (but a drive root such as C:\ or / keeps it).
bool stat_path(std::string_view path, struct stat& st) {
    std::string p(rtrim(path));
    while (p.size() > 1 && p.back() == PATH_SEPARATOR() && !(p.size() == 3 && p[1] == ':')) p.pop_back();
    if (p.empty()) return false;
    return stat(p.c_str(), &st) == 0;
}

}  // namespace

bool FILE_EXISTS(std::string_view path) {
    struct stat st;
    return stat_path(path, st) && !S_ISDIR(st.st_mode);
}

bool FOLDER_EXISTS(std::string_view path) {
    struct stat st;
    return stat_path(path, st) && S_ISDIR(st.st_mode);
}

void PROCESSFILENAME_INTO(const char* text, int len, char* out, int out_len) {
    blank_fixed(out, out_len);
    int n = len_trim(text, len);
    for (int i = 0; i < n && i < out_len; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0) break;
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
        else if (c >= 33) out[i] = static_cast<char>(c);
        // codes 1 to 32 stay blank
    }
}

std::string JOIN_ARGUMENTS(const std::vector<std::string>& args) {
    // The joined name is a text of 255 characters: each step is cut to that length before the next
    // argument is appended after the trimmed text, so an overlong first argument that ends in
    // blanks within the first 255 characters still takes the next argument.
    constexpr size_t WORK_LEN = 255;
    auto cut = [](std::string s) {
        if (s.size() > WORK_LEN) s.resize(WORK_LEN);
        return s;
    };
    if (args.empty()) return {};
    std::string s = cut(args[0]);
    for (size_t i = 1; i < args.size(); ++i) {
        s = std::string(rtrim(s));
        s += ' ';
        s += rtrim(args[i]);
        s = cut(s);
    }
    return s;
}

bool READ_TEXT_LINE(std::FILE* f, std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void WRITE_TEXT_LINE(std::FILE* f, std::string_view line) {
    if (!line.empty()) std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
}
