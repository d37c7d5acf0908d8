// A fresh folder of a test's own under the system's temporary folder, removed with everything in it
// when the test is done with it.  Its path ends in the separator, so file names are joined to it
// as the programs join them, and it is in lower case, since the programs lower-case the names they
// open; a test of a path the program takes from the system keeps the system's spelling instead.
#pragma once
#include <string>

namespace testsupport {

class TempFolder {
public:
    // `prefix` starts the folder's name (it may hold blanks, to try paths with blanks); the process,
    // the clock and a count make the name new, since Wine gives out process numbers again.
    enum class Spelling { Lower, System };
    explicit TempFolder(const std::string& prefix = "mvtest", Spelling spelling = Spelling::Lower);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, with its separator at the end.
    const std::string& path() const { return path_; }
    // A name in the folder.
    std::string operator/(const std::string& name) const { return path_ + name; }
    // A file of the folder holding `text`; returns its path.
    std::string write(const std::string& name, const std::string& text) const;
    // A subfolder, made if it is not there; returns its path with the separator.
    std::string subfolder(const std::string& name) const;

private:
    std::string path_;
};

// A new folder kept until the test program's tests are over: for programs started by a test that
// may outlive the test's own objects.  Returns its path, with the separator.
std::string folder_kept_to_the_end(const std::string& prefix, TempFolder::Spelling spelling = TempFolder::Spelling::Lower);
// Removes the folders kept to the end; the test programs' main calls it once the tests are over (and
// the program's exit removes any left, for programs with a main of their own).
void remove_folders_kept_to_the_end();

}  // namespace testsupport
