// The calling convention of the routines the libraries export and the programs call through a
// pointer: the routine removes its arguments itself on 32-bit Windows; elsewhere the platform's
// only convention.
#pragma once

#if defined(_WIN32)
#define MV_STDCALL __stdcall
#else
#define MV_STDCALL
#endif
