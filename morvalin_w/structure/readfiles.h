// Reading data sets: data set DATASET_NO of the open structure file is read by the reader that the
// file's extension names (falling back to the other reader when the first data set fails), and the
// reader's result code becomes a numbered message.  The data-set opening (MORVALIN) opens the file
// and, once the tables are read, has them drawn.
#pragma once
#include <cstdio>
#include <cstring>

#include "tables.h"
#include "currentfile.h"

namespace morvalin {

// FILE_EXT is exactly four characters, ".vrk" or ".qem".
inline bool FILE_EXT_IS(const char* ext) { return std::memcmp(FILE_EXT, ext, 4) == 0; }
inline void SET_FILE_EXT(const char* ext) { std::memcpy(FILE_EXT, ext, 4); }

// The structure file that the data-set opening has opened for shared reading (nullptr while none
// is open); the reading closes it.
extern std::FILE* STRUCTURE_FILE;

// The open structure file as READ_DATA_FILE uses it: the two readers, each reading one data set
// from the current position, and the file itself.  The program reads STRUCTURE_FILE
// (STRUCTURE_FILE_SOURCE); tests give scripted readers.  This base has no file: every read finds
// no data set.
class DataSetSource {
public:
    virtual ~DataSetSource() = default;
    virtual void open() {}   // once at the start of each READ_DATA_FILE, before any read
    virtual int read_vrk(char (*titles)[TITLELEN]) { return 1; }   // result code of READ_VREK
    virtual int read_qem(char (*titles)[TITLELEN]) { return 1; }   // result code of READ_QEM_FILE
    virtual void rewind() {}
    virtual void close() {}
    // True when the reader called last met a data set in its own format before it failed (a damaged
    // file of that kind rather than a file of the other kind).
    virtual bool format_seen() const { return false; }
};
// The structure file that the data-set opening has opened (STRUCTURE_FILE), read whole at open;
// its close closes STRUCTURE_FILE.
DataSetSource& STRUCTURE_FILE_SOURCE();

// Reads data set DATASET_NO from source.  status: true when data sets 1 to DATASET_NO were all read
// by one reader.  Closes the file.  On failure the structure tables are those of the data set
// shown before (a failed Next or Previous changes nothing on screen), except for a newly chosen
// file, which becomes a bad file (DATASET_NO 0).  Returns true when a step past the last data set
// put the tables of the data set shown before back: the caller then repaints the window.
bool READ_DATA_FILE(DataSetSource& source, bool& status, char (*titles)[TITLELEN], int length);

}  // namespace morvalin
