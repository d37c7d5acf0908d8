/*
 * Makes uniquely named folders for tests and deletes them again. The constructor builds the name
 * and creates the folder, and the destructor removes the whole tree. Folders that must outlive a
 * test go into a list shared by the whole program, which is emptied in one call.
 */
#include "temp_folder.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <process.h>
#define MV_GETPID _getpid
#else
#include <unistd.h>
#define MV_GETPID getpid
#endif

namespace testsupport {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The system's temporary folder with its separator.  Windows names ignore case, so the folder is
// taken in lower case there when asked; elsewhere a temporary folder named with capitals gives way
// to /tmp.
std::string temp_base(TempFolder::Spelling spelling) {
    std::error_code ec;
    std::string base = fs::temp_directory_path(ec).string();
#ifdef _WIN32
    if (spelling == TempFolder::Spelling::Lower) base = lower(base);
#else
    (void)spelling;
    // An error gives an empty path here, and base.back() below needs at least one character.
    if (ec || base.empty() || base != lower(base)) base = "/tmp";
#endif
    if (base.back() != fs::path::preferred_separator) base += static_cast<char>(fs::path::preferred_separator);
    return base;
}

}  // namespace

TempFolder::TempFolder(const std::string& prefix, Spelling spelling) {
    static int count = 0;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The prefix "My Test" gives a name such as my test_812_5530021_1; the count alone separates
    // folders made by one process.
    path_ = temp_base(spelling) + lower(prefix) + "_" + std::to_string(MV_GETPID()) + "_" + std::to_string(ticks % 1000000007) +
            "_" + std::to_string(++count);
    std::error_code ec;
    fs::remove_all(path_, ec);
    // Called without an error code this throws, so a test stops here instead of running without
    // its folder.
    fs::create_directories(path_);
    path_ += static_cast<char>(fs::path::preferred_separator);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // parent_path drops the ending separator, /tmp/a_1/ becoming /tmp/a_1; the error code keeps
    // the destructor from throwing.
    fs::remove_all(fs::path(path_).parent_path(), ec);
}

std::string TempFolder::write(const std::string& name, const std::string& text) const {
    const std::string p = path_ + name;
    // The temporary stream closes with this statement, so the file is complete before its path is
    // returned.
    std::ofstream(p, std::ios::binary) << text;
    return p;
}

std::string TempFolder::subfolder(const std::string& name) const {
    const std::string p = path_ + name + static_cast<char>(fs::path::preferred_separator);
    fs::create_directories(p);
    return p;
}

namespace {
std::vector<std::unique_ptr<TempFolder>>& kept_folders() {
    static std::vector<std::unique_ptr<TempFolder>> folders;
    return folders;
}
}  // namespace

std::string folder_kept_to_the_end(const std::string& prefix, TempFolder::Spelling spelling) {
    kept_folders().push_back(std::make_unique<TempFolder>(prefix, spelling));
    return kept_folders().back()->path();
}

void remove_folders_kept_to_the_end() { kept_folders().clear(); }

}  // namespace testsupport
