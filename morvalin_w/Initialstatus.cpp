/*
 * Turns menu items on or off through the shell port to match the outcome of reading a data file. A
 * good read leads to APPSTATUSONFILEOPEN, a bad one to BAD_FILE_STATE_AFTER_MESSAGE, which grays
 * the items through APPSTATUSONBADFILE and then resets the window.
 */
#include "Initialstatus.h"

#include "shellport.h"
#include "displaysettings.h"
#include "readfiles.h"
#include "tables.h"

namespace morvalin {

namespace {

// Enabled by every good read and grayed by a bad file.
constexpr int VIEW_AND_DISPLAY_ITEMS[] = {
    30023, 30024, 30028, 30029, 30025, 30026, 30046, 30050, 30052, 30038, 30037, 30047, 30048, 30049,
    30035, 30051, 30059, 30060, 30061, 30062, 30063, 30088, 30092, 30089, 30091, 30039, 30040, 30041,
    30043, 30042, 30054, 30094, 30087, 30022, 30064};
constexpr int FILE_ITEMS[] = {30004, 30005};
// Report items that need a writable output folder.
constexpr int REPORT_ITEMS[] = {30069, 30071, 30121};
constexpr int DISPLACEMENT_ITEMS[] = {30111, 30086};
constexpr int CHEMICAL_FORMULA = 30110;
constexpr int ALTER_PERSPECTIVE = 30053;
constexpr int LAUNCH_NOLT = 30119;

}  // namespace

// Atoms are counted from 1, and the loop stops at MAXATOM even if NATOM is larger. With no atoms
// the result is false.
void CHECK_IF_TEMPERATURE_FACTORS_EXIST(bool& result) {
    result = false;
    for (int n = 1; n <= NATOM && n <= MAXATOM; ++n)
        if (TEMPIN(1, n) > 0.0f) result = true;
}

void ENABLE_LAUNCH_NOLT_MENU() { SHELL_PORT().enable_item(LAUNCH_NOLT, FILE_EXT_IS(".qem")); }

void APPSTATUSONFILEOPEN() {
    ShellPort& ui = SHELL_PORT();
    for (int id : FILE_ITEMS) ui.enable_item(id, true);
    ENABLE_LAUNCH_NOLT_MENU();
    for (int id : VIEW_AND_DISPLAY_ITEMS) ui.enable_item(id, true);
    // Leaving here also skips the displacement items and the chemical formula below.
    if (NOT_WRITABLE) return;   // the report items keep their state
    for (int id : REPORT_ITEMS) ui.enable_item(id, true);
    bool displacements = false;
    CHECK_IF_TEMPERATURE_FACTORS_EXIST(displacements);
    for (int id : DISPLACEMENT_ITEMS) ui.enable_item(id, displacements);
    ui.enable_item(CHEMICAL_FORMULA, FILE_EXT_IS(".qem"));
}

// LAUNCH_NOLT is not touched here and keeps its last state.
void APPSTATUSONBADFILE() {
    ShellPort& ui = SHELL_PORT();
    for (int id : FILE_ITEMS) ui.enable_item(id, false);
    for (int id : VIEW_AND_DISPLAY_ITEMS) ui.enable_item(id, false);
    for (int id : REPORT_ITEMS) ui.enable_item(id, false);
    for (int id : DISPLACEMENT_ITEMS) ui.enable_item(id, false);
    ui.enable_item(CHEMICAL_FORMULA, false);
    ui.enable_item(ALTER_PERSPECTIVE, false);
}

void BAD_FILE_STATE_AFTER_MESSAGE() {
    // For a dataset number other than 0 the menus, title and open flag stay as they are.
    if (DATASET_NO != 0) return;
    APPSTATUSONBADFILE();
    SHELL_PORT().set_title("MORVALIN");
    FILE_IS_OPEN = false;
    SHELL_PORT().invalidate();
}

}  // namespace morvalin
