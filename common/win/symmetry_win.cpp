// Binding of symmetry.dll on Windows: loaded from the program folder before each use, freed after.
#include "symmetry_win.h"

#include "library_binding_win.h"
#include "symmetry_binding.h"

namespace common {

namespace {

LibraryBinding<SymmetryBinding, SYMMETRY_ROUTINE> library_binding(SYMMETRY_DLL_NAME, SYMMETRY_ROUTINE_NAME);

}  // namespace

void INSTALL_SYMMETRY_LIBRARY() { SET_SYMMETRY_BINDING(&library_binding); }

}  // namespace common
