// Column-exact lines for the tests of the database-file readers, written by the column each text
// begins at rather than by counting spaces.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>

namespace linetest {

// A line with each text placed so that it begins at the given column (1-based).
inline std::string cols(std::initializer_list<std::pair<int, std::string>> parts) {
    std::string line;
    for (const auto& [col, text] : parts) {
        size_t start = static_cast<size_t>(col - 1);
        if (line.size() < start + text.size()) line.resize(start + text.size(), ' ');
        line.replace(start, text.size(), text);
    }
    return line;
}

}  // namespace linetest
