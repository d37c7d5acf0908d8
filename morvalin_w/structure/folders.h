// Folders of the drawing program.  The shell sets them at start-up; until then they are blank.
#pragma once

namespace morvalin {

constexpr int PATHLEN = 255;

// Drive and folder of the program file, ending with a backslash, blank padded: symmetry.dll and the
// help file are taken from it.
extern char PROGRAM_FOLDER[PATHLEN];

}  // namespace morvalin
