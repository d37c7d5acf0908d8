/*
 * Builds the line of setup.ini, writes the file, joins new folder names and tells full paths from
 * relative ones. WRITE_SETUP_INI takes the line as SETUP_INI_LINE leaves it and adds the line end
 * itself.
 */
#include "setup_ini.h"

#include <cstdio>

#include "filenames.h"
#include "fixedtext.h"

namespace setup {

bool SETUP_INI_LINE(std::string_view folder, std::string& line) {
    line.clear();
    const std::string_view f = rtrim(folder);
    if (f.empty() || static_cast<int>(f.size()) > MAX_SETUP_FOLDER) return false;
    line.assign(f);
    // A folder of 254 characters without a separator gives a line of 255.
    if (line.back() != PATH_SEPARATOR()) line += PATH_SEPARATOR();
    return true;
}

bool WRITE_SETUP_INI(std::string_view program_folder, std::string_view line) {
    const std::string path = JOIN_PATH(program_folder, "setup.ini");
    // Binary mode keeps Windows from turning the CR LF below into CR CR LF.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const std::string text = std::string(line) + "\r\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Closed even after a short write; buffered bytes may fail to reach the disk only here, so the
    // result counts.
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

std::string JOIN_NEW_FOLDER(std::string_view parent, std::string_view name) {
    std::string joined(rtrim(parent));
    if (!joined.empty() && joined.back() != PATH_SEPARATOR()) joined += PATH_SEPARATOR();
    joined += rtrim(name);
    return joined;
}

bool IS_FULL_WINDOWS_PATH(std::string_view p) {
    auto sep = [](char c) { return c == '\\' || c == '/'; };
    if (p.size() >= 2 && sep(p[0]) && sep(p[1])) return true;
    // The size test comes first so that p[2] can be read below.
    const bool letter = p.size() >= 3 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
    return letter && p[1] == ':' && sep(p[2]);
}

bool IS_FULL_PATH(std::string_view p) {
    if (PATH_SEPARATOR() == '/') return !p.empty() && p[0] == '/';
    return IS_FULL_WINDOWS_PATH(p);
}

std::string_view FOLDER_TEST_CAPTION(FolderTest outcome) {
    switch (outcome) {
        case FolderTest::NotAFolder: return "is not a directory";
        case FolderTest::Missing: return "The directory does not exist or cannot be written into";
        default: return "";
    }
}

}  // namespace setup
