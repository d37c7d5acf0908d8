#include "morvalin.h"

#include <cstdio>
#include <string>

#include "Initialstatus.h"
#include "currentfile.h"
#include "drawsettings.h"
#include "filestate.h"
#include "structlimits.h"
#include "windowstate.h"
#include "newdataset.h"
#include "mainwindowport.h"
#include "tables.h"
#include "vrekfeedback.h"
#include "resource.h"

namespace morvalin {

namespace {
// The no-file state: structure commands grayed, plain title, nothing drawn at the next paint.  It
// also follows messages 13 and 19 when the file has no readable data set.
void bad_file_state() {
    APPSTATUSONBADFILE();
    MAIN_WINDOW_PORT().set_title("MORVALIN");
    FILE_IS_OPEN = false;
    PAINT_MODE = PAINT_NORMAL;
    MAIN_WINDOW_PORT().invalidate();
}
}  // namespace

void MORVALIN() { MORVALIN(STRUCTURE_FILE_SOURCE()); }

void MORVALIN(DataSetSource& source) {
    const std::string path = CURRENT_FILE.str();
    // fopen shares the file for reading with other programs (no lock).
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        ERROR_MESSAGE(path + " : File not Found.");
        return;
    }
    if (STRUCTURE_FILE) std::fclose(STRUCTURE_FILE);
    STRUCTURE_FILE = f;
    MAIN_WINDOW_PORT().invalidate();

    char titles[MAXTITLE][TITLELEN];
    for (auto& line : titles) blank_fixed(line, TITLELEN);
    bool ok = false;
    // The data set shown before is back after a step past the last one: it is painted again.
    if (READ_DATA_FILE(source, ok, titles, TITLELEN)) MAIN_WINDOW_PORT().invalidate();
    if (STRUCTURE_FILE) {   // the file's own reader closes it; a source of its own leaves it to us
        std::fclose(STRUCTURE_FILE);
        STRUCTURE_FILE = nullptr;
    }
    READ_OK = ok;
    if (DATASET_NO == 0) {
        bad_file_state();
        return;
    }
    READ_OK = true;
    if (!ok) return;   // stepped past the last data set: the previous drawing stays

    APPSTATUSONFILEOPEN();
    if (!SHOW_NEW_DATA_SET(titles)) {
        // A failed read, so that nothing half-built is drawn.
        READ_OK = false;
        bad_file_state();
    }
}

void VIEW_NEXT_SET() {
    MAIN_WINDOW_PORT().enable_item(IDM_PREV_SET, true);
    ++DATASET_NO;
    if (FILE_IS_OPEN) MORVALIN();
}

void VIEW_PREV_SET() {
    --DATASET_NO;
    if (DATASET_NO <= 0) {
        MAIN_WINDOW_PORT().enable_item(IDM_PREV_SET, false);
        ERROR_MESSAGE("At beginning of file");
        DATASET_NO = 1;
        return;
    }
    if (FILE_IS_OPEN) MORVALIN();
}

}  // namespace morvalin
