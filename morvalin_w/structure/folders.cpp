#include "folders.h"

namespace morvalin {

char PROGRAM_FOLDER[PATHLEN] = {};

namespace {
// Blank padded from the start, as every fixed-length text of the program.
struct BlankFolders {
    BlankFolders() {
        for (char& c : PROGRAM_FOLDER) c = ' ';
    }
} blank_folders;
}  // namespace

}  // namespace morvalin
