// Starting the powder program on the database file that the drawing program shows: finding its
// executable (the path remembered in the parameter file, else Nolt.exe in the program folder, else
// the user is asked), building the command line and starting it maximised.  The start and the
// question go through LaunchPort, which the Windows shell implements and tests replace.
#pragma once
#include <string>
#include <string_view>

namespace morvalin {

class LaunchPort {
public:
    virtual ~LaunchPort() = default;
    // Dialog 152 ("The Nolt.exe file was not found."): true and the path in the edit box when the
    // user pressed OK.
    virtual bool ask_for_nolt(std::string& path) { return false; }
    // Starts a program from a command line, maximised; true when it started.
    virtual bool start_program(const std::string& command_line) { return false; }
};

LaunchPort& LAUNCH_PORT();
// Installs the port (nullptr: the silent default); returns the previous one.
LaunchPort* SET_LAUNCH_PORT(LaunchPort* port);

// The command line of the powder program: its path and the data file, each without trailing
// blanks and in double quotes, so that paths with blanks arrive whole whatever the receiver does
// with its arguments.
std::string LAUNCH_COMMAND_LINE(std::string_view exe, std::string_view data_file);

// Asks for the executable; true when the user confirmed the path of an existing file, which is
// then in NOLT_EXE.
void BROWSE_FOR_NOLT(bool& ok);

// The Launch Nolt command.
void LAUNCH_NOLT();

}  // namespace morvalin
