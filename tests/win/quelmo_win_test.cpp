// Dialog layer under Wine, with dialog templates of its own (quelmo_win_test.rc).  Modal dialogs are
// driven from a timer that fires inside their modal loop and sends the messages a user's actions
// would cause; modeless dialogs are pumped through DLGISDLGMESSAGE.  A watchdog ends any dialog that
// does not close, so a fault fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "QUELMO.h"
#include "QUELMO_port.h"
#include "QUELMO_win.h"

using namespace morvalin;

namespace {

std::vector<std::string> events;
std::function<void()> script;
bool watchdog_fired = false;
std::vector<DialogRecord*> watched;

void log(const std::string& s) { events.push_back(s); }
void logcb(DialogRecord& d, int id, int ev) { log(std::to_string(id) + ":" + std::to_string(ev)); }

void CALLBACK script_timer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    auto s = std::move(script);
    script = nullptr;
    if (s) s();
}

void CALLBACK watchdog_timer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    watchdog_fired = true;
    for (DialogRecord* d : watched) DLGEXIT(*d);
}

// Runs a modal dialog; `s` runs from a timer inside its modal loop.
int run_modal(DialogRecord& d, std::function<void()> s) {
    script = std::move(s);
    watched.push_back(&d);
    const UINT_PTR t = SetTimer(nullptr, 0, 30, script_timer);
    const UINT_PTR w = SetTimer(nullptr, 0, 8000, watchdog_timer);
    const int r = DLGMODAL(d);
    KillTimer(nullptr, t);
    KillTimer(nullptr, w);
    watched.pop_back();
    return r;
}

// Pumps the program's messages the way a modeless program does, until `done` or a time limit.
void pump(const std::function<bool()>& done, DWORD limit_ms = 3000) {
    const DWORD start = GetTickCount();
    MSG msg;
    while (!done() && GetTickCount() - start < limit_ms) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!DLGISDLGMESSAGE(msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        if (!done()) Sleep(5);
    }
}

// A window's own visibility (the dialog itself may not be on screen yet when a script starts).
bool shown(HWND h) { return (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0; }
HWND item(DialogRecord& d, int id) { return GetDlgItem(DLGWINDOW(d), id); }
void notify(DialogRecord& d, int id, int code) {
    SendMessageA(DLGWINDOW(d), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(item(d, id)));
}
void scroll(DialogRecord& d, int id, int code, int thumb = 0) {
    SendMessageA(DLGWINDOW(d), WM_HSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(item(d, id)));
}
void tab_notify(DialogRecord& d, int id, UINT code) {
    NMHDR h{item(d, id), static_cast<UINT_PTR>(id), code};
    SendMessageA(DLGWINDOW(d), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&h));
}
std::string window_text(HWND h) {
    char buf[300] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
}
std::string trimmed_text(DialogRecord& d, int id, int index = IDX_DEFAULT) {
    DlgText t;
    if (!DLGGETCHAR(d, id, t, index)) return "<refused>";
    return t.str();
}
std::int32_t get_int(DialogRecord& d, int id, int index = IDX_DEFAULT) {
    std::int32_t v = -999;
    DLGGETINT(d, id, v, index);
    return v;
}
bool get_log(DialogRecord& d, int id, int index = IDX_DEFAULT) {
    LOGICAL v = 0;
    DLGGETLOG(d, id, v, index);
    return is_true(v);
}

DialogRecord main_dlg, inner_dlg, page1, page2, modeless_dlg;

class QuelmoWin : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        watchdog_fired = false;
        INSTALL_QUELMO_WINDOW_PORT();
    }
    void TearDown() override {
        EXPECT_FALSE(watchdog_fired) << "a dialog did not close";
        for (DialogRecord* d : {&main_dlg, &inner_dlg, &page1, &page2, &modeless_dlg}) DLGUNINIT(*d);
        DLGSETMAINWINDOW(nullptr);
        SET_QUELMO_PORT(nullptr);
    }
};

// ---- Routines of dialog 200 ----

void main_opened(DialogRecord& d, int id, int ev) {
    logcb(d, id, ev);
    if (ev != EVT_OPENED) return;
    // The tab pages: modeless child dialogs of the tab control, hidden until their tab is chosen.
    HWND tab = item(d, 2009);
    EXPECT_TRUE(DLGINIT(310, page1));
    EXPECT_TRUE(DLGINIT(311, page2));
    EXPECT_TRUE(DLGMODELESS(page1, SW_HIDE, tab));
    EXPECT_TRUE(DLGMODELESS(page2, SW_HIDE, tab));
    DLGSETINT(d, 2009, 1, IDX_STATE);  // pushed after this routine: page one shows
}
void edit_changed(DialogRecord& d, int id, int ev) {
    // Inside the routine the text read is what was just typed; a value set here reaches its window
    // only after the routine returns.
    const std::string t = trimmed_text(d, id);
    log("changed:" + t);
    DLGSETCHAR(d, 2010, "typed " + t);
    log("static now:" + window_text(item(d, 2010)));
}
void list_selected(DialogRecord& d, int id, int ev) {
    log("list:" + std::to_string(get_int(d, id, 1)) + ":" + trimmed_text(d, id));
}
void scroll_changed(DialogRecord& d, int id, int ev) { log("scroll:" + std::to_string(get_int(d, id))); }
void updown_changed(DialogRecord& d, int id, int ev) { log("updown:" + std::to_string(get_int(d, id))); }
void tab_selecting(DialogRecord& d, int id, int ev) {
    log("selecting:" + std::to_string(d.control(ID2INDEX(d, id)).ival(2)) + ":" + std::to_string(ev));
}
void tab_selected(DialogRecord& d, int id, int ev) {
    log("selected:" + std::to_string(d.control(ID2INDEX(d, id)).ival(2)) + ":" + std::to_string(ev));
}
void help(DialogRecord& d, int id, int x, int y) {
    log("help:" + std::to_string(id) + ":" + std::to_string(x) + ":" + std::to_string(y));
}
void combo_selected(DialogRecord& d, int id, int ev) { log("combo selected:" + trimmed_text(d, id)); }
void combo_changed(DialogRecord& d, int id, int ev) { log("combo changed:" + trimmed_text(d, id)); }

HWND inner_owner = nullptr;
void open_inner(DialogRecord& d, int id, int ev) {
    EXPECT_TRUE(DLGINIT(201, inner_dlg));
    script = [] {
        inner_owner = GetWindow(DLGWINDOW(inner_dlg), GW_OWNER);
        SetWindowTextA(item(inner_dlg, 2101), "inner text");
        SendMessageA(item(inner_dlg, IDOK), BM_CLICK, 0, 0);
    };
    SetTimer(nullptr, 0, 30, script_timer);
    watched.push_back(&inner_dlg);
    const int r = DLGMODAL(inner_dlg);
    watched.pop_back();
    log("inner:" + std::to_string(r) + ":" + trimmed_text(inner_dlg, 2101));
}

void bind_main() {
    ASSERT_TRUE(DLGINIT(200, main_dlg));
    DialogRecord& d = main_dlg;
    ASSERT_TRUE(DLGSETSUB(d, 200, main_opened));
    ASSERT_TRUE(DLGSETSUB(d, 2001, edit_changed, EVT_CHANGED));
    ASSERT_TRUE(DLGSETSUB(d, 2002, logcb));
    ASSERT_TRUE(DLGSETSUB(d, 2003, list_selected));
    ASSERT_TRUE(DLGSETSUB(d, 2004, combo_selected, EVT_SELECTED));
    ASSERT_TRUE(DLGSETSUB(d, 2004, combo_changed, EVT_CHANGED));
    ASSERT_TRUE(DLGSETSUB(d, 2006, scroll_changed));
    ASSERT_TRUE(DLGSETSUB(d, 2008, updown_changed));
    ASSERT_TRUE(DLGSETSUB(d, 2009, tab_selecting, EVT_SELECTING));
    ASSERT_TRUE(DLGSETSUB(d, 2009, tab_selected, EVT_SELECTED));
    ASSERT_TRUE(DLGSETSUB(d, 2011, open_inner));
    DLGSETHELP(d, help);
    ASSERT_TRUE(DLGSETCHAR(d, 2001, "start"));
    ASSERT_TRUE(DLGSETINT(d, 2006, 0, IDX_MINIMUM));
    ASSERT_TRUE(DLGSETINT(d, 2006, 95, IDX_POSITION));
    ASSERT_TRUE(DLGSETINT(d, 2008, 5, IDX_MAXIMUM));
    ASSERT_TRUE(DLGSETINT(d, 2008, -5, IDX_MINIMUM));
    ASSERT_TRUE(DLGSETINT(d, 2008, -3, IDX_POSITION));
    ASSERT_TRUE(DLGSETINT(d, 2009, 2));
    ASSERT_TRUE(DLGSETCHAR(d, 2009, "One", 1));
    ASSERT_TRUE(DLGSETCHAR(d, 2009, "Two", 2));
    ASSERT_TRUE(DLGSETINT(d, 2009, 310, 1));
    ASSERT_TRUE(DLGSETINT(d, 2009, 311, 2));
    for (const char* s : {"Alphabet", "Alpha"}) ASSERT_TRUE(DLGSETCHAR(d, 2005, s, IDX_APPEND));
    ASSERT_TRUE(DLGSETCHAR(d, 2005, "Alpha"));  // item 2 by text; the window picks the first that begins so
    for (const char* s : {"cherry", "plum"}) ASSERT_TRUE(DLGSETCHAR(d, 2004, s, IDX_APPEND));
    for (const char* s : {"a", "b", "c"}) ASSERT_TRUE(DLGSETCHAR(d, 2015, s, IDX_APPEND));
    ASSERT_TRUE(DLGSETINT(d, 2015, 1, 1));
    ASSERT_TRUE(DLGSETINT(d, 2015, 3, 2));
    ASSERT_TRUE(DLGSETINT(d, 2010, RGB(255, 0, 0), IDX_TEXT_COLOUR));
    ASSERT_TRUE(DLGSETINT(d, 2010, RGB(0, 0, 255), IDX_BACK_COLOUR));
    ASSERT_TRUE(DLGSETINT(d, 2016, 40, IDX_POSITION));
}

TEST_F(QuelmoWin, ModalDialogDrivenFromItsLoop) {
    bind_main();
    DialogRecord& d = main_dlg;
    int shown_again = 0;
    const int r = run_modal(d, [&] {
        // Opened: every value is in its window, the initial list strings included.
        HWND list = item(d, 2003);
        EXPECT_EQ(window_text(item(d, 2001)), "start");
        EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
        char buf[32] = {};
        SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buf));
        EXPECT_STREQ(buf, "second");
        EXPECT_EQ(SendMessageA(item(d, 2005), CB_GETCURSEL, 0, 0), 0);  // "Alphabet" begins with "Alpha"
        EXPECT_EQ(SendMessageA(item(d, 2015), LB_GETSELCOUNT, 0, 0), 2);  // extended selection keeps both
        EXPECT_EQ(static_cast<short>(LOWORD(SendMessageA(item(d, 2008), UDM_GETPOS, 0, 0))), -3);
        EXPECT_EQ(SendMessageA(item(d, 2016), PBM_GETPOS, 0, 0), 40);
        EXPECT_EQ(SendMessageA(item(d, 2009), TCM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_TRUE(shown(DLGWINDOW(page1)));
        EXPECT_FALSE(shown(DLGWINDOW(page2)));
        EXPECT_EQ(GetParent(DLGWINDOW(page1)), item(d, 2009));
        EXPECT_EQ(get_int(d, 2008, IDX_MINIMUM), -5);
        // A shown record is not shown or bound a second time.
        shown_again = DLGMODAL(d);
        EXPECT_FALSE(DLGINIT(200, d));

        // Typing, clicking, choosing, scrolling.
        SetWindowTextA(item(d, 2001), "typed");
        EXPECT_EQ(window_text(item(d, 2010)), "typed typed");
        SendMessageA(item(d, 2002), BM_CLICK, 0, 0);
        SendMessageA(list, LB_SETCURSEL, 1, 0);
        notify(d, 2003, LBN_SELCHANGE);
        SendMessageA(item(d, 2004), CB_SETCURSEL, 1, 0);
        notify(d, 2004, CBN_SELCHANGE);
        SetWindowTextA(item(d, 2004), "fig");
        notify(d, 2004, CBN_EDITCHANGE);
        // Page down from 95 gives 100 in the record; the bar itself stops at 91, where its page of
        // 10 reaches the maximum, and that is what the routine reads back.
        scroll(d, 2006, SB_PAGEDOWN);
        EXPECT_EQ(SendMessageA(item(d, 2006), SBM_GETPOS, 0, 0), 91);
        scroll(d, 2006, SB_TOP);
        scroll(d, 2006, SB_ENDSCROLL);
        SendMessageA(item(d, 2008), UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(-4), 0));
        SendMessageA(DLGWINDOW(d), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(-4)),
                     reinterpret_cast<LPARAM>(item(d, 2008)));
        // Help on a control.
        HELPINFO hi{sizeof hi, HELPINFO_WINDOW, 2001, item(d, 2001), 0, {12, 34}};
        SendMessageA(DLGWINDOW(d), WM_HELP, 0, reinterpret_cast<LPARAM>(&hi));
        // Changing tabs: selecting with the old tab, selected with the new; the pages follow.
        tab_notify(d, 2009, TCN_SELCHANGING);
        SendMessageA(item(d, 2009), TCM_SETCURSEL, 1, 0);
        tab_notify(d, 2009, TCN_SELCHANGE);
        EXPECT_FALSE(shown(DLGWINDOW(page1)));
        EXPECT_TRUE(shown(DLGWINDOW(page2)));
        // Colours of the static: its text colour on its own brush.
        HDC dc = GetDC(item(d, 2010));
        const INT_PTR brush = SendMessageA(DLGWINDOW(d), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(item(d, 2010)));
        EXPECT_EQ(brush, d.control(ID2INDEX(d, 2010)).ival(2));
        EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
        EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 255));
        ReleaseDC(item(d, 2010), dc);
        // A nested modal dialog, owned by this one; afterwards this dialog's messages are again
        // handled with its own record.
        SendMessageA(item(d, 2011), BM_CLICK, 0, 0);
        SendMessageA(item(d, 2002), BM_CLICK, 0, 0);
        // From outside the dialog's messages a value reaches the window at once.
        DLGSETCHAR(d, 2010, "outside");
        EXPECT_EQ(window_text(item(d, 2010)), "outside");
        // The edit control reports the change, but a value pushed by the layer calls no routine.
        const size_t logged = events.size();
        DLGSETCHAR(d, 2001, "pushed");
        EXPECT_EQ(window_text(item(d, 2001)), "pushed");
        EXPECT_EQ(events.size(), logged);
        SendMessageA(item(d, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(shown_again, -1);
    EXPECT_EQ(d.window, nullptr);

    const std::vector<std::string> want = {
        "200:0",
        "changed:typed", "static now:Static",
        "2002:-4",
        "list:2:second",
        "combo selected:plum", "combo changed:fig",
        "scroll:91", "scroll:1",
        "updown:-4",
        "help:2001:12:34",
        "selecting:1:-20", "selected:2:-10",
        "inner:1:inner text",
        "2002:-4",
    };
    EXPECT_EQ(events, want);
    // The record holds the last state of every control.
    EXPECT_EQ(trimmed_text(d, 2001), "pushed");
    EXPECT_TRUE(get_log(d, 2002));  // checked, clicked twice
    EXPECT_EQ(get_int(d, 2003, 1), 2);
    EXPECT_EQ(trimmed_text(d, 2003), "second");
    EXPECT_EQ(trimmed_text(d, 2004), "fig");
    EXPECT_EQ(get_int(d, 2005, IDX_STATE), 1);
    EXPECT_EQ(trimmed_text(d, 2005), "Alphabet");
    EXPECT_EQ(get_int(d, 2006), 1);
    EXPECT_EQ(get_int(d, 2008), -4);
    EXPECT_EQ(get_int(d, 2008, IDX_MINIMUM), -5);
    EXPECT_EQ(get_int(d, 2009, IDX_STATE), 2);
    EXPECT_EQ(trimmed_text(d, 2009), "Two");
    EXPECT_EQ(get_int(d, 2015, 1), 1);
    EXPECT_EQ(get_int(d, 2015, 2), 3);
    EXPECT_EQ(trimmed_text(d, 2010), "outside");
    EXPECT_EQ(get_int(d, 2010, IDX_BACK_COLOUR), static_cast<std::int32_t>(RGB(0, 0, 255)));
}

TEST_F(QuelmoWin, NestedModalDialogIsOwnedByTheOuterOne) {
    bind_main();
    HWND outer = nullptr;
    run_modal(main_dlg, [&] {
        outer = DLGWINDOW(main_dlg);
        SendMessageA(item(main_dlg, 2011), BM_CLICK, 0, 0);
        SendMessageA(item(main_dlg, IDCANCEL), BM_CLICK, 0, 0);
    });
    EXPECT_NE(outer, nullptr);
    EXPECT_EQ(inner_owner, outer);
}

void set_seven_and_exit(DialogRecord& d, int id, int ev) {
    DLGSETRETURN(d, 7);
    DLGSETCHAR(d, 2001, "lost");  // pending, not pushed: the read back replaces it
    DLGEXIT(d);
    DLGEXIT(d);  // a second call does nothing
}

TEST_F(QuelmoWin, ReturnValuesOfModalDialogs) {
    struct Case {
        int button;
        bool custom;
        int result;
    };
    for (const Case& k : {Case{IDOK, false, 1}, Case{IDCANCEL, false, 2}, Case{IDCANCEL, true, 7}}) {
        SCOPED_TRACE(k.result);
        DLGUNINIT(main_dlg);
        ASSERT_TRUE(DLGINIT(200, main_dlg));
        if (k.custom) ASSERT_TRUE(DLGSETSUB(main_dlg, IDCANCEL, set_seven_and_exit));
        const int r = run_modal(main_dlg, [&] {
            SetWindowTextA(item(main_dlg, 2001), "as shown");
            SendMessageA(item(main_dlg, k.button), BM_CLICK, 0, 0);
        });
        EXPECT_EQ(r, k.result);
        EXPECT_EQ(trimmed_text(main_dlg, 2001), "as shown");
    }
    // A template that does not exist cannot be shown; the record keeps its values.
    DialogRecord missing;
    ASSERT_TRUE(DLGINIT(200, missing));
    missing.dialog_id = 4321;
    missing.return_value = 5;
    EXPECT_EQ(DLGMODAL(missing), -1);
    EXPECT_EQ(missing.return_value, 5);
    EXPECT_EQ(missing.window, nullptr);
    DLGUNINIT(missing);
}

TEST_F(QuelmoWin, ModalDialogDestroyedFromOutsideLeavesNoWindow) {
    ASSERT_TRUE(DLGINIT(201, inner_dlg));
    const int r = run_modal(inner_dlg, [] { DestroyWindow(DLGWINDOW(inner_dlg)); });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(inner_dlg.window, nullptr);
    EXPECT_TRUE(DLGSETCHAR(inner_dlg, 2101, "after"));  // a plain record again
    EXPECT_EQ(trimmed_text(inner_dlg, 2101), "after");
}

TEST_F(QuelmoWin, ModalDialogWithoutOwnerIsOwnedByTheMainWindow) {
    HWND main = CreateWindowA("STATIC", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(main, nullptr);
    DLGSETMAINWINDOW(main);
    ASSERT_TRUE(DLGINIT(201, inner_dlg));
    HWND owner = nullptr;
    BOOL main_enabled = TRUE;
    run_modal(inner_dlg, [&] {
        owner = GetWindow(DLGWINDOW(inner_dlg), GW_OWNER);
        main_enabled = IsWindowEnabled(main);
        // Escape's cancel command has no control here: ignored, the dialog stays.
        SendMessageA(DLGWINDOW(inner_dlg), WM_COMMAND, IDCANCEL, 0);
        EXPECT_NE(inner_dlg.window, nullptr);
        SendMessageA(item(inner_dlg, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(owner, main);
    EXPECT_FALSE(main_enabled);
    DestroyWindow(main);
}

// ---- Modeless dialogs ----

std::string closed_text;
void modeless_callback(DialogRecord& d, int id, int ev) {
    logcb(d, id, ev);
    if (ev == EVT_CLOSED) closed_text = trimmed_text(d, 3001);
}

TEST_F(QuelmoWin, ModelessDialogsOfClassBindDlg) {
    ASSERT_TRUE(DLGINIT(300, modeless_dlg));
    DialogRecord& m = modeless_dlg;
    ASSERT_TRUE(DLGSETSUB(m, 300, modeless_callback));
    ASSERT_TRUE(DLGSETCHAR(m, 3001, "hello"));
    ASSERT_TRUE(DLGMODELESS(m));
    ASSERT_NE(m.window, nullptr);
    HWND w = DLGWINDOW(m);
    char cls[32] = {};
    GetClassNameA(w, cls, sizeof cls);
    EXPECT_STREQ(cls, "BindDlg");
    EXPECT_EQ(GetWindowLongPtrA(w, BINDDLG_RECORD_OFFSET), reinterpret_cast<LONG_PTR>(&m));
    EXPECT_EQ(GetWindowLongA(w, BINDDLG_MODAL_OFFSET), 0);
    EXPECT_EQ(window_text(item(m, 3001)), "hello");  // the items are the template's
    EXPECT_FALSE(DLGMODELESS(m));                    // shown already
    EXPECT_EQ(events, std::vector<std::string>({"300:0"}));

    // Enter through the keyboard handling of the active modeless dialog presses the default
    // button, whose default routine closes the dialog after reading the controls back.
    SetForegroundWindow(w);
    SetActiveWindow(w);
    pump([&] { return active_modeless_dialog == &m; }, 1000);
    EXPECT_EQ(active_modeless_dialog, &m);
    SetWindowTextA(item(m, 3001), "typed");
    SetFocus(item(m, 3001));
    PostMessageA(item(m, 3001), WM_KEYDOWN, VK_RETURN, 0);
    pump([&] { return m.window == nullptr; });
    EXPECT_EQ(m.window, nullptr);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(m.return_value, 3002);
    EXPECT_EQ(closed_text, "typed");
    EXPECT_EQ(trimmed_text(m, 3001), "typed");
    EXPECT_EQ(events, std::vector<std::string>({"300:0", "300:-15"}));
    MSG msg{};
    EXPECT_FALSE(DLGISDLGMESSAGE(msg));

    // Closed with DLGEXIT: the closing call comes before DLGEXIT returns.
    events.clear();
    ASSERT_TRUE(DLGMODELESS(m));
    SetWindowTextA(item(m, 3001), "by exit");
    DLGEXIT(m);
    EXPECT_EQ(events, std::vector<std::string>({"300:0", "300:-15"}));
    EXPECT_EQ(closed_text, "by exit");
    EXPECT_EQ(m.window, nullptr);
    DLGEXIT(m);

    // Destroyed from outside: read back, closing call, and the record's window is cleared.
    events.clear();
    ASSERT_TRUE(DLGMODELESS(m));
    SetWindowTextA(item(m, 3001), "outside");
    DestroyWindow(DLGWINDOW(m));
    EXPECT_EQ(events, std::vector<std::string>({"300:0", "300:-15"}));
    EXPECT_EQ(m.window, nullptr);
    EXPECT_EQ(trimmed_text(m, 3001), "outside");
    EXPECT_EQ(active_modeless_dialog, nullptr);

    // Released while shown: closed first, then emptied; bound and shown again afterwards.
    events.clear();
    ASSERT_TRUE(DLGMODELESS(m));
    w = DLGWINDOW(m);
    DLGUNINIT(m);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(m.control_count, 0);
    EXPECT_EQ(events, std::vector<std::string>({"300:0", "300:-15"}));
    ASSERT_TRUE(DLGINIT(300, m));
    ASSERT_TRUE(DLGMODELESS(m));
    DLGEXIT(m);
}

// The list box of dialog 302 counts the messages that rebuild it.
WNDPROC list_proc_before = nullptr;
int list_resets = 0, list_adds = 0;
LRESULT CALLBACK counting_list(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == LB_RESETCONTENT) ++list_resets;
    if (m == LB_ADDSTRING) ++list_adds;
    return CallWindowProcA(list_proc_before, h, m, w, l);
}

std::string list_line(HWND list, int line) {
    char buf[300] = {};
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buf));
    return buf;
}

TEST_F(QuelmoWin, LinesOfAShownListAreReplacedOneByOne) {
    DialogRecord& d = modeless_dlg;
    ASSERT_TRUE(DLGINIT(302, d));
    ASSERT_TRUE(DLGMODELESS(d));
    HWND list = item(d, 3021);
    list_proc_before = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&counting_list)));
    list_resets = list_adds = 0;
    constexpr int n = 500;
    auto name = [](int i) { return "C:\\films\\spin" + std::to_string(i) + ".bmp"; };

    // The count rebuilds the list once; each line set afterwards replaces that line only.
    ASSERT_TRUE(DLGSETINT(d, 3021, n, IDX_ITEM_COUNT));
    EXPECT_EQ(list_resets, 1);
    list_resets = list_adds = 0;
    const DWORD start = GetTickCount();
    for (int i = 1; i <= n; ++i) ASSERT_TRUE(DLGSETCHAR(d, 3021, name(i), i));
    std::printf("%d lines set one by one in %lu ms\n", n, static_cast<unsigned long>(GetTickCount() - start));
    EXPECT_EQ(list_resets, 0);
    EXPECT_EQ(list_adds, 0);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), n);
    for (int i : {1, 2, 250, n}) EXPECT_EQ(list_line(list, i - 1), name(i)) << i;

    // A line the user selected stays selected when it is replaced, and the list does not scroll.
    SendMessageA(list, LB_SETSEL, TRUE, 2);
    SendMessageA(list, LB_SETTOPINDEX, 100, 0);
    const LRESULT top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    ASSERT_TRUE(DLGSETCHAR(d, 3021, "third", 3));
    ASSERT_TRUE(DLGSETCHAR(d, 3021, "fourth", 4));
    EXPECT_GT(SendMessageA(list, LB_GETSEL, 2, 0), 0);
    EXPECT_EQ(SendMessageA(list, LB_GETSEL, 3, 0), 0);
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), top);
    EXPECT_EQ(list_line(list, 2), "third");
    EXPECT_EQ(list_line(list, 3), "fourth");
    EXPECT_EQ(list_line(list, 4), name(5));
    EXPECT_EQ(list_resets, 0);
    // The record reads the window back as it is.
    EXPECT_EQ(get_int(d, 3021, 1), 3);
    EXPECT_EQ(trimmed_text(d, 3021, 4), "fourth");
    EXPECT_EQ(trimmed_text(d, 3021), "third");
    DLGEXIT(d);
}

}  // namespace
