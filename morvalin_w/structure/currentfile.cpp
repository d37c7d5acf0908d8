#include "currentfile.h"

#include <cstring>

namespace morvalin {

FText<PATHLEN> CURRENT_FILE;

char FILE_EXT[4];
int DATASET_NO;

void RESET_CURRENT_FILE() {
    CURRENT_FILE.clear();
    std::memcpy(FILE_EXT, ".vrk", 4);
    DATASET_NO = 1;
    blank_fixed(DATASET_TITLE, PATHLEN);
}

namespace {
// The load values are in force before any code runs.
struct LoadValues {
    LoadValues() { RESET_CURRENT_FILE(); }
} load_values;
}  // namespace

}  // namespace morvalin
