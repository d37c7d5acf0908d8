#include "shellstate.h"

namespace morvalin {

namespace {
struct BlankText {
    explicit BlankText(char* t, int n) { for (int i = 0; i < n; ++i) t[i] = ' '; }
};
}  // namespace

char OUTPUT_FOLDER[PATHLEN];
char ATOMATTR_FILE[PATHLEN];
static const BlankText blank_output(OUTPUT_FOLDER, PATHLEN);
static const BlankText blank_attr(ATOMATTR_FILE, PATHLEN);

bool NOT_WRITABLE = false;
char DATASET_TITLE[PATHLEN];
static const BlankText blank_title(DATASET_TITLE, PATHLEN);

FArray1<float, 6> DRAW_LIMITS = {{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f}};

PathText PARM_FILE;
PathText RECENT_INI;
PathText DEFAULT_DIRECTORY;
PathText BITMAP_FILE;
PathText DATA_FOLDER;
PathText WORK_TEXT;
PathText FILE_DLG_NAME;

FArray1<PathText, NRECENT + 1> RECENT_LIST;
int RECENT_COUNT = 0;

bool BITMAP_CHOSEN = false;
bool EXE_CHOSEN = false;
int SAVE_MODE = 0;
bool NO_FILE_AT_SAVE = false;
int OBJECT_KIND = 1;
bool NEW_FILE_PENDING = false;

}  // namespace morvalin
