// A private program folder for the tests of the powder program's shell, with the message boxes
// they cause recorded.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "box_recorder.h"
#include "nolt_newmod.h"
#include "temp_folder.h"

namespace shelltest {

// A fresh folder of the test's own, used as PROGRAM_FOLDER (with its separator), with the boxes
// recorded while it is in use.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name) : dir_("nolt_shell_" + name) {
        nolt::PROGRAM_PATHS.PROGRAM_FOLDER = folder();
    }
    std::string folder() const { return dir_.path(); }
    std::string path(const std::string& name) const { return folder() + name; }
    // Creates a small file and returns its path.
    std::string touch(const std::string& name, const std::string& contents = "x\n") const;
    // Copies one of the project's example files into the folder and returns the copy's path.
    std::string example(const std::string& name) const;

private:
    testsupport::TempFolder dir_;
    testsupport::RecordBoxes recorded_boxes_;
};

inline std::string ProgramFolder::touch(const std::string& name, const std::string& contents) const {
    std::string p = path(name);
    std::FILE* f = std::fopen(p.c_str(), "wb");
    if (f) {
        std::fwrite(contents.data(), 1, contents.size(), f);
        std::fclose(f);
    }
    return p;
}

inline std::string ProgramFolder::example(const std::string& name) const {
    std::ifstream in(std::string(MV_TEST_DATA) + "/../../examples/" + name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return touch(name, text);
}

}  // namespace shelltest
