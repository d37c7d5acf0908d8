// The portable shell's connections to the scene and to the message routines: the data-set reading
// from the structure file, the menu states, the display-style switch and the view-direction
// read-out.
#include "install_ports.h"

#include "Initialstatus.h"
#include "edit.h"
#include "readfiles.h"
#include "sceneports.h"
#include "vrekfeedback.h"

namespace morvalin {

namespace {
// The scene's calls into the shell's own routines.
class ShellScene : public SceneShell {
public:
    void READ_DATA_FILE(bool& ok, char (*titles)[TITLELEN], int len) override {
        morvalin::READ_DATA_FILE(ok, titles, len);
    }
    void APPSTATUSONFILEOPEN() override { morvalin::APPSTATUSONFILEOPEN(); }
    void APPSTATUSONBADFILE() override { morvalin::APPSTATUSONBADFILE(); }
    void UPDATE_ATOM_ATTRIBUTES(int mode) override { morvalin::UPDATE_ATOM_ATTRIBUTES(mode); }
    void DISPLAY_VIEW_DIRECTION() override { morvalin::DISPLAY_VIEW_DIRECTION(); }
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
    SET_DATASET_SOURCE(&STRUCTURE_FILE_SOURCE());
    SET_MESSAGE_FOLLOW_UP(&g_follow_up);
}

}  // namespace morvalin
