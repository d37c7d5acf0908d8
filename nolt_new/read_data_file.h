// The line source of the structure readers and the reader of the powder program's own structure
// file (.nlt).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace nolt {

// An open data file read line by line; each line is taken as a text of a fixed length (cut or
// padded with blanks).  The last line read can be given back, so that a reader that meets the
// first line of the next part leaves it to be read again.
class DataFile {
public:
    bool open(const std::string& path);          // false when the file cannot be opened
    void open_text(std::string_view contents);   // for tests and in-memory sources
    bool is_open() const { return open_; }
    // Next line into `line` (length characters, blank padded); false at the end of the file.
    bool read(char* line, int length);
    void backspace();                            // the last line read becomes the next again
    void rewind() { next_ = 0; }
    void close();

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
    bool open_ = false;
};

// Reads a .nlt file into PHASE_STRUCTURE.  Results of both structure readers: 0 read; a positive
// number: the caller shows that message (34 here: the file ends before line 2) and abandons the
// file; a negative number: the failure has been reported already (-2 to -5: the reader showed
// message 2 to 5; -1: the space-group routine reported it) and the caller abandons the file
// without a further message.  A failed read is never computed from.
void READ_THE_DATA_FILE(DataFile& file, int& result);
bool CHECK_IF_END(DataFile* file, const char* line, int length);
bool CHK_IF_WAVELENGTH(const char* line, int length);
void GET_MINERAL_NAME();

}  // namespace nolt
