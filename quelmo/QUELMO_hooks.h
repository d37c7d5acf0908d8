// The seams between the portable half of the dialog layer (QUELMO.cpp) and its window side
// (QUELMO_win.cpp).  The window side installs its routines when it is linked; native builds keep the
// defaults: no templates, no windows, and brushes that are plain colour records, so binding and every
// set and get run on records of dialogs that are not shown.  Tests replace the template loader and
// the bad-style report.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "QUELMO.h"

namespace morvalin {

struct QuelmoHooks {
    // Finds template `id` of `module`: its bytes and size.  False when it cannot be found or loaded.
    bool (*load_template)(int id, void* module, const void** data, std::size_t* size);
    // Shows the bad-style box; the program ends when it returns.
    void (*report_bad_style)(const std::string& text, const std::string& caption);
    // Solid brushes for background colours: create, delete, and the colour of a brush.
    std::int32_t (*create_brush)(std::int32_t colour);
    void (*delete_brush)(std::int32_t brush);
    std::int32_t (*brush_colour)(std::int32_t brush);
    // Transfer of one control (position in `controls`) of a shown dialog.
    void (*data2dialog)(DialogRecord& dlg, int pos);
    void (*dialog2data)(DialogRecord& dlg, int pos);
    // Closes the shown dialog (DLGEXIT's window part).
    void (*exit_dialog)(DialogRecord& dlg);
    // Hides (show false) or shows the child dialog `child_id` of the tab control `tab_id` of a shown
    // dialog; nothing when the dialog has no such control window.
    void (*tab_show)(DialogRecord& dlg, int tab_id, int child_id, bool show);
};

// The hooks in force; the window side fills them in at start-up.
QuelmoHooks& quelmo_hooks();

#ifdef _WIN32
// The window side's routines (QUELMO_win.cpp); the hooks take them on first use, so every program
// that binds a dialog links the window side too.
void quelmo_install_window_hooks(QuelmoHooks& hooks);
#endif

// Default bad-style report: the text on stderr.  Then the program ends.
void quelmo_default_bad_style(const std::string& text, const std::string& caption);

}  // namespace morvalin
