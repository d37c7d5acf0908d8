#pragma once
// A binding of an outside library on Windows: the library is loaded by its full path in the
// program folder before each use and freed after it, so that a library replaced while the program
// runs is the one used next time.
#include <windows.h>

#include <string>

#include "fixedtext.h"
#include "symmetry_binding.h"

namespace common {

// `Binding` is the port (with open and close), `Routine` the pointer type of its one routine.
template <class Binding, class Routine>
class LibraryBinding : public Binding {
public:
    LibraryBinding(const char* dll_name, const char* routine_name) : dll_name_(dll_name), routine_name_(routine_name) {}

    int open(const char* folder, int folder_len, Routine* routine) override {
        *routine = nullptr;
        std::string path(trimmed_view(folder, folder_len));
        path += dll_name_;
        library_ = LoadLibraryA(path.c_str());
        if (!library_) return SYMBIND_NO_LIBRARY;
        // The address passes through the generic routine type void(*)() on its way to the routine's own.
        *routine = reinterpret_cast<Routine>(reinterpret_cast<void (*)()>(GetProcAddress(library_, routine_name_)));
        return *routine ? SYMBIND_OK : SYMBIND_NO_ROUTINE;
    }
    void close() override {
        if (library_) FreeLibrary(library_);
        library_ = nullptr;
    }

private:
    const char* dll_name_;
    const char* routine_name_;
    HMODULE library_ = nullptr;
};

}  // namespace common
