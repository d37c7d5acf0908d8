// End to end: bitmaps and movies of the drawing program under Wine.  Save as Bitmap, View Bitmap
// and Flip by command; a movie of three frames made in the Movie Properties and Frames dialogs,
// saved, loaded again and played and stepped with posted keys, each frame seen on the screen.  A
// watcher thread fills in the file dialogs with the names the test queues and answers the message
// boxes.  The saved bitmap is read back by an independent reader in a later test step
// (tests/tools/check_saved_bitmap.sh): this test leaves the file and the screen colours it expects
// in MV_E2E_OUT.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "resource.h"

namespace {

using e2e::EXAMPLES;
using e2e::lower;
using e2e::magenta;
using e2e::read_file;
using e2e::Rgb;
const std::string OUT_DIR = e2e::unix_to_windows(MV_E2E_OUT) + "\\";

// A 24-bit bitmap of one colour, written by hand (bottom row first, rows padded to 4 bytes).
void write_solid_bitmap(const std::string& path, int w, int h, Rgb c) {
    const int stride = (3 * w + 3) / 4 * 4;
    std::string b(54 + stride * h, '\0');
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            b[54 + y * stride + 3 * x] = static_cast<char>(c.b);
            b[54 + y * stride + 3 * x + 1] = static_cast<char>(c.g);
            b[54 + y * stride + 3 * x + 2] = static_cast<char>(c.r);
        }
    std::ofstream(path, std::ios::binary) << b;
}

// One run of the program in a program folder of its own; the watcher fills in its file dialogs
// with the names queued and answers its boxes.
class Program : public e2e::DrawingProgram {
public:
    // The watcher answers every box and file dialog, or only those with the caption given, so that
    // a test can hold the others open.
    explicit Program(const char* answered_caption = nullptr)
        : DrawingProgram(e2e::drawing_program_folder("mvbmp"), IDM_EXIT, answered_caption) {}

    // A visible top-level window of the program with this caption (the modeless dialogs).
    HWND wait_window(const std::string& caption, int ms = 10000) const {
        return DrawingProgram::wait_window(caption, nullptr, ms);
    }

    // The colour the screen shows at a client point of the main window.
    Rgb pixel(int x, int y) const {
        POINT p{x, y};
        ClientToScreen(main(), &p);
        HDC screen = GetDC(nullptr);
        COLORREF c = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return {GetRValue(c), GetGValue(c), GetBValue(c)};
    }

    std::vector<Rgb> client_pixels() const {
        RECT rc;
        GetClientRect(main(), &rc);
        std::vector<Rgb> out;
        for (int y = 150; y < rc.bottom - 30; y += 4)
            for (int x = 150; x < rc.right - 4; x += 4) out.push_back(pixel(x, y));
        return out;
    }
};

int count_magenta(const std::vector<Rgb>& px) { return e2e::count_like(px, magenta); }   // Cl of halite

const Rgb RED{220, 10, 10}, GREEN{10, 200, 30}, BLUE{20, 40, 230};

// Samples the screen until the pixel shows the colour (Wine presents on its own schedule).
bool screen_shows(const Program& p, int x, int y, Rgb want, int ms = 8000) {
    return e2e::wait_for([&] { return p.pixel(x, y) == want; }, ms);
}
bool structure_on_screen(const Program& p, int ms = 8000) {
    return e2e::wait_for([&] { return count_magenta(p.client_pixels()) > 20; }, ms);
}

// A button click, sent once the program is at rest rather than posted: every redraw of the
// structure drops the messages queued meanwhile.  Returns when the click was handled or after `ms`
// (Play and Step run on).
void click(HWND dialog, int id, UINT ms = 20000) {
    e2e::at_rest(dialog);
    SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)),
                        SMTO_NORMAL, ms, nullptr);
}
// A key for the movie player, given once it waits for one; returns once the player has taken it.
bool key(HWND window, WPARAM vk) { return e2e::player_key(window, vk); }

TEST(DrawingProgramBitmaps, SaveViewAndFlipByCommand) {
    Program p;
    const std::string file = lower(EXAMPLES + "halite.vrk");
    ASSERT_TRUE(p.start("\"" + file + "\""));
    ASSERT_TRUE(p.wait_drawn());
    ASSERT_TRUE(structure_on_screen(p));

    // Save as Bitmap: the file is what the screen shows; its colours at a few points go beside it
    // for the independent reader.
    CreateDirectoryA(OUT_DIR.c_str(), nullptr);
    const std::string saved = OUT_DIR + "saved.bmp";
    DeleteFileA(saved.c_str());
    p.queue_name(saved);
    p.command(IDM_SAVE_BITMAP);
    ASSERT_TRUE(p.names_used());
    ASSERT_NE(GetFileAttributesA(saved.c_str()), INVALID_FILE_ATTRIBUTES);
    RECT rc;
    GetClientRect(p.main(), &rc);
    std::ofstream expect(OUT_DIR + "saved_expected.txt");
    std::string s = read_file(saved);
    ASSERT_GE(s.size(), 54u);
    const int w = *reinterpret_cast<const std::int32_t*>(&s[18]), h = *reinterpret_cast<const std::int32_t*>(&s[22]);
    EXPECT_EQ(w, rc.right);
    EXPECT_GT(h, rc.bottom - 40);
    EXPECT_LE(h, rc.bottom);
    expect << w << " " << h << "\n";
    int atoms = 0;
    for (int y = 10; y < h - 10; y += 7)
        for (int x = 10; x < w - 10; x += 7) {
            Rgb c = p.pixel(x, y);
            if (magenta(c) && atoms < 40) {
                ++atoms;
                expect << x << " " << y << " " << c.r << " " << c.g << " " << c.b << "\n";
            }
        }
    expect.close();
    EXPECT_GE(atoms, 10) << "drawn atoms to compare";
    // The file Flip shows is the file written.
    const std::string ini = read_file(p.folder + "vrekfile.ini");
    EXPECT_NE(ini.find(lower(saved)), std::string::npos) << ini;

    // View Bitmap: a green bitmap at the top left, the rest of the window as it was.
    const std::string green = p.folder + "Green.bmp";
    write_solid_bitmap(green, 120, 90, GREEN);
    p.queue_name(green);
    p.command(IDM_VIEW_BITMAP);
    EXPECT_EQ(p.title(), "BITMAPVIEW - " + green);
    EXPECT_TRUE(screen_shows(p, 30, 30, GREEN)) << p.pixel(30, 30).r;
    EXPECT_TRUE(screen_shows(p, 119, 89, GREEN));

    // Flip: the structure, then the bitmap again.
    p.command(IDM_FLIP);
    EXPECT_EQ(lower(p.title()), "morvalin - " + file);
    EXPECT_TRUE(structure_on_screen(p));
    e2e::wait_for([&] { return !(p.pixel(30, 30) == GREEN); }, 8000);
    EXPECT_FALSE(p.pixel(30, 30) == GREEN);
    p.command(IDM_FLIP);
    EXPECT_EQ(p.title(), "BITMAP VIEW - " + green);
    EXPECT_TRUE(screen_shows(p, 30, 30, GREEN));

    // A file that is no bitmap takes the "could not create bitmap" path.
    const std::string bad = p.folder + "bad.bmp";
    std::ofstream(bad, std::ios::binary) << "BM this is not a bitmap at all, only text of some length..........";
    p.queue_name(bad);
    p.command(IDM_VIEW_BITMAP);
    e2e::wait_for([&] { return !p.answered().empty(); });
    auto boxes = p.answered();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0], "could not create bitmap");
}

// Chooses a bitmap as the Frames dialog's source and appends it.
void append_bitmap(Program& p, HWND frames, const std::string& bmp) {
    p.queue_name(bmp);
    click(frames, IDC_FRAME_SOURCE_BROWSE, 300);
    char source[300] = {};
    e2e::wait_for([&] {
        GetDlgItemTextA(frames, IDC_FRAME_SOURCE, source, sizeof source);
        return lower(source) == lower(bmp);
    }, 15000);
    ASSERT_EQ(lower(source), lower(bmp));
    click(frames, IDC_FRAME_APPEND);
}

TEST(DrawingProgramBitmaps, MovieMadeSavedLoadedAndPlayed) {
    Program p;
    const std::string file = lower(EXAMPLES + "halite.vrk");
    ASSERT_TRUE(p.start("\"" + file + "\""));
    ASSERT_TRUE(p.wait_drawn());
    ASSERT_TRUE(structure_on_screen(p));
    const std::string movie = p.folder + "spin.vmv";
    // A folder left by an earlier run: an existing movie would be asked about before it is replaced.
    for (const char* name : {"spin.vmv", "spin001.bmp", "spin002.bmp", "spin003.bmp"})
        DeleteFileA((p.folder + name).c_str());
    const std::string red = p.folder + "red.bmp", blue = p.folder + "blue.bmp";
    write_solid_bitmap(red, 100, 100, RED);
    write_solid_bitmap(blue, 100, 100, BLUE);

    // Make Movie: the new movie exists on disk at once.
    p.queue_name(movie);
    p.command(IDM_MAKE_MOVIE);
    HWND props = p.wait_window("Movie Properties");
    ASSERT_TRUE(props);
    EXPECT_EQ(read_file(movie), "No. of Frames    0\r\nPlay Mode    0\r\nFrequency    5\r\n");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(props, IDC_MOVIE_BROWSE)));   // Browse... only in Get Movie

    // Frames: the drawing, then the red and the blue bitmap.
    click(props, IDC_MOVIE_FRAMES);
    HWND frames = p.wait_window("Frames ");
    ASSERT_TRUE(frames);
    HWND list = GetDlgItem(frames, IDC_FRAME_LIST);
    auto wait_count = [&](int n) {
        e2e::wait_for([&] { return SendMessageA(list, LB_GETCOUNT, 0, 0) == n; }, 10000);
        return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    };
    click(frames, IDC_FRAME_APPEND);
    ASSERT_EQ(wait_count(1), 1) << ::testing::PrintToString(p.answered()) << " "
                                << GetFileAttributesA((p.folder + "spin001.bmp").c_str());
    const std::string frame1 = p.folder + "spin001.bmp";
    ASSERT_NE(GetFileAttributesA(frame1.c_str()), INVALID_FILE_ATTRIBUTES);
    for (const std::string& bmp : {red, blue}) {
        append_bitmap(p, frames, bmp);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_EQ(wait_count(3), 3);
    click(frames, IDOK);
    e2e::wait_for([&] { return !IsWindow(frames); }, 5000);
    click(props, IDOK);
    e2e::wait_for([&] { return !IsWindow(props); }, 5000);
    EXPECT_FALSE(IsWindow(props));
    const std::string written = read_file(movie);
    EXPECT_EQ(written, "No. of Frames    3\r\nPlay Mode    0\r\nFrequency    5\r\n" + frame1 + "\r\n" + red + "\r\n" + blue +
                           "\r\n");
    // The frame made from the drawing holds the drawn atoms (24 bits, bottom row first).
    const std::string f1 = read_file(frame1);
    ASSERT_GT(f1.size(), 54u);
    int atoms = 0;
    for (size_t i = 54; i + 2 < f1.size(); i += 3)
        if (magenta({static_cast<unsigned char>(f1[i + 2]), static_cast<unsigned char>(f1[i + 1]),
                     static_cast<unsigned char>(f1[i])}))
            ++atoms;
    EXPECT_GT(atoms, 100);

    // Get Movie reads it back; every frame is found, so Play is enabled.
    p.command(IDM_GET_MOVIE);
    props = p.wait_window("Movie Properties");
    ASSERT_TRUE(props);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(props, IDC_MOVIE_PLAY)));
    // The dialog away from the top left, where the frames are painted.
    SetWindowPos(props, nullptr, 450, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    char location[300] = {};
    GetDlgItemTextA(props, IDC_MOVIE_LOCATION, location, sizeof location);
    EXPECT_EQ(std::string(location), movie);

    // Step with the keypad: frame 1 (the drawing), 2 (red), 3 (blue), 1 again; Escape ends it.
    click(props, IDC_MOVIE_STEP, 300);
    e2e::wait_for([&] { return p.status(0) == "Step through the Movie using +/- keys"; }, 5000);
    EXPECT_EQ(p.status(0), "Step through the Movie using +/- keys");
    EXPECT_TRUE(structure_on_screen(p));
    // The player tells the frame it shows: the drawing is frame 1.
    EXPECT_TRUE(e2e::wait_for([&] {
        const PlayerState s = e2e::player_state(p.main());
        return s.running && s.stepping && s.waiting && s.frame == 1;
    }));
    ASSERT_TRUE(key(p.main(), VK_ADD));
    EXPECT_EQ(e2e::player_state(p.main()).frame, 2);
    EXPECT_TRUE(screen_shows(p, 50, 50, RED));
    ASSERT_TRUE(key(p.main(), VK_ADD));
    EXPECT_TRUE(screen_shows(p, 50, 50, BLUE));
    ASSERT_TRUE(key(p.main(), VK_ADD));
    EXPECT_EQ(e2e::player_state(p.main()).frame, 1);
    e2e::wait_for([&] { return !(p.pixel(50, 50) == BLUE || p.pixel(50, 50) == RED); }, 8000);
    EXPECT_FALSE(p.pixel(50, 50) == BLUE);
    ASSERT_TRUE(key(p.main(), VK_SUBTRACT));
    EXPECT_TRUE(screen_shows(p, 50, 50, BLUE));
    ASSERT_TRUE(key(p.main(), VK_ESCAPE));
    EXPECT_FALSE(e2e::player_state(p.main()).running);
    e2e::wait_for([&] { return p.status(0) == "Atom Information"; }, 5000);
    EXPECT_EQ(p.status(0), "Atom Information");
    // The status bar is reset before the Step button's routine has returned: what the dialog shows
    // is checked once the program has finished with the button.
    ASSERT_TRUE(p.at_rest());

    // Play: the frames go by until a key other than the keypad's ends it; keypad + raised the delay,
    // which the movie file keeps.
    click(props, IDC_MOVIE_PLAY, 300);
    e2e::wait_for([&] { return p.status(0) == "Playing Movie"; }, 5000);
    EXPECT_EQ(p.status(0), "Playing Movie");
    EXPECT_TRUE(screen_shows(p, 50, 50, RED));
    EXPECT_TRUE(screen_shows(p, 50, 50, BLUE));
    ASSERT_TRUE(key(p.main(), VK_ADD));
    ASSERT_TRUE(key(p.main(), VK_SPACE));
    e2e::wait_for([&] { return p.status(0) == "Atom Information"; }, 5000);
    EXPECT_EQ(p.status(0), "Atom Information");
    // The dialog's boxes are brought up to date when the Play button's routine returns, after the
    // status bar has been reset.
    ASSERT_TRUE(p.at_rest());
    char freq[32] = {};
    GetDlgItemTextA(props, IDC_MOVIE_FREQUENCY, freq, sizeof freq);
    EXPECT_EQ(std::string(freq), "   6");
    EXPECT_EQ(read_file(movie).substr(0, 52), "No. of Frames    3\r\nPlay Mode    0\r\nFrequency    6\r\n");

    // The frequency buttons and the play mode.
    click(props, IDC_MOVIE_FREQUENCY_UP);
    GetDlgItemTextA(props, IDC_MOVIE_FREQUENCY, freq, sizeof freq);
    EXPECT_EQ(std::string(freq), "   7");
    click(props, IDC_MOVIE_FREQUENCY_DOWN);
    click(props, IDC_MOVIE_FREQUENCY_DOWN);
    GetDlgItemTextA(props, IDC_MOVIE_FREQUENCY, freq, sizeof freq);
    EXPECT_EQ(std::string(freq), "   5");
    SendMessageTimeoutA(GetDlgItem(props, IDC_MOVIE_PINGPONG), BM_CLICK, 0, 0, SMTO_NORMAL, 20000, nullptr);
    EXPECT_EQ(SendMessageA(GetDlgItem(props, IDC_MOVIE_PINGPONG), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(GetDlgItem(props, IDC_MOVIE_LOOP), BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Frames again: Delete and Insert Before act on the selected line; Cancel restores the list,
    // while the frame saved meanwhile stays on disk.
    click(props, IDC_MOVIE_FRAMES);
    frames = p.wait_window("Frames ");
    ASSERT_TRUE(frames);
    list = GetDlgItem(frames, IDC_FRAME_LIST);
    ASSERT_EQ(wait_count(3), 3);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(frames, IDC_FRAME_DELETE)));
    auto select = [&](int line) {
        SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, line);
        SendMessageTimeoutA(frames, WM_COMMAND, MAKEWPARAM(IDC_FRAME_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list),
                            SMTO_NORMAL, 20000, nullptr);
    };
    select(0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(frames, IDC_FRAME_DELETE)));
    click(frames, IDC_FRAME_DELETE);   // Delete Frame: the drawing's frame goes
    ASSERT_EQ(wait_count(2), 2);
    // A line of the list (the wide form crosses between the programs whole).
    auto list_line = [&](int i) {
        wchar_t w[300] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(w));
        std::string s;
        for (const wchar_t* c = w; *c; ++c) s += static_cast<char>(*c);
        return s;
    };
    EXPECT_EQ(lower(list_line(0)), lower(red));
    select(0);
    click(frames, IDC_FRAME_CURRENT);   // Current Image
    click(frames, IDC_FRAME_INSERT);   // Insert Frame Before line 1: spin001.bmp still exists, so number 2
    ASSERT_EQ(wait_count(3), 3);
    EXPECT_EQ(list_line(0), p.folder + "spin002.bmp");
    EXPECT_NE(GetFileAttributesA((p.folder + "spin002.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    click(frames, IDCANCEL);
    e2e::wait_for([&] { return !IsWindow(frames); }, 5000);
    click(props, IDOK);   // writes the movie: the frames as before the Frames dialog, ping-pong
    EXPECT_EQ(read_file(movie), "No. of Frames    3\r\nPlay Mode    1\r\nFrequency    5\r\n" + frame1 + "\r\n" + red +
                                    "\r\n" + blue + "\r\n");
    EXPECT_TRUE(p.answered().empty()) << ::testing::PrintToString(p.answered());
}

// A line of a list box of the program (the wide form crosses between the programs whole).
std::string list_line(HWND list, int i) {
    wchar_t w[300] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(w));
    std::string s;
    for (const wchar_t* c = w; *c; ++c) s += static_cast<char>(*c);
    return s;
}
int wait_lines(HWND list, int n, int ms = 10000) {
    e2e::wait_for([&] { return SendMessageA(list, LB_GETCOUNT, 0, 0) == n; }, ms);
    return static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
}
void wait_closed(HWND w) {
    e2e::wait_for([&] { return !IsWindow(w); }, 5000);
}
// Movie Properties as the last command opened it, and its Frames dialog opened from it.
bool movie_dialogs(Program& p, HWND& props, HWND& frames) {
    props = p.wait_window("Movie Properties");
    if (!props) return false;
    click(props, IDC_MOVIE_FRAMES);
    frames = p.wait_window("Frames ");
    return frames != nullptr;
}
TEST(DrawingProgramBitmaps, MoviePropertiesClosingEndsAnOpenFramesDialogAsTheUserAnswers) {
    Program p;
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "halite.vrk") + "\""));
    ASSERT_TRUE(p.wait_drawn());
    const std::string movie = p.folder + "ask.vmv", red = p.folder + "red.bmp";
    DeleteFileA(movie.c_str());
    write_solid_bitmap(red, 40, 40, RED);
    const std::string asked = "The Frames dialog is still open.  Keep the changes made in it?";
    const std::string header = "Play Mode    0\r\nFrequency    5\r\n";

    // OK of Make Movie, answered No: the Frames dialog ends as its Cancel, and the movie stays empty.
    p.queue_name(movie);
    p.command(IDM_MAKE_MOVIE);
    HWND props = nullptr, frames = nullptr;
    ASSERT_TRUE(movie_dialogs(p, props, frames));
    append_bitmap(p, frames, red);
    ASSERT_EQ(wait_lines(GetDlgItem(frames, IDC_FRAME_LIST), 1), 1);
    click(props, IDOK);
    wait_closed(props);
    EXPECT_FALSE(IsWindow(props));
    EXPECT_FALSE(IsWindow(frames));
    EXPECT_EQ(p.answered(), std::vector<std::string>({asked}));
    EXPECT_EQ(read_file(movie), "No. of Frames    0\r\n" + header);

    // Cancel of Get Movie, answered Yes: the Frames dialog ends as its OK, which writes its list.
    p.answer_yes_no(IDYES);
    p.command(IDM_GET_MOVIE);
    ASSERT_TRUE(movie_dialogs(p, props, frames));
    append_bitmap(p, frames, red);
    ASSERT_EQ(wait_lines(GetDlgItem(frames, IDC_FRAME_LIST), 1), 1);
    click(props, IDCANCEL);
    wait_closed(props);
    EXPECT_FALSE(IsWindow(props));
    EXPECT_FALSE(IsWindow(frames));
    EXPECT_EQ(p.answered(), std::vector<std::string>({asked, asked}));
    EXPECT_EQ(lower(read_file(movie)), lower("No. of Frames    1\r\n" + header + red + "\r\n"));
}

TEST(DrawingProgramBitmaps, FramesDialogOfAFullMovieListsEveryFrame) {
    Program p;
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "halite.vrk") + "\""));
    ASSERT_TRUE(p.wait_drawn());
    const std::string movie = p.folder + "full.vmv", red = p.folder + "red.bmp", blue = p.folder + "blue.bmp";
    write_solid_bitmap(red, 40, 40, RED);
    write_solid_bitmap(blue, 40, 40, BLUE);
    std::string text = "No. of Frames  500\r\nPlay Mode    0\r\nFrequency    5\r\n";
    for (int i = 1; i <= 500; ++i) text += (i == 500 ? blue : red) + "\r\n";
    std::ofstream(movie, std::ios::binary) << text;

    p.command(IDM_GET_MOVIE);
    HWND props = p.wait_window("Movie Properties");
    ASSERT_TRUE(props);
    p.queue_name(movie);
    click(props, IDC_MOVIE_BROWSE);
    char location[300] = {};
    e2e::wait_for([&] {
        GetDlgItemTextA(props, IDC_MOVIE_LOCATION, location, sizeof location);
        return lower(location) == lower(movie);
    }, 15000);
    ASSERT_EQ(lower(location), lower(movie));
    // Opening the Frames dialog fills its list twice; each line set changes that line only.
    const DWORD start = GetTickCount();
    click(props, IDC_MOVIE_FRAMES, 120000);
    const DWORD took = GetTickCount() - start;
    HWND frames = p.wait_window("Frames ");
    ASSERT_TRUE(frames);
    std::printf("Frames dialog of 500 frames opened in %lu ms\n", static_cast<unsigned long>(took));
    HWND list = GetDlgItem(frames, IDC_FRAME_LIST);
    ASSERT_EQ(wait_lines(list, 500), 500);
    EXPECT_EQ(lower(list_line(list, 0)), lower(red));
    EXPECT_EQ(lower(list_line(list, 498)), lower(red));
    EXPECT_EQ(lower(list_line(list, 499)), lower(blue));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(frames, IDC_FRAME_DELETE)));   // nothing selected
    click(frames, IDCANCEL);
    wait_closed(frames);
    click(props, IDCANCEL);
    wait_closed(props);
    EXPECT_TRUE(p.answered().empty()) << ::testing::PrintToString(p.answered());
}

// The visible top-level windows of a process with exactly this caption.
std::vector<HWND> windows_titled(DWORD pid, const std::string& caption) {
    struct Search {
        DWORD pid;
        std::string caption;
        std::vector<HWND> found;
    } search{pid, caption, {}};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            if (owner == s->pid && IsWindowVisible(h) && e2e::text_of(h) == s->caption) s->found.push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// True when window `upper` stands above window `lower` on the screen.
bool stands_above(HWND upper, HWND lower) {
    for (HWND h = GetWindow(upper, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT))
        if (h == lower) return true;
    return false;
}

// The question about an open Frames dialog is owned by the closing Movie Properties dialog: while it
// is up that dialog and the main window take no input, and an OK that reaches the dialog anyway asks
// nothing more.  The Frames dialog stays usable, and when its own OK ends it meanwhile, the answer
// changes nothing: its frames stay in the movie.
TEST(DrawingProgramBitmaps, TheQuestionAboutAnOpenFramesDialogIsAskedOnceByTheClosingDialog) {
    Program p("Movie File");   // the question is answered by the test
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "halite.vrk") + "\""));
    ASSERT_TRUE(p.wait_drawn());
    ASSERT_TRUE(structure_on_screen(p));
    const std::string movie = p.folder + "twice.vmv";
    for (const char* name : {"twice.vmv", "twice001.bmp", "twice002.bmp", "twice003.bmp"})
        DeleteFileA((p.folder + name).c_str());
    const std::string header = "Play Mode    0\r\nFrequency    5\r\n";
    const std::string frame1 = p.folder + "twice001.bmp", frame2 = p.folder + "twice002.bmp",
                      frame3 = p.folder + "twice003.bmp";
    auto questions = [&] { return windows_titled(p.pid(), "Frames"); };
    auto wait_question = [&] {
        std::vector<HWND> q;
        e2e::wait_for([&] { return !(q = questions()).empty(); });
        return q.empty() ? nullptr : q.front();
    };
    // Answers every question still up, so that a failing check leaves no program waiting.
    auto answer_all = [&](int answer) {
        for (HWND q : questions()) e2e::post_settled(q, WM_COMMAND, static_cast<WPARAM>(answer), 0);
        return e2e::wait_for([&] { return questions().empty(); });
    };
    auto post_click = [](HWND dialog, int id) {
        e2e::post_settled(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    };

    // Make Movie, two frames of the drawing appended, then OK of Movie Properties.
    p.queue_name(movie);
    p.command(IDM_MAKE_MOVIE);
    HWND props = nullptr, frames = nullptr;
    ASSERT_TRUE(movie_dialogs(p, props, frames));
    click(frames, IDC_FRAME_APPEND);
    click(frames, IDC_FRAME_APPEND);
    ASSERT_EQ(wait_lines(GetDlgItem(frames, IDC_FRAME_LIST), 2), 2);
    post_click(props, IDOK);
    HWND question = wait_question();
    ASSERT_TRUE(question);
    EXPECT_EQ(GetWindow(question, GW_OWNER), props);
    EXPECT_FALSE(IsWindowEnabled(props));
    EXPECT_FALSE(IsWindowEnabled(p.main()));
    EXPECT_TRUE(IsWindowEnabled(frames));
    // A second OK, sent past the disabled dialog, returns at once and asks nothing.
    DWORD_PTR r = 0;
    EXPECT_NE(SendMessageTimeoutA(props, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(GetDlgItem(props, IDOK)), SMTO_NORMAL, 5000, &r),
              0)
        << "the second OK waits for an answer";
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_TRUE(IsWindow(props));
    ASSERT_TRUE(answer_all(IDYES));
    wait_closed(props);
    EXPECT_FALSE(IsWindow(props));
    EXPECT_FALSE(IsWindow(frames));
    EXPECT_TRUE(IsWindowEnabled(p.main()));
    EXPECT_EQ(lower(read_file(movie)), lower("No. of Frames    2\r\n" + header + frame1 + "\r\n" + frame2 + "\r\n"));

    // Get Movie, a third frame, OK of Movie Properties; while the question is up the Frames
    // dialog's own OK writes its three frames, and the answer No that follows takes none away.
    p.command(IDM_GET_MOVIE);
    ASSERT_TRUE(movie_dialogs(p, props, frames));
    click(frames, IDC_FRAME_APPEND);
    ASSERT_EQ(wait_lines(GetDlgItem(frames, IDC_FRAME_LIST), 3), 3);
    post_click(props, IDOK);
    question = wait_question();
    ASSERT_TRUE(question);
    EXPECT_EQ(GetWindow(question, GW_OWNER), props);
    click(frames, IDOK);
    wait_closed(frames);
    EXPECT_FALSE(IsWindow(frames));
    ASSERT_TRUE(answer_all(IDNO));
    wait_closed(props);
    EXPECT_FALSE(IsWindow(props));
    EXPECT_EQ(lower(read_file(movie)),
              lower("No. of Frames    3\r\n" + header + frame1 + "\r\n" + frame2 + "\r\n" + frame3 + "\r\n"));
    EXPECT_TRUE(p.answered().empty()) << ::testing::PrintToString(p.answered());
}

// Browse of Get Movie: the file dialog is owned by Movie Properties, so while it is up neither that
// dialog nor the main window takes input, and once it closes both do and Movie Properties stands in
// front of the main window.
TEST(DrawingProgramBitmaps, BrowseOfGetMovieIsOwnedByMovieProperties) {
    Program p("Morvalin Error");   // the file dialog is answered by the test
    ASSERT_TRUE(p.start("\"" + lower(EXAMPLES + "halite.vrk") + "\""));
    ASSERT_TRUE(p.wait_drawn());
    const std::string movie = p.folder + "browsed.vmv";
    e2e::write_file(movie, "No. of Frames    0\r\nPlay Mode    0\r\nFrequency    7\r\n");

    p.command(IDM_GET_MOVIE);
    HWND props = p.wait_window("Movie Properties");
    ASSERT_TRUE(props);
    // Posted: the button's routine runs the file dialog modally and returns only when it closes.
    e2e::post_settled(props, WM_COMMAND, MAKEWPARAM(IDC_MOVIE_BROWSE, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(props, IDC_MOVIE_BROWSE)));
    HWND files = p.wait_window("Movie File");
    ASSERT_TRUE(files);
    EXPECT_EQ(GetWindow(files, GW_OWNER), props);
    EXPECT_FALSE(IsWindowEnabled(props));
    EXPECT_FALSE(IsWindowEnabled(p.main()));
    HWND name_field = GetDlgItem(files, cmb13);
    if (!name_field) name_field = GetDlgItem(files, edt1);
    ASSERT_TRUE(name_field);
    ASSERT_TRUE(e2e::at_rest(files));
    SendMessageA(name_field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(movie.c_str()));
    PostMessageA(files, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(e2e::wait_for([&] { return !IsWindow(files) || !IsWindowVisible(files); }));
    ASSERT_TRUE(e2e::wait_for([&] { return lower(e2e::get_text(props, IDC_MOVIE_LOCATION)) == lower(movie); }));
    ASSERT_TRUE(e2e::at_rest(props));
    EXPECT_EQ(e2e::get_text(props, IDC_MOVIE_FREQUENCY), "   7");
    EXPECT_TRUE(IsWindowEnabled(props));
    EXPECT_TRUE(IsWindowEnabled(p.main())) << "Movie Properties is modeless: the main window takes input again";
    EXPECT_TRUE(stands_above(props, p.main()));
    click(props, IDCANCEL);
    wait_closed(props);
    EXPECT_FALSE(IsWindow(props));
    EXPECT_TRUE(p.answered().empty()) << ::testing::PrintToString(p.answered());
}

}  // namespace
