// The decisions of the setup program that need no window: the one line of setup.ini, the folder
// joined for a new folder, whether a folder text is a full path, and the outcome of the folder test.
#pragma once
#include <string>
#include <string_view>

namespace setup {

// Folder texts hold a full path of the platform (MAX_PATH, 260 characters with the terminator).
constexpr int PATH_TEXT_LEN = 260;
// The drawing program reads the first 255 characters of setup.ini as its output folder, and the
// folder must end with its separator there: a folder longer than 254 characters cannot be recorded.
constexpr int MAX_SETUP_FOLDER = 254;

// The line that setup.ini records for a folder: the folder without trailing blanks, followed by the
// separator unless it already ends with one.  Leading blanks stay.  False (line empty) when the folder
// is empty or longer than MAX_SETUP_FOLDER characters.
bool SETUP_INI_LINE(std::string_view folder, std::string& line);

// Creates or replaces <program folder>setup.ini with the one line, ended by CR LF.  False when the
// file cannot be created or written completely.
bool WRITE_SETUP_INI(std::string_view program_folder, std::string_view line);

// The path of a new folder: the parent without trailing blanks, a separator unless the parent ends
// in one, then the name without trailing blanks.  An empty parent gives the name alone (a folder
// relative to the start folder, which OK records as its full path) rather than a path from the root.
std::string JOIN_NEW_FOLDER(std::string_view parent, std::string_view name);

// A Windows path that names its drive and root ("C:\x", "C:/x") or a share ("\\server\x"): it does
// not depend on the current folder or drive.
bool IS_FULL_WINDOWS_PATH(std::string_view path);
// The same for the platform the program runs on (natively: a path from '/').
bool IS_FULL_PATH(std::string_view path);

// How making the folder current went: success, not a folder (the system's "not a directory", error
// 267 on Windows), or missing for every other failure.
enum class FolderTest { Ok, NotAFolder, Missing };

// The caption of the box that reports a failed folder test ("" for Ok).
std::string_view FOLDER_TEST_CAPTION(FolderTest outcome);

// Texts of the boxes of OK.
constexpr std::string_view TOO_LONG_TEXT = "The folder name is longer than 254 characters. Choose a shorter one.";
constexpr std::string_view ERROR_CAPTION = "Error";
constexpr std::string_view WRITE_FAILED_TEXT = "could not create new file";
constexpr std::string_view INIT_FAILED_TEXT = "Error initializing application morvalin_setup";

}  // namespace setup
