// QUELMO: the dialog binding layer.  A program shows a dialog template from its resources without a
// dialog procedure of its own: it binds the template to a dialog record (DLGINIT), stores values and
// callback routines for the controls by control id, shows the dialog modal or modeless (QUELMO_win.h)
// and reads the values back when the user is done.
//
// This header is the portable half: the records, the control, index and event kinds, template
// reading, binding, the value lists and every set and get.  It has no <windows.h>, so all of it is
// tested natively on dialogs that are not shown.  The window side (showing, message dispatch, the
// transfer between records and control windows) lives in QUELMO_win.cpp and reaches this half
// through the port of QUELMO_port.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "farray.h"
#include "fixedtext.h"

namespace morvalin {

// Every text value of a control is 256 characters, blank padded.
constexpr int DLG_TEXT_LEN = 256;
using DlgText = FText<DLG_TEXT_LEN>;

// Control kinds, recognised from the template item's class and style.
constexpr int KIND_STATIC = 1;
constexpr int KIND_GROUP_BOX = 2;
constexpr int KIND_PUSH_BUTTON = 3;
constexpr int KIND_CHECK_BOX = 4;
constexpr int KIND_RADIO_BUTTON = 5;
constexpr int KIND_EDIT = 6;
constexpr int KIND_SCROLL_BAR = 7;
constexpr int KIND_LIST_BOX = 8;
constexpr int KIND_COMBO_BOX = 9;
constexpr int KIND_DROP_DOWN_LIST = 10;
constexpr int KIND_UP_DOWN = 11;
constexpr int KIND_TRACK_BAR = 12;
constexpr int KIND_PROGRESS_BAR = 13;
constexpr int KIND_TAB = 14;

// Index kinds (which value of a control an operation means) and event kinds (which callback).
// A positive index n addresses item n of a list, combo, drop-down list or tab control.
constexpr int IDX_DEFAULT = -1;
constexpr int IDX_CAPTION = -2;
constexpr int IDX_ENABLED = -3;
constexpr int EVT_CLICKED = -4;
constexpr int IDX_STATE = -5;
constexpr int EVT_CHANGED = -6;
constexpr int EVT_UPDATED = -7;
constexpr int IDX_MAXIMUM = -8;
constexpr int IDX_POSITION = -9;
constexpr int EVT_SELECTED = -10;
constexpr int IDX_PAGE_STEP = -11;
constexpr int IDX_LINE_STEP = -12;
constexpr int IDX_ITEM_COUNT = -13;
constexpr int EVT_DOUBLE_CLICKED = -14;
constexpr int EVT_CLOSED = -15;
constexpr int IDX_MINIMUM = -16;
constexpr int IDX_TICK_STEP = -17;
constexpr int EVT_FOCUS_GAINED = -18;
constexpr int EVT_FOCUS_LOST = -19;
constexpr int EVT_SELECTING = -20;
constexpr int IDX_APPEND = -21;
constexpr int IDX_IMAGE = -22;
constexpr int IDX_VISIBLE = -23;
constexpr int IDX_TEXT_COLOUR = -24;
constexpr int IDX_BACK_COLOUR = -25;
constexpr int EVT_STATIC = -26;
constexpr int EVT_OPENED = 0;

struct DialogRecord;

// A routine bound to a control or to the dialog itself: (dialog, control id or dialog id, event kind).
using DlgCallback = void (*)(DialogRecord& dlg, int id, int event);
// The help routine of a dialog: (dialog, control id, screen x, screen y of the request).
using DlgHelpRoutine = void (*)(DialogRecord& dlg, int id, int x, int y);

// One bound control.  The four value lists are numbered from 1 (ival(1) is the first integer); their
// sizes are the counts.  Integers hold colours, brushes and bitmap handles too: the programs are
// 32-bit, so every handle fits.
struct ControlRecord {
    std::int32_t kind = 0;
    std::int32_t control_id = 0;
    LOGICAL dirty = LFALSE;
    LOGICAL duplicate = LFALSE;
    std::vector<std::int32_t> int_values;
    std::vector<LOGICAL> log_values;
    std::vector<DlgText> text_values;
    std::vector<DlgCallback> callbacks;

    // Value k (from 1) of a list; a k outside the list is a programming fault and throws
    // std::out_of_range rather than reaching another control's value or memory past the list.
    std::int32_t& ival(int k) { return int_values.at(static_cast<size_t>(k - 1)); }
    LOGICAL& lval(int k) { return log_values.at(static_cast<size_t>(k - 1)); }
    DlgText& tval(int k) { return text_values.at(static_cast<size_t>(k - 1)); }
    DlgCallback& cb(int k) { return callbacks.at(static_cast<size_t>(k - 1)); }
    int int_count() const { return static_cast<int>(int_values.size()); }
    int log_count() const { return static_cast<int>(log_values.size()); }
    int text_count() const { return static_cast<int>(text_values.size()); }
    int callback_count() const { return static_cast<int>(callbacks.size()); }
};

// The record that a caller owns for one dialog (kept in static storage).  The lists belong to the
// layer from DLGINIT to DLGUNINIT.  `window` is the dialog's window (an HWND) while it is shown.
// `controls` has one element more than the template has items: elements 1..control_count are the
// bound controls in template order; the last element (kind 0) keeps in its control_id the module
// handle the template came from (0 = the program itself).
struct DialogRecord {
    std::int32_t dialog_id = 0;
    void* window = nullptr;
    std::int32_t return_value = 0;
    LOGICAL dirty = LFALSE;
    LOGICAL flushing = LFALSE;
    LOGICAL combo_edit_current = LFALSE;
    DlgCallback dialog_callback = nullptr;
    std::int32_t control_count = 0;
    std::vector<ControlRecord> controls;
    DlgHelpRoutine help_routine = nullptr;

    ControlRecord& control(int pos) { return controls[static_cast<size_t>(pos - 1)]; }
    bool shown() const { return window != nullptr; }
};

// Layer-wide state.  current_dialog: the dialog whose message is being handled (nests);
// current_modal_dialog: the innermost running modal dialog; active_modeless_dialog: the modeless
// dialog activated last (none after a deactivation).
extern DialogRecord* current_dialog;
extern DialogRecord* current_modal_dialog;
extern DialogRecord* active_modeless_dialog;

// ---- Binding (template to record) ----

// Binds template `id` of the program itself.  False when the template cannot be found, or when the
// record's dialog is shown (a command re-issued while its dialog is open must not free its lists).
bool DLGINIT(int id, DialogRecord& dlg);
// As DLGINIT, from the resources of `module` (0 = the program itself).
bool DLGINITWITHRESOURCEHANDLE(int id, void* module, DialogRecord& dlg);
// Reports a control style the layer cannot handle and ends the program.
[[noreturn]] void DLGBADSTYLE(int id, std::string_view style_name);
// The routine every control starts with: does nothing.
void DEFAULTCALLBACK(DialogRecord& dlg, int id, int event);
// The routine push buttons start with: return value := the button's id, then DLGEXIT.
void DEFAULTPUSHBUTTONCALLBACK(DialogRecord& dlg, int id, int event);

// ---- Values (dialogs shown or not) ----
// Each returns true when the control kind takes the index kind.  A refused read leaves the result
// unchanged.  The text setter stores the first 256 characters; the getter cuts or pads to `length`.
bool DLGSETINT(DialogRecord& dlg, int id, std::int32_t value, int index = IDX_DEFAULT);
bool DLGSETLOG(DialogRecord& dlg, int id, LOGICAL value, int index = IDX_DEFAULT);
bool DLGSETCHAR(DialogRecord& dlg, int id, std::string_view text, int index = IDX_DEFAULT);
bool DLGSETSUB(DialogRecord& dlg, int id, DlgCallback routine, int index = IDX_DEFAULT);
bool DLGGETINT(DialogRecord& dlg, int id, std::int32_t& value, int index = IDX_DEFAULT);
bool DLGGETLOG(DialogRecord& dlg, int id, LOGICAL& value, int index = IDX_DEFAULT);
bool DLGGETCHAR(DialogRecord& dlg, int id, char* text, int length, int index = IDX_DEFAULT);
template <int N>
bool DLGGETCHAR(DialogRecord& dlg, int id, FText<N>& text, int index = IDX_DEFAULT) {
    return DLGGETCHAR(dlg, id, text.data(), N, index);
}
void DLGSETHELP(DialogRecord& dlg, DlgHelpRoutine routine);
void DLGSETRETURN(DialogRecord& dlg, std::int32_t value);

// ---- Running (window side; harmless on a dialog that is not shown) ----
// Pushes every control (all) or every dirty control of a shown dialog into its window.
void DLGFLUSH(DialogRecord& dlg, bool all = false);
// Closes a shown dialog: a modal one ends, a modeless one is destroyed; every control is read back.
void DLGEXIT(DialogRecord& dlg);
// Releases the lists (closing the dialog first when it is shown) and deletes the brushes the layer
// created; the record can be bound again.
void DLGUNINIT(DialogRecord& dlg);

// ---- Items of lists, combo boxes, drop-down lists and tab controls ----
void CHANGENUMITEMS(ControlRecord& c, int n);
void CHANGELISTBOXITEMS(ControlRecord& c, int n);
void CHANGETABITEMS(DialogRecord& dlg, ControlRecord& c, int n);
void CONTROLADDSTRING(ControlRecord& c, std::string_view text);
void LISTADDSTRING(ControlRecord& c, std::string_view text);

// ---- Small routines ----
// Position (1..control_count) of the first control with this id, 0 when none.
int ID2INDEX(const DialogRecord& dlg, int id);
inline int LOG2INT(LOGICAL flag) { return is_true(flag) ? 1 : 0; }

// Terminates a blank-padded text in place for the window system; TERMINATED_TO_PADDED undoes it.
struct TerminatorSave {
    char* text = nullptr;
    char saved = ' ';
    int position = 0;  // 1-based
};
void PADDED_TO_TERMINATED(char* text, int length, TerminatorSave& save);
void TERMINATED_TO_PADDED(const TerminatorSave& save);
// Blanks the first NUL of the text and everything after it.
void PAD_TEXT(char* text, int length);

// ---- Dialog templates (standard DLGTEMPLATE and extended DLGTEMPLATEEX byte arrays) ----

// A read position in a template of known size.  Reading past the end yields zeros and sets
// `overrun`, so a damaged template cannot make the reader leave its buffer.
struct TemplateReader {
    const unsigned char* base = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    bool overrun = false;
    TemplateReader() = default;
    TemplateReader(const void* data, std::size_t n) : base(static_cast<const unsigned char*>(data)), size(n) {}
};

struct TemplateHeader {
    std::uint32_t style = 0;
    std::uint32_t ext_style = 0;
    int item_count = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int menu_ordinal = -1;
    DlgText menu_name;
    int class_ordinal = -1;
    DlgText class_name;
    DlgText title;
    int font_size = 0;
    DlgText font_name;
    int extended = 0;
};

struct TemplateItem {
    std::uint32_t style = 0;
    std::uint32_t ext_style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::int32_t id = 0;
    int class_ordinal = -1;
    DlgText class_name;
    int title_ordinal = -1;
    DlgText title;
    int creation_data_size = 0;
};

void READ_TEMPLATE_HEADER(TemplateReader& r, TemplateHeader& h);

// Byte offsets of a template's header fields, as READ_TEMPLATE_HEADER reads them: where the menu,
// the class and the title fields begin, where the header's last field (title or typeface) ends and
// where the items begin (aligned).  False when the header does not lie wholly within the template.
struct TemplateLayout {
    std::size_t menu = 0, window_class = 0, title = 0, fields_end = 0, items = 0;
};
bool TEMPLATE_LAYOUT(const void* data, std::size_t size, TemplateLayout& layout);
void READ_TEMPLATE_ITEM(TemplateReader& r, bool extended, TemplateItem& item);

}  // namespace morvalin
