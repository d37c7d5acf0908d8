#include "displaysettings.h"

#include <cstring>

namespace morvalin {

FText<PATHLEN> EDITOR_PATH;
int NUM_DECIMALS;
int SORT_TYPE;

FText<PATHLEN> CURRENT_FILE;

char FILE_EXT[4];
int DATASET_NO;

void RESET_STRUCTURE_STATE() {
    EDITOR_PATH = "WRITE.EXE";
    NUM_DECIMALS = 4;
    SORT_TYPE = 2;
    CURRENT_FILE.clear();
    std::memcpy(FILE_EXT, ".vrk", 4);
    DATASET_NO = 1;
    blank_fixed(DATASET_TITLE, PATHLEN);
}

namespace {
// The load values are in force before any code runs.
struct LoadValues {
    LoadValues() { RESET_STRUCTURE_STATE(); }
} load_values;
}  // namespace

}  // namespace morvalin
