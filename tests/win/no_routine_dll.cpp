// A library that lacks the routine the programs look for, built as symmetry.dll and as metric.dll
// for the error path of their bindings.
#include <windows.h>

extern "C" __declspec(dllexport) int __stdcall NOT_SYMMETRY() { return 0; }
