// The window titles of the powder program's data files, and the extension that tells a database
// file (".qem") from the program's own structure file (".nlt").  Portable.
#pragma once
#include <string>
#include <string_view>

namespace nolt {

// The extension of a path's file name, with its dot ("" when the name has none).
std::string FILE_EXTENSION(std::string_view path);

// The window title for the file just opened: "NOLT-", the path and for a database file ": " and its
// first header line.
std::string DATA_FILE_TITLE();
// The same title for the file of phase p of the mixture; a database file's first header line is
// read from the file.
std::string PHASE_TITLE(int p);

}  // namespace nolt
