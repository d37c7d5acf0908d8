// TEMPORARY stand-ins for METR and GET_QEM_SYMMETRY (space-group work) and MKBETA (native-file
// work), with the signatures their Parts give; removed when those are merged.
#pragma once
#include "farray.h"
#include "tables.h"

namespace morvalin {

void METR(bool& ok);
void GET_QEM_SYMMETRY(const char* text, int length, bool& failed, LOGICAL& flag, char (*lines)[SYMTXTLEN], int linelength);
void MKBETA(float* six, const FArray2<float, 3, 3>& gstar, int n, const char* keyword, int length,
            FArray2<float, 6, MAXATOM>& beta);

// Test hook: makes GET_QEM_SYMMETRY fail, and records the text and lines it was given.
extern bool TMP_SYMMETRY_FAILS;
extern char TMP_SYMMETRY_TEXT[100];
extern char TMP_SYMMETRY_LINES[NSYMTXT][SYMTXTLEN];

}  // namespace morvalin
