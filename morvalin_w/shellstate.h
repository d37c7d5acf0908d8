// Globals of the drawing program's shell that the structure readers use.
#pragma once

namespace morvalin {

// True when the settings file in the output folder could not be written; database data sets are
// then refused and the report commands grayed.
extern bool NOT_WRITABLE;
// Name of the current data set of a database file, blank padded.
constexpr int DATASET_TITLE_LEN = 255;
extern char DATASET_TITLE[DATASET_TITLE_LEN];

}  // namespace morvalin
