/*
 * Turns the outcome of a data-set read into enabled or grayed menu items, working through fixed
 * lists of item ids and the main window port. The good-read path also looks at the file extension,
 * the writable state of the folder and the loaded displacement values, so the structure tables
 * must be filled before it runs. The bad-file path grays its items without any condition.
 */
#include "Initialstatus.h"

#include "mainwindowport.h"
#include "shellstate.h"
#include "windowstate.h"
#include "readfiles.h"
#include "tables.h"
#include "resource.h"

namespace morvalin {

namespace {

// Enabled by every good read and grayed by a bad file.
constexpr int VIEW_AND_DISPLAY_ITEMS[] = {
    IDM_MAGNIFY, IDM_SHRINK, IDM_ROTATE_UP, IDM_ROTATE_DOWN, IDM_ROTATE_RIGHT, IDM_ROTATE_LEFT,
    IDM_ROTATION_INCR, IDM_SCREEN_SCALE, IDM_SCREEN_CENTER, IDM_ROTATE_CW, IDM_ROTATE_CCW, IDM_ZONE_VIEW,
    IDM_FACE_VIEW, IDM_LATTICE_VIEW, IDM_HOME, IDM_WINDOW_SIZE, IDM_LIMITS0, IDM_LIMITS1, IDM_LIMITS2,
    IDM_LIMITS3, IDM_LIMITS6, IDM_ELLIPSOID_SIZE, IDM_SET_HOME, IDM_MAKE_MOVIE, IDM_GET_MOVIE, IDM_BONDS,
    IDM_UNIT_CELL, IDM_SPHERES, IDM_ELLIPSOID, IDM_POLYGONS, IDM_ORIENTATION_FIGURE, IDM_LIGHT_POSITION,
    IDM_EDITOR_PARAMETERS, IDM_ATOM_ATTRIBUTES, IDM_DATA_FILE};
constexpr int FILE_ITEMS[] = {IDM_SAVE_BITMAP, IDM_VIEW_BITMAP};
// Report items that need a writable output folder.
constexpr int REPORT_ITEMS[] = {IDM_GEOMETRY_FILE, IDM_UNIT_CELL_CONTENT, IDM_SCREEN_COORDINATES};
constexpr int DISPLACEMENT_ITEMS[] = {IDM_TLS, IDM_DISPLACEMENT_FILE};
constexpr int CHEMICAL_FORMULA = IDM_CHEMICAL_FORMULA;
constexpr int ALTER_PERSPECTIVE = IDM_PERSPECTIVE;
constexpr int LAUNCH_NOLT = IDM_LAUNCH_NOLT;

}  // namespace

void CHECK_IF_TEMPERATURE_FACTORS_EXIST(bool& result) {
    result = false;
    // Type n counts when its first TEMPIN component is positive; one such type is enough. The
    // MAXATOM bound keeps the index inside the table.
    for (int n = 1; n <= NATOM && n <= MAXATOM; ++n)
        if (TEMPIN(1, n) > 0.0f) result = true;
}

void ENABLE_LAUNCH_NOLT_MENU() { MAIN_WINDOW_PORT().enable_item(LAUNCH_NOLT, FILE_EXT_IS(".qem")); }

void APPSTATUSONFILEOPEN() {
    MainWindowPort& ui = MAIN_WINDOW_PORT();
    for (int id : FILE_ITEMS) ui.enable_item(id, true);
    ENABLE_LAUNCH_NOLT_MENU();
    for (int id : VIEW_AND_DISPLAY_ITEMS) ui.enable_item(id, true);
    // The return also skips the displacement and chemical formula items below, so they too keep
    // their state.
    if (NOT_WRITABLE) return;   // the report items keep their state
    for (int id : REPORT_ITEMS) ui.enable_item(id, true);
    bool displacements = false;
    CHECK_IF_TEMPERATURE_FACTORS_EXIST(displacements);
    // Set to the result rather than just enabled, so a file without displacement values grays what
    // an earlier file had enabled.
    for (int id : DISPLACEMENT_ITEMS) ui.enable_item(id, displacements);
    ui.enable_item(CHEMICAL_FORMULA, FILE_EXT_IS(".qem"));
}

void APPSTATUSONBADFILE() {
    MainWindowPort& ui = MAIN_WINDOW_PORT();
    for (int id : FILE_ITEMS) ui.enable_item(id, false);
    for (int id : VIEW_AND_DISPLAY_ITEMS) ui.enable_item(id, false);
    for (int id : REPORT_ITEMS) ui.enable_item(id, false);
    for (int id : DISPLACEMENT_ITEMS) ui.enable_item(id, false);
    ui.enable_item(CHEMICAL_FORMULA, false);
    ui.enable_item(ALTER_PERSPECTIVE, false);
}

}  // namespace morvalin
