/*
 * Defines shell globals used when loading a data set.
 */
#include "shellstate.h"

namespace morvalin {

// Starting false lets READ_QEM_FILE read; true stops it first.
bool NOT_WRITABLE = false;
char DATASET_TITLE[DATASET_TITLE_LEN] = {};

}  // namespace morvalin
