// The wall clock of the Windows benchmarks: seconds from the performance counter.
#pragma once

#include <windows.h>

namespace bench {

inline double seconds() {
    LARGE_INTEGER c, f;
    QueryPerformanceCounter(&c);
    QueryPerformanceFrequency(&f);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace bench
