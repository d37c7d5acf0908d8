// QUELMO, portable half: template reading, binding a template to a dialog record, the value lists
// and every set and get.  Nothing here touches a window; what needs one (brushes, the transfer of a
// shown dialog, closing it, tab pages) goes through the port of the window side (QUELMO_port.h).
#include "QUELMO.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QUELMO_port.h"
#include "port.h"

namespace morvalin {

DialogRecord* current_dialog = nullptr;
DialogRecord* current_modal_dialog = nullptr;
DialogRecord* active_modeless_dialog = nullptr;

// ---------------------------------------------------------------------------------------------
// The window-side port and its defaults
// ---------------------------------------------------------------------------------------------
namespace {

// Without a window system a brush is just the colour it was made from.  Handles start high so that
// they are never 0 or -1.
std::vector<std::int32_t>& plain_brushes() {
    static std::vector<std::int32_t> colours;
    return colours;
}
constexpr std::int32_t PLAIN_BRUSH_BASE = 0x1000;

common::Port<QuelmoPort> quelmo_port;

}  // namespace

bool QuelmoPort::load_template(int, void*, const void**, std::size_t*) { return false; }

void QuelmoPort::report_bad_style(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

std::int32_t QuelmoPort::create_brush(std::int32_t colour) {
    plain_brushes().push_back(colour);
    return PLAIN_BRUSH_BASE + static_cast<std::int32_t>(plain_brushes().size()) - 1;
}

std::int32_t QuelmoPort::brush_colour(std::int32_t brush) {
    const auto k = static_cast<size_t>(brush - PLAIN_BRUSH_BASE);
    return k < plain_brushes().size() ? plain_brushes()[k] : 0;
}

QuelmoPort& QUELMO_PORT() { return quelmo_port.get(); }
QuelmoPort* SET_QUELMO_PORT(QuelmoPort* port) { return quelmo_port.install(port); }

// ---------------------------------------------------------------------------------------------
// Small routines
// ---------------------------------------------------------------------------------------------

int ID2INDEX(const DialogRecord& dlg, int id) {
    const int n = std::min<int>(dlg.control_count, static_cast<int>(dlg.controls.size()));
    for (int i = 1; i <= n; ++i)
        if (dlg.controls[static_cast<size_t>(i - 1)].control_id == id) return i;
    return 0;
}

void PADDED_TO_TERMINATED(char* text, int length, TerminatorSave& save) {
    int n = len_trim(text, length) + 1;
    if (n == length + 1) n = length;
    save.text = text;
    save.position = n;
    save.saved = text[n - 1];
    text[n - 1] = '\0';
}

void TERMINATED_TO_PADDED(const TerminatorSave& save) {
    if (save.text != nullptr && save.position > 0) save.text[save.position - 1] = save.saved;
}

void PAD_TEXT(char* text, int length) {
    const void* nul = std::memchr(text, '\0', static_cast<size_t>(length));
    if (nul == nullptr) return;
    const int k = static_cast<int>(static_cast<const char*>(nul) - text);
    blank_fixed(text + k, length - k);
}

// ---------------------------------------------------------------------------------------------
// Template reading
// ---------------------------------------------------------------------------------------------
namespace {

std::uint16_t u16(TemplateReader& r, std::size_t at) {
    if (at + 2 > r.size) {
        r.overrun = true;
        return 0;
    }
    return static_cast<std::uint16_t>(r.base[at] | (r.base[at + 1] << 8));
}
std::uint32_t u32(TemplateReader& r, std::size_t at) {
    return static_cast<std::uint32_t>(u16(r, at)) | (static_cast<std::uint32_t>(u16(r, at + 2)) << 16);
}
int s16(TemplateReader& r, std::size_t at) { return static_cast<std::int16_t>(u16(r, at)); }

// The position and size in dialog units, four signed 16-bit words, of a template or of one of its
// controls.
template <class Boxed>
void read_box(TemplateReader& r, std::size_t at, Boxed& b) {
    b.x = s16(r, at);
    b.y = s16(r, at + 2);
    b.width = s16(r, at + 4);
    b.height = s16(r, at + 6);
}
std::size_t align4(std::size_t p) { return (p + 3) & ~static_cast<std::size_t>(3); }

// A terminated UTF-16 string at the read position: low bytes into the 256-character text, cut at
// 256 characters; the position moves past the terminator.
void read_string(TemplateReader& r, DlgText& text) {
    text.clear();
    int n = 0;
    while (true) {
        const std::uint16_t w = u16(r, r.pos);
        r.pos += 2;
        if (w == 0 || r.overrun) break;
        if (n < DLG_TEXT_LEN) text[n++] = static_cast<char>(w & 0xFF);
    }
}

// A menu, class or title field: 0 (empty), 0xFFFF and an ordinal, or a string.
void read_field(TemplateReader& r, int& ordinal, DlgText& name) {
    const std::uint16_t w = u16(r, r.pos);
    name.clear();
    ordinal = -1;
    if (w == 0xFFFF) {
        ordinal = u16(r, r.pos + 2);
        r.pos += 4;
    } else if (w == 0) {
        r.pos += 2;
    } else {
        read_string(r, name);
    }
}

constexpr std::uint32_t DS_SETFONT = 0x40;
constexpr std::uint32_t WS_GROUP = 0x00020000;

// Control styles the layer tells the kinds of controls by (the values of the Windows headers, which
// this portable file does not include).  A button's type is its style's low four bits.
constexpr std::uint32_t BS_TYPEMASK = 0xF;
constexpr std::uint32_t BS_PUSHBUTTON = 0, BS_DEFPUSHBUTTON = 1, BS_CHECKBOX = 2, BS_AUTOCHECKBOX = 3,
                        BS_RADIOBUTTON = 4, BS_3STATE = 5, BS_AUTO3STATE = 6, BS_GROUPBOX = 7, BS_USERBUTTON = 8,
                        BS_AUTORADIOBUTTON = 9, BS_PUSHBOX = 10, BS_OWNERDRAW = 11;
constexpr std::uint32_t ES_MULTILINE = 0x0004;
constexpr std::uint32_t LBS_OWNERDRAWFIXED = 0x0010, LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr std::uint32_t CBS_DROPDOWNLIST = 0x0003, CBS_OWNERDRAWFIXED = 0x0010, CBS_OWNERDRAWVARIABLE = 0x0020;

// A template comes in two forms, standard and extended; they hold the same fields in a different
// order and width.  These tables say where each form keeps them, so that one reader serves both.
struct HeaderForm {
    std::size_t style, ext_style, item_count;
    std::size_t box;         // x, y, width and height follow one another from here, 16 bits each
    std::size_t fixed_size;  // the fixed part: the menu field follows it
    std::size_t font_skip;   // from the font size to the typeface (extended: weight, italic, character set)
};
constexpr HeaderForm STANDARD_HEADER{0, 4, 8, 10, 18, 2};
constexpr HeaderForm EXTENDED_HEADER{12, 8, 16, 18, 26, 6};

struct ItemForm {
    std::size_t ext_style, style, box, id;
    bool wide_id;            // the control id has 32 bits, signed; else 16 bits widened without sign
    std::size_t fixed_size;  // the fixed part: the class field follows it
    bool size_counts_word;   // the creation-data size word counts itself
};
constexpr ItemForm STANDARD_ITEM{4, 0, 8, 16, false, 18, true};
constexpr ItemForm EXTENDED_ITEM{4, 8, 12, 20, true, 24, false};

// An extended template starts with the version 1 and the signature 0xFFFF.
bool is_extended(TemplateReader& r, std::size_t start) { return u16(r, start + 2) == 0xFFFF; }

}  // namespace

void READ_TEMPLATE_HEADER(TemplateReader& r, TemplateHeader& h) {
    const std::size_t start = r.pos;
    h.extended = is_extended(r, start) ? 1 : 0;
    const HeaderForm& f = h.extended ? EXTENDED_HEADER : STANDARD_HEADER;
    h.style = u32(r, start + f.style);
    h.ext_style = u32(r, start + f.ext_style);
    h.item_count = u16(r, start + f.item_count);
    read_box(r, start + f.box, h);
    r.pos = start + f.fixed_size;
    read_field(r, h.menu_ordinal, h.menu_name);
    read_field(r, h.class_ordinal, h.class_name);
    read_string(r, h.title);
    h.font_size = 0;
    h.font_name.clear();
    if (h.style & DS_SETFONT) {
        h.font_size = u16(r, r.pos);
        r.pos += f.font_skip;
        read_string(r, h.font_name);
    }
    r.pos = align4(r.pos);
}

bool TEMPLATE_LAYOUT(const void* data, std::size_t size, TemplateLayout& layout) {
    TemplateReader r(data, size);
    const HeaderForm& f = is_extended(r, 0) ? EXTENDED_HEADER : STANDARD_HEADER;
    const std::uint32_t style = u32(r, f.style);
    int ordinal = 0;
    DlgText text;
    layout.menu = r.pos = f.fixed_size;
    read_field(r, ordinal, text);
    layout.window_class = r.pos;
    read_field(r, ordinal, text);
    layout.title = r.pos;
    read_string(r, text);
    if (style & DS_SETFONT) {
        r.pos += f.font_skip;
        read_string(r, text);
    }
    layout.fields_end = r.pos;
    layout.items = align4(r.pos);
    return !r.overrun && layout.fields_end <= size;
}

void READ_TEMPLATE_ITEM(TemplateReader& r, bool extended, TemplateItem& it) {
    const std::size_t start = r.pos;
    const ItemForm& f = extended ? EXTENDED_ITEM : STANDARD_ITEM;
    it.ext_style = u32(r, start + f.ext_style);
    it.style = u32(r, start + f.style);
    read_box(r, start + f.box, it);
    // A 16-bit id is widened without sign: -1 reads 65535.
    it.id = f.wide_id ? static_cast<std::int32_t>(u32(r, start + f.id)) : u16(r, start + f.id);
    r.pos = start + f.fixed_size;
    read_field(r, it.class_ordinal, it.class_name);
    read_field(r, it.title_ordinal, it.title);
    // The creation data: in a standard item its size word counts itself, in an extended item it
    // counts the bytes that follow the word.
    const std::size_t word = r.pos;
    it.creation_data_size = u16(r, word);
    if (f.size_counts_word)
        r.pos = align4(word + static_cast<std::size_t>(std::max(it.creation_data_size, 2)));
    else
        r.pos = align4(word + 2 + static_cast<std::size_t>(it.creation_data_size));
}

// ---------------------------------------------------------------------------------------------
// Binding
// ---------------------------------------------------------------------------------------------

void DEFAULTCALLBACK(DialogRecord&, int, int) {}

void DEFAULTPUSHBUTTONCALLBACK(DialogRecord& dlg, int id, int) {
    DLGSETRETURN(dlg, id);
    DLGEXIT(dlg);
}

void DLGBADSTYLE(int id, std::string_view style_name) {
    char field[21];
    std::snprintf(field, sizeof field, "%20d", id);
    std::string number(field);
    number = number.substr(number.find_first_not_of(' ')) + std::string(20, ' ');
    number.resize(20);  // the number moved to the left of its 20-character field
    const std::string text =
        "Invalid style " + std::string(rtrim(style_name)) + " used for control " + number;
    QUELMO_PORT().report_bad_style(text, "Unsupported Dialog Control Style");
    std::exit(1);
}

namespace {

constexpr int ORD_BUTTON = 0x80, ORD_EDIT = 0x81, ORD_STATIC = 0x82, ORD_LISTBOX = 0x83,
              ORD_SCROLLBAR = 0x84, ORD_COMBOBOX = 0x85;

bool same_class(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

// The control kind of a template item; 0 for a class the layer does not bind.  Styles the layer
// cannot handle end the program through DLGBADSTYLE.
int item_kind(const TemplateItem& it) {
    const std::uint32_t s = it.style;
    switch (it.class_ordinal) {
        case ORD_BUTTON:
            switch (s & BS_TYPEMASK) {
                case BS_OWNERDRAW: DLGBADSTYLE(it.id, "BS_OWNERDRAW");
                case BS_USERBUTTON: DLGBADSTYLE(it.id, "BS_USERBUTTON");
                case BS_CHECKBOX: case BS_PUSHBOX: case 12: case 13: case 14: case 15: DLGBADSTYLE(it.id, "<unknown>");
                case BS_GROUPBOX: return KIND_GROUP_BOX;
                case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: return KIND_PUSH_BUTTON;
                case BS_AUTOCHECKBOX: return KIND_CHECK_BOX;
                default: return KIND_RADIO_BUTTON;  // BS_RADIOBUTTON, BS_3STATE, BS_AUTO3STATE, BS_AUTORADIOBUTTON
            }
        case ORD_EDIT:
            if (s & ES_MULTILINE) DLGBADSTYLE(it.id, "ES_MULTILINE");
            return KIND_EDIT;
        case ORD_STATIC: return KIND_STATIC;
        case ORD_LISTBOX:
            if (s & LBS_OWNERDRAWFIXED) DLGBADSTYLE(it.id, "LBS_OWNERDRAWFIXED");
            if (s & LBS_OWNERDRAWVARIABLE) DLGBADSTYLE(it.id, "LBS_OWNERDRAWVARIABLE");
            return KIND_LIST_BOX;
        case ORD_SCROLLBAR: return KIND_SCROLL_BAR;
        case ORD_COMBOBOX:
            if (s & CBS_OWNERDRAWFIXED) DLGBADSTYLE(it.id, "CBS_OWNERDRAWFIXED");
            if (s & CBS_OWNERDRAWVARIABLE) DLGBADSTYLE(it.id, "CBS_OWNERDRAWVARIABLE");
            return (s & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST ? KIND_DROP_DOWN_LIST : KIND_COMBO_BOX;
        default: break;
    }
    // Class names are compared as the window system compares them, without regard to letter
    // case: the resource compiler of our build writes them in capitals.
    const std::string_view name = it.class_name.trim();
    if (same_class(name, "msctls_updown32")) return KIND_UP_DOWN;
    if (same_class(name, "msctls_trackbar32")) return KIND_TRACK_BAR;
    if (same_class(name, "msctls_progress32")) return KIND_PROGRESS_BAR;
    if (same_class(name, "SysTabControl32")) return KIND_TAB;
    return 0;
}

constexpr std::int32_t NONE = -1;  // no colour, no brush

// The value lists a control starts with (counts and initial values by kind).
void initial_values(ControlRecord& c, const TemplateItem& it) {
    const DlgCallback D = DEFAULTCALLBACK;
    DlgText title = it.title;  // blank when the title is given by ordinal
    DlgText blank;
    switch (c.kind) {
        case KIND_STATIC:
            c.int_values = {NONE, NONE, 0};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {title};
            c.callbacks = {nullptr};
            break;
        case KIND_GROUP_BOX:
            c.int_values = {NONE, NONE};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {title};
            c.callbacks = {};
            break;
        case KIND_PUSH_BUTTON:
            c.int_values = {0, NONE, NONE};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {title};
            c.callbacks = {DEFAULTPUSHBUTTONCALLBACK};
            break;
        case KIND_CHECK_BOX:
            c.int_values = {0, NONE, NONE};
            c.log_values = {LTRUE, LTRUE, LTRUE};
            c.text_values = {title};
            c.callbacks = {D};
            break;
        case KIND_RADIO_BUTTON:
            c.int_values = {0, 0, 0, NONE, NONE};
            c.log_values = {LTRUE, LFALSE, LTRUE};  // checked is settled by the radio-group step
            c.text_values = {title};
            c.callbacks = {D};
            break;
        case KIND_EDIT:
            c.int_values = {NONE, NONE};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {title};
            c.callbacks = {D, D, D, D};
            break;
        case KIND_SCROLL_BAR:
            c.int_values = {0, 100, 1, 10, 1};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {};
            c.callbacks = {D};
            break;
        case KIND_LIST_BOX:
            c.int_values = {0, 0};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {blank};
            c.callbacks = {D, D};
            break;
        case KIND_COMBO_BOX:
            c.int_values = {0};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {blank};
            c.callbacks = {D, D, D, D};
            break;
        case KIND_DROP_DOWN_LIST:
            c.int_values = {0, 0};
            c.log_values = {LTRUE, LFALSE, LTRUE};
            c.text_values = {blank};
            c.callbacks = {D, D};
            break;
        case KIND_UP_DOWN:
            c.int_values = {0, 100, 0};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {};
            c.callbacks = {D};
            break;
        case KIND_TRACK_BAR:
            c.int_values = {0, 100, 1, 10, 0, 1};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {};
            c.callbacks = {D};
            break;
        case KIND_PROGRESS_BAR:
            c.int_values = {0, 100, 0};
            c.log_values = {LTRUE, LTRUE};
            c.text_values = {};
            c.callbacks = {};
            break;
        case KIND_TAB:
            c.int_values = {0, 0};
            c.log_values = {LTRUE, LFALSE, LTRUE};
            c.text_values = {blank};
            c.callbacks = {D, D};
            break;
        default: break;
    }
}

// The integer entry that holds a control's background brush, 0 for kinds without one.
int brush_entry(int kind) {
    switch (kind) {
        case KIND_STATIC: case KIND_GROUP_BOX: case KIND_EDIT: return 2;
        case KIND_PUSH_BUTTON: case KIND_CHECK_BOX: return 3;
        case KIND_RADIO_BUTTON: return 5;
        default: return 0;
    }
}

// Deletes the brushes the layer created for the controls and empties the control list.
void release_controls(DialogRecord& dlg) {
    const int n = std::min<int>(dlg.control_count, static_cast<int>(dlg.controls.size()));
    for (int i = 1; i <= n; ++i) {
        ControlRecord& c = dlg.control(i);
        const int b = brush_entry(c.kind);
        if (b > 0 && b <= c.int_count() && c.ival(b) != NONE) {
            QUELMO_PORT().delete_brush(c.ival(b));
            c.ival(b) = NONE;
        }
    }
    dlg.controls.clear();
    dlg.controls.shrink_to_fit();
    dlg.control_count = 0;
}

// Radio buttons from position `first` to `last` form one group.
void close_radio_group(DialogRecord& dlg, int first, int last) {
    for (int p = first; p <= last; ++p) {
        ControlRecord& c = dlg.control(p);
        if (c.kind == KIND_RADIO_BUTTON) {
            c.ival(1) = first;
            c.ival(2) = last;
        }
    }
}

}  // namespace

bool DLGINIT(int id, DialogRecord& dlg) { return DLGINITWITHRESOURCEHANDLE(id, nullptr, dlg); }

bool DLGINITWITHRESOURCEHANDLE(int id, void* module, DialogRecord& dlg) {
    // A shown dialog keeps its lists: they are in use by its window.
    if (dlg.window != nullptr) return false;
    dlg.dialog_id = id;
    dlg.return_value = 1;
    dlg.dirty = LTRUE;
    dlg.flushing = LFALSE;
    dlg.combo_edit_current = LTRUE;
    dlg.dialog_callback = DEFAULTCALLBACK;

    const void* data = nullptr;
    std::size_t size = 0;
    if (!QUELMO_PORT().load_template(id, module, &data, &size)) return false;
    TemplateReader r(data, size);
    TemplateHeader h;
    READ_TEMPLATE_HEADER(r, h);
    if (r.overrun) return false;

    release_controls(dlg);  // a record bound before and not released
    const int nitems = h.item_count;
    dlg.controls.assign(static_cast<size_t>(nitems) + 1, ControlRecord{});
    ControlRecord& trailer = dlg.controls.back();
    trailer.control_id = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(module));
    dlg.control_count = 0;

    bool group_open = false;
    int group_first = 0;
    std::int32_t group_last_id = 0;
    int last_radio = 0;
    TemplateItem it;
    for (int item = 1; item <= nitems; ++item) {
        READ_TEMPLATE_ITEM(r, h.extended != 0, it);
        if (r.overrun) break;  // a damaged template: bind what was read

        ControlRecord& next = dlg.control(dlg.control_count + 1);
        next.duplicate = LFALSE;
        for (int p = 1; p <= dlg.control_count; ++p) {
            if (dlg.control(p).control_id == it.id) {
                dlg.control(p).duplicate = LTRUE;
                next.duplicate = LTRUE;
                break;
            }
        }

        const int kind = item_kind(it);
        if (kind == 0) continue;
        dlg.control_count += 1;
        const int pos = dlg.control_count;
        ControlRecord& c = dlg.control(pos);
        c.kind = kind;
        c.control_id = it.id;
        c.dirty = LTRUE;
        initial_values(c, it);

        if (kind == KIND_RADIO_BUTTON) {
            last_radio = pos;
            if (!group_open) {
                group_open = true;
                group_first = pos;
                group_last_id = it.id;
                // Look ahead to the next WS_GROUP item: the last automatic radio button before it
                // closes the group.
                TemplateReader ahead = r;
                TemplateItem la;
                for (int k = item + 1; k <= nitems; ++k) {
                    READ_TEMPLATE_ITEM(ahead, h.extended != 0, la);
                    if (ahead.overrun || (la.style & WS_GROUP)) break;
                    if ((la.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) group_last_id = la.id;
                }
                c.lval(2) = LTRUE;
            } else {
                c.lval(2) = LFALSE;
            }
            if (it.id == group_last_id) {
                close_radio_group(dlg, group_first, pos);
                group_open = false;
            }
        }
    }
    // A group whose last button was never bound as a radio button ends with the template.
    if (group_open) close_radio_group(dlg, group_first, last_radio);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Items of lists, combo boxes, drop-down lists and tab controls
// ---------------------------------------------------------------------------------------------

void CHANGENUMITEMS(ControlRecord& c, int n) {
    n = std::max(n, 0);
    std::vector<DlgText> texts(static_cast<size_t>(n) + 1);  // all blank, text 1 included
    const int m = std::min(n + 1, c.text_count());
    for (int k = 2; k <= m; ++k) texts[static_cast<size_t>(k - 1)] = c.tval(k);
    c.text_values = std::move(texts);
}

void CHANGELISTBOXITEMS(ControlRecord& c, int n) {
    n = std::max(n, 0);
    CHANGENUMITEMS(c, n);
    c.int_values.assign(static_cast<size_t>(n) + 2, 0);
    c.ival(1) = n;  // the selection (integer 2 on) is empty
}

void CHANGETABITEMS(DialogRecord& dlg, ControlRecord& c, int n) {
    n = std::max(n, 0);
    int s = c.int_count() >= 2 ? c.ival(2) : 0;
    if (s > n) s = n > 0 ? 1 : 0;
    CHANGENUMITEMS(c, n);
    std::vector<std::int32_t> ints(static_cast<size_t>(n) + 2, 0);
    ints[0] = n;
    ints[1] = s;
    const int m = std::min(n + 2, c.int_count());
    for (int k = 3; k <= m; ++k) ints[static_cast<size_t>(k - 1)] = c.ival(k);
    if (dlg.window != nullptr) {
        for (int k = n + 3; k <= c.int_count(); ++k)
            if (c.ival(k) != 0) QUELMO_PORT().tab_show(dlg, c.control_id, c.ival(k), false);
    }
    c.int_values = std::move(ints);
    if (s > 0) c.tval(1) = c.tval(s + 1);
}

void CONTROLADDSTRING(ControlRecord& c, std::string_view text) {
    if (c.text_values.empty()) c.text_values.emplace_back();  // text 1 always exists
    c.text_values.emplace_back(text);
    if (c.int_values.empty()) c.int_values.push_back(0);
    c.ival(1) = c.text_count() - 1;
}

void LISTADDSTRING(ControlRecord& c, std::string_view text) {
    CONTROLADDSTRING(c, text);
    c.int_values.resize(static_cast<size_t>(c.ival(1)) + 2, 0);  // the selection stays ended by 0
    c.int_values.back() = 0;
}

// ---------------------------------------------------------------------------------------------
// Setting and reading values
// ---------------------------------------------------------------------------------------------
namespace {

bool is_item(int index) { return index > 0; }
int item_count(ControlRecord& c) { return c.int_count() >= 1 ? c.ival(1) : 0; }

// The integer entry (1-based) that the index kind addresses, 0 when the kind does not take it.
// Item numbers must lie within the item count.
int int_entry(ControlRecord& c, int index) {
    switch (c.kind) {
        case KIND_STATIC: case KIND_GROUP_BOX: case KIND_EDIT:
            if (index == IDX_TEXT_COLOUR) return 1;
            if (index == IDX_BACK_COLOUR) return 2;
            return 0;
        case KIND_PUSH_BUTTON: case KIND_CHECK_BOX:
            if (index == IDX_IMAGE) return 1;
            if (index == IDX_TEXT_COLOUR) return 2;
            if (index == IDX_BACK_COLOUR) return 3;
            return 0;
        case KIND_RADIO_BUTTON:
            if (index == IDX_IMAGE) return 3;
            if (index == IDX_TEXT_COLOUR) return 4;
            if (index == IDX_BACK_COLOUR) return 5;
            return 0;
        case KIND_SCROLL_BAR: case KIND_TRACK_BAR:
            if (index == IDX_POSITION || index == IDX_DEFAULT) return 1;
            if (index == IDX_MAXIMUM) return 2;
            if (index == IDX_LINE_STEP) return 3;
            if (index == IDX_PAGE_STEP) return 4;
            if (index == IDX_MINIMUM) return 5;
            if (index == IDX_TICK_STEP && c.kind == KIND_TRACK_BAR) return 6;
            return 0;
        case KIND_UP_DOWN: case KIND_PROGRESS_BAR:
            if (index == IDX_POSITION || index == IDX_DEFAULT) return 1;
            if (index == IDX_MAXIMUM) return 2;
            if (index == IDX_MINIMUM) return 3;
            return 0;
        case KIND_LIST_BOX:
            if (index == IDX_ITEM_COUNT || index == IDX_DEFAULT) return 1;
            if (is_item(index) && index <= item_count(c) && index + 1 <= c.int_count()) return index + 1;
            return 0;
        case KIND_COMBO_BOX:
            return index == IDX_ITEM_COUNT || index == IDX_DEFAULT ? 1 : 0;
        case KIND_DROP_DOWN_LIST:
            if (index == IDX_ITEM_COUNT || index == IDX_DEFAULT) return 1;
            if (index == IDX_STATE) return 2;
            return 0;
        case KIND_TAB:
            if (index == IDX_ITEM_COUNT || index == IDX_DEFAULT) return 1;
            if (index == IDX_STATE) return 2;
            if (is_item(index) && index <= item_count(c) && index + 2 <= c.int_count()) return index + 2;
            return 0;
        default: return 0;
    }
}

int log_entry(const ControlRecord& c, int index) {
    switch (c.kind) {
        case KIND_CHECK_BOX: case KIND_RADIO_BUTTON:
            if (index == IDX_STATE || index == IDX_DEFAULT) return 2;
            if (index == IDX_ENABLED) return 1;
            if (index == IDX_VISIBLE) return 3;
            return 0;
        case KIND_DROP_DOWN_LIST: case KIND_TAB:
            if (index == IDX_ENABLED || index == IDX_DEFAULT) return 1;
            if (index == IDX_VISIBLE) return 3;
            return 0;
        default:
            if (c.kind < KIND_STATIC || c.kind > KIND_TAB) return 0;
            if (index == IDX_ENABLED || index == IDX_DEFAULT) return 1;
            if (index == IDX_VISIBLE) return 2;
            return 0;
    }
}

// Text entries.  Special results: APPEND adds an item, BY_TEXT selects the item of that text.
constexpr int TEXT_APPEND = -100;
constexpr int TEXT_BY_TEXT = -101;
int text_entry(ControlRecord& c, int index, bool set) {
    const bool item_ok = is_item(index) && index <= item_count(c) && index + 1 <= c.text_count();
    switch (c.kind) {
        case KIND_STATIC: case KIND_GROUP_BOX: case KIND_PUSH_BUTTON: case KIND_CHECK_BOX:
        case KIND_RADIO_BUTTON:
            return index == IDX_CAPTION || index == IDX_DEFAULT ? 1 : 0;
        case KIND_EDIT:
            return index == IDX_STATE || index == IDX_DEFAULT ? 1 : 0;
        case KIND_LIST_BOX:
            if (item_ok) return index + 1;
            if (set) return index == IDX_APPEND ? TEXT_APPEND : 0;
            return index == IDX_STATE || index == IDX_DEFAULT ? 1 : 0;
        case KIND_COMBO_BOX:
            if (item_ok) return index + 1;
            if (index == IDX_STATE || index == IDX_DEFAULT) return 1;
            return set && index == IDX_APPEND ? TEXT_APPEND : 0;
        case KIND_DROP_DOWN_LIST: case KIND_TAB:
            if (item_ok) return index + 1;
            if (index == IDX_STATE || index == IDX_DEFAULT) return set ? TEXT_BY_TEXT : 1;
            return set && index == IDX_APPEND && c.kind == KIND_DROP_DOWN_LIST ? TEXT_APPEND : 0;
        default: return 0;
    }
}

int callback_entry(const ControlRecord& c, int event) {
    const bool main = event == IDX_DEFAULT;
    switch (c.kind) {
        case KIND_STATIC: return main || event == EVT_STATIC ? 1 : 0;
        case KIND_PUSH_BUTTON: case KIND_CHECK_BOX: case KIND_RADIO_BUTTON:
            return main || event == EVT_CLICKED ? 1 : 0;
        case KIND_EDIT:
            if (main || event == EVT_CHANGED) return 1;
            if (event == EVT_UPDATED) return 2;
            if (event == EVT_FOCUS_GAINED) return 3;
            if (event == EVT_FOCUS_LOST) return 4;
            return 0;
        case KIND_SCROLL_BAR: case KIND_UP_DOWN: case KIND_TRACK_BAR:
            return main || event == EVT_CHANGED ? 1 : 0;
        case KIND_LIST_BOX: case KIND_DROP_DOWN_LIST:
            if (main || event == EVT_SELECTED) return 1;
            return event == EVT_DOUBLE_CLICKED ? 2 : 0;
        case KIND_COMBO_BOX:
            if (main || event == EVT_SELECTED) return 1;
            if (event == EVT_DOUBLE_CLICKED) return 2;
            if (event == EVT_CHANGED) return 3;
            if (event == EVT_UPDATED) return 4;
            return 0;
        case KIND_TAB:
            if (main || event == EVT_SELECTED) return 1;
            return event == EVT_SELECTING ? 2 : 0;
        default: return 0;
    }
}

// Steps shared by every setter and getter: find the control, refuse a shared id, and read a clean
// control of a shown dialog back from its window.  Returns the position, 0 when refused.
int find_for_access(DialogRecord& dlg, int id) {
    const int pos = ID2INDEX(dlg, id);
    if (pos == 0) return 0;
    if (is_true(dlg.control(pos).duplicate)) return 0;
    if (dlg.window != nullptr && !is_true(dlg.control(pos).dirty)) QUELMO_PORT().dialog2data(dlg, pos);
    return pos;
}

// Last steps of every setter: mark dirty, and push at once unless the dialog is handling a message
// of its own (its dispatch then pushes after the routine).
void after_set(DialogRecord& dlg, int pos) {
    dlg.dirty = LTRUE;
    dlg.control(pos).dirty = LTRUE;
    if (dlg.window != nullptr && current_dialog != &dlg) DLGFLUSH(dlg, false);
}

bool store_int(DialogRecord& dlg, ControlRecord& c, int index, std::int32_t value) {
    const int k = int_entry(c, index);
    if (k == 0) return false;
    if (k == 1 && (index == IDX_ITEM_COUNT || index == IDX_DEFAULT)) {
        const int n = std::max(value, 0);
        switch (c.kind) {
            case KIND_LIST_BOX: CHANGELISTBOXITEMS(c, n); c.ival(1) = n; return true;
            case KIND_COMBO_BOX: case KIND_DROP_DOWN_LIST: CHANGENUMITEMS(c, n); c.ival(1) = n; return true;
            case KIND_TAB: CHANGETABITEMS(dlg, c, n); c.ival(1) = n; return true;
            default: break;
        }
    }
    if (index == IDX_BACK_COLOUR) {
        if (c.ival(k) != NONE) QUELMO_PORT().delete_brush(c.ival(k));
        c.ival(k) = QUELMO_PORT().create_brush(value);
        return true;
    }
    if (index == IDX_STATE && (c.kind == KIND_DROP_DOWN_LIST || c.kind == KIND_TAB)) {
        c.ival(2) = value;
        c.lval(2) = LFALSE;
        return true;
    }
    c.ival(k) = value;
    return true;
}

bool store_log(DialogRecord& dlg, ControlRecord& c, int index, LOGICAL value) {
    const int k = log_entry(c, index);
    if (k == 0) return false;
    if (c.kind == KIND_RADIO_BUTTON && k == 2) {
        const int first = c.ival(1), last = c.ival(2);
        const int n = static_cast<int>(dlg.controls.size()) - 1;
        for (int p = std::max(first, 1); p <= std::min(last, n); ++p)
            if (dlg.control(p).kind == KIND_RADIO_BUTTON) dlg.control(p).lval(2) = LFALSE;
        if (is_true(value))
            c.lval(2) = LTRUE;
        else if (first >= 1 && first <= n)
            dlg.control(first).lval(2) = LTRUE;
        return true;
    }
    c.lval(k) = value;
    return true;
}

bool store_text(ControlRecord& c, int index, std::string_view text) {
    const int k = text_entry(c, index, true);
    if (k == 0) return false;
    if (k == TEXT_APPEND) {
        if (c.kind == KIND_LIST_BOX)
            LISTADDSTRING(c, text);
        else
            CONTROLADDSTRING(c, text);
        return true;
    }
    if (k == TEXT_BY_TEXT) {
        const int n = std::min(item_count(c), c.text_count() - 1);
        const std::string_view want = rtrim(text);
        for (int j = 1; j <= n; ++j) {
            if (c.tval(j + 1).trim() == want) {
                c.tval(1) = text;
                c.lval(2) = LTRUE;
                c.ival(2) = j;
                return true;
            }
        }
        return false;
    }
    c.tval(k) = text;
    return true;
}

// One line of a list box of a shown dialog, set while its control holds no change waiting to be
// pushed: the window has every other line already, so the line is stored and replaced there alone,
// without reading the control back first.  Reading and pushing the whole list for each line would
// make filling a list of n lines cost n squared window messages.  False when this does not apply.
bool set_list_line(DialogRecord& dlg, int id, std::string_view text, int index) {
    if (dlg.window == nullptr || !is_item(index)) return false;
    const int pos = ID2INDEX(dlg, id);
    if (pos == 0) return false;
    ControlRecord& c = dlg.control(pos);
    if (c.kind != KIND_LIST_BOX || is_true(c.duplicate) || is_true(c.dirty)) return false;
    if (text_entry(c, index, true) != index + 1) return false;
    DlgText& line = c.tval(index + 1);
    const DlgText before = line;
    line = text;
    if (QUELMO_PORT().list_line2dialog(dlg, pos, index)) return true;
    line = before;
    return false;
}

}  // namespace

bool DLGSETINT(DialogRecord& dlg, int id, std::int32_t value, int index) {
    const int pos = find_for_access(dlg, id);
    if (pos == 0) return false;
    const bool ok = store_int(dlg, dlg.control(pos), index, value);
    after_set(dlg, pos);
    return ok;
}

bool DLGSETLOG(DialogRecord& dlg, int id, LOGICAL value, int index) {
    const int pos = find_for_access(dlg, id);
    if (pos == 0) return false;
    const bool ok = store_log(dlg, dlg.control(pos), index, value);
    after_set(dlg, pos);
    return ok;
}

bool DLGSETCHAR(DialogRecord& dlg, int id, std::string_view text, int index) {
    if (set_list_line(dlg, id, text, index)) return true;
    const int pos = find_for_access(dlg, id);
    if (pos == 0) return false;
    const bool ok = store_text(dlg.control(pos), index, text);
    after_set(dlg, pos);
    return ok;
}

bool DLGGETINT(DialogRecord& dlg, int id, std::int32_t& value, int index) {
    const int pos = find_for_access(dlg, id);
    if (pos == 0) return false;
    ControlRecord& c = dlg.control(pos);
    if (c.kind == KIND_LIST_BOX && is_item(index) && index > item_count(c)) {
        value = 0;  // the selection list reads 0 beyond the item count
        return true;
    }
    const int k = int_entry(c, index);
    if (k == 0) return false;
    if (index == IDX_BACK_COLOUR)
        value = c.ival(k) == NONE ? NONE : QUELMO_PORT().brush_colour(c.ival(k));
    else
        value = c.ival(k);
    return true;
}

bool DLGGETLOG(DialogRecord& dlg, int id, LOGICAL& value, int index) {
    const int pos = find_for_access(dlg, id);
    if (pos == 0) return false;
    ControlRecord& c = dlg.control(pos);
    const int k = log_entry(c, index);
    if (k == 0) return false;
    value = c.lval(k);
    return true;
}

bool DLGGETCHAR(DialogRecord& dlg, int id, char* text, int length, int index) {
    const int pos = find_for_access(dlg, id);
    if (pos == 0) return false;
    ControlRecord& c = dlg.control(pos);
    const int k = text_entry(c, index, false);
    if (k <= 0) return false;
    set_fixed(text, length, c.tval(k).view());
    return true;
}

bool DLGSETSUB(DialogRecord& dlg, int id, DlgCallback routine, int index) {
    const int pos = ID2INDEX(dlg, id);
    if (pos == 0) {
        if (id != dlg.dialog_id) return false;
        dlg.dialog_callback = routine;
        return true;
    }
    ControlRecord& c = dlg.control(pos);
    if (is_true(c.duplicate)) return false;
    if (dlg.window != nullptr) return false;  // routines are bound before the dialog is shown
    const int k = callback_entry(c, index);
    if (k == 0) return false;
    c.cb(k) = routine;
    return true;
}

void DLGSETHELP(DialogRecord& dlg, DlgHelpRoutine routine) { dlg.help_routine = routine; }

void DLGSETRETURN(DialogRecord& dlg, std::int32_t value) { dlg.return_value = value; }

// ---------------------------------------------------------------------------------------------
// Flush, exit, release
// ---------------------------------------------------------------------------------------------

void DLGFLUSH(DialogRecord& dlg, bool all) {
    if (dlg.window == nullptr) return;
    dlg.flushing = LTRUE;
    if (all || is_true(dlg.dirty)) {
        dlg.dirty = LFALSE;
        for (int pos = 1; pos <= dlg.control_count; ++pos) {
            if (dlg.window == nullptr) break;  // a pushed value may close the dialog
            ControlRecord& c = dlg.control(pos);
            if (all || is_true(c.dirty)) {
                c.dirty = LFALSE;
                QUELMO_PORT().data2dialog(dlg, pos);
            }
        }
    }
    dlg.flushing = LFALSE;
}

void DLGEXIT(DialogRecord& dlg) {
    if (dlg.window == nullptr) return;
    QUELMO_PORT().exit_dialog(dlg);
    dlg.window = nullptr;
}

void DLGUNINIT(DialogRecord& dlg) {
    if (dlg.window != nullptr) DLGEXIT(dlg);
    release_controls(dlg);
}

}  // namespace morvalin
