// QUELMO, window side: loading templates, running dialogs modal and modeless (class `BindDlg`), the
// dialog procedures and the message dispatch, the transfer between records and control windows,
// and the pages of tab controls.  The records and the value operations are in QUELMO.cpp.
#include "QUELMO_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QUELMO_port.h"

namespace morvalin {

// Zero until DLGMODELESS has registered the class. A failed registration leaves it zero, so the
// next DLGMODELESS tries again; once it is set, the class is not registered a second time.
ATOM modeless_class_atom = 0;

namespace {

// The last choice of parent in DLGMODAL. It may outlive the window it names, so DLGMODAL asks
// IsWindow before using it.
HWND main_window = nullptr;

// The creation parameter of both dialog procedures: the record and the modal flag.  It lives on the
// stack of the routine that creates the window.
struct ArgPair {
    // Valid only while the window is being created: WM_INITDIALOG arrives before the creating call
    // returns, and the dialog procedure copies this pointer into the window's own storage then.
    // Nothing may keep the address of the pair itself.
    DialogRecord* record;
    // 1 from RUN_MODAL_BOX, 0 from CREATE_MODELESS_WINDOW. Only dlgmodelessproc stores it, beside
    // the record; the modal procedure takes just the record.
    std::int32_t modal;
};

// Used in three places that must agree: the class registration, the class field written into the
// template copy, and the comparison in DLGGETTABCHILD. It must stay plain ASCII, because the
// template copy widens it by adding a zero byte to each character.
const char BINDDLG_CLASS[] = "BindDlg";

// Picks the module that resources and windows belong to: the given module first, then the module
// that made the parent window, then the program itself.
HINSTANCE instance_for(HMODULE module, HWND parent) {
    if (module != nullptr) return module;
    if (parent != nullptr) return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE));
    return GetModuleHandleA(nullptr);
}

// The handle sits in the control_id of the extra last element, so a record without controls yields
// nullptr. The step through an unsigned 32-bit value keeps a handle with its top bit set from
// being sign-extended when it becomes a pointer.
HMODULE module_of(const DialogRecord& dlg) {
    if (dlg.controls.empty()) return nullptr;
    return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(dlg.controls.back().control_id)));
}

// GetDlgItem finds one window per id, so records that share an id would all reach the same window;
// the transfers therefore leave out records marked duplicate.
HWND control_window(DialogRecord& dlg, const ControlRecord& c) { return GetDlgItem(DLGWINDOW(dlg), c.control_id); }

LRESULT send(HWND h, UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessageA(h, msg, w, l); }

// ---- Texts between records and windows ----

// Sends a stored text as a terminated text; the stored text is unchanged afterwards.
LRESULT send_text(HWND h, UINT msg, WPARAM w, DlgText& t) {
    TerminatorSave save;
    // The terminator is written into the record's own text, so the value is altered while the
    // window reads it. The restore must follow the send directly, before anything else looks at
    // the text.
    PADDED_TO_TERMINATED(t.data(), DLG_TEXT_LEN, save);
    const LRESULT r = send(h, msg, w, reinterpret_cast<LPARAM>(t.data()));
    TERMINATED_TO_PADDED(save);
    return r;
}

void read_window_text(HWND h, DlgText& t) {
    // At most 255 characters and a NUL arrive. What the text held before is still there behind the
    // NUL, so PAD_TEXT has to blank that rest: reading "Name" over a longer old value must not
    // leave its tail.
    send(h, WM_GETTEXT, DLG_TEXT_LEN, reinterpret_cast<LPARAM>(t.data()));
    PAD_TEXT(t.data(), DLG_TEXT_LEN);
}

// Stores the selected item of a drop-down list or a tab control: its text in text value 1 and its
// 1-based number in integer value 2; no selection (or one past the items) leaves both empty.
void store_selection(ControlRecord& c, LRESULT selected, int n) {
    int s = static_cast<int>(selected);
    if (s < 0) s = 0;
    if (s < n) {
        // Text value 1 is the current text and the items start at text value 2, so 0-based item s
        // is text s + 2. Window item 2 is the third item: its text is tval(4) and the stored
        // number is 3.
        c.tval(1) = c.tval(s + 2);
        c.ival(2) = s + 1;
    } else {
        c.tval(1).clear();
        c.ival(2) = 0;
    }
}

// Reads item `item` (0-based) of a list or combo box into a text, its length checked first so that
// a long item cannot overrun the 256 characters.
void read_item_text(HWND h, UINT len_msg, UINT text_msg, int item, DlgText& t) {
    // The length message answers with a negative number when the item does not exist; the text is
    // then emptied instead of keeping a stale value.
    const LRESULT len = send(h, len_msg, static_cast<WPARAM>(item));
    if (len < 0) {
        t.clear();
        return;
    }
    // A length of 255 still fits with its NUL into the 256 characters; 256 does not and takes the
    // buffer below.
    if (len < DLG_TEXT_LEN) {
        t.clear();
        send(h, text_msg, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(t.data()));
        PAD_TEXT(t.data(), DLG_TEXT_LEN);
        return;
    }
    // The text messages take no buffer size and write the whole item, so a long one is fetched
    // into a buffer of its exact length plus the NUL before it is assigned to the text.
    std::vector<char> buf(static_cast<size_t>(len) + 1, '\0');
    send(h, text_msg, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(buf.data()));
    t = std::string_view(buf.data(), std::strlen(buf.data()));
}

void enable(HWND h, LOGICAL flag) { EnableWindow(h, is_true(flag) ? TRUE : FALSE); }
void show(HWND h, LOGICAL flag) { ShowWindow(h, is_true(flag) ? SW_SHOW : SW_HIDE); }
LOGICAL win_flag(BOOL b) { return b ? LTRUE : LFALSE; }

// Stops a shown control drawing itself while it is changed step by step; release_drawing draws it
// once afterwards.  A hidden control draws nothing anyway, and turning drawing back on would make it
// visible, so it is left as it is.
bool hold_drawing(HWND h) {
    // The control's own style bit is tested, not IsWindowVisible, which would also be false for a
    // visible control whose dialog is still hidden.
    if ((GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) == 0) return false;
    send(h, WM_SETREDRAW, FALSE);
    return true;
}
void release_drawing(HWND h, bool held) {
    if (!held) return;
    send(h, WM_SETREDRAW, TRUE);
    // Turning drawing on again does not paint what changed in the meantime, so the whole control
    // is marked for repainting, background included.
    InvalidateRect(h, nullptr, TRUE);
}

int items_of(ControlRecord& c) {  // the item count, bounded by the text list
    // Text value 1 is not an item, so a list of 8 texts has room for 7 items: a count of 10 gives
    // 7, and a negative count gives 0.
    return std::max(0, std::min(c.ival(1), c.text_count() - 1));
}

// ---- Tab controls ----

void push_tabs(ControlRecord& c, HWND h) {
    // Integer 1 is the tab count, integer 2 the selected tab and integer n + 2 the page dialog's
    // id for tab n, hence the two subtracted from the integer list. A count of 4 with 5 texts and
    // 5 integers gives min(4, 4, 3) = 3 tabs.
    const int count = std::max(0, std::min({c.ival(1), c.text_count() - 1, c.int_count() - 2}));
    const int old = static_cast<int>(send(h, TCM_GETITEMCOUNT));
    int matched = -1;
    for (int n = 1; n <= count; ++n) {
        TerminatorSave save;
        PADDED_TO_TERMINATED(c.tval(n + 1).data(), DLG_TEXT_LEN, save);
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = c.tval(n + 1).data();
        // Tabs the window already has are renamed in place and only further ones are inserted, so
        // the control is not emptied and its selection survives a change of captions.
        send(h, n <= old ? TCM_SETITEMA : TCM_INSERTITEMA, static_cast<WPARAM>(n - 1), reinterpret_cast<LPARAM>(&item));
        TERMINATED_TO_PADDED(save);
        // Compares with the current text for a selection by text below. When several tabs have the
        // same caption, the last one wins.
        if (c.tval(n + 1).view() == c.tval(1).view()) matched = n;
    }
    // Surplus tabs go from the same place each time, since the later ones move down: with 5 old
    // tabs and 3 wanted, index 3 is deleted twice.
    for (int k = old; k > count; --k) send(h, TCM_DELETEITEM, static_cast<WPARAM>(count));
    // A one-time request to select the tab by its text. It is cleared here so that a later push
    // goes by the number in integer 2 again; without a match that number stays as it was.
    if (is_true(c.lval(2))) {
        c.lval(2) = LFALSE;
        if (matched > 0) c.ival(2) = matched;
    }
    const int s = c.ival(2);
    if (s > 0 && s <= count) {
        const int k = static_cast<int>(send(h, TCM_GETCURSEL));
        if (k != s - 1) {
            // TCM_SETCURSEL sends no selection notifications, so DLGWMCOMMAND does not swap the
            // pages and it is done here. The page being left belongs to 0-based tab k, whose id is
            // integer k + 3.
            if (k >= 0 && k + 3 <= c.int_count() && c.ival(k + 3) != 0) DLGTABSHOW(h, c.ival(k + 3), false);
            send(h, TCM_SETCURSEL, static_cast<WPARAM>(s - 1));
        }
        // Done even when the selection did not change, because the current tab's page may still be
        // hidden, as on the first push. DLGTABSHOW does nothing for a page that is visible
        // already.
        if (c.ival(s + 2) != 0) DLGTABSHOW(h, c.ival(s + 2), true);
    }
}

// ---- The window port of the portable half ----

bool win_load_template(int id, void* module, const void** data, std::size_t* size) {
    const void* d = nullptr;
    std::size_t n = 0;
    // The results are written on failure too, as nullptr and 0, so the caller does not see
    // leftovers from an earlier load.
    const bool ok = LOAD_DIALOG_TEMPLATE(id, static_cast<HMODULE>(module), d, n);
    *data = d;
    *size = n;
    return ok;
}

void win_bad_style(const std::string& text, const std::string& caption) {
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_ICONEXCLAMATION | MB_OK);
}

std::int32_t win_create_brush(std::int32_t colour) {
    // Windows keeps GDI handles within 32 significant bits, so the brush fits an integer value of
    // the record; as_brush widens it again with its sign.
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(CreateSolidBrush(static_cast<COLORREF>(colour))));
}
HBRUSH as_brush(std::int32_t b) { return reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(b)); }
void win_delete_brush(std::int32_t brush) { DeleteObject(as_brush(brush)); }
std::int32_t win_brush_colour(std::int32_t brush) {
    LOGBRUSH lb{};  // 12 bytes: style, colour, hatch
    // The colour is asked from the brush itself, so the record needs to hold only the brush. If
    // GDI does not accept the handle, the zeroed structure gives colour 0.
    GetObjectA(as_brush(brush), sizeof lb, &lb);
    return static_cast<std::int32_t>(lb.lbColor);
}

// DLGEXIT's window part: a modal dialog (system dialog class) reads every control back and ends;
// a modeless one (class `BindDlg`) is destroyed, and its class reads the controls back.
void win_exit(DialogRecord& dlg) {
    HWND w = DLGWINDOW(dlg);
    char name[257] = {};
    GetClassNameA(w, name, 256);
    if (std::strcmp(name, "#32770") == 0) {
        // Must come before EndDialog, while the controls still exist: on WM_DESTROY the modal
        // procedure only clears the window and reads nothing back.
        for (int pos = 1; pos <= dlg.control_count; ++pos) DIALOG2DATA(dlg, pos);
        // The 0 is not the dialog's result. DLGMODAL returns the record's return_value and looks
        // at the box's own result only for -1, which means it could not be shown.
        EndDialog(w, 0);
    } else {
        // WM_DESTROY is handled before this call returns, so the controls have then been read
        // back, EVT_CLOSED has been sent and the record has no window.
        DestroyWindow(w);
    }
}

void win_tab_show(DialogRecord& dlg, int tab_id, int child_id, bool show_it) {
    if (dlg.window == nullptr) return;
    HWND tab = GetDlgItem(DLGWINDOW(dlg), tab_id);
    if (tab != nullptr) DLGTABSHOW(tab, child_id, show_it);
}

// ---- Dispatch helpers ----

void call(DlgCallback routine, DialogRecord& dlg, int id, int event) {
    if (routine != nullptr) routine(dlg, id, event);
}

INT_PTR colours(DialogRecord& dlg, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // The message carries the control's window, not its id. A control without a record returns
    // FALSE, which leaves the standard colours to the system.
    const int pos = ID2INDEX(dlg, GetDlgCtrlID(reinterpret_cast<HWND>(lparam)));
    if (pos == 0) return FALSE;
    ControlRecord& c = dlg.control(pos);
    // Where the two colours are stored depends on the kind, because the integers before them hold
    // other values: a push button has its bitmap in integer 1, so its colours start at 2, and a
    // radio button's start at 4. The value -1 means that no colour was set.
    int text_k, brush_k;
    switch (c.kind) {
        case KIND_STATIC: case KIND_GROUP_BOX: case KIND_EDIT: text_k = 1; brush_k = 2; break;
        case KIND_PUSH_BUTTON: case KIND_CHECK_BOX: text_k = 2; brush_k = 3; break;
        case KIND_RADIO_BUTTON: text_k = 4; brush_k = 5; break;
        default: return FALSE;
    }
    const std::int32_t text = c.ival(text_k), brush = c.ival(brush_k);
    if (text == -1 && brush == -1) return FALSE;
    // Called first because it puts the standard colours into the device context and returns the
    // standard brush. Setting the record's colours before it would lose them.
    const LRESULT def = DefWindowProcA(hwnd, msg, wparam, lparam);
    HDC dc = reinterpret_cast<HDC>(wparam);
    if (text != -1) SetTextColor(dc, static_cast<COLORREF>(text));
    if (brush == -1) return static_cast<INT_PTR>(def);
    // The background behind the letters gets the brush's colour too; otherwise each text would
    // stand in a box of the standard colour.
    SetBkColor(dc, static_cast<COLORREF>(win_brush_colour(brush)));
    return reinterpret_cast<INT_PTR>(as_brush(brush));
}

}  // namespace

void INSTALL_QUELMO_WINDOW_PORT() {
    // The portable half's calls on real windows, resources and GDI brushes.
    struct WindowPort : QuelmoPort {
        bool load_template(int id, void* module, const void** data, std::size_t* size) override {
            return win_load_template(id, module, data, size);
        }
        void report_bad_style(const std::string& text, const std::string& caption) override {
            win_bad_style(text, caption);
        }
        std::int32_t create_brush(std::int32_t colour) override { return win_create_brush(colour); }
        void delete_brush(std::int32_t brush) override { win_delete_brush(brush); }
        std::int32_t brush_colour(std::int32_t brush) override { return win_brush_colour(brush); }
        void data2dialog(DialogRecord& dlg, int pos) override { DATA2DIALOG(dlg, pos); }
        void dialog2data(DialogRecord& dlg, int pos) override { DIALOG2DATA(dlg, pos); }
        bool list_line2dialog(DialogRecord& dlg, int pos, int item) override {
            return LIST_LINE2DIALOG(dlg, pos, item);
        }
        void exit_dialog(DialogRecord& dlg) override { win_exit(dlg); }
        void tab_show(DialogRecord& dlg, int tab_id, int child_id, bool show) override {
            win_tab_show(dlg, tab_id, child_id, show);
        }
    };
    // Static because an installed port must stay alive as long as it is in force. Installing again
    // just sets the same object.
    static WindowPort port;
    SET_QUELMO_PORT(&port);
}

void DLGSETMAINWINDOW(HWND w) { main_window = w; }

// ---------------------------------------------------------------------------------------------
// Lowest level
// ---------------------------------------------------------------------------------------------

bool LOAD_DIALOG_TEMPLATE(int id, HMODULE module, const void*& data, std::size_t& size) {
    // Tab controls, track bars, up-downs and progress bars are window classes of the common
    // controls library. They must be registered before a dialog that contains them is created, or
    // its creation fails. Repeating the call on every load does no harm.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS |
                                             ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&icc);
    data = nullptr;
    size = 0;
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(id & 0xFFFF), MAKEINTRESOURCEA(5));
    if (res == nullptr) return false;
    HGLOBAL h = LoadResource(module, res);
    if (h == nullptr) return false;
    // The pointer leads into the loaded module and stays valid as long as the module is loaded;
    // the caller does not free it and must not write to it.
    data = LockResource(h);
    if (data == nullptr) return false;
    size = SizeofResource(module, res);
    return true;
}

INT_PTR RUN_MODAL_BOX(DialogRecord& dlg, int id, HMODULE module, HWND parent, DLGPROC proc) {
    // May live on this stack because DialogBoxParamA does not return until the dialog has ended.
    // Its result is -1 when the box could not be created.
    ArgPair pair{&dlg, 1};
    return DialogBoxParamA(instance_for(module, parent), MAKEINTRESOURCEA(id & 0xFFFF), parent, proc,
                           reinterpret_cast<LPARAM>(&pair));
}

ATOM REGISTER_BINDDLG_CLASS(HWND parent, WNDPROC proc) {
    WNDCLASSA wc{};
    // Starts from the system's dialog class (0x8002 is 32770, the "#32770" that win_exit compares
    // with), so the new class keeps its style, cursor and the window bytes that DefDlgProcA relies
    // on.
    if (!GetClassInfoA(nullptr, MAKEINTRESOURCEA(0x8002), &wc)) return 0;
    // Makes the class local to the instance set below, so the name does not become visible to
    // other modules of the process.
    wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    wc.lpfnWndProc = proc;
    wc.hInstance = parent != nullptr ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE))
                                     : GetModuleHandleA(nullptr);
    // Added to the system's count, not put in its place: the layer's bytes lie behind those that
    // DefDlgProcA uses itself.
    wc.cbWndExtra += BINDDLG_EXTRA;  // the record, then the modal flag
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(17));
    wc.lpszClassName = BINDDLG_CLASS;
    return RegisterClassA(&wc);
}

HWND CREATE_MODELESS_WINDOW(DialogRecord& dlg, int id, HMODULE module, HWND parent, int show_cmd, DLGPROC proc) {
    ArgPair pair{&dlg, 0};
    HINSTANCE inst = instance_for(module, parent);
    HRSRC res = FindResourceA(inst, MAKEINTRESOURCEA(id & 0xFFFF), MAKEINTRESOURCEA(5));
    if (res == nullptr) return nullptr;
    HGLOBAL h = LoadResource(inst, res);
    if (h == nullptr) return nullptr;
    const auto* src = static_cast<const unsigned char*>(LockResource(h));
    const DWORD src_size = SizeofResource(inst, res);
    // The header's fields are found by the portable, bounds-checked template reader; a damaged
    // template is refused instead of being read past its end.
    TemplateLayout layout;
    if (src == nullptr || !TEMPLATE_LAYOUT(src, src_size, layout)) return nullptr;

    // The copy: the same template with the class field replaced by "BindDlg".
    HGLOBAL mem = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, src_size + 2 * sizeof BINDDLG_CLASS + 4);
    if (mem == nullptr) return nullptr;
    auto* dst = static_cast<unsigned char*>(GlobalLock(mem));
    // Write position in the copy. The buffer is large enough whatever the old class field was: the
    // new name takes 8 characters of 2 bytes, 16 in all, and the alignment below adds at most 3
    // more bytes.
    size_t w = 0;
    // Appends a range of the original; an empty range, such as a missing title, adds nothing and
    // leaves the position alone.
    auto copy = [&](size_t from, size_t to) {
        if (to > from) std::memcpy(dst + w, src + from, to - from);
        w += to > from ? to - from : 0;
    };
    copy(0, layout.window_class);                 // fixed head and menu
    // Template strings are 16-bit characters, low byte first. The loop ends only after the
    // terminating zero has been written, since the title must begin right behind it.
    for (const char* p = BINDDLG_CLASS;; ++p) {
        dst[w++] = static_cast<unsigned char>(*p);
        dst[w++] = 0;
        if (*p == '\0') break;
    }
    copy(layout.title, layout.fields_end);        // title and font
    // Items must start on a 4-byte boundary, and the new class name has shifted everything, so the
    // padding is worked out afresh instead of copied: position 50 becomes 52. The skipped bytes
    // are zero because the memory was allocated zeroed.
    w = (w + 3) & ~static_cast<size_t>(3);
    if (layout.items < src_size) copy(layout.items, src_size);  // the items, unchanged

    // WM_INITDIALOG runs inside this call, so both the pair on the stack and the template copy are
    // needed only until it returns.
    HWND wnd = CreateDialogIndirectParamA(inst, reinterpret_cast<LPCDLGTEMPLATEA>(dst), parent, proc,
                                          reinterpret_cast<LPARAM>(&pair));
    if (wnd != nullptr) ShowWindow(wnd, show_cmd);
    GlobalUnlock(mem);
    GlobalFree(mem);
    return wnd;
}

// ---------------------------------------------------------------------------------------------
// Transfer between records and windows
// ---------------------------------------------------------------------------------------------

void DATA2DIALOG(DialogRecord& dlg, int pos) {
    // Value numbers depend on the kind, and DIALOG2DATA must use the same ones. Logical 1 is the
    // enabled state throughout. Visibility is logical 2, except for check boxes, radio buttons,
    // drop-down lists and tabs, where logical 2 has another use and visibility is logical 3.
    ControlRecord& c = dlg.control(pos);
    if (is_true(c.duplicate)) return;
    HWND h = control_window(dlg, c);
    switch (c.kind) {
        case KIND_STATIC:
            send_text(h, WM_SETTEXT, 0, c.tval(1));
            enable(h, c.lval(1));
            show(h, c.lval(2));
            // Only a stored icon is sent: an icon the template gave the static stays.
            if (c.ival(3) != 0) send(h, STM_SETICON, static_cast<WPARAM>(c.ival(3)));
            break;
        case KIND_GROUP_BOX:
        case KIND_EDIT:
            send_text(h, WM_SETTEXT, 0, c.tval(1));
            enable(h, c.lval(1));
            show(h, c.lval(2));
            break;
        case KIND_PUSH_BUTTON:
            send_text(h, WM_SETTEXT, 0, c.tval(1));
            enable(h, c.lval(1));
            if (c.ival(1) != 0) {
                send(h, BM_SETIMAGE, IMAGE_BITMAP, c.ival(1));
                // The bitmap is handed over once. Clearing the value keeps later flushes from
                // sending it again, so a read after the push gives 0.
                c.ival(1) = 0;
            }
            show(h, c.lval(2));
            break;
        case KIND_CHECK_BOX:
            send_text(h, WM_SETTEXT, 0, c.tval(1));
            enable(h, c.lval(1));
            send(h, BM_SETCHECK, static_cast<WPARAM>(LOG2INT(c.lval(2))));
            show(h, c.lval(3));
            if (c.ival(1) != 0) {
                send(h, BM_SETIMAGE, IMAGE_BITMAP, c.ival(1));
                c.ival(1) = 0;
            }
            break;
        case KIND_RADIO_BUTTON:
            send_text(h, WM_SETTEXT, 0, c.tval(1));
            enable(h, c.lval(1));
            // BM_SETCHECK does not clear the other buttons of the group, so each radio button of a
            // group has to be pushed with its own state.
            send(h, BM_SETCHECK, static_cast<WPARAM>(LOG2INT(c.lval(2))));
            if (c.ival(3) != 0) {
                send(h, BM_SETIMAGE, IMAGE_BITMAP, c.ival(3));
                c.ival(3) = 0;
            }
            show(h, c.lval(3));
            break;
        case KIND_SCROLL_BAR: {
            enable(h, c.lval(1));
            SCROLLINFO si{};
            si.cbSize = sizeof si;  // 28
            // Range, page and position go in one message, so the position is checked against the
            // new range and not the old one. The system keeps it at or below maximum - page + 1:
            // with maximum 100 and page 10, a position of 95 becomes 91.
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
            si.nMin = c.ival(5);
            si.nMax = c.ival(2);
            si.nPage = static_cast<UINT>(c.ival(4));
            si.nPos = c.ival(1);
            send(h, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
            show(h, c.lval(2));
            break;
        }
        case KIND_LIST_BOX: {
            enable(h, c.lval(1));
            // The list is rebuilt without drawing and then drawn once: a list that redraws itself
            // and its scroll bar for every line added takes seconds for a few hundred lines.
            const bool drawn = hold_drawing(h);
            send(h, LB_RESETCONTENT);
            const int n = items_of(c);
            for (int k = 1; k <= n; ++k) send_text(h, LB_ADDSTRING, 0, c.tval(k + 1));
            // Extended selection is a multiple selection too: each listed item is selected.
            const bool multiple = (GetWindowLongA(h, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
            for (int k = 1; k <= n && k + 1 <= c.int_count(); ++k) {
                const int item = c.ival(k + 1);
                if (item == 0) break;
                if (multiple)
                    send(h, LB_SETSEL, TRUE, item - 1);
                else
                    send(h, LB_SETCURSEL, static_cast<WPARAM>(item - 1));
            }
            release_drawing(h, drawn);
            // After release_drawing, because turning drawing back on makes the control visible;
            // the record's flag has to have the last word.
            show(h, c.lval(2));
            break;
        }
        case KIND_COMBO_BOX: {
            enable(h, c.lval(1));
            send(h, CB_RESETCONTENT);
            const int n = items_of(c);
            for (int k = 1; k <= n; ++k) send_text(h, CB_ADDSTRING, 0, c.tval(k + 1));
            // Sent after the items because CB_RESETCONTENT empties the edit field as well.
            send_text(h, WM_SETTEXT, 0, c.tval(1));
            show(h, c.lval(2));
            break;
        }
        case KIND_DROP_DOWN_LIST: {
            enable(h, c.lval(1));
            send(h, CB_RESETCONTENT);
            const int n = items_of(c);
            for (int k = 1; k <= n; ++k) send_text(h, CB_ADDSTRING, 0, c.tval(k + 1));
            // A text was stored as the selection. The request is used up here, and
            // CB_SELECTSTRING, starting from the top, takes the first item that begins with that
            // text. Without the request the number in integer 2 decides; 0 becomes -1, which
            // selects nothing.
            if (is_true(c.lval(2))) {
                c.lval(2) = LFALSE;
                send_text(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), c.tval(1));
            } else {
                send(h, CB_SETCURSEL, static_cast<WPARAM>(c.ival(2) - 1));
            }
            show(h, c.lval(3));
            break;
        }
        case KIND_UP_DOWN:
            enable(h, c.lval(1));
            show(h, c.lval(2));
            // For an up-down the maximum is the low word and the minimum the high word, the
            // reverse of the track bar and progress bar below. The masks keep the low 16 bits, so
            // a minimum of -5 travels as 0xFFFB. The range goes first, so that the position is not
            // limited by the old one.
            send(h, UDM_SETRANGE, 0, MAKELPARAM(c.ival(2) & 0xFFFF, c.ival(3) & 0xFFFF));
            send(h, UDM_SETPOS, 0, MAKELPARAM(c.ival(1) & 0xFFFF, 0));
            break;
        case KIND_TRACK_BAR:
            enable(h, c.lval(1));
            send(h, TBM_SETRANGE, TRUE, MAKELPARAM(c.ival(5) & 0xFFFF, c.ival(2) & 0xFFFF));
            send(h, TBM_SETPOS, TRUE, c.ival(1));
            send(h, TBM_SETLINESIZE, 0, c.ival(3));
            send(h, TBM_SETPAGESIZE, 0, c.ival(4));
            // The tick step goes only one way: DIALOG2DATA does not read it back, so the record
            // keeps the value the program set.
            send(h, TBM_SETTICFREQ, static_cast<WPARAM>(c.ival(6)));
            show(h, c.lval(2));
            break;
        case KIND_PROGRESS_BAR:
            enable(h, c.lval(1));
            send(h, PBM_SETRANGE, 0, MAKELPARAM(c.ival(3) & 0xFFFF, c.ival(2) & 0xFFFF));
            send(h, PBM_SETPOS, static_cast<WPARAM>(c.ival(1)));
            show(h, c.lval(2));
            break;
        case KIND_TAB:
            enable(h, c.lval(1));
            push_tabs(c, h);
            show(h, c.lval(3));
            break;
        default: break;
    }
}

// One line of a list box: the window's line `item` (from 1) is replaced by the record's text, its
// selection and the list's scroll position kept.  A sorted list places its lines itself, so a line
// cannot be replaced where it stands; nor can a line the window does not have.
bool LIST_LINE2DIALOG(DialogRecord& dlg, int pos, int item) {
    ControlRecord& c = dlg.control(pos);
    HWND h = control_window(dlg, c);
    if (h == nullptr || (GetWindowLongA(h, GWL_STYLE) & LBS_SORT) != 0) return false;
    if (item < 1 || item > send(h, LB_GETCOUNT)) return false;
    const WPARAM line = static_cast<WPARAM>(item - 1);
    // A line that reads so already is left alone (a list filled again with the lines it shows).
    DlgText shown;
    read_item_text(h, LB_GETTEXTLEN, LB_GETTEXT, item - 1, shown);
    // Answers true without touching the window, which also spares the list a repaint.
    if (shown == c.tval(item + 1).view()) return true;
    // Deleting the line loses its selection and may scroll the list, so both are noted before the
    // change.
    const bool selected = send(h, LB_GETSEL, line) > 0;
    const LRESULT top = send(h, LB_GETTOPINDEX);
    const bool drawn = hold_drawing(h);
    send(h, LB_DELETESTRING, line);
    // LB_INSERTSTRING puts the line exactly at the given index, where LB_ADDSTRING would append
    // it.
    send_text(h, LB_INSERTSTRING, line, c.tval(item + 1));
    if (selected) {
        if ((GetWindowLongA(h, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0)
            send(h, LB_SETSEL, TRUE, static_cast<LPARAM>(line));
        else
            send(h, LB_SETCURSEL, line);
    }
    // Comes after the selection, since selecting a line can scroll the list to it.
    send(h, LB_SETTOPINDEX, static_cast<WPARAM>(top));
    release_drawing(h, drawn);
    return true;
}

void DIALOG2DATA(DialogRecord& dlg, int pos) {
    ControlRecord& c = dlg.control(pos);
    if (is_true(c.duplicate)) return;
    HWND h = control_window(dlg, c);
    switch (c.kind) {
        case KIND_STATIC: case KIND_GROUP_BOX: case KIND_PUSH_BUTTON: case KIND_EDIT:
            read_window_text(h, c.tval(1));
            c.lval(1) = win_flag(IsWindowEnabled(h));
            c.lval(2) = win_flag(IsWindowVisible(h));
            break;
        case KIND_CHECK_BOX: case KIND_RADIO_BUTTON:
            read_window_text(h, c.tval(1));
            c.lval(1) = win_flag(IsWindowEnabled(h));
            // The third, indeterminate state of a check box also reads as true, because anything
            // but 0 counts.
            c.lval(2) = send(h, BM_GETCHECK) != 0 ? LTRUE : LFALSE;
            c.lval(3) = win_flag(IsWindowVisible(h));
            break;
        case KIND_SCROLL_BAR: {
            c.lval(1) = win_flag(IsWindowEnabled(h));
            c.lval(2) = win_flag(IsWindowVisible(h));
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
            // If the control does not answer, the record keeps its last position and range instead
            // of taking the zeros of the structure.
            if (send(h, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&si))) {
                c.ival(5) = si.nMin;
                c.ival(2) = si.nMax;
                c.ival(1) = si.nPos;
                c.ival(4) = static_cast<std::int32_t>(si.nPage);
            }
            break;
        }
        case KIND_LIST_BOX: {
            c.lval(1) = win_flag(IsWindowEnabled(h));
            // Bounded so that the selection numbers, which can be n of them in integers 2 to n +
            // 1, stay within the integer list. With too few integers n can be negative; the loops
            // then do nothing.
            const int n = std::min(items_of(c), c.int_count() - 2);
            for (int k = 1; k <= n; ++k) read_item_text(h, LB_GETTEXTLEN, LB_GETTEXT, k - 1, c.tval(k + 1));
            c.lval(2) = win_flag(IsWindowVisible(h));
            int next = 2;
            for (int item = 0; item < n; ++item)
                if (send(h, LB_GETSEL, static_cast<WPARAM>(item)) > 0) c.ival(next++) = item + 1;
            for (; next <= n + 1; ++next) c.ival(next) = 0;
            // The current text of a list box is that of its first selected line, or empty when
            // integer 2 is 0.
            if (c.int_count() < 2 || c.ival(2) == 0)
                c.tval(1).clear();
            else
                read_item_text(h, LB_GETTEXTLEN, LB_GETTEXT, c.ival(2) - 1, c.tval(1));
            break;
        }
        case KIND_COMBO_BOX: {
            c.lval(1) = win_flag(IsWindowEnabled(h));
            const int n = items_of(c);
            for (int k = 1; k <= n; ++k) read_item_text(h, CB_GETLBTEXTLEN, CB_GETLBTEXT, k - 1, c.tval(k + 1));
            if (is_true(dlg.combo_edit_current)) {
                read_window_text(h, c.tval(1));
            } else {
                // Inside the selection-change routine the edit field still shows the old text.
                int s = static_cast<int>(send(h, CB_GETCURSEL));
                if (s < 0) s = 0;
                if (s < n)
                    c.tval(1) = c.tval(s + 2);
                else
                    c.tval(1).clear();
            }
            c.lval(2) = win_flag(IsWindowVisible(h));
            break;
        }
        case KIND_DROP_DOWN_LIST: {
            c.lval(1) = win_flag(IsWindowEnabled(h));
            const int n = items_of(c);
            for (int k = 1; k <= n; ++k) read_item_text(h, CB_GETLBTEXTLEN, CB_GETLBTEXT, k - 1, c.tval(k + 1));
            store_selection(c, send(h, CB_GETCURSEL), n);
            c.lval(3) = win_flag(IsWindowVisible(h));
            break;
        }
        case KIND_UP_DOWN: {
            c.lval(1) = win_flag(IsWindowEnabled(h));
            c.lval(2) = win_flag(IsWindowVisible(h));
            // The word is cut to 16 bits on the way and is made signed again here, so 0xFFFB reads
            // as -5.
            c.ival(1) = static_cast<short>(LOWORD(send(h, UDM_GETPOS)));
            const LRESULT range = send(h, UDM_GETRANGE);
            c.ival(2) = static_cast<short>(LOWORD(range));
            c.ival(3) = static_cast<short>(HIWORD(range));
            break;
        }
        case KIND_TRACK_BAR:
            c.lval(1) = win_flag(IsWindowEnabled(h));
            c.lval(2) = win_flag(IsWindowVisible(h));
            c.ival(1) = static_cast<std::int32_t>(send(h, TBM_GETPOS));
            c.ival(2) = static_cast<std::int32_t>(send(h, TBM_GETRANGEMAX));
            c.ival(5) = static_cast<std::int32_t>(send(h, TBM_GETRANGEMIN));
            c.ival(3) = static_cast<std::int32_t>(send(h, TBM_GETLINESIZE));
            c.ival(4) = static_cast<std::int32_t>(send(h, TBM_GETPAGESIZE));
            break;
        case KIND_PROGRESS_BAR:
            // Position and range are not read back: the user cannot change them, so the record's
            // values stand.
            c.lval(1) = win_flag(IsWindowEnabled(h));
            c.lval(2) = win_flag(IsWindowVisible(h));
            break;
        case KIND_TAB: {
            c.lval(1) = win_flag(IsWindowEnabled(h));
            const int in_window = static_cast<int>(send(h, TCM_GETITEMCOUNT));
            // Here the window's tab count is the starting point and replaces the one in the
            // record, cut to what the text and integer lists can hold.
            const int n = std::max(0, std::min({in_window, c.text_count() - 1, c.int_count() - 2}));
            c.ival(1) = n;
            for (int k = 1; k <= n; ++k) {
                DlgText& t = c.tval(k + 1);
                t.clear();
                TCITEMA item{};
                item.mask = TCIF_TEXT;
                item.pszText = t.data();
                item.cchTextMax = DLG_TEXT_LEN;
                send(h, TCM_GETITEMA, static_cast<WPARAM>(k - 1), reinterpret_cast<LPARAM>(&item));
                // A tab control may answer by pointing pszText at its own storage instead of
                // filling the buffer; the text is then copied from there.
                if (item.pszText != t.data()) t = std::string_view(item.pszText ? item.pszText : "");
                PAD_TEXT(t.data(), DLG_TEXT_LEN);
            }
            store_selection(c, send(h, TCM_GETCURSEL), n);
            c.lval(3) = win_flag(IsWindowVisible(h));
            break;
        }
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Tab pages
// ---------------------------------------------------------------------------------------------

bool DLGGETTABCHILD(HWND tab, int id, DialogRecord*& child) {
    // Looks only at direct children of the tab control, so a page must have been created with the
    // tab as its parent. `child` is left unchanged when no page matches.
    for (HWND w = GetWindow(tab, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        char name[16] = {};
        GetClassNameA(w, name, sizeof name);
        // The test must come before the record is read: a window of another class may have no
        // bytes at that offset, or bytes with another meaning. A longer class name is cut to 15
        // characters and cannot equal this one.
        if (std::strcmp(name, BINDDLG_CLASS) != 0) continue;  // only our dialogs carry a record
        auto* rec = reinterpret_cast<DialogRecord*>(GetWindowLongPtrA(w, BINDDLG_RECORD_OFFSET));
        if (rec != nullptr && rec->dialog_id == id) {
            child = rec;
            return true;
        }
    }
    return false;
}

void DLGTABSHOW(HWND tab, int id, bool show_it) {
    DialogRecord* child = nullptr;
    if (!DLGGETTABCHILD(tab, id, child)) return;
    HWND w = DLGWINDOW(*child);
    if (w == nullptr) return;
    // The page's own visibility counts, not its parents': while the dialog is still hidden (as it is
    // while it opens) a page must still be hidden when its tab is left.
    const bool page_visible = (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0;
    if (show_it) {
        if (page_visible) return;
        RECT rc;
        GetClientRect(tab, &rc);
        // Shrinks the tab's client rectangle to the area below the tabs. The page is a child of
        // the tab control, so the result is already in the page's coordinates.
        send(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
        // Without flags this moves, sizes and also raises the page to the top of its siblings, all
        // before it is shown.
        SetWindowPos(w, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0);
        ShowWindow(w, SW_SHOWNORMAL);
    } else if (page_visible) {
        ShowWindow(w, SW_HIDE);
    }
}

// ---------------------------------------------------------------------------------------------
// Message dispatch
// ---------------------------------------------------------------------------------------------

bool DLGWMCOMMAND(DialogRecord& dlg, int id, int code, HWND ctl) {
    const int pos = ID2INDEX(dlg, id);
    if (pos == 0) return false;
    // Pushing a value makes controls send notifications, as WM_SETTEXT does with EN_CHANGE. They
    // are dropped while a flush runs, so routines meant for the user's changes do not answer the
    // program's own.
    if (is_true(dlg.flushing) || id == 0) return false;
    ControlRecord& c = dlg.control(pos);
    DlgCallback routine = nullptr;
    int event = 0;
    switch (c.kind) {
        case KIND_STATIC:
            routine = c.cb(1);
            // A static control's routine gets the raw code instead of an event kind. From
            // WM_DRAWITEM that code is the device context to draw into.
            event = code;
            if (routine == nullptr) return false;
            break;
        case KIND_PUSH_BUTTON: case KIND_CHECK_BOX: case KIND_RADIO_BUTTON:
            if (code != BN_CLICKED) return false;
            routine = c.cb(1);
            event = EVT_CLICKED;
            break;
        case KIND_EDIT:
            switch (code) {
                case EN_CHANGE: routine = c.cb(1); event = EVT_CHANGED; break;
                case EN_UPDATE: routine = c.cb(2); event = EVT_UPDATED; break;
                case EN_SETFOCUS: routine = c.cb(3); event = EVT_FOCUS_GAINED; break;
                case EN_KILLFOCUS: routine = c.cb(4); event = EVT_FOCUS_LOST; break;
                default: return false;
            }
            break;
        case KIND_LIST_BOX: case KIND_DROP_DOWN_LIST:
            // The same two codes serve the drop-down list: CBN_SELCHANGE and CBN_DBLCLK have the
            // same numbers as their list box counterparts.
            if (code == LBN_SELCHANGE) { routine = c.cb(1); event = EVT_SELECTED; }
            else if (code == LBN_DBLCLK) { routine = c.cb(2); event = EVT_DOUBLE_CLICKED; }
            else return false;
            break;
        case KIND_COMBO_BOX:
            switch (code) {
                case CBN_SELCHANGE: {
                    // The edit field still shows the old text: reads take the selected item.
                    routine = c.cb(1);
                    dlg.combo_edit_current = LFALSE;
                    call(routine, dlg, id, EVT_SELECTED);
                    // Reset only after the routine has returned; from then on DIALOG2DATA takes
                    // the edit field again. The case flushes and returns by itself because the
                    // common call at the end would run the routine a second time.
                    dlg.combo_edit_current = LTRUE;
                    DLGFLUSH(dlg, false);
                    return true;
                }
                case CBN_DBLCLK: routine = c.cb(2); event = EVT_DOUBLE_CLICKED; break;
                case CBN_EDITCHANGE: routine = c.cb(3); event = EVT_CHANGED; break;
                case CBN_EDITUPDATE: routine = c.cb(4); event = EVT_UPDATED; break;
                default: return false;
            }
            break;
        case KIND_TAB: {
            HWND tab = ctl != nullptr ? ctl : control_window(dlg, c);
            if (code == static_cast<int>(TCN_SELCHANGING) || code == static_cast<int>(TCN_SELCHANGE)) {
                int s = static_cast<int>(send(tab, TCM_GETCURSEL));
                if (s < 0) s = 0;
                // During TCN_SELCHANGING the control still reports the tab being left, and during
                // TCN_SELCHANGE the new one. The same lines thus store first the old and then the
                // new selection, and `child` is the page to hide or to show.
                if (s + 2 <= c.text_count()) c.tval(1) = c.tval(s + 2);
                c.ival(2) = s + 1;
                const int child = s + 3 <= c.int_count() ? c.ival(s + 3) : 0;
                if (code == static_cast<int>(TCN_SELCHANGING)) {
                    routine = c.cb(2);
                    call(routine, dlg, id, EVT_SELECTING);
                    if (child != 0) DLGTABSHOW(tab, child, false);
                    // Not reported as handled, so the change of tab goes ahead. No flush is made
                    // here; it follows with TCN_SELCHANGE.
                    return false;
                }
                // The new page is visible before its routine runs, just as the old page is hidden
                // only after the selecting routine has run.
                if (child != 0) DLGTABSHOW(tab, child, true);
                routine = c.cb(1);
                event = EVT_SELECTED;
                break;
            }
            return false;
        }
        default: return false;
    }
    call(routine, dlg, id, event);
    // Values the routine stored appear in the window now. If the routine closed the dialog, the
    // flush does nothing.
    DLGFLUSH(dlg, false);
    return true;
}

void DLGWMSCROLL(DialogRecord& dlg, HWND ctl, int code, int thumb) {
    const int id = GetDlgCtrlID(ctl);
    const int pos = ID2INDEX(dlg, id);
    if (pos == 0) return;
    ControlRecord& c = dlg.control(pos);
    // Only these kinds send scroll notifications and have a position and range.
    if (c.kind != KIND_SCROLL_BAR && c.kind != KIND_TRACK_BAR && c.kind != KIND_UP_DOWN) return;
    if (!is_true(c.lval(1)) || is_true(dlg.flushing)) return;
    // SB_ENDSCROLL, which is 8, is left out: it only reports that the user let go and would cause
    // a second change event with the same position.
    if (code < 0 || code > 7) return;
    // An up-down control has no steps and keeps its minimum in integer 3.
    const bool updown = c.kind == KIND_UP_DOWN;
    const int line = updown ? 1 : c.ival(3);
    const int page = updown ? 1 : c.ival(4);
    const int minimum = updown ? c.ival(3) : c.ival(5);
    const int maximum = c.ival(2);
    // Steps start from the position in the record and are then held to the range: at 95 with page
    // 10 and maximum 100, a page down gives 105 and is cut to 100.
    int p = c.ival(1);
    switch (code) {
        case SB_LINEUP: p -= line; break;
        case SB_LINEDOWN: p += line; break;
        case SB_PAGEUP: p -= page; break;
        case SB_PAGEDOWN: p += page; break;
        case SB_THUMBPOSITION: case SB_THUMBTRACK: p = thumb; break;
        case SB_TOP: p = 1; break;
        case SB_BOTTOM: p = maximum; break;
    }
    if (p < minimum) p = minimum;
    if (p > maximum) p = maximum;
    c.ival(1) = p;
    // A scroll bar control does not move its own thumb; without this it would jump back after a
    // drag. Track bars and up-downs set their position themselves.
    if (c.kind == KIND_SCROLL_BAR) send(ctl, SBM_SETPOS, static_cast<WPARAM>(p), TRUE);
    call(c.cb(1), dlg, id, EVT_CHANGED);
    DLGFLUSH(dlg, false);
}

bool DLGHELP(DialogRecord& dlg, int id, int x, int y) {
    if (dlg.help_routine == nullptr) return false;
    dlg.help_routine(dlg, id, x, y);
    return true;
}

void LOAD_INITIAL_LIST_ITEMS(DialogRecord& dlg, int id, HMODULE module) {
    // Without a module the instance comes from the dialog's window, so the record must already
    // have its window: WM_INITDIALOG stores it before calling this.
    HINSTANCE inst = module != nullptr ? module
                                       : reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(DLGWINDOW(dlg), GWLP_HINSTANCE));
    HRSRC res = FindResourceA(inst, MAKEINTRESOURCEA(id & 0xFFFF), MAKEINTRESOURCEA(240));
    if (res == nullptr) return;
    HGLOBAL h = LoadResource(inst, res);
    if (h == nullptr) return;
    const auto* p = static_cast<const unsigned char*>(LockResource(h));
    const size_t size = SizeofResource(inst, res);
    if (p == nullptr) return;
    size_t at = 0;
    // Each entry is a 2-byte control id, a 2-byte message, a 4-byte length and the text, low bytes
    // first; an id of 0 ends the list. The loop goes on only while a whole 8-byte head is left.
    while (at + 8 <= size) {
        const int ctl = p[at] | (p[at + 1] << 8);
        if (ctl == 0) break;
        int msg = p[at + 2] | (p[at + 3] << 8);
        const size_t len = p[at + 4] | (p[at + 5] << 8) | (p[at + 6] << 16) | (static_cast<size_t>(p[at + 7]) << 24);
        at += 8;
        // Compared by subtraction because at + len could wrap around for a huge length; `at` is
        // not beyond size here, so the difference cannot.
        if (len > size - at) break;
        if (msg == 0x0401) msg = LB_ADDSTRING;
        if (msg == 0x0403) msg = CB_ADDSTRING;
        // Two numbers are accepted for each add-string message. An entry with another message is
        // passed over by its length.
        if (msg == LB_ADDSTRING || msg == CB_ADDSTRING) {
            const char* text = reinterpret_cast<const char*>(p + at);
            size_t n = 0;
            while (n < len && text[n] != '\0') ++n;
            std::int32_t count = 0;
            // The item count is raised first, because the text needs a place to go: with 2 items
            // the count becomes 3 and the text is stored as item 3. Items go into the record, not
            // the window, and appear with the full flush that follows.
            if (DLGGETINT(dlg, ctl, count) && DLGSETINT(dlg, ctl, count + 1))
                DLGSETCHAR(dlg, ctl, std::string_view(text, n), count + 1);
        }
        at += len;
    }
    FreeResource(h);
}

INT_PTR DLGCOMMONPROC(DialogRecord& dlg, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Routines may open or close other dialogs, whose messages come through here as well.
    // Restoring the old value on the way out gives the outer routine its own dialog back.
    DialogRecord* saved = current_dialog;
    current_dialog = &dlg;
    INT_PTR result = FALSE;
    switch (msg) {
        case WM_INITDIALOG:
            // Order matters: the window must be known before items are loaded and pushed, all
            // controls are filled before the EVT_OPENED routine sees them, and the second flush
            // pushes what that routine changed.
            dlg.window = hwnd;
            LOAD_INITIAL_LIST_ITEMS(dlg, dlg.dialog_id, module_of(dlg));
            DLGFLUSH(dlg, true);
            call(dlg.dialog_callback, dlg, dlg.dialog_id, EVT_OPENED);
            DLGFLUSH(dlg, false);
            result = TRUE;
            break;
        case WM_COMMAND:
            result = DLGWMCOMMAND(dlg, LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
            break;
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lparam);
            // The header's code is unsigned while the tab codes are negative numbers; the cast to
            // int makes both sides of the comparison in DLGWMCOMMAND agree.
            result = DLGWMCOMMAND(dlg, static_cast<int>(hdr->idFrom), static_cast<int>(hdr->code), hdr->hwndFrom);
            break;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
            // Positions are signed: the thumb position is a signed 16-bit number.
            DLGWMSCROLL(dlg, reinterpret_cast<HWND>(lparam), LOWORD(wparam), static_cast<short>(HIWORD(wparam)));
            result = TRUE;
            break;
        case WM_HELP: {
            const auto* hi = reinterpret_cast<const HELPINFO*>(lparam);
            DLGHELP(dlg, hi->iCtrlId, hi->MousePos.x, hi->MousePos.y);
            // Handled even without a help routine, so the request is not passed on to the parent
            // window.
            result = TRUE;
            break;
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
            result = colours(dlg, hwnd, msg, wparam, lparam);
            break;
        case WM_DRAWITEM: {
            const int pos = ID2INDEX(dlg, static_cast<int>(wparam));
            // Only a static control with a routine is drawn by the program. The device context
            // travels in the place of the notification code, and the routine receives it as its
            // event argument.
            if (pos != 0 && dlg.control(pos).kind == KIND_STATIC && dlg.control(pos).cb(1) != nullptr) {
                const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
                result = DLGWMCOMMAND(dlg, static_cast<int>(wparam),
                                      static_cast<int>(reinterpret_cast<std::intptr_t>(dis->hDC)), dis->hwndItem);
            }
            break;
        }
        default: break;
    }
    current_dialog = saved;
    return result;
}

// The record of a modal dialog is kept with its window, so each message is handled with the record
// of the dialog it is for, also while an inner modal dialog runs.
INT_PTR CALLBACK dlgmodalproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    DialogRecord* rec;
    if (msg == WM_INITDIALOG) {
        rec = reinterpret_cast<const ArgPair*>(lparam)->record;
        SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(rec));
    } else {
        rec = reinterpret_cast<DialogRecord*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    }
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when the window has no
    // record yet.
    if (rec == nullptr) return FALSE;
    if (msg == WM_DESTROY) {
        // Destroyed from outside: the record no longer has a window.
        if (rec->window == hwnd) rec->window = nullptr;
        // Messages that still come after WM_DESTROY then find no record and cannot touch one that
        // may already be in use for another window.
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        return FALSE;
    }
    return DLGCOMMONPROC(*rec, hwnd, msg, wparam, lparam);
}

INT_PTR CALLBACK dlgmodelessproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* rec = reinterpret_cast<DialogRecord*>(GetWindowLongPtrA(hwnd, BINDDLG_RECORD_OFFSET));
    if (msg == WM_INITDIALOG) {
        const auto* pair = reinterpret_cast<const ArgPair*>(lparam);
        rec = pair->record;
        SetWindowLongPtrA(hwnd, BINDDLG_RECORD_OFFSET, reinterpret_cast<LONG_PTR>(rec));
        SetWindowLongA(hwnd, BINDDLG_MODAL_OFFSET, pair->modal);
    } else if (rec == nullptr) {
        return FALSE;
    }
    // Follows activation so that DLGISDLGMESSAGE offers keys only to the dialog the user is
    // working in; on deactivation there is none.
    if (msg == WM_ACTIVATE) active_modeless_dialog = LOWORD(wparam) == WA_INACTIVE ? nullptr : rec;
    return DLGCOMMONPROC(*rec, hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK dlgwndproc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_DESTROY) {
        auto* rec = reinterpret_cast<DialogRecord*>(GetWindowLongPtrA(hwnd, BINDDLG_RECORD_OFFSET));
        if (rec != nullptr) {
            if (rec->window == hwnd) {
                // A parent gets WM_DESTROY before its children are destroyed, so the controls can
                // still be read. This comes before EVT_CLOSED, so that the routine finds the final
                // values in the record.
                for (int pos = 1; pos <= rec->control_count; ++pos) DIALOG2DATA(*rec, pos);
            }
            call(rec->dialog_callback, *rec, rec->dialog_id, EVT_CLOSED);
            // However the window went, the record no longer has it.
            if (rec->window == hwnd) rec->window = nullptr;
            if (active_modeless_dialog == rec) active_modeless_dialog = nullptr;
            SetWindowLongPtrA(hwnd, BINDDLG_RECORD_OFFSET, 0);
        }
        // The dialog manager still frees what it made for the window (its font).
        return DefDlgProcA(hwnd, msg, wparam, lparam);
    }
    // Asks the common controls for 8-bit notifications, in keeping with the ANSI calls used
    // throughout.
    if (msg == WM_NOTIFYFORMAT) return NFR_ANSI;
    return DefDlgProcA(hwnd, msg, wparam, lparam);
}

// ---------------------------------------------------------------------------------------------
// Running and closing
// ---------------------------------------------------------------------------------------------

int DLGMODAL(DialogRecord& dlg, HWND owner) {
    if (dlg.window != nullptr) return -1;  // already shown: its lists are in use
    DialogRecord* saved = current_modal_dialog;
    // Set before the box runs, so that a modal dialog opened from inside it finds this one as its
    // parent; put back once the box has ended.
    current_modal_dialog = &dlg;
    HWND parent = owner;
    // The parent is searched for in this order: the given owner, the modal dialog already running,
    // the dialog whose message is being handled, then the main window. The right parent matters
    // because it is disabled while the box is open.
    if (parent == nullptr && saved != nullptr) parent = DLGWINDOW(*saved);
    if (parent == nullptr && current_dialog != nullptr) parent = DLGWINDOW(*current_dialog);
    if (parent == nullptr && main_window != nullptr && IsWindow(main_window)) parent = main_window;
    const INT_PTR r = RUN_MODAL_BOX(dlg, dlg.dialog_id, module_of(dlg), parent, dlgmodalproc);
    current_modal_dialog = saved;
    // A result of -1 means the dialog was not shown; otherwise the caller gets what the routines
    // left in return_value, such as the id of the push button pressed.
    return r == -1 ? -1 : dlg.return_value;
}

bool DLGMODELESS(DialogRecord& dlg, int show_cmd, HWND owner) {
    if (dlg.window != nullptr) return false;  // already shown
    HWND parent = owner;
    if (parent == nullptr && current_dialog != nullptr) parent = DLGWINDOW(*current_dialog);
    // The class is registered once, with the first parent's instance and dlgwndproc as window
    // procedure; later modeless dialogs share it.
    if (modeless_class_atom == 0) {
        modeless_class_atom = REGISTER_BINDDLG_CLASS(parent, dlgwndproc);
        if (modeless_class_atom == 0) return false;
    }
    return CREATE_MODELESS_WINDOW(dlg, dlg.dialog_id, module_of(dlg), parent, show_cmd, dlgmodelessproc) != nullptr;
}

// Meant for the program's message loop. A true result means the message was already handled as a
// dialog key or dispatched, so the loop must not translate or dispatch it again.
bool DLGISDLGMESSAGE(MSG& msg) {
    if (active_modeless_dialog == nullptr || active_modeless_dialog->window == nullptr) return false;
    return IsDialogMessageA(DLGWINDOW(*active_modeless_dialog), &msg) != FALSE;
}

}  // namespace morvalin
