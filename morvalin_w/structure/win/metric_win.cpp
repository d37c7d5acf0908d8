// Binding of metric.dll on Windows: loaded by its full path in the program folder before each call,
// freed after it.
#include "metric_win.h"

#include <windows.h>

#include <string>

#include "fixedtext.h"
#include "runmetric.h"

namespace morvalin {

namespace {

class LibraryBinding : public MetricBinding {
public:
    int open(const char* folder, int folder_len, METRIC_ROUTINE* routine) override {
        *routine = nullptr;
        std::string path(trimmed_view(folder, folder_len));
        path += METRIC_DLL_NAME;
        library_ = LoadLibraryA(path.c_str());
        if (!library_) return SYMBIND_NO_LIBRARY;
        *routine = reinterpret_cast<METRIC_ROUTINE>(reinterpret_cast<void*>(GetProcAddress(library_, METRIC_ROUTINE_NAME)));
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

void INSTALL_METRIC_LIBRARY() { SET_METRIC_BINDING(&library_binding); }

}  // namespace morvalin
