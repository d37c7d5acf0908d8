// The portable shell's connections to the scene and to the message routines: the data-set reading,
// the menu states, the display-style switch and the view-direction read-out, with the window title
// and repaint through the shell's window port.
#include "install_ports.h"

#include "Initialstatus.h"
#include "edit.h"
#include "readfiles.h"
#include "sceneports.h"
#include "shellport.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {
// The scene's calls into the shell: its own routines, and the window title and repaint through the
// port (until the window side installs the scene's window services for the drawing window).
class ShellScene : public SceneShell, public SceneWindow {
public:
    void READ_DATA_FILE(bool& ok, char (*titles)[TITLELEN], int len) override {
        morvalin::READ_DATA_FILE(ok, titles, len);
    }
    void APPSTATUSONFILEOPEN() override { morvalin::APPSTATUSONFILEOPEN(); }
    void APPSTATUSONBADFILE() override { morvalin::APPSTATUSONBADFILE(); }
    void UPDATE_ATOM_ATTRIBUTES(int mode) override { morvalin::UPDATE_ATOM_ATTRIBUTES(mode); }
    void DISPLAY_VIEW_DIRECTION() override { morvalin::DISPLAY_VIEW_DIRECTION(); }
    void SET_MAIN_TITLE(const char* text) override { SHELL_PORT().set_title(text); }
    void INVALIDATE_MAIN() override { SHELL_PORT().invalidate(); }
};
ShellScene g_scene;

// Messages 13 and 19: the data file in the outside editor, then the bad-file state.
struct ShellFollowUp : MessageFollowUp {
    void edit_data_file() override { EDIT_DATA_FILE(); }
    void bad_file_state() override { BAD_FILE_STATE_AFTER_MESSAGE(); }
};
ShellFollowUp g_follow_up;
}  // namespace

void INSTALL_SHELL_PORTS() {
    SET_SCENE_SHELL(&g_scene);
    SET_SCENE_WINDOW(&g_scene);
    SET_MESSAGE_FOLLOW_UP(&g_follow_up);
}

}  // namespace morvalin
