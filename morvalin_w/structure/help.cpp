/*
 * Turns a dialog control into a help topic number and passes it, with the help file path, to the
 * installed port. The bound dialogs go through bound_help, which searches BOUND_HELP. The atom,
 * object and editor dialogs have switch functions that return the number, and DIALOG_HELP_CHECKED
 * sends the request for a number it is given. Only that second route tests for the help file
 * first.
 */
#include "help.h"

#include "QUELMO.h"
#include "filenames.h"
#include "fixedtext.h"
#include "folders.h"
#include "port.h"
#include "resource.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {

common::Port<HelpPort> help_port;

// A single control is written with first equal to last. The comparison is numeric, so a new
// control id that falls between IDC_ZONE_U and IDC_ZONE_W would take their topic in the zone
// dialog.
struct IdRange {
    int first, last, context;
};

// A row may list fewer than three ranges; aggregate initialisation fills the rest with zeros,
// which is what marks them unused.
struct DialogHelp {
    int dialog;
    int default_context;
    IdRange ranges[3];   // unused slots have context 0
};

// One row per bound dialog: the ids or id ranges (inclusive) with a topic of their own, and the
// topic of every other control and of the dialog itself.
constexpr DialogHelp BOUND_HELP[] = {
    {IDD_ROTATION_STEP, 49, {}},
    {IDD_ZONE_VIEW, 1017, {{IDC_ZONE_U, IDC_ZONE_W, 67}, {IDC_ZONE_A, IDC_ZONE_C, 70}}},
    {IDD_FACE_VIEW, 1006, {{IDC_FACE_H, IDC_FACE_L, 37}, {IDC_FACE_A, IDC_FACE_C, 40}}},
    {IDD_LATTICE_VIEW, 1008, {{IDC_PLANE_H, IDC_PLANE_L, 45}}},
    {IDD_SCREEN_SCALE, 54, {}},
    {IDD_WINDOW_SIZE, 1007, {{IDC_WINDOW_WIDTH, IDC_WINDOW_WIDTH, 43}, {IDC_WINDOW_HEIGHT, IDC_WINDOW_HEIGHT, 44}}},
    {IDD_SCREEN_CENTRE, 1011, {{IDC_CENTRE_X, IDC_CENTRE_Z, 51}, {IDC_CENTRE_ATOMS, IDC_CENTRE_ATOMS, 50}}},
    {IDD_PERSPECTIVE, 48, {}},
    {IDD_LIMITS1, 55, {{IDC_BY_LATTICE, IDC_BY_LATTICE, 101}, {IDC_BY_DISTANCE, IDC_BY_DISTANCE, 102},
                       {IDC_BY_FRACTION, IDC_BY_FRACTION, 103}}},
    {IDD_LIMITS2, 56, {}},
    {IDD_LIMITS3, 58, {}},
    {IDD_LIMITS6, 61, {}},
    {IDD_ELLIPSOID_SIZE, 1005, {{IDC_PROBABILITY, IDC_PROBABILITY, 36}}},
    {IDD_NOLT_NOT_FOUND, 47, {}},
    {IDD_CHEMISTRY, 106, {}},
};

void bound_help(DialogRecord& dlg, int dialog, int id) {
    HELP_PORT().winhelp(dlg.window, HELP_FILE_PATH(), HELP_CMD_CONTEXTPOPUP, BOUND_DIALOG_HELP_CONTEXT(dialog, id));
}

}  // namespace

HelpPort& HELP_PORT() { return help_port.get(); }
HelpPort* SET_HELP_PORT(HelpPort* port) { return help_port.install(port); }

// PROGRAM_FOLDER is padded with blanks and has no terminating null, so its length goes along with
// it, and the padding must be cut or it would stand between folder and file name.
std::string HELP_FILE_PATH() { return JOIN_PATH(trimmed_view(PROGRAM_FOLDER, PATHLEN), "Morvalin.hlp"); }

// The first row with the dialog's id decides, so a second row for the same dialog would not be
// reached.
int BOUND_DIALOG_HELP_CONTEXT(int dialog, int control) {
    for (const DialogHelp& d : BOUND_HELP) {
        if (d.dialog != dialog) continue;
        // The context test keeps zero-filled slots from matching control 0. For IDD_ROTATION_STEP,
        // control 0 therefore gives the default 49 and not the 0 of an empty slot.
        for (const IdRange& r : d.ranges)
            if (r.context != 0 && control >= r.first && control <= r.last) return r.context;
        return d.default_context;
    }
    // bound_help passes a 0 on unchecked, so a dialog that gets a help routine below also needs a
    // row in the table.
    return 0;
}

// The command is set on every path, so the caller need not initialise it. With the unit cell
// alone, the bond radius, swatch, cation and anion controls share topic 39, while the list, size
// and save controls keep their usual ones.
int ATOM_DIALOG_HELP_CONTEXT(int control, bool unit_cell_alone, unsigned& command) {
    command = HELP_CMD_CONTEXTPOPUP;
    switch (control) {
    case IDC_ATOM_LIST: return 30;
    case IDC_ATOM_SIZE: return 31;
    case IDC_ATOM_SHAPE: return unit_cell_alone ? 46 : 32;     // shape, or On/Off of the cell
    case IDC_BOND_RADIUS: return unit_cell_alone ? 39 : 33;    // bond radius, or coloured length
    case IDC_ATOM_SWATCH: return unit_cell_alone ? 39 : 34;    // colour swatch, or the tricolour bands
    case IDC_ATOM_SAVE: return 35;
    case IDC_CATION:
    case IDC_ANION: return unit_cell_alone ? 39 : 38;          // cation/anion, or tricolour/unicolour
    default:
        // Controls without a topic of their own open the full topic instead of a pop-up.
        command = HELP_CMD_CONTEXT;
        return 105;
    }
}

// Unlike the atom dialog's function, this one and the next return only the number, so the choice
// of help command is left to the caller.
int OBJECT_DIALOG_HELP_CONTEXT(int control) {
    switch (control) {
    case IDC_AMBIENT: return 73;
    case IDC_DIFFUSE: return 74;
    case IDC_SPECULAR: return 75;
    case IDC_SHINE: return 76;
    case IDC_RESOLUTION: return 77;
    default: return 1018;
    }
}

int EDITOR_DIALOG_HELP_CONTEXT(int control) {
    switch (control) {
    case IDC_SORT_BY_LENGTH:
    case IDC_SORT_BY_NUMBER: return 29;
    case IDC_EDITOR_PATH: return 26;
    case IDC_EDITOR_BROWSE: return 27;
    case IDC_DECIMALS:
    case IDC_DECIMALS_UP:
    case IDC_DECIMALS_DOWN: return 28;
    default: return 1003;
    }
}

void DIALOG_HELP_CHECKED(void* owner, unsigned command, int context) {
    // One copy of the path serves the test, the message and the request, so the file reported
    // missing is the one that was looked for.
    const std::string file = HELP_FILE_PATH();
    if (!FILE_EXISTS(file)) {
        ERROR_MESSAGE("Could Not Find the Help File: " + file);
        return;
    }
    HELP_PORT().winhelp(owner, file, command, context);
}

// Each of these routines fixes the dialog id whose row is searched. The two unnamed arguments
// complete the common signature and are not needed, as the request carries no position.
void ROTINCHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_ROTATION_STEP, id); }
void ZONEVIEWHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_ZONE_VIEW, id); }
void FACEVIEWHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_FACE_VIEW, id); }
void LATTICEVIEWHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_LATTICE_VIEW, id); }
void SCRSCALEHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_SCREEN_SCALE, id); }
void IMAGESIZEHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_WINDOW_SIZE, id); }
void SCRCENHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_SCREEN_CENTRE, id); }
void PERSHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_PERSPECTIVE, id); }
void LIMITS_1_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_LIMITS1, id); }
void LIMITS_2_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_LIMITS2, id); }
void LIMITS_3_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_LIMITS3, id); }
void LIMITS_6_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_LIMITS6, id); }
void ELLIPSOIDSIZEHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_ELLIPSOID_SIZE, id); }
void BROWSE_FOR_NOLT_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_NOLT_NOT_FOUND, id); }
void CHEMISTRYHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, IDD_CHEMISTRY, id); }

}  // namespace morvalin
