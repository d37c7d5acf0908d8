// Binding of symmetry.dll on Windows: loaded from the program folder before each use, freed after.
#include "symmetry_win.h"

#include <windows.h>

#include <string>

#include "fixedtext.h"
#include "symmetry_binding.h"

namespace common {

namespace {

class LibraryBinding : public SymmetryBinding {
public:
    int open(const char* folder, int folder_len, SYMMETRY_ROUTINE* routine) override {
        *routine = nullptr;
        std::string path(trimmed_view(folder, folder_len));
        path += SYMMETRY_DLL_NAME;
        library_ = LoadLibraryA(path.c_str());
        if (!library_) return SYMBIND_NO_LIBRARY;
        *routine = reinterpret_cast<SYMMETRY_ROUTINE>(
            reinterpret_cast<void*>(GetProcAddress(library_, SYMMETRY_ROUTINE_NAME)));
        return *routine ? SYMBIND_OK : SYMBIND_NO_ROUTINE;
    }
    void close() override {
        if (library_) FreeLibrary(library_);
        library_ = nullptr;
    }

private:
    HMODULE library_ = nullptr;
};
LibraryBinding library_binding;

}  // namespace

void INSTALL_SYMMETRY_LIBRARY() { SET_SYMMETRY_BINDING(&library_binding); }

}  // namespace common
