#include "shellstate.h"

namespace morvalin {

PathText PROGRAM_FOLDER;
PathText OUTPUT_FOLDER;
PathText PARM_FILE;
PathText ATOMATTR_FILE;
PathText RECENT_INI;
PathText DEFAULT_DIRECTORY;
PathText BITMAP_FILE;
PathText DATA_FOLDER;
PathText WORK_TEXT;
PathText FILE_DLG_NAME;
PathText FILE_EXT;
PathText DATASET_TITLE;

FArray1<PathText, NRECENT + 1> RECENT_LIST;
int RECENT_COUNT = 0;

int DATASET_NO = 0;
bool FILE_OPEN = false;
bool READ_OK = false;
bool STRUCTURE_SHOWN = false;
bool NOT_WRITABLE = false;
bool BITMAP_CHOSEN = false;
bool EXE_CHOSEN = false;
int SAVE_MODE = 0;
bool NO_FILE_AT_SAVE = false;
int PAINT_MODE = 0;
int OBJECT_KIND = 1;
bool NEW_FILE_PENDING = false;

}  // namespace morvalin
