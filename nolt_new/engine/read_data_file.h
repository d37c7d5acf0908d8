// The reader of the powder program's own structure file (.nlt).
#pragma once
#include <string>

#include "data_file.h"

namespace nolt {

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
