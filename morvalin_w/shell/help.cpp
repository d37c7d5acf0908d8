#include "help.h"

#include "QUELMO.h"
#include "filenames.h"
#include "fixedtext.h"
#include "folders.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {

HelpPort g_silent;
HelpPort* g_port = &g_silent;

struct IdRange {
    int first, last, context;
};

struct DialogHelp {
    int dialog;
    int default_context;
    IdRange ranges[3];   // unused slots have context 0
};

// One row per bound dialog: the ids or id ranges (inclusive) with a topic of their own, and the
// topic of every other control and of the dialog itself.
constexpr DialogHelp BOUND_HELP[] = {
    {107, 49, {}},                                          // rotation increment
    {108, 1017, {{1048, 1050, 67}, {1058, 1060, 70}}},      // zone: u v w; buttons a b c
    {109, 1006, {{1050, 1052, 37}, {1059, 1061, 40}}},      // face: h k l; buttons a* b* c*
    {111, 1008, {{1050, 1052, 45}}},                        // lattice plane: h k l
    {112, 54, {}},                                          // screen scale
    {113, 1007, {{1061, 1061, 43}, {1062, 1062, 44}}},      // window size: horizontal, vertical
    {114, 1011, {{1062, 1064, 51}, {1122, 1122, 50}}},      // screen centre: x y z; atom list
    {115, 48, {}},                                          // perspective
    {117, 55, {{1088, 1088, 101}, {1089, 1089, 102}, {1090, 1090, 103}}},   // limits, item 1
    {118, 56, {}},                                          // limits, item 2
    {119, 58, {}},                                          // limits, item 3
    {120, 61, {}},                                          // limits, item 6
    {144, 1005, {{1128, 1128, 36}}},                        // ellipsoid size: probability
    {152, 47, {}},                                          // the powder program's location
    {153, 106, {}},                                         // chemistry
};

void bound_help(DialogRecord& dlg, int dialog, int id) {
    HELP_PORT().winhelp(dlg.window, HELP_FILE_PATH(), HELP_CMD_CONTEXTPOPUP, BOUND_DIALOG_HELP_CONTEXT(dialog, id));
}

}  // namespace

HelpPort& HELP_PORT() { return *g_port; }

HelpPort* SET_HELP_PORT(HelpPort* port) {
    HelpPort* old = g_port;
    g_port = port ? port : &g_silent;
    return old == &g_silent ? nullptr : old;
}

std::string HELP_FILE_PATH() { return JOIN_PATH(trimmed_view(PROGRAM_FOLDER, PATHLEN), "Morvalin.hlp"); }

int BOUND_DIALOG_HELP_CONTEXT(int dialog, int control) {
    for (const DialogHelp& d : BOUND_HELP) {
        if (d.dialog != dialog) continue;
        for (const IdRange& r : d.ranges)
            if (r.context != 0 && control >= r.first && control <= r.last) return r.context;
        return d.default_context;
    }
    return 0;
}

int ATOM_DIALOG_HELP_CONTEXT(int control, bool unit_cell_alone, unsigned& command) {
    command = HELP_CMD_CONTEXTPOPUP;
    switch (control) {
    case 1040: return 30;                          // the list of entries
    case 1070: return 31;                          // size
    case 1039: return unit_cell_alone ? 46 : 32;   // shape, or On/Off of the cell
    case 1072: return unit_cell_alone ? 39 : 33;   // bond radius, or coloured length
    case 1149: return unit_cell_alone ? 39 : 34;   // colour swatch, or the tricolour bands
    case 1041: return 35;                          // Save
    case 1088:
    case 1089: return unit_cell_alone ? 39 : 38;   // cation/anion, or tricolour/unicolour
    default:
        command = HELP_CMD_CONTEXT;
        return 105;
    }
}

int OBJECT_DIALOG_HELP_CONTEXT(int control) {
    switch (control) {
    case 1091: return 73;   // ambient
    case 1093: return 74;   // diffuse
    case 1094: return 75;   // specular
    case 1098: return 76;   // shine
    case 1123: return 77;   // resolution
    default: return 1018;
    }
}

int EDITOR_DIALOG_HELP_CONTEXT(int control) {
    switch (control) {
    case 1088:
    case 1089: return 29;   // sort order
    case 1116: return 26;   // editor path
    case 1117: return 27;   // Browse
    case 1118:
    case 1119:
    case 1120: return 28;   // decimals and their buttons
    default: return 1003;
    }
}

void DIALOG_HELP_CHECKED(void* owner, unsigned command, int context) {
    const std::string file = HELP_FILE_PATH();
    if (!FILE_EXISTS(file)) {
        ERROR_MESSAGE("Could Not Find the Help File: " + file);
        return;
    }
    HELP_PORT().winhelp(owner, file, command, context);
}

void ROTINCHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 107, id); }
void ZONEVIEWHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 108, id); }
void FACEVIEWHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 109, id); }
void LATTICEVIEWHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 111, id); }
void SCRSCALEHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 112, id); }
void IMAGESIZEHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 113, id); }
void SCRCENHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 114, id); }
void PERSHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 115, id); }
void LIMITS_1_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 117, id); }
void LIMITS_2_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 118, id); }
void LIMITS_3_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 119, id); }
void LIMITS_6_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 120, id); }
void ELLIPSOIDSIZEHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 144, id); }
void BROWSE_FOR_NOLT_HELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 152, id); }
void CHEMISTRYHELPSUB(DialogRecord& dlg, int id, int, int) { bound_help(dlg, 153, id); }

}  // namespace morvalin
