// Binding of symmetry.dll on Windows: loaded from the program folder before each use, freed after.
#include <windows.h>

#include <string>

#include "fixedtext.h"
#include "symmetry_binding.h"

namespace common {

namespace {
HMODULE g_library = nullptr;
}

int SYMMETRY_LIBRARY_OPEN(const char* folder, int folder_len, SYMMETRY_ROUTINE* routine) {
    *routine = nullptr;
    std::string path(trimmed_view(folder, folder_len));
    path += SYMMETRY_DLL_NAME;
    g_library = LoadLibraryA(path.c_str());
    if (!g_library) return SYMBIND_NO_LIBRARY;
    *routine = reinterpret_cast<SYMMETRY_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(g_library, SYMMETRY_ROUTINE_NAME)));
    return *routine ? SYMBIND_OK : SYMBIND_NO_ROUTINE;
}

void SYMMETRY_LIBRARY_CLOSE() {
    if (g_library) FreeLibrary(g_library);
    g_library = nullptr;
}

}  // namespace common
