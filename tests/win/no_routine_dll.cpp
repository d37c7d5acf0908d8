// A library named symmetry.dll that lacks the routine SYMMETRY, for the binding's error path.
#include <windows.h>

extern "C" __declspec(dllexport) int __stdcall NOT_SYMMETRY() { return 0; }
