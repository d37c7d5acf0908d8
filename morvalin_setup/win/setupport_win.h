// The setup program's port on the system: folder calls, boxes without owner, the quit message,
// the New Folder dialog owned by the setup dialog and the shell's folder browser.
#pragma once
#include <windows.h>

#include <string>

#include "setupport.h"

namespace setup {

class WinSetupPort : public SetupPort {
public:
    // start_folder: the current folder when the program started; relative folder texts mean a
    // folder below it.
    explicit WinSetupPort(std::string start_folder) : start_folder_(std::move(start_folder)) {}
    void create_folder(const std::string& path) override;
    FolderTest set_current_folder(const std::string& path) override;
    std::string full_path(const std::string& path) override;
    int message_box(Box kind, const std::string& text, const std::string& caption) override;
    void post_quit(int code) override;
    int run_modal(morvalin::DialogRecord& dlg) override;
    std::string browse_folder(const std::string& selection) override;

private:
    std::string start_folder_;
};

// The callback of the folder browser: once the browser is initialised it selects the folder of the
// previous browse.  Always 0.
int CALLBACK browsecallbackproc(HWND window, UINT message, LPARAM parameter, LPARAM data);

}  // namespace setup
