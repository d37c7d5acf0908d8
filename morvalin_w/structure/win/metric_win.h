// The loading of metric.dll on Windows, installed by the drawing program at start-up as its metric
// binding (SET_METRIC_BINDING).
#pragma once

namespace morvalin {

// Installs the binding that loads metric.dll by its full path in the program folder before each
// call and frees it after.
void INSTALL_METRIC_LIBRARY();

}  // namespace morvalin
