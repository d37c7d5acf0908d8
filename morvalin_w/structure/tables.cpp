/*
 * Defines the storage of the one structure in memory and the routine that empties it. The tables
 * have fixed capacity, so clearing refills every row and resets the counts, leaving no values of
 * an earlier structure behind.
 */
#include "tables.h"

#include <cstring>

namespace morvalin {

FArray1<ATOM_REC, MAXATOM> ATOM;
int NATOM = 0;
int NCAT = 0;
FArray1<std::int32_t, MAXATOM> ITEMP;
FArray2<float, 6, MAXATOM> TEMPIN;
FArray2<float, 6, MAXATOM> BETA;

CellBlock CELL;
char SYMTXT[NSYMTXT][SYMTXTLEN];

char TITLES[MAXTITLE][TITLELEN];
int NTITLE = 0;

int NUC = 0;
FArray2<float, MAXUC, 3> XUC;
FArray1<std::int32_t, MAXUC> IUCPAR;
FArray2<float, 6, MAXUC> BETAUC;

int NDRAWN = 0;
FArray2<float, MAXDRAWN, 3> DXYZ;
FArray2<float, MAXDRAWN, 3> VXYZ;
FArray1<std::int32_t, MAXDRAWN> IVIS;
int HIDEGEN = 0;
FArray2<std::int32_t, MAXDRAWN, MAXBONDS> IBOND;
FArray1<std::int32_t, MAXDRAWN> IDPAR;
FArray2<float, 6, MAXDRAWN> BETADR;

FArray2<float, 3, 3> CARTM;
int MOLTEST = 0;

void CLEAR_STRUCTURE_TABLES() {
    ATOM_REC blank{};
    blank_fixed(blank.name, 10);
    ATOM.fill(blank);
    NATOM = 0;
    NCAT = 0;
    ITEMP.fill(0);
    TEMPIN.fill(0.0f);
    // A first component of -1 marks an atom without a tensor, which zeros would not.
    BETA.fill(-1.0f);

    // Zeroing the block also clears NSYM and NLAT; its texts LATT and SPGR then need blanks, not
    // NULs.
    std::memset(&CELL, 0, sizeof CELL);
    LATT[0] = ' ';
    blank_fixed(SPGR, 10);
    for (auto& line : SYMTXT) blank_fixed(line, SYMTXTLEN);
    for (auto& line : TITLES) blank_fixed(line, TITLELEN);
    NTITLE = 0;

    NUC = 0;
    XUC.fill(0.0f);
    IUCPAR.fill(0);
    BETAUC.fill(-1.0f);

    NDRAWN = 0;
    DXYZ.fill(0.0f);
    VXYZ.fill(0.0f);
    IVIS.fill(0);
    HIDEGEN = 0;
    IBOND.fill(0);
    IDPAR.fill(0);
    BETADR.fill(-1.0f);

    CARTM.fill(0.0f);
    CARTM(1, 1) = CARTM(2, 2) = CARTM(3, 3) = 1.0f;
    MOLTEST = 0;
}

}  // namespace morvalin
