/*
 * Holds the state that the file dialogs, the recent-file list and the painting share; the
 * functions here only pass list entry 1 on to CURRENT_FILE and put the dialog outcomes back.
 */
#include "filestate.h"

#include "currentfile.h"

namespace morvalin {

PathText RECENT_INI;
PathText DEFAULT_DIRECTORY;
PathText BITMAP_FILE;
PathText DATA_FOLDER;
PathText WORK_TEXT;
PathText FILE_DLG_NAME;

FArray1<PathText, NRECENT + 1> RECENT_LIST;
int RECENT_COUNT = 0;

void SYNC_CURRENT_FILE() { CURRENT_FILE = RECENT_LIST(1).view(); }

bool BITMAP_CHOSEN = false;
bool EXE_CHOSEN = false;
int SAVE_MODE = 0;
bool NO_FILE_AT_SAVE = false;

int PAINT_MODE = PAINT_NORMAL;

void RESET_DIALOG_OUTCOMES() {
    BITMAP_CHOSEN = false;
    EXE_CHOSEN = false;
    SAVE_MODE = 0;
    NO_FILE_AT_SAVE = false;
    PAINT_MODE = PAINT_NORMAL;
}

}  // namespace morvalin
