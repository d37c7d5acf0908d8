#include "initialize.h"

#include <cstdio>
#include <unistd.h>

#include "filenames.h"
#include "openfile.h"
#include "parameters.h"
#include "shellstate.h"
#include "filestate.h"
#include "edit.h"

namespace morvalin {

void GETDIRWRITE() {
    std::string setup = JOIN_PATH(path_view(PROGRAM_FOLDER), "setup.ini");
    if (!FILE_EXISTS(setup)) {
        set_fixed(OUTPUT_FOLDER, PATHLEN, path_view(PROGRAM_FOLDER));
        return;
    }
    std::FILE* f = std::fopen(setup.c_str(), "rb");
    std::string line;
    bool read = f && READ_TEXT_LINE(f, line);
    if (f) std::fclose(f);
    if (!read) {
        set_fixed(OUTPUT_FOLDER, PATHLEN, path_view(PROGRAM_FOLDER));
        return;
    }
    set_fixed(OUTPUT_FOLDER, PATHLEN, line);
    // A folder that does not exist, or a name that is not a folder, cannot take the output; the
    // program folder does instead.  Nothing is reported.
    if (!FOLDER_EXISTS(path_view(OUTPUT_FOLDER))) set_fixed(OUTPUT_FOLDER, PATHLEN, path_view(PROGRAM_FOLDER));
    std::string program = trimmed(PROGRAM_FOLDER, PATHLEN);
    if (!program.empty() && chdir(program.c_str()) != 0) {
        // the current folder stays as it was
    }
}

void INITIALIZE(const std::string& program_path, const std::vector<std::string>& args) {
    set_fixed(PROGRAM_FOLDER, PATHLEN, FOLDER_OF(program_path));
    GETDIRWRITE();
    PARM_FILE = JOIN_PATH(path_view(OUTPUT_FOLDER), "VREKPARM.INI");
    DEFAULT_DIRECTORY = path_view(OUTPUT_FOLDER);
    set_fixed(ATOMATTR_FILE, PATHLEN, JOIN_PATH(path_view(OUTPUT_FOLDER), "atomattr.INI"));
    BITMAP_FILE.clear();
    for (int i = 1; i <= NRECENT + 1; ++i) RECENT_LIST(i).clear();
    SYNC_CURRENT_FILE();
    RECENT_INI = JOIN_PATH(path_view(OUTPUT_FOLDER), "vrekfile.ini");
    READ_RECENT_FILE_INI();
    UPDATE_DEFAULT_DIRECTORY_INF_FILE();
    DATA_FOLDER = path_view(PROGRAM_FOLDER);
    UPDATE_DIRDATA();
    GETDEFAULTS();
    // The editor named in the settings must exist; otherwise a standard one is looked for.
    INITIALIZE_EDITOR();
    UPDATE_COLUMN1();
    WORK_TEXT = JOIN_ARGUMENTS(args);
    if (!args.empty()) GETFILENAME(-1);
}

}  // namespace morvalin
