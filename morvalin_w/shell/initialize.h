// Start-up of the drawing program: program and output folders, the settings-file paths, the
// recent-file list, the parameter file, and the file named on the command line.
#pragma once
#include <string>
#include <vector>

namespace morvalin {

// program_path: full path of the program file; args: the command-line arguments after the program.
void INITIALIZE(const std::string& program_path, const std::vector<std::string>& args);
// OUTPUT_FOLDER := the folder named by setup.ini in the program folder, when it is a folder;
// otherwise the program folder.
void GETDIRWRITE();

}  // namespace morvalin
