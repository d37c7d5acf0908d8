// Binding of metric.dll on Windows: loaded by its full path in the program folder before each call,
// freed after it.
#include <windows.h>

#include <string>

#include "fixedtext.h"
#include "runmetric.h"

namespace morvalin {

namespace {
HMODULE g_library = nullptr;
}  // namespace

int METRIC_LIBRARY_OPEN(const char* folder, int folder_len, METRIC_ROUTINE* routine) {
    *routine = nullptr;
    std::string path(trimmed_view(folder, folder_len));
    path += METRIC_DLL_NAME;
    g_library = LoadLibraryA(path.c_str());
    if (!g_library) return SYMBIND_NO_LIBRARY;
    *routine = reinterpret_cast<METRIC_ROUTINE>(reinterpret_cast<void*>(GetProcAddress(g_library, METRIC_ROUTINE_NAME)));
    return *routine ? SYMBIND_OK : SYMBIND_NO_ROUTINE;
}

void METRIC_LIBRARY_CLOSE() {
    if (g_library) FreeLibrary(g_library);
    g_library = nullptr;
}

}  // namespace morvalin
