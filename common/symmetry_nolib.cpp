// Native builds have no symmetry.dll to load: every open reports the library missing.  Tests replace
// the binding with SET_SYMMETRY_BINDING.
#include "symmetry_binding.h"

namespace common {

int SYMMETRY_LIBRARY_OPEN(const char*, int, SYMMETRY_ROUTINE* routine) {
    *routine = nullptr;
    return SYMBIND_NO_LIBRARY;
}

void SYMMETRY_LIBRARY_CLOSE() {}

}  // namespace common
