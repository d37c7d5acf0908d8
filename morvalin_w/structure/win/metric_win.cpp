// Binding of metric.dll on Windows: loaded by its full path in the program folder before each call,
// freed after it.
#include "metric_win.h"

#include "library_binding_win.h"
#include "runmetric.h"

namespace morvalin {

namespace {

common::LibraryBinding<MetricBinding, METRIC_ROUTINE> library_binding(METRIC_DLL_NAME, METRIC_ROUTINE_NAME);

}  // namespace

void INSTALL_METRIC_LIBRARY() { SET_METRIC_BINDING(&library_binding); }

}  // namespace morvalin
