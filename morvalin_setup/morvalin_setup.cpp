/*
 * Lets the user choose a folder and records it in setup.ini. SETUP_PREPARE must run first: it sets
 * PROGRAM_FOLDER, both the fallback choice and the place of setup.ini, and binds the other
 * routines to the dialog's controls. Browsing and New Folder leave their result in the edit box,
 * which is the text OK reads back, tests and records. The path texts at file level carry values
 * from one routine call to the next.
 */
#include "morvalin_setup.h"

#include <string>

#include "filenames.h"
#include "resource.h"
#include "setupport.h"

namespace setup {

using morvalin::DialogRecord;

PathText PROGRAM_FOLDER;
PathText SETUP_FOLDER;
PathText NEW_FOLDER_PARENT;
PathText NEW_FOLDER_NAME;
PathText NEW_FOLDER_PREVIEW;
PathText BROWSE_PATH;
DialogRecord SETUP_DIALOG;
DialogRecord NEW_FOLDER_DIALOG;

bool SETUP_PREPARE(std::string_view executable_path) {
    PROGRAM_FOLDER = FOLDER_OF(executable_path);
    BROWSE_PATH.clear();
    if (!morvalin::DLGINIT(IDD_SETUP, SETUP_DIALOG)) return false;
    morvalin::DLGSETSUB(SETUP_DIALOG, IDD_SETUP, MORVALIN_SETUPSUB);
    morvalin::DLGSETSUB(SETUP_DIALOG, IDC_SETUP_OK, MORVALIN_SETUPAPPLY);
    morvalin::DLGSETSUB(SETUP_DIALOG, IDC_BROWSE, MORVALIN_SETUP_ONBROWSE);
    morvalin::DLGSETSUB(SETUP_DIALOG, IDC_NEWFOLDER, ON_NEWFOLDER);
    morvalin::DLGSETCHAR(SETUP_DIALOG, IDC_FOLDER, PROGRAM_FOLDER.trim());
    return true;
}

void MORVALIN_SETUPSUB(DialogRecord&, int, int kind) {
    if (kind == morvalin::EVT_CLOSED) SETUP_PORT().post_quit(0);
}

void MORVALIN_SETUPAPPLY(DialogRecord& dlg, int, int) {
    SetupPort& port = SETUP_PORT();
    morvalin::DLGGETCHAR(dlg, IDC_FOLDER, SETUP_FOLDER);
    const std::string typed = SETUP_FOLDER.str();
    // A folder relative to the current folder or drive would mean another folder to the drawing
    // program, whose current folder differs: its full path is tested and recorded.
    std::string folder = typed;
    if (!folder.empty() && !IS_FULL_PATH(folder)) folder = port.full_path(folder);
    // Measured before anything is created: 254 characters pass, 255 leave the dialog open and the
    // disk untouched.
    if (static_cast<int>(folder.size()) > MAX_SETUP_FOLDER) {
        port.message_box(Box::Ok, std::string(TOO_LONG_TEXT), std::string(ERROR_CAPTION));
        return;
    }
    // An empty entry skips both calls below and so counts as Missing.
    FolderTest outcome = FolderTest::Missing;
    if (!folder.empty()) {
        port.create_folder(folder);
        outcome = port.set_current_folder(folder);
    }
    if (outcome != FolderTest::Ok) {
        port.message_box(Box::Ok, typed, std::string(FOLDER_TEST_CAPTION(outcome)));
        // A failed test does not end the routine: the program folder replaces the entry and goes
        // on to be recorded.
        folder = PROGRAM_FOLDER.str();
        morvalin::DLGSETCHAR(dlg, IDC_FOLDER, folder);
    }
    SETUP_FOLDER = folder;
    std::string line;
    if (!SETUP_INI_LINE(folder, line)) {
        port.message_box(Box::Ok, std::string(TOO_LONG_TEXT), std::string(ERROR_CAPTION));
        return;
    }
    if (!WRITE_SETUP_INI(PROGRAM_FOLDER.trim(), line)) {
        // The dialog stays open: the user may choose another folder or try again.
        port.message_box(Box::YesNo, std::string(WRITE_FAILED_TEXT), std::string(ERROR_CAPTION));
        return;
    }
    port.post_quit(0);
}

void MORVALIN_SETUP_ONBROWSE(DialogRecord& dlg, int, int kind) {
    if (kind != morvalin::EVT_CLICKED) return;
    // The browser opens on the folder of the previous browse, not on the edit box's folder.
    const std::string chosen = SETUP_PORT().browse_folder(BROWSE_PATH.str());
    // A cancelled browse returns an empty path, so it also blanks the start selection of the next
    // one.
    BROWSE_PATH = chosen;
    morvalin::DLGSETCHAR(dlg, IDC_FOLDER, chosen.empty() ? PROGRAM_FOLDER.trim() : std::string_view(chosen));
}

void ON_NEWFOLDER(DialogRecord& dlg, int, int) {
    morvalin::DLGGETCHAR(dlg, IDC_FOLDER, NEW_FOLDER_PARENT);
    if (!morvalin::DLGINIT(IDD_NEWFOLDER, NEW_FOLDER_DIALOG)) return;
    morvalin::DLGSETSUB(NEW_FOLDER_DIALOG, IDC_NAME, UPDATEPATHNAME);
    morvalin::DLGSETCHAR(NEW_FOLDER_DIALOG, IDC_PREVIEW, NEW_FOLDER_PARENT.trim());
    // Any other result, -1 included, leaves the parent as it was read, so the edit box gets the
    // same folder back.
    if (SETUP_PORT().run_modal(NEW_FOLDER_DIALOG) == 1) {
        morvalin::DLGGETCHAR(NEW_FOLDER_DIALOG, IDC_NAME, NEW_FOLDER_NAME);
        NEW_FOLDER_PARENT = JOIN_NEW_FOLDER(NEW_FOLDER_PARENT.view(), NEW_FOLDER_NAME.view());
    }
    // The folder is created by OK of the setup dialog, not here.
    morvalin::DLGUNINIT(NEW_FOLDER_DIALOG);
    morvalin::DLGSETCHAR(dlg, IDC_FOLDER, NEW_FOLDER_PARENT.trim());
}

void UPDATEPATHNAME(DialogRecord& dlg, int, int) {
    morvalin::DLGGETCHAR(dlg, IDC_NAME, NEW_FOLDER_NAME);
    // Joined afresh from the unchanged parent at each change: with parent C:\out, typing a and
    // then ab shows C:\out\a, then C:\out\ab.
    NEW_FOLDER_PREVIEW = JOIN_NEW_FOLDER(NEW_FOLDER_PARENT.view(), NEW_FOLDER_NAME.view());
    morvalin::DLGSETCHAR(dlg, IDC_PREVIEW, NEW_FOLDER_PREVIEW.trim());
}

}  // namespace setup
