// The main window as the portable code asks for it: its menu, title, status bar and file dialogs
// for the shell logic (settings files, file opening, data sets, menu states), and the title,
// repaint, cursor, status bar and input drain of the scene's redraw driver.  The Windows side
// implements it on the main window; tests put a recorder in its place.  Every operation does
// nothing by default, which is what the logic expects before the main window exists.  It stands
// with the scene, the lowest room that uses it.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace morvalin {

enum class FileDialogKind { Structure = 0, Bitmap = 2, Executable = 3 };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Structure;
    bool save = false;               // the save dialog instead of the open dialog
    std::string start_folder;        // without trailing blanks
    std::string proposed_name;       // without trailing blanks
    std::string title;
    std::string filter;              // pairs separated by '|'
    std::string default_extension;   // without a dot, empty for none
};

class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;
    // Main-menu items by command number.
    virtual void enable_item(int id, bool enabled) {}
    virtual void check_item(int id, bool checked) {}
    // Rebuilds the recent-file items of the File menu: (command number, text) in menu order.
    virtual void set_recent_items(const std::vector<std::pair<int, std::string>>& items) {}
    virtual void set_title(const std::string& title) {}
    virtual void show_maximized() {}
    // Invalidates the whole client area with erasing.
    virtual void invalidate() {}
    virtual void set_status_text(int part, const std::string& text) {}
    // The status bar as one part spanning its width, showing text (the scene's fallback notices).
    virtual void status_single_part(const std::string& text) {}
    // Wait cursor on, or the arrow cursor back.
    virtual void set_wait_cursor(bool wait) {}
    // Removes queued messages without dispatching them until the queue is empty or a paint message
    // was removed (input given while a frame was drawn has no effect).
    virtual void drain_input() {}
    // Runs the open or save dialog; true and the chosen full path when a file was chosen.
    virtual bool file_dialog(const FileDialogRequest& request, std::string& chosen) { return false; }
};

MainWindowPort& MAIN_WINDOW_PORT();
// Installs the port (nullptr: the silent default); returns the previous one.
MainWindowPort* SET_MAIN_WINDOW_PORT(MainWindowPort* port);

}  // namespace morvalin
