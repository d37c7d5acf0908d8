// How a program's main window tells a program that drives it (the end-to-end tests) that input
// given now is handled: it answers a registered message with 1 when its thread is at rest.
#pragma once
#include <windows.h>

// The names of the registered messages of the drawing and the powder program's main windows.
inline constexpr const char* MORVALIN_W_AT_REST = "morvalin_w_settled";
inline constexpr const char* NOLT_NEW_AT_REST = "nolt_new_settled";

// Whether nothing waits in the calling thread's queue (no input, posted message, paint or timer).
// What the thread drew has reached the screen when this returns true.
bool THREAD_AT_REST();
