// The seam between the portable half of the dialog layer (QUELMO.cpp) and its window side
// (QUELMO_win.cpp): one interface, QuelmoPort, never null.  Its own routines are the defaults: no
// templates, no windows, and brushes that are plain colour records, so binding and every set and
// get run on records of dialogs that are not shown.  Every program that shows dialogs installs the
// window side's port at start-up (INSTALL_QUELMO_WINDOW_PORT).  Tests install a port of their own
// that supplies templates and records the bad-style report.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "QUELMO.h"

namespace morvalin {

class QuelmoPort {
public:
    virtual ~QuelmoPort() = default;
    // Finds template `id` of `module`: its bytes and size.  False when it cannot be found or loaded
    // (the default has no templates).
    virtual bool load_template(int id, void* module, const void** data, std::size_t* size);
    // Shows the bad-style box; the program ends when it returns.  The default writes the text on
    // stderr.
    virtual void report_bad_style(const std::string& text, const std::string& caption);
    // Solid brushes for background colours: create, delete, and the colour of a brush.  By default
    // a brush is just the colour it was made from.
    virtual std::int32_t create_brush(std::int32_t colour);
    virtual void delete_brush(std::int32_t brush) {}
    virtual std::int32_t brush_colour(std::int32_t brush);
    // Transfer of one control (position in `controls`) of a shown dialog.
    virtual void data2dialog(DialogRecord& dlg, int pos) {}
    virtual void dialog2data(DialogRecord& dlg, int pos) {}
    // Replaces line `item` (from 1) of the list box at `pos` of a shown dialog in its window by the
    // record's text of that line, keeping the line's selection; the other lines are not touched.
    // False when the window cannot take one line alone (the default: no windows); the whole control
    // is then pushed instead.
    virtual bool list_line2dialog(DialogRecord& dlg, int pos, int item) { return false; }
    // Closes the shown dialog (DLGEXIT's window part).
    virtual void exit_dialog(DialogRecord& dlg) {}
    // Hides (show false) or shows the child dialog `child_id` of the tab control `tab_id` of a shown
    // dialog; nothing when the dialog has no such control window.
    virtual void tab_show(DialogRecord& dlg, int tab_id, int child_id, bool show) {}
};

// The port in force.
QuelmoPort& QUELMO_PORT();
// Installs a port (nullptr: the default); returns the previous one (nullptr for the default).  The
// port must live as long as it is installed.
QuelmoPort* SET_QUELMO_PORT(QuelmoPort* port);

}  // namespace morvalin
