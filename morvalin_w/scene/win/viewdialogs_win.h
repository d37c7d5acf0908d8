// The View menu's small dialogs and the structure-limits dialogs, bound through the dialog layer.
#pragma once
#include "QUELMO.h"

namespace morvalin {

void ALTER_ROTINC();
void ALTER_SCREENSCALE();
void ALTER_IMAGESIZE();
// n >= 1: centre on drawn atom n at once; otherwise the centre dialog.
void ALTER_SCREEN_CENTER(int n);
void ATOMSLISTSUB(DialogRecord& dlg, int id, int event);
void ALTER_PERS();

void ALTER_LIMITS1();
void ALTERTYPESUB(DialogRecord& dlg, int id, int event);
void ALTER_BY_LATTICE(DialogRecord& dlg);
void ALTER_BY_CENTER(DialogRecord& dlg);
void ALTER_BY_ORIGIN(DialogRecord& dlg);
void ALTER_LIMITS2();
void ALTER_LIMITS3();
void ALTER_LIMITS6();

}  // namespace morvalin
