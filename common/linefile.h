// The line source of the structure readers: a text file (or, in tests, a list of lines) read whole
// lines at a time, in sequence, with the ability to step back by lines so that a routine that read
// one line too many (the setting lines after a cell line, for example) can give it back to its
// caller.  Shared by the native and database readers of both programs.
//
// Lines are what lies between line ends: "\n", with a CR before it removed ("\r\n" files read the
// same as "\n" files).  A last line without a line end is still a line; an empty file has none.
// Reading into a fixed-length text cuts a line that is longer and pads a shorter one with blanks;
// either way the whole line is consumed, so the next read starts at the next line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LineFile {
public:
    LineFile() = default;
    // An in-memory file of the given lines (each without its line end).
    explicit LineFile(std::vector<std::string> lines);
    // Splits a whole text into lines as a file of that content would read.
    static LineFile from_text(std::string_view text);

    // Opens a file and reads it whole; false (and an empty, closed source) when it cannot be read.
    bool open(const std::string& path);
    void close();
    bool is_open() const { return open_; }

    // Reads the next line into a blank-padded text of `length` characters; false at the end of the
    // file, and then the text is left unchanged.
    bool read(char* line, int length);
    // The next line as it is; false at the end of the file.
    bool read(std::string& line);

    // Steps back by n lines (at most to the first line); the next read returns them again.
    // Returns false when fewer than n lines had been read.
    bool back(int n = 1);
    void rewind() { next_ = 0; }
    bool at_end() const { return next_ >= lines_.size(); }
    // True when every line left to read is blank (or none is left): the line read last is the last
    // one of the file that holds anything, which tells a file cut off inside a line.
    bool rest_blank() const;

    // Number of lines read so far (the 1-based number of the last line read), and a way back to it.
    std::size_t position() const { return next_; }
    void seek(std::size_t position) { next_ = position < lines_.size() ? position : lines_.size(); }
    std::size_t line_count() const { return lines_.size(); }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    bool open_ = false;
};
