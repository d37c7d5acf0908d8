// Display settings of the drawing (one global per line of the parameter file VREKPARM.INI) and the
// run-time view settings.  The scene draws by them; the parameter-file code reads and writes them;
// the shell's appearance dialogs edit them.
//
// The values below are the ones in force when the program is loaded, before the parameter file is
// read; the parameter-file code applies the line defaults of the file layout over them.  Logical
// values are bool inside the program.  Colours are red, green, blue from 0 to 1 (0-based arrays so
// they go to the graphics library as they are); the material vectors are RGBA.  The settings of the
// reports and the outside editor, which structure code reads, are in reportsettings.h.
//
// One name differs from its parameter-file key: the unit-cell switch (key "CELL") is CELL_SHOWN,
// because CELL is the cell and space-group block of the structure tables.
#pragma once
#include "fixedtext.h"
#include "folders.h"

namespace morvalin {

// ---- Persisted display settings (parameter-file lines 2 to 38) -------------------------------------
extern float ANG;              // rotation step in degrees (5)
extern float PERS;             // perspective factor (0 at start-up, capped by CHECKPERS)
extern float PROB;             // ellipsoid probability in percent (99.99999)
extern float PROBFC;           // ellipsoid scale factor from PROBABILITY (6)
extern int NEDGE;              // polyhedron outline width in pixels, 0 none (1)
extern float LIGHTX, LIGHTY, LIGHTZ;   // unit light direction ((1, -1, 3) normalised)
extern bool NGON;              // polyhedron display mode (false)
extern bool ELLIPSOIDS;        // ellipsoid display mode (false)
extern bool CELL_SHOWN;        // key "CELL": unit cell drawn (true)
extern bool BOND;              // bonds drawn (true)
extern bool IUCOlogic;         // orientation figure drawn (false)
extern float IUCO[2];          // figure origin: fractions of client width [0] and height [1] from top left (0.1, 0.1)
extern float BONDRAD;          // bond cylinder radius (0.08)
extern float Bondcolor[3];         // (0, 1, 0)
extern float UnitCellcolor[3];     // (0.5, 0.5, 0.5)
extern float BackGroundcolor[3];   // (0, 0, 0)
extern float Bordercolor[3];       // polyhedron outlines (0, 0, 0)

// The four RGBA vectors of a material, in this order.
enum MaterialVector { MAT_DIFFUSE = 0, MAT_SPECULAR = 1, LIGHT_SPECULAR = 2, MAT_AMBIENT = 3 };
extern float SPHERE_MATERIAL[4][4];   // diffuse (1,1,1,1), material specular (1,1,1,1), light specular (1,1,1,1), ambient (0,0,0,0)
extern float POLY_MATERIAL[4][4];     // diffuse (.7,.7,.7,1), specular 0, 0, ambient (.1,.1,.1,1)
extern int SPHERE_SHINE;              // 1 to 128 (128)
extern int PIXELS_PER_SLICE;          // sphere resolution 3 to 25 (10)
extern FText<PATHLEN> MOVIE_FILE_SETTING;   // last movie file (blank)
extern bool UNITCELL_TRICOLOR;        // (true)
extern float UNITCELL_COLORED_FRACTION;   // (0.25)
extern float ACELL_COLOR[3], BCELL_COLOR[3], CCELL_COLOR[3];   // red, green, blue
extern FText<PATHLEN> NOLT_EXE;       // path of the powder program (blank)
extern int ALT1_TYPE;                 // last settings of the Alt-1 limits dialog (0)
extern float ALT1_VALUE;              // (0)

// ---- Run-time view settings, never saved ----------------------------------------------------------
extern float SCALE;            // fixed world width; below 1e-6 automatic (0)
extern float HOME_ZONE[3];     // user home: zone [u v w] along the view (0, 0, 0)
extern float HOME_PLANE[3];    // user home: plane (h k l) whose normal points up (0, 0, 0)
extern bool HOME_SET;          // false until Set Home
extern int OBJECT_KIND;        // material the Object Attributes dialog edits: 1, 2 or 3 (1)

// Puts every display setting, the window state (windowstate.h), the report settings
// (reportsettings.h) and the file shown (currentfile.h) back to its load value (tests use it to
// start from a known state).
void RESET_DISPLAY_SETTINGS();

}  // namespace morvalin
