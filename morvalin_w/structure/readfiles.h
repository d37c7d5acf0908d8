// Reading data sets: data set DATASET_NO of the open structure file is read by the reader that the
// file's extension names (falling back to the other reader when the first data set fails), and the
// reader's result code becomes a numbered message.  Next and Previous Data Set step through a file.
#pragma once
#include <cstring>

#include "tables.h"
#include "displaysettings.h"

namespace morvalin {

// FILE_EXT is exactly four characters, ".vrk" or ".qem".
inline bool FILE_EXT_IS(const char* ext) { return std::memcmp(FILE_EXT, ext, 4) == 0; }
inline void SET_FILE_EXT(const char* ext) { std::memcpy(FILE_EXT, ext, 4); }

// The open structure file as READ_DATA_FILE uses it: the two readers, each reading one data set
// from the current position, and the file itself.  The shell installs the structure file's source
// (INSTALL_SHELL_PORTS); tests install scripted readers.  By default there is no file: every read
// finds no data set.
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
// Installs the source (nullptr: the default); returns the previous one (nullptr for the default).
DataSetSource* SET_DATASET_SOURCE(DataSetSource* source);
// The structure file that the data-set opening has opened (STRUCTURE_FILE), read whole at open;
// its close closes STRUCTURE_FILE.
DataSetSource& STRUCTURE_FILE_SOURCE();

// status: true when data sets 1 to DATASET_NO were all read by one reader.  Closes the file.
// On failure the structure tables are those of the data set shown before (a failed Next or
// Previous changes nothing on screen), except for a newly chosen file, which becomes a bad file
// (DATASET_NO 0).
void READ_DATA_FILE(bool& status, char (*titles)[TITLELEN], int length);

void VIEW_NEXT_SET();
void VIEW_PREV_SET();

}  // namespace morvalin
