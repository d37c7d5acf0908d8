// The window side of the setup program, as its dialog routines ask for it: the folder calls of the
// system, message boxes without owner, the end of the message loop, the New Folder dialog and the
// folder browser.  The Windows program installs its implementation at start; tests install a
// recorder.  Every operation does nothing by default.
#pragma once
#include <string>

#include "QUELMO.h"
#include "setup_ini.h"

namespace setup {

enum class Box { Ok, YesNo };
constexpr int BOX_OK = 1;
constexpr int BOX_NO = 7;

class SetupPort {
public:
    virtual ~SetupPort() = default;
    // Creates the last component of the folder; the outcome is not looked at.
    virtual void create_folder(const std::string& path) {}
    // Makes the folder the current folder of the process.
    virtual FolderTest set_current_folder(const std::string& path) { return FolderTest::Missing; }
    // The full path of a folder text that depends on the current folder or drive, resolved against
    // the folder the program was started in.
    virtual std::string full_path(const std::string& path) { return path; }
    // A message box without owner; the answer as Windows numbers it.
    virtual int message_box(Box kind, const std::string& text, const std::string& caption) {
        return kind == Box::YesNo ? BOX_NO : BOX_OK;
    }
    // Ends the message loop with the exit code.
    virtual void post_quit(int code) {}
    // Runs the bound dialog modally, owned by the setup dialog; its return value, -1 when it cannot
    // be shown.
    virtual int run_modal(morvalin::DialogRecord& dlg) { return -1; }
    // Runs the folder browser, which opens with `selection` selected (nothing selected when empty);
    // the file-system path of the chosen folder, empty when cancelled or when it has none.
    virtual std::string browse_folder(const std::string& selection) { return ""; }
};

SetupPort& SETUP_PORT();
// Installs the port (nullptr: the silent default); returns the previous one.
SetupPort* SET_SETUP_PORT(SetupPort* port);

}  // namespace setup
