// Native builds have no metric.dll to load: every open reports the library missing.  Tests replace
// the binding with SET_METRIC_BINDING.
#include "runmetric.h"

namespace morvalin {

int METRIC_LIBRARY_OPEN(const char*, int, METRIC_ROUTINE* routine) {
    *routine = nullptr;
    return SYMBIND_NO_LIBRARY;
}

void METRIC_LIBRARY_CLOSE() {}

}  // namespace morvalin
