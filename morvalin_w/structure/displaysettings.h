// Display settings of the drawing program (one global per line of the parameter file VREKPARM.INI)
// and the window and file-state values that the scene, the shell and the dialogs share.
//
// The values below are the ones in force when the program is loaded, before the parameter file is
// read; the parameter-file code applies the line defaults of the file layout over them.  Logical
// values are bool inside the program.  Colours are red, green, blue from 0 to 1 (0-based arrays so
// they go to the graphics library as they are); the material vectors are RGBA.
//
// One name differs from its parameter-file key: the unit-cell switch (key "CELL") is CELL_SHOWN,
// because CELL is the cell and space-group block of the structure tables.
#pragma once
#include "fixedtext.h"
#include "shellstate.h"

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
extern int POLY_SHINE;                // no key in the file, not used by the drawing (128)
extern int PIXELS_PER_SLICE;          // sphere resolution 3 to 25 (10)
extern FText<PATHLEN> EDITOR_PATH;    // outside text editor ("WRITE.EXE" until the file is read)
extern int NUM_DECIMALS;              // 0 to 6 (4)
extern int SORT_TYPE;                 // 1 by length, 2 by atom number (2)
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

// ---- Window and file state (owned by the shell, read and written by the scene) --------------------
extern int CLIENT_W, CLIENT_H;         // client size of the main window in pixels
extern int WINDOW_MAXW, WINDOW_MAXH;   // outer size after the first maximised display
extern int MOUSE_PX, MOUSE_PY;         // client pixels of the last mouse-button message
extern int PICKED_ATOM;                // drawn atom under the last right click, 0 none
extern bool READ_OK;                   // the last data-set read succeeded
// A structure file is open.  (Not FILE_OPEN: the Windows headers define that name as a constant.)
extern bool FILE_IS_OPEN;
extern bool STRUCTURE_SHOWN;           // the window shows the structure (not a bitmap)
extern int PAINT_MODE;                 // how the next paint is handled, one of the values below
// The values of PAINT_MODE.  A file dialog leaves the window to be repainted under it: right after a
// file was chosen one paint is skipped, and after some dialogs the last frame is shown again rather
// than the scene rebuilt.  Every command sets PAINT_NORMAL.
constexpr int PAINT_NORMAL = 0;              // draw the scene
constexpr int PAINT_SKIP_ONCE = 1;           // a file was chosen: skip this paint, then PAINT_LAST_FRAME
constexpr int PAINT_LAST_FRAME = 2;          // show the last frame again (after the bitmap save dialog)
constexpr int PAINT_AFTER_EXE_CANCEL = 3;    // the executable choice was cancelled: draw the scene
constexpr int PAINT_AFTER_FILE_CANCEL = 4;   // a data-file or bitmap dialog was cancelled: the last frame
extern FText<PATHLEN> CURRENT_FILE;    // path of the structure file shown
// Sets CURRENT_FILE to the newest entry of the recent list.
void SYNC_CURRENT_FILE();
extern char FILE_EXT[4];               // ".vrk" or ".qem"
extern int DATASET_NO;                 // 1-based data set to show

// Puts every value above back to its load value (tests use it to start from a known state).
void RESET_DISPLAY_SETTINGS();

}  // namespace morvalin
