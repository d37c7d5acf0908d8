#include "movie_win.h"

#include <commctrl.h>
#include <commdlg.h>

#include <string>

#include "MORVALIN_W_win.h"

#include "QUELMO_win.h"
#include "bitmap_win.h"
#include "shellstate.h"
#include "filestate.h"
#include "windowstate.h"
#include "drawsettings.h"
#include "filenames.h"
#include "gw_graphicslib.h"
#include "gw_graphicslib_win.h"
#include "openfile.h"
#include "parameters.h"
#include "vrekfeedback.h"
#include "resource.h"

namespace morvalin {

DialogRecord MAKE_MOVIE_DLG, GET_MOVIE_DLG, FRAMES_DLG;
int FRAME_SOURCE = 1;

namespace {

int SAVED_NUM_FRAMES = 0;
MovieText SAVED_FRAME_FILES[MAX_FRAMES + 1];
bool SAVED_MOVIE_DAMAGED = false;
// The Movie Properties dialog that opened the Frames dialog: its OK enables that dialog's Play.
DialogRecord* FRAMES_OWNER = nullptr;

void movie_commands(bool enabled) {
    const UINT state = MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(ghMenu, IDM_MAKE_MOVIE, state);
    EnableMenuItem(ghMenu, IDM_GET_MOVIE, state);
}

void help(DialogRecord& dlg, int context) {
    const std::string file = JOIN_PATH(trimmed(PROGRAM_FOLDER, PATHLEN), "Morvalin.hlp");
    WinHelpA(DLGWINDOW(dlg), file.c_str(), HELP_CONTEXTPOPUP, static_cast<ULONG_PTR>(context));
}
void MOVIEHELPSUB(DialogRecord& dlg, int id, int, int) { help(dlg, MOVIE_HELP_CONTEXT(id)); }
void FRAMEHELPSUB(DialogRecord& dlg, int id, int, int) { help(dlg, FRAMES_HELP_CONTEXT(id)); }

void show_frequency(DialogRecord& dlg) { DLGSETCHAR(dlg, IDC_MOVIE_FREQUENCY, FREQUENCY_TEXT()); }

void show_movie(DialogRecord& dlg) {
    DLGSETCHAR(dlg, IDC_MOVIE_LOCATION, MOVIE_FILE.str());
    show_frequency(dlg);
    DLGSETLOG(dlg, PLAY_MODE == 1 ? IDC_MOVIE_PINGPONG : IDC_MOVIE_LOOP, LTRUE);
}

void FREQPLUSSUB(DialogRecord& dlg, int, int) {
    FREQ_PLUS();
    show_frequency(dlg);
}
void FREQMINUSSUB(DialogRecord& dlg, int, int) {
    FREQ_MINUS();
    show_frequency(dlg);
}
void LOOPMODESUB(DialogRecord& dlg, int, int) {
    DLGSETLOG(dlg, IDC_MOVIE_PINGPONG, LFALSE);
    DLGSETLOG(dlg, IDC_MOVIE_LOOP, LTRUE);
    PLAY_MODE = 0;
    MOVIE_EDITED();
}
void PINGPONGMODESUB(DialogRecord& dlg, int, int) {
    DLGSETLOG(dlg, IDC_MOVIE_LOOP, LFALSE);
    DLGSETLOG(dlg, IDC_MOVIE_PINGPONG, LTRUE);
    PLAY_MODE = 1;
    MOVIE_EDITED();
}

void FRAMESOKSUB(DialogRecord& dlg, int, int);
void FRAMESCANCELSUB(DialogRecord& dlg, int, int);

// A Movie Properties dialog closing while the Frames dialog it opened is still open: the Frames
// dialog ends as its own OK or Cancel would, as the user answers, so that its edits are neither
// lost nor left in memory unwritten.  The question is owned by the closing dialog, so its OK and
// Cancel cannot ask a second time while it is up; the Frames dialog stays usable meanwhile, and
// when its own OK or Cancel has ended it, that choice stands and the answer is not applied.
// False while the question is up already: that closing goes on once it is answered.
bool end_frames_dialog(DialogRecord& dlg) {
    static bool asking = false;
    if (asking) return false;
    if (FRAMES_OWNER != &dlg) return true;
    if (!FRAMES_DLG.shown()) {
        FRAMES_OWNER = nullptr;
        return true;
    }
    asking = true;
    const int answer = common::OWNED_BOX(DLGWINDOW(dlg), FRAMES_STILL_OPEN, "Frames", BoxKind::YesNo);
    asking = false;
    if (FRAMES_OWNER != &dlg || !FRAMES_DLG.shown()) return true;
    if (answer == BOX_YES)
        FRAMESOKSUB(FRAMES_DLG, IDOK, EVT_CLICKED);
    else
        FRAMESCANCELSUB(FRAMES_DLG, IDCANCEL, EVT_CLICKED);
    return true;
}

// Closing a Movie Properties dialog: the main window in front and the movie commands back.
void movie_dialog_closed() {
    SetForegroundWindow(ghWndmain);
    movie_commands(true);
}

void store_movie_setting() {
    MOVIE_FILE_SETTING = MOVIE_FILE.view();
    SETDEFAULTS();
}

void MAKEMOVIEOKSUB(DialogRecord& dlg, int, int) {
    if (!end_frames_dialog(dlg)) return;
    WRITETOMOVIEFILE();
    DLGEXIT(dlg);
    movie_dialog_closed();
    store_movie_setting();
}
void GETMOVIEOKSUB(DialogRecord& dlg, int, int) {
    if (!end_frames_dialog(dlg)) return;
    DLGEXIT(dlg);
    movie_dialog_closed();
    WRITETOMOVIEFILE();
    store_movie_setting();
}
void MOVIECANCELSUB(DialogRecord& dlg, int, int) {
    if (!end_frames_dialog(dlg)) return;
    DLGEXIT(dlg);
    movie_dialog_closed();
}

void BROWSESUB(DialogRecord& dlg, int, int) {
    bool chosen = false;
    GETMOVIELOCATION(1, chosen);
    if (!chosen) return;
    bool all = false;
    READFROMMOVIEFILE(all);
    if (!all) SetForegroundWindow(DLGWINDOW(dlg));
    DLGSETLOG(dlg, IDC_MOVIE_PLAY, to_logical(all));
    show_movie(dlg);
}

// Binds what both movie commands bind; the rest differs between them.
void bind_common(DialogRecord& dlg) {
    DLGSETSUB(dlg, IDC_MOVIE_FREQUENCY_UP, FREQPLUSSUB);
    DLGSETSUB(dlg, IDC_MOVIE_FREQUENCY_DOWN, FREQMINUSSUB);
    DLGSETSUB(dlg, IDC_MOVIE_LOOP, LOOPMODESUB);
    DLGSETSUB(dlg, IDC_MOVIE_PINGPONG, PINGPONGMODESUB);
    DLGSETSUB(dlg, IDC_MOVIE_FRAMES, FRAMESUB);
    DLGSETSUB(dlg, IDCANCEL, MOVIECANCELSUB);
}

void show_movie_dialog(DialogRecord& dlg) {
    DLGSETHELP(dlg, MOVIEHELPSUB);
    movie_commands(false);
    if (!DLGMODELESS(dlg)) movie_commands(true);
}

// ---- Playback ----

// One message taken from the queue, as playback sees it.  Only key-down messages are key presses.
MovieInput classify(const MSG& m) {
    switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (m.wParam == VK_ADD) return MovieInput::Plus;
        if (m.wParam == VK_SUBTRACT) return MovieInput::Minus;
        return MovieInput::OtherKey;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return MovieInput::LeftButton;
    default:
        return MovieInput::Other;
    }
}

// Lets the window system do its part while playback holds the thread: frames reach the screen and
// messages sent by other programs are answered (the program is then busy, and its player tells
// what it shows).  The program's own queue is left as it is.
void keep_screen_live() {
    BusyLook busy;
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
}

// Takes the next key or mouse message (typed or posted) from the queue without dispatching it;
// every other message waits in the queue for the end of playback.
bool take_input(MovieInput& input) {
    BusyLook busy;
    MSG m;
    if (PeekMessageA(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        PlayerState& player = MOVIE_PLAYER();
        player.keys_taken = (player.keys_taken + 1) & 0xFF;
    } else if (!PeekMessageA(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) &&
               !PeekMessageA(&m, nullptr, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK, PM_REMOVE)) {
        return false;
    }
    input = classify(m);
    return true;
}

// Shows frame `number` of the movie and tells that the player now waits with it on the screen.
bool show_frame(HDC& dc, int number) {
    PlayerState& player = MOVIE_PLAYER();
    player.waiting = false;
    if (!VIEWBITMAP(dc, FRAME_FILES[number].str(), true)) return false;
    player.frame = number;
    player.waiting = true;
    return true;
}

void PLAY_FRAMES(bool ping_pong) {
    HDC dc = GetDC(ghWndmain);
    const std::vector<int> pass = PLAY_PASS(ping_pong ? 1 : 0, NUM_FRAMES);
    bool playing = true;
    while (playing) {
        STRUCTURE_SHOWN = false;
        for (int i : pass) {
            // A frame that cannot be shown ends playback: the user has had its message.
            if (!show_frame(dc, i)) {
                playing = false;
                break;
            }
            keep_screen_live();
            if (MOVIE_DELAY > 0) Sleep(static_cast<DWORD>(25 * MOVIE_DELAY));
            MovieInput input;
            if (take_input(input) && !PLAY_INPUT(input, MOVIE_DELAY)) {
                playing = false;
                break;
            }
        }
    }
    ReleaseDC(ghWndmain, dc);
}

void STEP_FRAMES(int mode) {
    HDC dc = GetDC(ghWndmain);
    StepState state;
    for (;;) {
        STRUCTURE_SHOWN = false;
        if (!show_frame(dc, state.frame)) break;
        // Waits for the next message instead of polling the queue.
        MovieInput input = MovieInput::Other;
        for (;;) {
            keep_screen_live();
            if (take_input(input)) break;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        }
        if (!STEP_INPUT(mode, NUM_FRAMES, input, state)) break;
    }
    ReleaseDC(ghWndmain, dc);
}

void set_status(int part, const char* text) {
    SendMessageA(ghWndStatus, SB_SETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
}

// Play and Step of both dialogs: `step` chooses the loops, `status_text` the text of part 0 (none:
// the status bar keeps its texts during playback).
void run_playback(DialogRecord* dlg, bool step, const char* status_text) {
    if (MOVIE_FILE.blank()) return;
    PAINT_MODE = PAINT_NORMAL;
    SetForegroundWindow(ghWndmain);
    STRUCTURE_SHOWN = false;
    GW().flush();
    if (NUM_FRAMES < 1) {
        ERROR_MESSAGE("No Frames in the Movie");
        return;
    }
    if (status_text) {
        set_status(0, status_text);
        for (int p = 1; p <= 3; ++p) set_status(p, " ");
    }
    PlayerState& player = MOVIE_PLAYER();
    player = PlayerState{};
    player.running = true;
    player.stepping = step;
    if (step) STEP_FRAMES(PLAY_MODE);
    else PLAY_FRAMES(PLAY_MODE == 1);
    player = PlayerState{};
    if (dlg && dlg->shown()) {
        SetForegroundWindow(DLGWINDOW(*dlg));
        if (!step) show_frequency(*dlg);
    }
    RESET_STATUS_BAR();
    // The structure's drawing back on the screen; the flag follows what the screen shows.
    SHOW_STRUCTURE_AGAIN();
    STRUCTURE_SHOWN = true;
    WRITETOMOVIEFILE();
}

}  // namespace

void GETMOVIELOCATION(int mode, bool& chosen) {
    chosen = false;
    // The dialog starts in the folder of the movie last stored; nothing is created for it.
    const std::string start = FOLDER_OF(MOVIE_FILE_SETTING.view());
    char name[PATHLEN + 1] = {};
    const char filter[] = "Movie Files (*.vmv)\0*.vmv\0";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    // Browse of Movie Properties: owned by that dialog, which then stays in front of the main window.
    const ModalOwner owner;
    ofn.hwndOwner = owner.window();
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = PATHLEN;
    ofn.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    ofn.lpstrTitle = "Movie File";
    ofn.lpstrDefExt = "vmv";
    // An existing movie is replaced only after the user agreed.
    ofn.Flags = OFN_HIDEREADONLY | (mode == 0 ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL ok = mode == 0 ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    if (!ok) return;
    MOVIE_FILE = name;
    chosen = true;
}

void MAKEMOVIE() {
    bool chosen = false;
    GETMOVIELOCATION(0, chosen);
    if (!chosen) return;
    START_NEW_MOVIE();
    WRITETOMOVIEFILE();
    DialogRecord& dlg = MAKE_MOVIE_DLG;
    if (!DLGINIT(IDD_MOVIE_PROPERTIES, dlg)) return;
    bind_common(dlg);
    DLGSETSUB(dlg, IDC_MOVIE_PLAY, MAKEMOVIEPLAYSUB);
    DLGSETSUB(dlg, IDC_MOVIE_STEP, MAKEMOVIESTEPSUB);
    DLGSETSUB(dlg, IDOK, MAKEMOVIEOKSUB);
    show_movie(dlg);
    DLGSETLOG(dlg, IDC_MOVIE_BROWSE, LFALSE);
    show_movie_dialog(dlg);
}

void EDITMOVIEPROP() {
    DialogRecord& dlg = GET_MOVIE_DLG;
    if (!DLGINIT(IDD_MOVIE_PROPERTIES, dlg)) return;
    bind_common(dlg);
    DLGSETSUB(dlg, IDC_MOVIE_BROWSE, BROWSESUB);
    DLGSETSUB(dlg, IDC_MOVIE_PLAY, PLAYSUB);
    DLGSETSUB(dlg, IDC_MOVIE_STEP, STEPSUB);
    DLGSETSUB(dlg, IDOK, GETMOVIEOKSUB);
    if (!MOVIE_FILE.blank() && FILE_EXISTS(MOVIE_FILE.view())) {
        bool all = false;
        READFROMMOVIEFILE(all);
        DLGSETLOG(dlg, IDC_MOVIE_PLAY, to_logical(all));
        show_movie(dlg);
    } else {
        MOVIE_FILE.clear();
    }
    show_movie_dialog(dlg);
}

void PLAYSUB(DialogRecord& dlg, int, int) { run_playback(&dlg, false, "Playing Movie"); }
void STEPSUB(DialogRecord& dlg, int, int) { run_playback(&dlg, true, "Step through the Movie using +/- keys"); }
void MAKEMOVIEPLAYSUB(DialogRecord& dlg, int, int) { run_playback(&dlg, false, nullptr); }
void MAKEMOVIESTEPSUB(DialogRecord& dlg, int id, int event) {
    if (MOVIE_FILE.blank()) return;
    MAKEMOVIEOKSUB(dlg, id, event);
    if (dlg.shown()) return;   // still asking about the open Frames dialog
    run_playback(nullptr, true, nullptr);
}

// ---- Frames dialog ----

namespace {

int selected_frame(DialogRecord& dlg) {
    std::int32_t s = 0;
    DLGGETINT(dlg, IDC_FRAME_LIST, s, 1);
    return s;
}

void FRAMELISTSUB(DialogRecord& dlg, int, int) {
    const LOGICAL any = to_logical(selected_frame(dlg) > 0);
    DLGSETLOG(dlg, IDC_FRAME_DELETE, any);
    DLGSETLOG(dlg, IDC_FRAME_INSERT, any);
}

void BROWSEFRAMESUB(DialogRecord& dlg, int, int) {
    char name[PATHLEN + 1] = {};
    const char filter[] = "Bitmap Files (*.bmp)\0*.bmp\0";
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    const ModalOwner owner(DLGWINDOW(dlg));
    ofn.hwndOwner = owner.window();
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = name;
    ofn.nMaxFile = PATHLEN;
    ofn.lpstrTitle = "Bitmap File";
    ofn.lpstrDefExt = "bmp";
    ofn.Flags = OFN_HIDEREADONLY;
    // A cancelled dialog keeps the source as it was.
    if (!GetOpenFileNameA(&ofn)) return;
    FRAME_SOURCE = 2;
    PROCESSFILENAME(name, PATHLEN);
    FRAME_FILES[0] = WORK_TEXT.view();
    DLGSETCHAR(dlg, IDC_FRAME_SOURCE, FRAME_FILES[0].str());
}

void CURRENTIMAGESUB(DialogRecord& dlg, int, int) {
    FRAME_SOURCE = 1;
    FRAME_FILES[0] = "Current Image";
    DLGSETCHAR(dlg, IDC_FRAME_SOURCE, "Current Image");
}

// The frame to add: the bitmap chosen, or the drawing saved under the first free frame number.
// False when there is none (a full table, no free number, no bitmap chosen).
bool new_frame(MovieText& frame) {
    if (NUM_FRAMES >= MAX_FRAMES) {
        ERROR_MESSAGE("The movie has the most frames it can hold");
        return false;
    }
    if (FRAME_SOURCE == 2) {
        if (FRAME_FILES[0].blank()) return false;
        frame = FRAME_FILES[0].view();
        return true;
    }
    if (!FRAME_NAMES_FIT(MOVIE_FILE.view())) {
        ERROR_MESSAGE(FRAME_NAMES_TOO_LONG);
        return false;
    }
    int number = 0;
    GETANEWFRAMENUMBER(number);
    if (number == 0) return false;
    frame = FRAME_FILE_NAME(MOVIE_FILE.view(), number);
    int vp[4] = {0, 0, 0, 0};
    SCENE_VIEWPORT(vp);
    HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    SAVEBITMAP(frame.str(), vp);
    SetCursor(old);
    return true;
}

void APPFRAMESUB(DialogRecord& dlg, int, int) {
    MovieText frame;
    if (!new_frame(frame)) return;
    FRAME_FILES[++NUM_FRAMES] = frame.view();
    MOVIE_EDITED();
    DISPLAYFRAMELIST(dlg);
}

void INSFRAMESUB(DialogRecord& dlg, int, int) {
    const int s = selected_frame(dlg);
    if (s < 1 || s > NUM_FRAMES) return;
    MovieText frame;
    if (!new_frame(frame)) return;
    for (int i = NUM_FRAMES; i >= s; --i) FRAME_FILES[i + 1] = FRAME_FILES[i].view();
    ++NUM_FRAMES;
    FRAME_FILES[s] = frame.view();
    MOVIE_EDITED();
    DISPLAYFRAMELIST(dlg);
}

void DELFRAMESUB(DialogRecord& dlg, int, int) {
    const int s = selected_frame(dlg);
    if (s < 1 || s > NUM_FRAMES) return;
    for (int i = s; i < NUM_FRAMES; ++i) FRAME_FILES[i] = FRAME_FILES[i + 1].view();
    FRAME_FILES[NUM_FRAMES].clear();
    --NUM_FRAMES;
    MOVIE_EDITED();
    DISPLAYFRAMELIST(dlg);
}

void FRAMESOKSUB(DialogRecord& dlg, int, int) {
    DialogRecord* owner = FRAMES_OWNER;
    FRAMES_OWNER = nullptr;
    DLGEXIT(dlg);
    WRITETOMOVIEFILE();
    bool all = false;
    READFROMMOVIEFILE(all);
    if (all && owner && owner->shown()) DLGSETLOG(*owner, IDC_MOVIE_PLAY, LTRUE);
}

void FRAMESCANCELSUB(DialogRecord& dlg, int, int) {
    FRAMES_OWNER = nullptr;
    DLGEXIT(dlg);
    NUM_FRAMES = SAVED_NUM_FRAMES;
    for (int i = 1; i <= MAX_FRAMES; ++i) FRAME_FILES[i] = SAVED_FRAME_FILES[i].view();
    MOVIE_DAMAGED = SAVED_MOVIE_DAMAGED;
}

}  // namespace

void DISPLAYFRAMELIST(DialogRecord& dlg) {
    DLGSETINT(dlg, IDC_FRAME_LIST, NUM_FRAMES, IDX_ITEM_COUNT);
    for (int i = 1; i <= NUM_FRAMES; ++i) DLGSETCHAR(dlg, IDC_FRAME_LIST, FRAME_FILES[i].str(), i);
    if (dlg.shown()) {
        HWND list = GetDlgItem(DLGWINDOW(dlg), IDC_FRAME_LIST);
        HDC dc = GetDC(list);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0)));
        LONG widest = 0;
        for (int i = 1; i <= NUM_FRAMES; ++i) {
            const std::string s = FRAME_FILES[i].str();
            SIZE size{};
            GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
            if (size.cx > widest) widest = size.cx;
        }
        SelectObject(dc, old);
        ReleaseDC(list, dc);
        SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 4), 0);
    }
    if (selected_frame(dlg) == 0) {
        DLGSETLOG(dlg, IDC_FRAME_DELETE, LFALSE);
        DLGSETLOG(dlg, IDC_FRAME_INSERT, LFALSE);
    }
}

void FRAMESUB(DialogRecord& dlg, int, int) {
    if (MOVIE_FILE.blank()) return;
    // One Frames dialog at a time: a second press brings the open one to the front.
    if (FRAMES_DLG.shown()) {
        SetForegroundWindow(DLGWINDOW(FRAMES_DLG));
        return;
    }
    SAVED_NUM_FRAMES = NUM_FRAMES;
    for (int i = 1; i <= MAX_FRAMES; ++i) SAVED_FRAME_FILES[i] = FRAME_FILES[i].view();
    SAVED_MOVIE_DAMAGED = MOVIE_DAMAGED;
    FRAME_SOURCE = 1;
    FRAME_FILES[0] = "Current Image";
    DialogRecord& f = FRAMES_DLG;
    if (!DLGINIT(IDD_FRAMES, f)) return;
    DLGSETSUB(f, IDC_FRAME_SOURCE_BROWSE, BROWSEFRAMESUB);
    DLGSETSUB(f, IDC_FRAME_CURRENT, CURRENTIMAGESUB);
    DLGSETSUB(f, IDC_FRAME_LIST, FRAMELISTSUB);
    DLGSETSUB(f, IDC_FRAME_APPEND, APPFRAMESUB);
    DLGSETSUB(f, IDC_FRAME_DELETE, DELFRAMESUB);
    DLGSETSUB(f, IDC_FRAME_INSERT, INSFRAMESUB);
    DLGSETSUB(f, IDOK, FRAMESOKSUB);
    DLGSETSUB(f, IDCANCEL, FRAMESCANCELSUB);
    if (NUM_FRAMES > 0) DISPLAYFRAMELIST(f);
    DLGSETCHAR(f, IDC_FRAME_SOURCE, "Current Image");
    FRAMELISTSUB(f, IDC_FRAME_LIST, 0);
    DLGSETHELP(f, FRAMEHELPSUB);
    FRAMES_OWNER = &dlg;
    if (!DLGMODELESS(f)) {
        FRAMES_OWNER = nullptr;
        return;
    }
    if (NUM_FRAMES > 0) DISPLAYFRAMELIST(f);
}

}  // namespace morvalin
