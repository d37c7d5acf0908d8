/*
 * Keeps the installed main-window port in one file-private slot, reached only through the two
 * functions below.
 */
#include "mainwindowport.h"

#include "port.h"

namespace morvalin {

namespace {
common::Port<MainWindowPort> main_window_port;
}  // namespace

MainWindowPort& MAIN_WINDOW_PORT() { return main_window_port.get(); }
MainWindowPort* SET_MAIN_WINDOW_PORT(MainWindowPort* port) { return main_window_port.install(port); }

}  // namespace morvalin
