// What the end-to-end tests of the drawing, the powder and the setup program share: the folders of
// the build seen from Wine, reading and writing files, starting a program in a folder of its own and
// ending it, finding its windows, giving it input only once it is at rest (it has handled what it
// was given and waits for more), pressing its Alt and Ctrl keys and its movie player's keys,
// reading its status bar and the screen, a watcher thread that answers the program's message boxes
// and records their texts, so that nothing waits for a person, and the fixtures of one run of the
// drawing program (DrawingProgram) and of the powder program (PowderProgram) that every test file
// builds on.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "at_rest_win.h"
#include "temp_folder.h"

namespace e2e {

// A path of the build machine as the programs under Wine see it.
inline std::string unix_to_windows(std::string p) {
    std::replace(p.begin(), p.end(), '/', '\\');
    return "Z:" + p;
}
inline const std::string BIN = unix_to_windows(MV_BIN_DIR) + "\\";
inline const std::string EXAMPLES = unix_to_windows(MV_TEST_DATA) + "\\..\\..\\examples\\";

inline std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
inline std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
inline void write_file(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}
// The lines of a file without their line ends.  A last line without an end counts unless
// `unfinished` is false (a file another program is still writing).
inline std::vector<std::string> read_lines(const std::string& path, bool unfinished = true) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : read_file(path)) {
        if (c == '\n') { lines.push_back(cur); cur.clear(); }
        else if (c != '\r') cur += c;
    }
    if (unfinished && !cur.empty()) lines.push_back(cur);
    return lines;
}
inline bool exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The longest a test waits for a program to come to rest, a dialog to open or close, or a box to
// be answered, in milliseconds: generous, since a loaded machine can be slow, and only a failing
// test ever waits that long.
inline constexpr int STATE_WAIT_MS = 30 * 1000;

// Waits up to `ms` milliseconds for `done` to hold; true once it does.
inline bool wait_for(const std::function<bool()>& done, int ms = STATE_WAIT_MS) {
    for (int t = 0; t < ms; t += 50) {
        if (done()) return true;
        Sleep(50);
    }
    return done();
}

// Text of a window of another process (WM_GETTEXT is carried across processes).
inline std::string text_of(HWND w) {
    char t[1024] = {};
    SendMessageA(w, WM_GETTEXT, sizeof t, reinterpret_cast<LPARAM>(t));
    return t;
}
// The text of control `id` of a dialog of another process, and setting it as typing would.
inline std::string get_text(HWND d, int id) { return text_of(GetDlgItem(d, id)); }
inline void set_text(HWND d, int id, const std::string& t) {
    SendMessageA(GetDlgItem(d, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str()));
}

// A new folder under the temporary folder for one run of a program, so that its settings files are
// its own; it is removed when the tests are over, after the programs run in it have ended.
inline std::string new_run_folder(const std::string& prefix,
                                  testsupport::TempFolder::Spelling spelling = testsupport::TempFolder::Spelling::Lower) {
    return testsupport::folder_kept_to_the_end(prefix, spelling);
}

// A program folder of the drawing program for one run: the program and symmetry.dll copied in.
inline std::string drawing_program_folder(const std::string& prefix) {
    const std::string folder = new_run_folder(prefix);
    CopyFileA((BIN + "morvalin_w.exe").c_str(), (folder + "morvalin_w.exe").c_str(), FALSE);
    CopyFileA((BIN + "symmetry.dll").c_str(), (folder + "symmetry.dll").c_str(), FALSE);
    return folder;
}

// Starts the command line with `folder` as the current folder.
inline bool start_process(const std::string& folder, std::string cmd, PROCESS_INFORMATION& pi) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    return CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi) != 0;
}

// Ends a run of a program: its Exit command (the number its resource header gives it), and after
// ten seconds the hard way.
inline void end_program(PROCESS_INFORMATION& pi, HWND main, int exit_command) {
    if (!pi.hProcess) return;
    if (main) PostMessageA(main, WM_COMMAND, static_cast<WPARAM>(exit_command), 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    pi = {};
}

// A visible top-level window of the process with this class and, when one is given, this caption.
struct FindWindowOf {
    DWORD pid;
    const char* cls;
    const char* caption;
    HWND found;

    // The search callback of EnumWindows (with the system's calling convention).
    static BOOL CALLBACK test(HWND h, LPARAM p) {
        auto* f = reinterpret_cast<FindWindowOf*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        char c[64] = {};
        GetClassNameA(h, c, sizeof c);
        if (owner != f->pid || (f->cls && std::string(c) != f->cls) || !IsWindowVisible(h)) return TRUE;
        if (f->caption) {
            char t[256] = {};
            GetWindowTextA(h, t, sizeof t);
            if (std::string(t) != f->caption) return TRUE;
        }
        f->found = h;
        return FALSE;
    }
};
inline HWND find_window(DWORD pid, const char* cls, const char* caption = nullptr) {
    FindWindowOf f{pid, cls, caption, nullptr};
    EnumWindows(FindWindowOf::test, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// Waits up to half a minute for the main window of a program that was just started.
inline HWND wait_window(DWORD pid, const char* cls) {
    HWND h = nullptr;
    wait_for([&] { return (h = find_window(pid, cls)) != nullptr; }, STATE_WAIT_MS);
    return h;
}

// Text of part `part` of a status bar of another process, read through a buffer in its memory.
inline std::string status_text(HANDLE process, HWND status, int part) {
    const size_t n = 512;
    void* remote = VirtualAllocEx(process, nullptr, n, MEM_COMMIT, PAGE_READWRITE);
    SendMessageA(status, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote));
    char text[n] = {};
    SIZE_T got = 0;
    ReadProcessMemory(process, remote, text, n - 1, &got);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return text;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The number of pixels of a kind.
inline int count_like(const std::vector<Rgb>& px, bool (*like)(const Rgb&)) {
    return static_cast<int>(std::count_if(px.begin(), px.end(), like));
}
// Lit atom colours keep their hue: the dominant channels of the atom colour, the others dark.
inline bool magenta(const Rgb& c) { return c.r > 60 && c.b > 60 && c.g < c.r / 3; }      // Cl
inline bool green(const Rgb& c) { return c.g > 60 && c.r < c.g / 3 && c.b < c.g / 3; }   // bonds

// The pixels of the rectangle (x0, y0) to (x1, y1) of a window's client area as shown on the
// screen, rows top first: every `step`-th pixel of every `step`-th row, copied off the screen in one
// piece (reading pixel by pixel is slow under Wine).
inline std::vector<Rgb> screen_area(HWND w, int x0, int y0, int x1, int y1, int step = 1) {
    std::vector<Rgb> out;
    const int width = x1 - x0, height = y1 - y0;
    if (width <= 0 || height <= 0) return out;
    POINT origin{x0, y0};
    ClientToScreen(w, &origin);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* px = static_cast<const unsigned char*>(bits);
    for (int y = 0; y < height; y += step)
        for (int x = 0; x < width; x += step) {
            const unsigned char* q = px + 4 * (static_cast<size_t>(y) * width + x);
            out.push_back({q[2], q[1], q[0]});
        }
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
}

// The colours of a window's client area as shown on the screen, sampled on a grid (the status bar
// at the bottom left out).
inline std::vector<Rgb> client_pixels(HWND w) {
    RECT rc;
    GetClientRect(w, &rc);
    return screen_area(w, 4, 4, rc.right - 4, rc.bottom - 30, 3);
}

// The screen shows a new frame some time after the command that drew it returned (Wine presents the
// OpenGL surface on its own schedule), so the client area is sampled until it shows what is
// expected or the time runs out; the last sample is returned for the assertions.
template <class Seen>
std::vector<Rgb> screen_when(HWND w, Seen seen, int ms = 8000) {
    std::vector<Rgb> px;
    wait_for([&] { return seen(px = client_pixels(w)); }, ms);
    return px;
}

// Waits until the program of main window `main` is at rest: it answers the registered message
// `name` with 1 once it has handled everything given to it and waits for the next input, either in
// its message loop with nothing queued (what it drew is then on the screen) or in a dialog that
// shows and waits.  While the drawing program finishes a frame or plays a movie it answers 0 (it
// removes input that arrives while it finishes a frame), so input is posted only once it answers 1.
// A window that has gone (the program ended) is never at rest, and is not waited for.
inline bool answers_at_rest(HWND main, const char* name, int ms) {
    const UINT message = RegisterWindowMessageA(name);
    bool rest = false;
    wait_for(
        [&] {
            DWORD_PTR r = 0;
            rest = SendMessageTimeoutA(main, message, 0, 0, SMTO_NORMAL, 20000, &r) != 0 && r == 1;
            return rest || !IsWindow(main);
        },
        ms);
    return rest;
}
inline bool settled(HWND main, int ms = STATE_WAIT_MS) { return answers_at_rest(main, MORVALIN_W_AT_REST, ms); }
// Waits until the program that owns window w takes input: the drawing and the powder program once
// they are at rest, any other program once w's thread handles messages.
inline bool at_rest(HWND w, int ms = STATE_WAIT_MS) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (HWND main = find_window(pid, "morvalin_w")) return settled(main, ms);
    if (HWND frame = find_window(pid, "nolt_newMain")) return answers_at_rest(frame, NOLT_NEW_AT_REST, ms);
    DWORD_PTR r = 0;
    return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(ms), &r) != 0;
}
// Posts a message to window w once its program takes input.
inline bool post_settled(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
    return at_rest(w) && PostMessageA(w, message, wparam, lparam) != 0;
}

// Opens a modal dialog of a program by its command to the main window and returns the dialog, with
// this caption when one is given, once it shows (null when it never does).  The command is posted
// once the program is at rest.
inline HWND open_dialog(HWND main, int id, const char* caption = nullptr) {
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    HWND d = nullptr;
    if (post_settled(main, WM_COMMAND, static_cast<WPARAM>(id), 0))
        wait_for([&] { return (d = find_window(pid, "#32770", caption)) != nullptr; }, STATE_WAIT_MS);
    return d;
}

// Presses button `id` of dialog d once the program is at rest and waits until the dialog has gone;
// true once it has.
inline bool press_to_close(HWND d, int id) {
    if (IsWindow(d))
        post_settled(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
    return wait_for([&] { return !IsWindow(d); }, STATE_WAIT_MS);
}

// A key of a window's accelerator table that needs Alt or Ctrl, given as the window's thread would
// get it from the keyboard.  The table's entries are matched against the key state the window's
// thread reads with GetKeyState, and a posted key message leaves that state alone; so while the key
// is pending the modifiers are set in the keyboard state this thread shares with the window's thread
// (AttachThreadInput), and released again once the key was handled: once `seen` holds (or after `ms`
// milliseconds), or without `seen` once the program is at rest again.  Alt combinations come as
// WM_SYSKEYDOWN with the context bit (29) set, as the keyboard gives them.  The program comes to
// rest first, so that the window-system events still pending (a focus change sets the modifiers
// back to the keyboard's) are taken before the modifiers are set.
inline bool press_with_modifiers(HWND w, WPARAM vk, bool alt, bool ctrl, const std::function<bool()>& seen = {},
                                 int ms = STATE_WAIT_MS) {
    if (!at_rest(w, ms)) return false;
    const DWORD mine = GetCurrentThreadId(), theirs = GetWindowThreadProcessId(w, nullptr);
    const bool attached = AttachThreadInput(mine, theirs, TRUE) != 0;
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    auto hold = [&](bool down) {
        const BYTE s = down ? 0x80 : 0;
        if (alt) keys[VK_MENU] = keys[VK_LMENU] = s;
        if (ctrl) keys[VK_CONTROL] = keys[VK_LCONTROL] = s;
        SetKeyboardState(keys);
    };
    hold(true);
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(vk), 0 /* MAPVK_VK_TO_VSC */);
    const bool extended = vk == VK_PRIOR || vk == VK_NEXT || vk == VK_HOME || vk == VK_END || vk == VK_LEFT ||
                          vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
    const LPARAM lparam = static_cast<LPARAM>(1u | (scan << 16) | (extended ? 1u << 24 : 0u) | (alt ? 1u << 29 : 0u));
    bool done = PostMessageA(w, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lparam) != 0;
    if (done) done = seen ? wait_for(seen, ms) : at_rest(w, ms);
    hold(false);
    if (attached) AttachThreadInput(mine, theirs, FALSE);
    return done;
}

// What the drawing program's movie player shows and waits for (no player runs: `running` false).
inline PlayerState player_state(HWND main) {
    const UINT message = RegisterWindowMessageA(MORVALIN_W_PLAYER);
    DWORD_PTR r = 0;
    if (!SendMessageTimeoutA(main, message, 0, 0, SMTO_NORMAL, 20000, &r)) return {};
    return PlayerState::unpacked(static_cast<std::uint32_t>(r));
}
// A key pressed and released for the drawing program's movie player, given once the player waits
// for a key with its frame on the screen.  Returns once the player has taken both messages and
// waits again (its next frame shown), or has ended; false when the player never waited for the key
// or never took it.
inline bool player_key(HWND main, WPARAM vk, int ms = STATE_WAIT_MS) {
    PlayerState before;
    if (!wait_for([&] { return (before = player_state(main)).running && before.waiting; }, ms)) return false;
    PostMessageA(main, WM_KEYDOWN, vk, 1);
    PostMessageA(main, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    const int taken = (before.keys_taken + 2) & 0xFF;
    return wait_for(
        [&] {
            const PlayerState now = player_state(main);
            return !now.running || (now.keys_taken == taken && now.waiting);
        },
        ms);
}

// Answers the message boxes of a process from a thread of its own: `yes_no_answer` where a box asks
// Yes or No, OK otherwise.  Only boxes with `caption` count when one is given.  Each box is recorded
// once, with its text and window style, when it has been answered and has gone (or when the watcher
// stops): a test that sees a box recorded can go on, since the program has left the box.  A file
// dialog gets the next queued file name and OK, or Cancel when none is queued; it is not recorded.
class BoxWatcher {
public:
    std::atomic<int> yes_no_answer{IDNO};

    explicit BoxWatcher(const char* caption = nullptr) : caption_(caption) {}
    ~BoxWatcher() { stop(); }

    void start(DWORD pid) {
        pid_ = pid;
        watching_ = true;
        thread_ = std::thread([this] { watch(); });
    }
    void stop() {
        watching_ = false;
        if (thread_.joinable()) thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        record_pending(true);
    }

    std::vector<std::string> texts() {
        std::lock_guard<std::mutex> lock(mutex_);
        record_pending(false);
        return texts_;
    }
    std::vector<LONG> styles() {
        std::lock_guard<std::mutex> lock(mutex_);
        record_pending(false);
        return styles_;
    }
    void forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        record_pending(false);
        texts_.clear();
        styles_.clear();
    }
    // The next file dialog gets this name and OK; true once every queued name was used.
    void queue_file_name(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        file_names_.push_back(name);
    }
    bool file_names_used() {
        std::lock_guard<std::mutex> lock(mutex_);
        return file_names_.empty();
    }

private:
    // The box being answered is recorded by whichever thread first sees it gone: the watcher, or a
    // test that asks right after a command that returned once the box closed.
    struct Pending {
        HWND box = nullptr;
        std::string text;
        LONG style = 0;
    };
    void record_pending(bool even_if_shown) {
        if (!pending_.box || (!even_if_shown && IsWindow(pending_.box))) return;
        texts_.push_back(pending_.text);
        styles_.push_back(pending_.style);
        pending_ = {};
    }

    void watch() {
        while (watching_) {
            HWND box = find_window(pid_, "#32770", caption_);
            HWND name_field = box ? GetDlgItem(box, cmb13) : nullptr;
            if (box && !name_field) name_field = GetDlgItem(box, edt1);
            if (name_field) {
                answer_file_dialog(box, name_field);
            } else if (box) {
                const bool yes_no = GetDlgItem(box, IDNO) != nullptr;
                char text[512] = {};
                GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    pending_ = {box, text, GetWindowLongA(box, GWL_STYLE)};
                }
                // The answer goes once, when the box shows and waits for it (the program is at
                // rest in the box's own loop); the box then goes.
                post_settled(box, WM_COMMAND, yes_no ? yes_no_answer.load() : IDOK, 0);
                while (watching_ && IsWindow(box)) wait_for([&] { return !IsWindow(box) || !watching_; });
                std::lock_guard<std::mutex> lock(mutex_);
                record_pending(!watching_);
            }
            Sleep(30);
        }
    }

    void answer_file_dialog(HWND box, HWND name_field) {
        std::string name;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!file_names_.empty()) {
                name = file_names_.front();
                file_names_.pop_front();
            }
        }
        // The dialog fills its fields while it opens: answered once the program is at rest.
        at_rest(box);
        if (name.empty()) {
            PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
        } else {
            SendMessageA(name_field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        wait_for([&] { return !IsWindow(box) || !IsWindowVisible(box) || !watching_; }, STATE_WAIT_MS);
    }

    const char* caption_;
    DWORD pid_ = 0;
    std::thread thread_;
    std::atomic<bool> watching_{false};
    std::mutex mutex_;
    Pending pending_;
    std::deque<std::string> file_names_;
    std::vector<std::string> texts_;
    std::vector<LONG> styles_;
};

// Starts the drawing program of `folder` with these command-line arguments, `boxes` (when given)
// answering its message boxes from the start, and returns its main window once it shows (null when
// the program did not start or showed none).  Without a window manager the maximised window keeps
// its first size, so it is given one to draw in: 800 by 600 at the corner of the screen.
inline HWND start_drawing_program(const std::string& folder, const std::string& args, PROCESS_INFORMATION& pi,
                                  BoxWatcher* boxes = nullptr) {
    if (!start_process(folder, "\"" + folder + "morvalin_w.exe\" " + args, pi)) return nullptr;
    if (boxes) boxes->start(pi.dwProcessId);
    HWND main = wait_window(pi.dwProcessId, "morvalin_w");
    if (!main) return nullptr;
    ShowWindow(main, SW_RESTORE);
    SetWindowPos(main, nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    return main;
}
// The status bar of the drawing program's main window.
inline HWND status_bar_of(HWND main) { return FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr); }

// What a program that showed no main window left to say, on the test's error output: whether it
// still runs or the code it ended with, and the caption and text of each box or dialog it shows or
// showed (`answered`: the texts a box watcher recorded).
inline void report_no_main_window(const PROCESS_INFORMATION& pi, const std::vector<std::string>& answered = {}) {
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    std::fprintf(stderr, "no main window: the program %s\n",
                 code == STILL_ACTIVE ? "still runs" : ("ended with code " + std::to_string(code)).c_str());
    for (const std::string& t : answered) std::fprintf(stderr, "  it said (a box answered): \"%s\"\n", t.c_str());
    if (HWND box = find_window(pi.dwProcessId, "#32770")) {
        char text[1024] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        std::fprintf(stderr, "  it shows \"%s\": \"%s\"\n", text_of(box).c_str(), text);
    } else if (HWND other = find_window(pi.dwProcessId, nullptr)) {
        std::fprintf(stderr, "  it shows a window \"%s\"\n", text_of(other).c_str());
    }
}

// One run of the drawing program in a program folder of its own (so that its settings files are
// its own): started, driven by commands, keys and dialogs given once it is at rest, and ended by
// its Exit command (`exit_command`, by the program's resource header).  A watcher answers its
// message boxes (only those with `box_caption` when one is given; with `watch_boxes` false none,
// for tests that answer the program's dialogs themselves) and records their texts.
class DrawingProgram {
public:
    std::string folder;

    DrawingProgram(std::string program_folder, int exit_command, const char* box_caption = nullptr,
                   bool watch_boxes = true)
        : folder(std::move(program_folder)), exit_command_(exit_command), watch_(watch_boxes), boxes_(box_caption) {}
    ~DrawingProgram() { stop(); }
    DrawingProgram(const DrawingProgram&) = delete;
    DrawingProgram& operator=(const DrawingProgram&) = delete;

    // Starts the program with these arguments and waits until it is at rest; false (with what the
    // program said on the error output) when it showed no main window.
    bool start(const std::string& args) {
        main_ = start_drawing_program(folder, args, pi_, watch_ ? &boxes_ : nullptr);
        if (!main_) {
            report_no_main_window(pi_, watch_ ? boxes_.texts() : std::vector<std::string>{});
            return false;
        }
        status_ = status_bar_of(main_);
        return at_rest();
    }
    void stop() {
        end_program(pi_, main_, exit_command_);
        boxes_.stop();
    }

    HWND main() const { return main_; }
    HANDLE process() const { return pi_.hProcess; }
    DWORD pid() const { return pi_.dwProcessId; }
    HWND status_bar() const { return status_; }
    std::string title() const { return main_ ? text_of(main_) : ""; }
    std::string status(int part) const { return status_ ? status_text(pi_.hProcess, status_, part) : ""; }

    // The program has handled everything given to it and waits for input.
    bool at_rest() { return settled(main_); }
    // Waits until the structure is drawn (the view direction in status-bar part 2) and the program
    // is at rest.
    bool wait_drawn(int ms = STATE_WAIT_MS) {
        return wait_for([&] { return status(2).rfind("[u v w] ", 0) == 0; }, ms) && at_rest();
    }
    // A command that opens no modal dialog, given once the program is at rest; returns once the
    // program has handled it and is at rest again.
    void command(int id) {
        at_rest();
        SendMessageTimeoutA(main_, WM_COMMAND, static_cast<WPARAM>(id), 0, SMTO_NORMAL, STATE_WAIT_MS, nullptr);
        at_rest();
    }
    // A command that opens a modal dialog, posted once the program is at rest; the dialog (with this
    // caption, when one is given) once it shows and waits.
    HWND open(int id, const std::string& caption = "") {
        HWND d = open_dialog(main_, id, caption.empty() ? nullptr : caption.c_str());
        if (d) at_rest();
        return d;
    }
    // A visible window of the program with this class and caption (either may be left out).
    HWND window(const char* cls, const std::string& caption = "") const {
        return find_window(pi_.dwProcessId, cls, caption.empty() ? nullptr : caption.c_str());
    }
    // Waits for a window of the program with this caption (a dialog when no class is given).
    HWND wait_window(const std::string& caption, const char* cls = "#32770", int ms = STATE_WAIT_MS) const {
        HWND h = nullptr;
        wait_for([&] { return (h = window(cls, caption)) != nullptr; }, ms);
        return h;
    }
    // Presses button `id` of dialog d once the program is at rest; true once d has gone and the
    // program is at rest again.
    bool close(HWND d, int id) { return press_to_close(d, id) && at_rest(); }
    // A key of the accelerator table with Alt or Ctrl held (see press_with_modifiers).
    bool keys(WPARAM vk, bool alt, bool ctrl, const std::function<bool()>& seen = {}) {
        return press_with_modifiers(main_, vk, alt, ctrl, seen);
    }

    // The texts of the message boxes answered, and their window styles in the same order.
    std::vector<std::string> answered() { return boxes_.texts(); }
    std::vector<LONG> answered_styles() { return boxes_.styles(); }
    void forget_boxes() { boxes_.forget(); }
    // The answer to boxes that ask Yes or No from now on (No at the start).
    void answer_yes_no(int answer) { boxes_.yes_no_answer = answer; }
    // The next file dialog gets this name and OK; true once every queued name was used.
    void queue_name(const std::string& name) { boxes_.queue_file_name(name); }
    bool names_used() { return boxes_.file_names_used(); }

private:
    PROCESS_INFORMATION pi_{};
    HWND main_ = nullptr;
    HWND status_ = nullptr;
    int exit_command_;
    bool watch_;
    BoxWatcher boxes_;
};

// One run of the powder program (`Nolt.exe` of program folder `folder`) with these command-line
// arguments, started at once; ended by closing its frame window.  The tests answer its boxes and
// dialogs themselves.
class PowderProgram {
public:
    PROCESS_INFORMATION pi = {};
    HWND frame = nullptr;
    bool started = false;

    PowderProgram(const std::string& folder, const std::string& args) {
        started = start_process(folder, "\"" + folder + "Nolt.exe\"" + (args.empty() ? "" : " " + args), pi);
    }
    ~PowderProgram() {
        if (!started) return;
        if (frame && IsWindow(frame)) PostMessageA(frame, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    PowderProgram(const PowderProgram&) = delete;
    PowderProgram& operator=(const PowderProgram&) = delete;

    HWND find_frame() {
        HWND w = find_window(pi.dwProcessId, "nolt_newMain");
        if (w) frame = w;
        return w;
    }
    // Waits for the main window and then for the program to be at rest; when no main window shows,
    // says on the error output whether the program still runs and what it shows.
    bool wait_frame() {
        if (started && wait_for([&] { return find_frame() != nullptr; })) return settle();
        if (started) report_no_main_window(pi);
        return false;
    }
    // A message box (or dialog) of the program with this caption.
    HWND find_dialog(const std::string& caption) { return find_window(pi.dwProcessId, "#32770", caption.c_str()); }
    HWND wait_dialog(const std::string& caption) {
        HWND d = nullptr;
        wait_for([&] { return (d = find_dialog(caption)) != nullptr; });
        return d;
    }
    // Waits until the program has handled everything given to it (paints included) and waits for
    // input.
    bool settle() { return answers_at_rest(frame, NOLT_NEW_AT_REST, STATE_WAIT_MS); }
    std::string title() { return text_of(frame); }
    HWND status_bar() { return status_bar_of(frame); }
    // Text of a status-bar part, read through a buffer in the program's own memory.
    std::string status_text(int part) { return e2e::status_text(pi.hProcess, status_bar(), part); }
    // A command that opens no modal dialog, posted once the program is at rest; returns once it has
    // been handled.
    void command(int id) {
        if (post_settled(frame, WM_COMMAND, static_cast<WPARAM>(id), 0)) settle();
    }
};

// The stand-in for a program that a driven program starts (tests/win/tools/record_command_line.cpp):
// each copy records the command lines it was started with in a file beside itself.
inline const std::string COMMAND_LINE_RECORDER = unix_to_windows(MV_TEST_BIN_DIR) + "\\record_command_line.exe";
// Copies the stand-in to `as` (the name the driven program looks for); true once it is there.
inline bool install_command_line_recorder(const std::string& as) {
    return CopyFileA(COMMAND_LINE_RECORDER.c_str(), as.c_str(), FALSE) != 0;
}
// The record of the copy at `recorder`.
inline std::string command_line_record(const std::string& recorder) {
    return recorder.substr(0, recorder.find_last_of('\\') + 1) + "command_lines.txt";
}
// The command lines the copy at `recorder` was started with, in order, waiting up to `ms`
// milliseconds until there are `count` of them.
inline std::vector<std::string> recorded_command_lines(const std::string& recorder, size_t count = 0, int ms = 10000) {
    std::vector<std::string> lines;
    wait_for([&] { return (lines = read_lines(command_line_record(recorder), false)).size() >= count; }, ms);
    return lines;
}
// Forgets what the copy at `recorder` has recorded.
inline void forget_command_lines(const std::string& recorder) { DeleteFileA(command_line_record(recorder).c_str()); }

}  // namespace e2e
