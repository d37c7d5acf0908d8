// The structure reports: the unit-cell contents with the symmetry operators ("vrekunitcell.txt"),
// and the atoms now shown on the screen, either in the Cartesian coordinates of the current view as
// a native structure file the program reads back ("vrekcart.vrk") or in fractional coordinates
// ("vrekcoord.dat").  Each is written into the output folder, replacing the previous one, and then
// opened in the outside editor.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvalin {

constexpr const char* UNIT_CELL_REPORT = "vrekunitcell.txt";
constexpr const char* CARTESIAN_REPORT = "vrekcart.vrk";
constexpr const char* DIRECT_REPORT = "vrekcoord.dat";

// The lines of each report, from the structure tables as they are now.
std::vector<std::string> UNIT_CELL_REPORT_LINES();
std::vector<std::string> CARTESIAN_REPORT_LINES();
std::vector<std::string> DIRECT_REPORT_LINES();

// Writes the lines into the output folder under the name and opens the file in the editor.  A file
// that cannot be written shows message 15 and starts no editor; false then.
bool WRITE_REPORT(std::string_view name, const std::vector<std::string>& lines);

// Edit > "Unit cell Content".
void PRINT_UNIT_CELL_ATOMS();
// The two choices of Edit > "Coordinates of atoms on screen" (its dialog is on the window side).
void PRINT_CARTESIAN_COORDINATES();
void PRINT_SCREEN_COORDINATES_DIRECT();

}  // namespace morvalin
