// The loading of symmetry.dll on Windows, installed by each program at start-up as its space-group
// binding (SET_SYMMETRY_BINDING).
#pragma once

namespace common {

// Installs the binding that loads symmetry.dll from the program folder before each use and frees
// it after.
void INSTALL_SYMMETRY_LIBRARY();

}  // namespace common
