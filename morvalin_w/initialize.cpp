#include "initialize.h"

#include <cstdio>
#include <unistd.h>

#include "filenames.h"
#include "openfile.h"
#include "parameters.h"
#include "shellstate.h"

namespace morvalin {

void GETDIRWRITE() {
    std::string setup = JOIN_PATH(PROGRAM_FOLDER.view(), "setup.ini");
    if (!FILE_EXISTS(setup)) {
        OUTPUT_FOLDER = PROGRAM_FOLDER.view();
        return;
    }
    std::FILE* f = std::fopen(setup.c_str(), "rb");
    std::string line;
    bool read = f && READ_TEXT_LINE(f, line);
    if (f) std::fclose(f);
    if (!read) {
        OUTPUT_FOLDER = PROGRAM_FOLDER.view();
        return;
    }
    OUTPUT_FOLDER = line;
    // A folder that does not exist, or a name that is not a folder, cannot take the output; the
    // program folder does instead.  Nothing is reported.
    if (!FOLDER_EXISTS(OUTPUT_FOLDER.view())) OUTPUT_FOLDER = PROGRAM_FOLDER.view();
    std::string program = PROGRAM_FOLDER.str();
    if (!program.empty() && chdir(program.c_str()) != 0) {
        // the current folder stays as it was
    }
}

void UPDATE_DIRDATA() {
    if (FILE_EXISTS(CURRENT_FILE.view())) DATA_FOLDER = FOLDER_OF(CURRENT_FILE.view());
}

void INITIALIZE(const std::string& program_path, const std::vector<std::string>& args) {
    PROGRAM_FOLDER = FOLDER_OF(program_path);
    GETDIRWRITE();
    PARM_FILE = JOIN_PATH(OUTPUT_FOLDER.view(), "VREKPARM.INI");
    DEFAULT_DIRECTORY = OUTPUT_FOLDER.view();
    ATOMATTR_FILE = JOIN_PATH(OUTPUT_FOLDER.view(), "atomattr.INI");
    BITMAP_FILE.clear();
    for (int i = 1; i <= NRECENT + 1; ++i) RECENT_LIST(i).clear();
    RECENT_INI = JOIN_PATH(OUTPUT_FOLDER.view(), "vrekfile.ini");
    READ_RECENT_FILE_INI();
    UPDATE_DEFAULT_DIRECTORY_INF_FILE();
    DATA_FOLDER = PROGRAM_FOLDER.view();
    UPDATE_DIRDATA();
    GETDEFAULTS();
    UPDATE_COLUMN1();
    WORK_TEXT = JOIN_ARGUMENTS(args);
    if (!args.empty()) GETFILENAME(-1);
}

}  // namespace morvalin
