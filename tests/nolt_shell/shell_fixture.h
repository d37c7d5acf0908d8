// A private program folder for the tests of the powder program's shell, and a recorder of the
// message boxes they cause.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nolt_newmod.h"
#include "boxes.h"

namespace shelltest {

struct Box {
    std::string text, title;
};
inline std::vector<Box>& boxes() {
    static std::vector<Box> b;
    return b;
}
struct BoxRecorder : common::BoxHandler {
    int show(common::BoxKind, const std::string& text, const std::string& title) override {
        boxes().push_back({text, title});
        return common::BOX_OK;
    }
};
inline BoxRecorder record_box;

// A fresh folder under the system's temporary folder, used as PROGRAM_FOLDER (with its separator).
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name) {
        dir_ = std::filesystem::temp_directory_path() / ("nolt_shell_" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        nolt::PROGRAM_PATHS.PROGRAM_FOLDER = folder();
        boxes().clear();
        old_ = common::SET_BOX_HANDLER(&record_box);
    }
    ~ProgramFolder() {
        common::SET_BOX_HANDLER(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string folder() const { return dir_.string() + nolt::PATH_SEPARATOR; }
    std::string path(const std::string& name) const { return folder() + name; }
    // Creates a small file and returns its path.
    std::string touch(const std::string& name, const std::string& contents = "x\n") const;
    // Copies one of the project's example files into the folder and returns the copy's path.
    std::string example(const std::string& name) const;

private:
    std::filesystem::path dir_;
    common::BoxHandler* old_ = nullptr;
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
