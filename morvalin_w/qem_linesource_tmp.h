// TEMPORARY stand-in for the shared line source of the structure readers (owned by the space-group
// work); removed when that is merged.  Only what the database reader needs: the next whole line
// as a blank-padded text, false at the end of the file.
#pragma once
#include <string>
#include <vector>

#include "fixedtext.h"

namespace morvalin {

class LineSource {
public:
    virtual ~LineSource() = default;
    virtual bool read_line(char* line, int length) = 0;
};

class MemoryLineSource : public LineSource {
public:
    explicit MemoryLineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    bool read_line(char* line, int length) override {
        if (next_ >= lines_.size()) return false;
        set_fixed(line, length, lines_[next_++]);
        return true;
    }

    size_t remaining() const { return lines_.size() - next_; }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

}  // namespace morvalin
