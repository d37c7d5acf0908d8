// The file dialogs and the recent-file menu of the powder program.  Windows only; the opening of
// the file chosen is openfilestuff.h.
#pragma once
#include <windows.h>

namespace nolt {

// Rebuilds the recent-file items IDM_RECENT1 to IDM_RECENT5 of the File menu, inserted before "E&xit", from
// RECENT_FILES (the shared routine of shell_win.h with the powder program's numbers).
void UPDATE_COLUMN1();
// The common open (kind 0) and save-bitmap (kind 2) dialogs; result in DIALOG_FILE and FILE_CHOSEN.
void GETAFILENAME(int kind);
// The modal dialog that opens a file dialog while it is up (null: the frame window owns them).
extern HWND FILE_DIALOG_OWNER;
// The owner of a file dialog opened now: FILE_DIALOG_OWNER, or the frame window.
HWND FILE_DIALOG_OWNER_WINDOW();
// Makes a modal dialog the owner of the file dialogs opened while this lives.  The dialog is then
// disabled under them, so that none of its buttons opens a second one, and closing them enables
// that dialog again while the frame window stays disabled behind it.
class FileDialogOwner {
public:
    explicit FileDialogOwner(HWND dialog) : previous_(FILE_DIALOG_OWNER) { FILE_DIALOG_OWNER = dialog; }
    ~FileDialogOwner() { FILE_DIALOG_OWNER = previous_; }
    FileDialogOwner(const FileDialogOwner&) = delete;
    FileDialogOwner& operator=(const FileDialogOwner&) = delete;

private:
    HWND previous_;
};

}  // namespace nolt
