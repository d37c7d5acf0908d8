// Display settings of the drawing program: one global per line of the parameter file VREKPARM.INI,
// with the values they hold when the program is loaded.  GETDEFAULTS reads them at start-up and
// SETDEFAULTS rewrites the file after every change.
#pragma once
#include "shellstate.h"

namespace morvalin {

extern float ANG;             // rotation increment, degrees
extern float PERS;            // perspective factor
extern float PROB;            // ellipsoid probability, percent
extern float PROBFC;          // ellipsoid scale factor
extern int NEDGE;             // polyhedron border width, 0 none
extern float LIGHTX, LIGHTY, LIGHTZ;   // light direction (unit length after start-up)
extern bool NGON;             // polyhedron mode
extern bool ELLIPSOIDS;       // ellipsoid mode
extern bool CELL_SHOWN;       // the unit cell is drawn (key "CELL")
extern bool BOND;             // bonds are drawn
extern bool IUCOlogic;        // the orientation figure is drawn
extern float IUCO[2];         // figure anchor as fractions of the client width and height
extern float BONDRAD;         // bond cylinder radius
extern float Bondcolor[3], UnitCellcolor[3], BackGroundcolor[3], Bordercolor[3];
// Four RGBA vectors each, in this order: diffuse, material specular, light specular, ambient.
enum { MAT_DIFFUSE = 0, MAT_SPECULAR = 1, MAT_LIGHT_SPECULAR = 2, MAT_AMBIENT = 3 };
extern float SPHERE_MATERIAL[4][4];
extern float POLY_MATERIAL[4][4];
extern int SPHERE_SHINE;
extern int PIXELS_PER_SLICE;
extern PathText EDITOR_PATH;
extern int NUM_DECIMALS;
extern int SORT_TYPE;
extern PathText MOVIE_FILE_SETTING;
extern bool UNITCELL_TRICOLOR;
extern float UNITCELL_COLORED_FRACTION;
extern float ACELL_COLOR[3], BCELL_COLOR[3], CCELL_COLOR[3];
extern PathText NOLT_EXE;
extern int ALT1_TYPE;
extern float ALT1_VALUE;

}  // namespace morvalin
