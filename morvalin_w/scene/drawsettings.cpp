/*
 * Holds the display and view settings as globals and gives them their load values. One loader
 * serves both start-up, through the constructor of a static object, and RESET_DISPLAY_SETTINGS,
 * which then resets the window, report and current-file state as well. A setting added here needs
 * a line in that loader, or the loader leaves it as it was.
 */
#include "drawsettings.h"

#include <cmath>

#include "currentfile.h"
#include "reportsettings.h"
#include "windowstate.h"

namespace morvalin {

float ANG;
float PERS;
float PROB;
float PROBFC;
int NEDGE;
float LIGHTX, LIGHTY, LIGHTZ;
bool NGON;
bool ELLIPSOIDS;
bool CELL_SHOWN;
bool BOND;
bool IUCOlogic;
float IUCO[2];
float BONDRAD;
float Bondcolor[3];
float UnitCellcolor[3];
float BackGroundcolor[3];
float Bordercolor[3];
// The first index is MAT_DIFFUSE, MAT_SPECULAR, LIGHT_SPECULAR or MAT_AMBIENT; the second runs
// over r, g, b, a.
float SPHERE_MATERIAL[4][4];
float POLY_MATERIAL[4][4];
int SPHERE_SHINE;
int PIXELS_PER_SLICE;
FText<PATHLEN> MOVIE_FILE_SETTING;
bool UNITCELL_TRICOLOR;
float UNITCELL_COLORED_FRACTION;
float ACELL_COLOR[3], BCELL_COLOR[3], CCELL_COLOR[3];
FText<PATHLEN> NOLT_EXE;
int ALT1_TYPE;
float ALT1_VALUE;

float SCALE;
float HOME_ZONE[3];
float HOME_PLANE[3];
bool HOME_SET;
// Starts at 1 here and is not touched by load_draw_settings, which therefore keeps the current
// value.
int OBJECT_KIND = 1;

namespace {
void set3(float* v, float r, float g, float b) { v[0] = r; v[1] = g; v[2] = b; }
void set4(float* v, float r, float g, float b, float a) { v[0] = r; v[1] = g; v[2] = b; v[3] = a; }
// The display and view settings at their load values.
void load_draw_settings() {
    ANG = 5.0f;
    PERS = 0.0f;
    PROB = 99.99999f;
    PROBFC = 6.0f;
    NEDGE = 1;
    // Makes the light direction a unit vector: 1 + 1 + 9 = 11, giving about (0.302, -0.302,
    // 0.905).
    const float s = std::sqrt(11.0f);
    LIGHTX = 1.0f / s;
    LIGHTY = -1.0f / s;
    LIGHTZ = 3.0f / s;
    NGON = false;
    ELLIPSOIDS = false;
    CELL_SHOWN = true;
    BOND = true;
    IUCOlogic = false;
    IUCO[0] = IUCO[1] = 0.1f;
    BONDRAD = 0.08f;
    set3(Bondcolor, 0, 1, 0);
    set3(UnitCellcolor, 0.5f, 0.5f, 0.5f);
    set3(BackGroundcolor, 0, 0, 0);
    set3(Bordercolor, 0, 0, 0);
    set4(SPHERE_MATERIAL[MAT_DIFFUSE], 1, 1, 1, 1);
    set4(SPHERE_MATERIAL[MAT_SPECULAR], 1, 1, 1, 1);
    set4(SPHERE_MATERIAL[LIGHT_SPECULAR], 1, 1, 1, 1);
    set4(SPHERE_MATERIAL[MAT_AMBIENT], 0, 0, 0, 0);
    set4(POLY_MATERIAL[MAT_DIFFUSE], 0.7f, 0.7f, 0.7f, 1);
    set4(POLY_MATERIAL[MAT_SPECULAR], 0, 0, 0, 0);
    set4(POLY_MATERIAL[LIGHT_SPECULAR], 0, 0, 0, 0);
    set4(POLY_MATERIAL[MAT_AMBIENT], 0.1f, 0.1f, 0.1f, 1);
    SPHERE_SHINE = 128;
    PIXELS_PER_SLICE = 10;
    MOVIE_FILE_SETTING.clear();
    UNITCELL_TRICOLOR = true;
    UNITCELL_COLORED_FRACTION = 0.25f;
    set3(ACELL_COLOR, 1, 0, 0);
    set3(BCELL_COLOR, 0, 1, 0);
    set3(CCELL_COLOR, 0, 0, 1);
    NOLT_EXE.clear();
    ALT1_TYPE = 0;
    ALT1_VALUE = 0.0f;

    SCALE = 0.0f;
    for (int i = 0; i < 3; ++i) HOME_ZONE[i] = HOME_PLANE[i] = 0.0f;
    HOME_SET = false;
}

// The load values are in force before any code runs.
struct LoadValues {
    // Must stay below MOVIE_FILE_SETTING and NOLT_EXE: objects in one file are constructed in
    // order of definition, and the loader clears both.
    LoadValues() { load_draw_settings(); }
} load_values;

}  // namespace

void RESET_DISPLAY_SETTINGS() {
    load_draw_settings();
    RESET_WINDOW_STATE();
    RESET_REPORT_SETTINGS();
    RESET_CURRENT_FILE();
}

}  // namespace morvalin
