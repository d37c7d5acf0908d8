/*
 * Holds a text as a vector of lines plus next_, the index of the next line to return, which both
 * read() forms advance and back() lowers. open() passes the file's bytes through from_text and the
 * constructor, which strips a trailing CR, so files and in-memory lists end up in the same state.
 */
#include "linefile.h"

#include <fstream>
#include <iterator>

#include "fixedtext.h"

LineFile::LineFile(std::vector<std::string> lines) : lines_(std::move(lines)), open_(true) {
    for (auto& l : lines_)
        if (!l.empty() && l.back() == '\r') l.pop_back();
}

LineFile LineFile::from_text(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last '\n' becomes a line only if it isn't empty: "a\nb\n" gives two lines,
    // "a\n\n" gives "a" and "".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return LineFile(std::move(lines));
}

bool LineFile::open(const std::string& path) {
    close();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    *this = from_text(text);
    return true;
}

void LineFile::close() {
    lines_.clear();
    next_ = 0;
    open_ = false;
}

bool LineFile::read(char* line, int length) {
    if (at_end()) return false;
    set_fixed(line, length, lines_[next_++]);
    return true;
}

bool LineFile::read(std::string& line) {
    if (at_end()) return false;
    line = lines_[next_++];
    return true;
}

bool LineFile::rest_blank() const {
    for (std::size_t i = next_; i < lines_.size(); ++i)
        if (len_trim(lines_[i]) > 0) return false;
    return true;
}

bool LineFile::back(int n) {
    // With two lines read, back(3) rewinds to the first line and returns false.
    if (n < 0 || static_cast<std::size_t>(n) > next_) {
        next_ = 0;
        return false;
    }
    next_ -= static_cast<std::size_t>(n);
    return true;
}
