// The structure tables of the drawing program: one structure in memory at a time, held in global
// fixed-capacity tables.  Rows are numbered from 1 and every multi-dimensional table is stored
// column by column, so that the cell block, ATOM, BETA, TEMPIN and ITEMP can be handed by address
// to the symmetry and metric libraries.
//
// Layout of ATOM_REC (52 bytes, natural 4-byte alignment, as the metric library reads it):
//   offset  0  name            10 characters, blank padded
//   offset 12  colour          3 x float (red, green, blue, 0 to 1)
//   offset 24  ellmin          float, smallest radius of the last ellipsoid drawn
//   offset 28  shape           int8: 1 sphere, 2 ellipsoid, 3 polyhedron, 4 hidden corner anion, 5 none
//   offset 29  coordination    int8, bond partners of the representative drawn atom
//   offset 32  bondrad         float, bonding radius in angstrom
//   offset 36  radius          float, sphere radius in angstrom
//   offset 40  xyz             3 x float, fractional (Cartesian angstrom in molecule mode)
#pragma once
#include <cstddef>
#include <cstdint>

#include "farray.h"
#include "cellblock.h"
#include "fixedtext.h"

namespace morvalin {

// The code both programs share (cell block, space-group binding, matrices, message boxes).
using namespace common;

constexpr int MAXATOM = 1000;      // asymmetric-unit atom records (the readers leave at most 999)
constexpr int MAXUC = 10000;       // unit-cell atoms
constexpr int MAXDRAWN = 10000;    // drawn atoms, the 8 cell corners included
constexpr int MAXBONDS = 25;       // bond slots per drawn atom (generation fills at most 24)
constexpr int MAXGENBONDS = 24;
constexpr int MAXTITLE = 10;       // title lines kept
constexpr int TITLELEN = 100;

enum Shape : std::int8_t { SHAPE_SPHERE = 1, SHAPE_ELLIPSOID = 2, SHAPE_POLYHEDRON = 3, SHAPE_HIDDEN_CORNER = 4, SHAPE_NONE = 5 };

struct ATOM_REC {
    char name[10];
    float colour[3];
    float ellmin;
    std::int8_t shape;
    std::int8_t coordination;
    float bondrad;
    float radius;
    float xyz[3];
};
static_assert(sizeof(ATOM_REC) == 52, "ATOM_REC layout is shared with the metric library");
static_assert(offsetof(ATOM_REC, colour) == 12 && offsetof(ATOM_REC, ellmin) == 24 &&
                  offsetof(ATOM_REC, shape) == 28 && offsetof(ATOM_REC, coordination) == 29 &&
                  offsetof(ATOM_REC, bondrad) == 32 && offsetof(ATOM_REC, radius) == 36 &&
                  offsetof(ATOM_REC, xyz) == 40,
              "ATOM_REC layout is shared with the metric library");

// The largest bonding radius (angstrom) a structure can have: no bond is ten angstrom long.  The
// native reader refuses larger ones, and the bond searches never reach further, whatever the
// attribute file or a dialog set.
inline constexpr float MAX_BONDING_RADIUS = 10.0f;

// The name of the pseudo-atom that closes the atom table and carries the cell corners.
inline constexpr const char* UNIT_CELL_NAME = "Unit Cell ";

// 1. Asymmetric-unit atoms.
extern FArray1<ATOM_REC, MAXATOM> ATOM;
extern int NATOM;
extern int NCAT;
extern FArray1<std::int32_t, MAXATOM> ITEMP;    // 0 none, 1 beta, 2 U, 3 B
extern FArray2<float, 6, MAXATOM> TEMPIN;       // TEMPIN(k, n): values as read, 11 22 33 12 13 23
extern FArray2<float, 6, MAXATOM> BETA;         // BETA(k, n): beta tensor; BETA(1, n) = -1 when none

// 2. Cell and space-group block (cellblock.h), the drawing program's one structure.
extern CellBlock CELL;
inline auto& GSTAR = CELL.GSTAR;
inline auto& GMET = CELL.GMET;
inline auto& CELLPAR = CELL.CELLPAR;
inline auto& LATT = CELL.LATT;
inline auto& SPGR = CELL.SPGR;
inline auto& SGAUX12C = CELL.SGAUX12C;
inline auto& SGAUX12B = CELL.SGAUX12B;
inline auto& SGAUX12A = CELL.SGAUX12A;
inline auto& LATVEC = CELL.LATVEC;
inline auto& SYMOP = CELL.SYMOP;
inline auto& SGAUX9 = CELL.SGAUX9;
inline auto& SGAUX3 = CELL.SGAUX3;
inline auto& NLAT = CELL.NLAT;
inline auto& NSYM = CELL.NSYM;
inline auto& NSG = CELL.NSG;

// Setting and generator lines that go with the cell line.
extern char SYMTXT[NSYMTXT][SYMTXTLEN];

// 3. Titles.
extern char TITLES[MAXTITLE][TITLELEN];
extern int NTITLE;

// 4. Unit-cell atoms.
extern int NUC;
extern FArray2<float, MAXUC, 3> XUC;            // XUC(u, k)
extern FArray1<std::int32_t, MAXUC> IUCPAR;
extern FArray2<float, 6, MAXUC> BETAUC;         // BETAUC(k, u)

// 5. Drawn atoms.
extern int NDRAWN;
extern FArray2<float, MAXDRAWN, 3> DXYZ;        // DXYZ(d, k)
extern FArray2<float, MAXDRAWN, 3> VXYZ;        // VXYZ(d, k)
extern FArray1<std::int32_t, MAXDRAWN> IVIS;
extern int HIDEGEN;
extern FArray2<std::int32_t, MAXDRAWN, MAXBONDS> IBOND;   // IBOND(d, s)
extern FArray1<std::int32_t, MAXDRAWN> IDPAR;
extern FArray2<float, 6, MAXDRAWN> BETADR;      // BETADR(k, d)

// 6. Cell basis and molecule flag.
extern FArray2<float, 3, 3> CARTM;
extern int MOLTEST;
constexpr int MOLECULE_MODE = 7;

// Empties every table: no atoms, no operators, no drawn atoms, blank texts, no tensors.
void CLEAR_STRUCTURE_TABLES();

}  // namespace morvalin
