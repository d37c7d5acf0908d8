/*
 * Defines the display settings as plain globals with their load-time values, which the drawing
 * code reads directly.
 */
#include "displaysettings.h"

namespace morvalin {

float ANG = 5.0f;
float PERS = 0.0f;
float PROB = 99.99999f;
float PROBFC = 6.0f;
int NEDGE = 1;
// This vector has length sqrt(11), about 3.32, so it must be normalised before it serves as a unit
// direction.
float LIGHTX = 1.0f, LIGHTY = -1.0f, LIGHTZ = 3.0f;
bool NGON = false;
bool ELLIPSOIDS = false;
bool CELL_SHOWN = true;
bool BOND = true;
bool IUCOlogic = false;
// In a client area of 800 by 600 the anchor is pixel (80, 60), counted from the top left.
float IUCO[2] = {0.1f, 0.1f};
float BONDRAD = 0.08f;
float Bondcolor[3] = {0, 1, 0};
float UnitCellcolor[3] = {0.5f, 0.5f, 0.5f};
float BackGroundcolor[3] = {0, 0, 0};
float Bordercolor[3] = {0, 0, 0};
// The rows follow the MAT_ order, so the last one is ambient.
float SPHERE_MATERIAL[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}};
float POLY_MATERIAL[4][4] = {{0.7f, 0.7f, 0.7f, 1.0f}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0.1f, 0.1f, 0.1f, 1.0f}};
int SPHERE_SHINE = 128;
int PIXELS_PER_SLICE = 10;
PathText EDITOR_PATH("WRITE.EXE");
int NUM_DECIMALS = 4;
int SORT_TYPE = 2;
PathText MOVIE_FILE_SETTING;
bool UNITCELL_TRICOLOR = true;
float UNITCELL_COLORED_FRACTION = 0.25f;
float ACELL_COLOR[3] = {1, 0, 0}, BCELL_COLOR[3] = {0, 1, 0}, CCELL_COLOR[3] = {0, 0, 1};
PathText NOLT_EXE;
int ALT1_TYPE = 0;
float ALT1_VALUE = 0.0f;

}  // namespace morvalin
