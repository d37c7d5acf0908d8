// Context help of the drawing program's dialogs: which topic of the help file Morvalin.hlp belongs
// to each control, and the pop-up request to the Windows help engine.  The tables are plain data so
// that they are checked natively; the request goes through HelpPort, which the Windows shell
// implements with WinHelpA and tests replace with a recorder.
#pragma once
#include <string>

namespace morvalin {

struct DialogRecord;

// Help engine commands as WinHelpA numbers them.
constexpr unsigned HELP_CMD_CONTEXT = 1;        // the full help topic
constexpr unsigned HELP_CMD_CONTEXTPOPUP = 8;   // a pop-up window with the topic

class HelpPort {
public:
    virtual ~HelpPort() = default;
    // Asks the help engine for topic `context` of `file`, owned by the window `owner` (an HWND).
    virtual void winhelp(void* owner, const std::string& file, unsigned command, int context) {}
};

HelpPort& HELP_PORT();
// Installs the port (nullptr: the silent default); returns the previous one.
HelpPort* SET_HELP_PORT(HelpPort* port);

// PROGRAM_FOLDER without trailing blanks followed by "Morvalin.hlp".
std::string HELP_FILE_PATH();

// Context of a control in one of the dialogs bound through the dialog layer (the view, scale and
// limit dialogs, the chemistry dialog and the dialog that asks for the powder program): the listed
// ids and id ranges give their context, every other id the dialog's default.  0 for a dialog that
// has no help table.
int BOUND_DIALOG_HELP_CONTEXT(int dialog, int control);

// Atom Attributes dialog: the context and the help command of a control; some controls have a
// topic of their own for the unit cell when it is the only selected entry.
int ATOM_DIALOG_HELP_CONTEXT(int control, bool unit_cell_alone, unsigned& command);
// Object Attributes dialog (track bars) and Editor Parameters dialog.
int OBJECT_DIALOG_HELP_CONTEXT(int control);
int EDITOR_DIALOG_HELP_CONTEXT(int control);

// The help of the atom and object dialogs: reports a missing help file with "Could Not Find the
// Help File: " and the path; otherwise asks for the topic.
void DIALOG_HELP_CHECKED(void* owner, unsigned command, int context);

// Help routines of the bound dialogs, in the dialog layer's help-routine form.  Each builds the
// help file path, takes the context from its dialog's table and asks for the pop-up, owned by the
// dialog's window; they do not check that the help file exists.
void ROTINCHELPSUB(DialogRecord& dlg, int id, int x, int y);
void ZONEVIEWHELPSUB(DialogRecord& dlg, int id, int x, int y);
void FACEVIEWHELPSUB(DialogRecord& dlg, int id, int x, int y);
void LATTICEVIEWHELPSUB(DialogRecord& dlg, int id, int x, int y);
void SCRSCALEHELPSUB(DialogRecord& dlg, int id, int x, int y);
void IMAGESIZEHELPSUB(DialogRecord& dlg, int id, int x, int y);
void SCRCENHELPSUB(DialogRecord& dlg, int id, int x, int y);
void PERSHELPSUB(DialogRecord& dlg, int id, int x, int y);
void LIMITS_1_HELPSUB(DialogRecord& dlg, int id, int x, int y);
void LIMITS_2_HELPSUB(DialogRecord& dlg, int id, int x, int y);
void LIMITS_3_HELPSUB(DialogRecord& dlg, int id, int x, int y);
void LIMITS_6_HELPSUB(DialogRecord& dlg, int id, int x, int y);
void ELLIPSOIDSIZEHELPSUB(DialogRecord& dlg, int id, int x, int y);
void BROWSE_FOR_NOLT_HELPSUB(DialogRecord& dlg, int id, int x, int y);
void CHEMISTRYHELPSUB(DialogRecord& dlg, int id, int x, int y);

}  // namespace morvalin
