/*
 * Defines the state shared with the shell and blanks its three text buffers during static
 * initialization, because their readers expect blank padding, not zero bytes.
 */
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

bool NEW_FILE_PENDING = false;

}  // namespace morvalin
