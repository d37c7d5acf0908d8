#include "reportsettings.h"

namespace morvalin {

FText<PATHLEN> EDITOR_PATH;
int NUM_DECIMALS;
int SORT_TYPE;

void RESET_REPORT_SETTINGS() {
    EDITOR_PATH = "WRITE.EXE";
    NUM_DECIMALS = 4;
    SORT_TYPE = 2;
}

namespace {
// The load values are in force before any code runs.
struct LoadValues {
    LoadValues() { RESET_REPORT_SETTINGS(); }
} load_values;
}  // namespace

}  // namespace morvalin
