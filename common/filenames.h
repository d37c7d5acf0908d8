// File-name and path helpers shared by the drawing and the powder program.  The programs use
// Windows paths; the separator comes from one helper so that the native tests can work in Linux
// temporary folders with the same code.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "pathsep.h"

// The path separator of the platform ('\' on Windows, '/' in the native build).
constexpr char PATH_SEPARATOR() { return PATH_SEPARATOR_CHAR; }

// The folder without trailing blanks followed by the name, whose own folders may be written with
// backslashes (or slashes): they become PATH_SEPARATOR().  The folder is used as written; folder
// texts of both programs end with their separator.
std::string JOIN_PATH(std::string_view folder, std::string_view name);
// The path up to and including its last separator ("" when it has none).
std::string FOLDER_OF(std::string_view path);
// The part of the path after its last separator, the whole path when it has none (trailing blanks
// removed).
std::string SPLITFILENAME(std::string_view path);

bool FILE_EXISTS(std::string_view path);     // an existing file that is not a folder
bool FOLDER_EXISTS(std::string_view path);   // an existing folder

// The normalised file name: upper-case letters to lower case, control characters and blanks kept
// as blanks, a NUL ends the name; the result is blank-padded to out_len.
void PROCESSFILENAME_INTO(const char* text, int len, char* out, int out_len);

// The command-line arguments (without the program) joined back into one name: a path with blanks
// that was not quoted arrives as several arguments and is joined with single blanks.  The name is
// cut to 255 characters at every step of the join.
std::string JOIN_ARGUMENTS(const std::vector<std::string>& args);

// One text line of a file without its line end (LF or CR LF); false at the end of the file.
bool READ_TEXT_LINE(std::FILE* f, std::string& line);
// Writes the text whole (a NUL byte in it included) followed by a line end.
void WRITE_TEXT_LINE(std::FILE* f, std::string_view line);
