// The powder program's window layer in the test process: the menus and accelerators of its
// resources, the recent-file and data-file items, and the frame window's drawing read back from its
// device context (frame, pattern curve, position lines, pens).
#include <windows.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include "filenames.h"

#include <cctype>
#include <cmath>
#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>
#include <string>

#include "char.h"
#include "frame_state.h"
#include "boxes.h"
#include "temp_folder.h"
#include "e2e_support.h"
#include "datafilesmenu_win.h"
#include "diffraction_data.h"
#include "nolt_frame_win.h"
#include "openfilestuff_win.h"
#include "print_win.h"
#include "resource.h"
#include "symmetry_binding.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "nolt_window_win.h"
#include "print_page.h"
#include "plots_win.h"
#include "plots_axis.h"

using namespace nolt;

namespace {

std::string item_text(HMENU m, UINT pos) {
    char buf[256] = {};
    GetMenuStringA(m, pos, buf, sizeof buf, MF_BYPOSITION);
    return buf;
}

// Items of a menu as "id:text" (separators "-", popups "[text]").
std::string describe(HMENU m) {
    std::string s;
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
        if (!s.empty()) s += " | ";
        UINT id = GetMenuItemID(m, i);
        if (GetSubMenu(m, i)) s += "[" + item_text(m, static_cast<UINT>(i)) + "]";
        else if (id == 0) s += "-";
        else s += std::to_string(id) + ":" + item_text(m, static_cast<UINT>(i));
    }
    return s;
}

// The expected form of a menu item in what describe gives: its command number and its text.
std::string item(int id, const std::string& text) { return std::to_string(id) + ":" + text; }
// The expected items of a menu, joined as describe joins them.
std::string items(std::initializer_list<std::string> list) {
    std::string s;
    for (const std::string& i : list) s += (s.empty() ? "" : " | ") + i;
    return s;
}

bool grayed(HMENU m, UINT pos) { return (GetMenuState(m, pos, MF_BYPOSITION) & MF_GRAYED) != 0; }

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        WINDOW_HANDLES = WindowHandles();
        WINDOW_HANDLES.MAIN_MENU = LoadMenuA(GetModuleHandleA(nullptr), "NOLT_NEW");
        ASSERT_NE(WINDOW_HANDLES.MAIN_MENU, nullptr);
        MIXTURE = Mixture();
        for (int i = 1; i <= 6; ++i) PROGRAM_PATHS.RECENT_FILES(i).clear();
    }
    void TearDown() override { DestroyMenu(WINDOW_HANDLES.MAIN_MENU); }
    HMENU file() { return GetSubMenu(WINDOW_HANDLES.MAIN_MENU, 0); }
    HMENU edit() { return GetSubMenu(WINDOW_HANDLES.MAIN_MENU, 1); }
};

TEST_F(Menus, TheMenuBarOfTheResources) {
    HMENU bar = WINDOW_HANDLES.MAIN_MENU;
    EXPECT_EQ(describe(bar), "[&File] | [&Edit] | [Image] | [&Help]");
    EXPECT_EQ(describe(file()), items({item(IDM_OPEN, "&Open..."), item(IDM_SAVE_BITMAP, "Save as Bitmap"), "[Print]", "-",
                                       "-", item(IDM_EXIT, "E&xit")}));
    EXPECT_EQ(describe(GetSubMenu(file(), 2)), items({item(IDM_PRINT_BW, "Black and  White"), item(IDM_PRINT_COLOR, "Color")}));
    EXPECT_TRUE(GetMenuState(bar, IDM_PRINT_COLOR, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(describe(edit()),
              items({item(IDM_SELECT_EDITOR, "Select Editor..."), item(IDM_EDIT_COLOR, "Edit Color..."),
                     item(IDM_LINE_WIDTHS, "Line Widths..."), item(IDM_CHANGE_FONT, "Change Font..."), "-",
                     item(IDM_EDIT_DATAFILE, "Edit Datafile"), item(IDM_VIEW_DATA, "View Diffraction Data"),
                     item(IDM_CREATE_PROFILE, "Create Profile File")}));
    EXPECT_TRUE(grayed(edit(), 5) && grayed(edit(), 6) && grayed(edit(), 7));
    HMENU image = GetSubMenu(bar, 2);
    EXPECT_EQ(describe(image),
              items({item(IDM_LIMITS, "Limits and Radiation..."), item(IDM_PEAK_WIDTH, "Alter Peak width..."),
                     item(IDM_VERTICAL_LINE, "Vertical Line"), item(IDM_HORIZONTAL_LINE, "Horizontal Line"),
                     "[Identify Peaks]", item(IDM_MIXTURES, "Mixtures..."), item(IDM_REFRESH, "Refresh")}));
    EXPECT_TRUE(grayed(image, 5));
    EXPECT_EQ(describe(GetSubMenu(image, 4)), items({item(IDM_PEAKS_ONOFF, "On/Off"), item(IDM_PEAKS_CUTOFF, "Change cutoff ...")}));
    EXPECT_EQ(describe(GetSubMenu(bar, 3)), items({item(IDM_CONTENTS, "Contents"), item(IDM_ABOUT, "&About nolt...")}));
}

TEST_F(Menus, AcceleratorsAndVersion) {
    HACCEL acc = LoadAcceleratorsA(GetModuleHandleA(nullptr), "NOLT_NEW");
    ASSERT_NE(acc, nullptr);
    ACCEL a[16];
    int n = CopyAcceleratorTableA(acc, a, 16);
    std::string keys;
    for (int i = 0; i < n; ++i)
        keys += std::to_string(a[i].cmd) + ((a[i].fVirt & FVIRTKEY) ? ":vk" : ":") + std::to_string(a[i].key) +
                ((a[i].fVirt & FALT) ? "+alt " : " ");
    // Alt+/ and Alt+? for About, F1, F3 and F8.
    EXPECT_EQ(keys, item(IDM_ABOUT, "47+alt ") + item(IDM_ABOUT, "63+alt ") + item(IDM_HELP_KEY, "vk112 ") +
                        item(IDM_F3, "vk114 ") + item(IDM_BATCH, "vk119 "));
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    DWORD handle = 0, size = GetFileVersionInfoSizeA(module, &handle);
    ASSERT_GT(size, 0u);
    std::string data(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(module, 0, size, &data[0]));
    char* value = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(&data[0], "\\StringFileInfo\\040904E4\\InternalName", reinterpret_cast<void**>(&value), &len));
    EXPECT_STREQ(value, "nolt_new");
}

TEST_F(Menus, RecentFileItems) {
    const std::string open = item(IDM_OPEN, "&Open..."), save = item(IDM_SAVE_BITMAP, "Save as Bitmap"),
                      exit = item(IDM_EXIT, "E&xit");
    UPDATE_COLUMN1();
    EXPECT_EQ(describe(file()), items({open, save, "[Print]", "-", "-", exit}));
    PROGRAM_PATHS.RECENT_FILES(1) = "c:\\data\\quartz.nlt";
    PROGRAM_PATHS.RECENT_FILES(2) = "c:\\other\\rutile.qem";
    PROGRAM_PATHS.RECENT_FILES(3) = "x";   // one character: no item
    PROGRAM_PATHS.RECENT_FILES(4) = "d:\\halite.nlt";
    UPDATE_COLUMN1();
    // Each item keeps the number of its place in the list.
    EXPECT_EQ(describe(file()), items({open, save, "[Print]", "-", item(IDM_RECENT1, "quartz.nlt"),
                                       item(IDM_RECENT1 + 1, "rutile.qem"), item(IDM_RECENT1 + 3, "halite.nlt"), "-", exit}));
    PROGRAM_PATHS.RECENT_FILES(2).clear();
    PROGRAM_PATHS.RECENT_FILES(3).clear();
    PROGRAM_PATHS.RECENT_FILES(4).clear();
    UPDATE_COLUMN1();
    EXPECT_EQ(describe(file()), items({open, save, "[Print]", "-", item(IDM_RECENT1, "quartz.nlt"), "-", exit}));
}

TEST_F(Menus, DataFileItemsPerPhase) {
    UPDATE_DATA_FILES_MENU();   // no phase: nothing changes
    EXPECT_TRUE(grayed(edit(), 5));
    MIXTURE.NPHASE = 1;
    MIXTURE.PHASE_NAME(1) = "quartz";
    UPDATE_DATA_FILES_MENU();
    EXPECT_FALSE(grayed(edit(), 5));
    EXPECT_FALSE(grayed(edit(), 6));
    EXPECT_EQ(item_text(edit(), 5), "Edit Datafile");

    const char* names[6] = {"quartz", "halite", "rutile", "calcite", "x", "spinel"};
    MIXTURE.NPHASE = 6;
    for (int p = 1; p <= 6; ++p) MIXTURE.PHASE_NAME(p) = names[p - 1];
    UPDATE_DATA_FILES_MENU();
    // Each phase keeps its own number; the phase with a one-character name has no item.
    EXPECT_EQ(describe(GetSubMenu(edit(), 5)),
              items({item(IDM_EDIT_PHASE1, "quartz"), item(IDM_EDIT_PHASE2, "halite"), item(IDM_EDIT_PHASE3, "rutile"),
                     item(IDM_EDIT_PHASE4, "calcite"), item(IDM_EDIT_PHASE6, "spinel")}));
    EXPECT_EQ(describe(GetSubMenu(edit(), 6)),
              items({item(IDM_VIEW_PHASE1, "quartz"), item(IDM_VIEW_PHASE1 + 1, "halite"), item(IDM_VIEW_PHASE1 + 2, "rutile"),
                     item(IDM_VIEW_PHASE1 + 3, "calcite"), item(IDM_VIEW_PHASE6, "spinel")}));
    EXPECT_EQ(item_text(edit(), 5), "Edit Data");

    MIXTURE.NPHASE = 1;   // back to one phase: plain items again, relabelled
    UPDATE_DATA_FILES_MENU();
    EXPECT_EQ(GetSubMenu(edit(), 5), nullptr);
    EXPECT_EQ(GetMenuItemID(edit(), 5), static_cast<UINT>(IDM_EDIT_DATAFILE));
    EXPECT_EQ(GetMenuItemID(edit(), 6), static_cast<UINT>(IDM_VIEW_DATA));
    EXPECT_EQ(item_text(edit(), 5), "Edit Data");
    EXPECT_FALSE(grayed(edit(), 5));
}

// The frame window of the program, created in this process with its own window procedure.
class Frame : public ::testing::Test {
protected:
    HWND hwnd = nullptr;
    testsupport::TempFolder temp{"nolt_window_test"};
    std::filesystem::path dir = std::filesystem::path(temp.path()).parent_path();

    void SetUp() override {
        PROGRAM_PATHS.PROGRAM_FOLDER = dir.string() + "\\";
        READ_SETTINGS_AT_START();
        WINDOW_HANDLES = WindowHandles();
        WINDOW_HANDLES.INSTANCE = GetModuleHandleA(nullptr);
        WINDOW_HANDLES.MAIN_MENU = LoadMenuA(WINDOW_HANDLES.INSTANCE, "NOLT_NEW");
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc = {};
            wc.style = CS_OWNDC | CS_DBLCLKS;
            wc.lpfnWndProc = MainWndProc;
            wc.cbWndExtra = 4;
            wc.hInstance = WINDOW_HANDLES.INSTANCE;
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = "nolt_newMain";
            registered = RegisterClassA(&wc) != 0;
        }
        PATTERN_STALE = false;
        MIXTURE = Mixture();
        CMDLINE_FILE = false;
        // One reflection at 20 degrees.
        ReflectionList& r = REFLECTION_LIST;
        r.NREFL = 1;
        r.REFL_POSITION.assign(1, 20.0f);
        r.REFL_WIDTH.assign(1, 0.15f);
        r.REFL_INTENSITY.assign(1, 100.0f);
        r.REFL_D.assign(1, 4.4f);
        PIXEL_PROFILE = PixelProfile();
        RADIATION_IN_USE.N_WAVELENGTHS = 1;
        // A popup window without a frame: the client area is the whole window.
        hwnd = CreateWindowA("nolt_newMain", "nolt_new", WS_POPUP | WS_VISIBLE, 0, 0, 600, 426, nullptr,
                             WINDOW_HANDLES.MAIN_MENU, WINDOW_HANDLES.INSTANCE, nullptr);
        ASSERT_NE(hwnd, nullptr);
        paint();
    }
    void TearDown() override {
        if (hwnd) DestroyWindow(hwnd);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
        WINDOW_HANDLES = WindowHandles();
    }
    void paint() {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        GdiFlush();
    }
    COLORREF at(int x, int y) { return GetPixel(WINDOW_HANDLES.FRAME_DC, x, y); }
    // The rows of column x (within the plot) that carry the colour c.
    int top_of(int x, COLORREF c) {
        float h = PLOT_GEOMETRY.PLOT_HEIGHT;
        for (int y = TRUNC(0.05f * h); y <= TRUNC(0.85f * h); ++y)
            if (at(x, y) == c) return y;
        return -1;
    }
    int peak_sample() {
        int best = 1;
        for (int i = 1; i <= PIXEL_PROFILE.NPIX; ++i)
            if (PIXEL_PROFILE.PIXEL_INTENSITY(i) > PIXEL_PROFILE.PIXEL_INTENSITY(best)) best = i;
        return best;
    }
};

const COLORREF WHITE = RGB(255, 255, 255), BLACK = RGB(0, 0, 0);
const COLORREF PATTERN_GREEN = RGB(0, 128, 64), POSITION_BLUE = RGB(28, 128, 253);

TEST_F(Frame, DrawsTheFrameAndThePattern) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const float h = PLOT_GEOMETRY.PLOT_HEIGHT;
    EXPECT_EQ(PLOT_GEOMETRY.PLOT_WIDTH, 600.0f);
    EXPECT_EQ(h, static_cast<float>(rc.bottom - 26));   // the client height less the status bar
    ASSERT_EQ(PIXEL_PROFILE.NPIX, 480);   // the profile was computed at the first paint
    EXPECT_EQ(at(60, 200), BLACK);        // left edge of the rectangle
    EXPECT_EQ(at(540, 200), BLACK);       // right edge
    EXPECT_EQ(at(300, NINT(0.05f * h)), BLACK);   // top edge
    EXPECT_EQ(at(300, NINT(0.85f * h)), BLACK);   // bottom edge
    EXPECT_EQ(at(150, 100), WHITE);       // inside
    EXPECT_EQ(at(20, 100), WHITE);        // outside
    // Intensity ticks on both edges: at 50 (and 100) twice as long as at 40.
    const float step = 0.8f * h / 10.5f;
    const int row40 = NINT(0.85f * h - 4 * step), row50 = NINT(0.85f * h - 5 * step);
    EXPECT_EQ(at(69, row50), BLACK);
    EXPECT_EQ(at(69, row40), WHITE);
    EXPECT_EQ(at(63, row40), BLACK);
    EXPECT_EQ(at(531, row50), BLACK);
    EXPECT_EQ(at(531, row40), WHITE);
    int i = peak_sample();
    int px = 0, py = 0;
    bool ok = true;
    CONVERT_WORLD_TO_PIXELS(20.0f, 100.0f, px, py, ok);
    int col = NINT(0.1f * 600) + i;
    EXPECT_NEAR(col, px, 1);              // the sample of the peak sits at the column of 20 degrees
    EXPECT_NEAR(top_of(col, PATTERN_GREEN), py, 2);
    EXPECT_GT(top_of(col + 8, PATTERN_GREEN), py + 50);   // beside the peak the curve is low

    // A reversed axis draws sample i from the right edge leftward.
    RADIATION_IN_USE.LEFT_LIMIT = 45;
    RADIATION_IN_USE.RIGHT_LIMIT = 0;
    PATTERN_STALE = false;
    PLOT_GEOMETRY.PREVIOUS_WIDTH = 0;     // as after a change of width: the profile is recomputed
    paint();
    i = peak_sample();
    CONVERT_WORLD_TO_PIXELS(20.0f, 100.0f, px, py, ok);
    col = NINT(0.9f * 600) - i;
    EXPECT_NEAR(col, px, 1);
    EXPECT_NEAR(top_of(col, PATTERN_GREEN), py, 2);
}

TEST_F(Frame, ProfileFollowsEveryChangeOfWidth) {
    // Two size messages before one paint leave no width difference to see; the profile is still
    // recomputed, because it no longer has one sample per pixel column.
    SetWindowPos(hwnd, nullptr, 0, 0, 700, 426, SWP_NOZORDER | SWP_NOMOVE);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(700, 426));
    paint();
    EXPECT_EQ(PIXEL_PROFILE.NPIX, 560);
}

TEST_F(Frame, PositionLinesFollowTheMouse) {
    PLOT_SETTINGS.VERTICAL_LINE_FLAG = 1;
    PLOT_SETTINGS.HORIZONTAL_LINE_FLAG = 0;
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(150, 200));
    GdiFlush();
    EXPECT_EQ(at(150, 100), POSITION_BLUE);
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(170, 200));
    GdiFlush();
    EXPECT_EQ(at(150, 100), WHITE);   // drawn a second time: gone, the plot restored
    EXPECT_EQ(at(170, 100), POSITION_BLUE);
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 200));
    GdiFlush();
    EXPECT_EQ(at(60, 100), RGB(227, 127, 2));   // parked on the left edge: the black edge inverted by the line
    EXPECT_EQ(at(170, 100), WHITE);
    // "Vertical Line" off: the settings file is rewritten at once, the line goes at the next move.
    SendMessageA(hwnd, WM_COMMAND, IDM_VERTICAL_LINE, 0);
    EXPECT_EQ(PLOT_SETTINGS.VERTICAL_LINE_FLAG, 0);
    EXPECT_FALSE(GetMenuState(WINDOW_HANDLES.MAIN_MENU, IDM_VERTICAL_LINE, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(FILE_EXISTS(PROGRAM_PATHS.SETTINGS_PATH.view()));
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));
    GdiFlush();
    EXPECT_EQ(at(60, 100), BLACK);    // the edge of the rectangle as it was
    EXPECT_EQ(at(300, 100), WHITE);
}

TEST_F(Frame, CommandsOfThePrintMenuAndRefresh) {
    SendMessageA(hwnd, WM_COMMAND, IDM_PRINT_BW, 0);
    EXPECT_FALSE(PRINT_IN_COLOR);
    EXPECT_TRUE(GetMenuState(WINDOW_HANDLES.MAIN_MENU, IDM_PRINT_BW, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(WINDOW_HANDLES.MAIN_MENU, IDM_PRINT_COLOR, MF_BYCOMMAND) & MF_CHECKED);
    SendMessageA(hwnd, WM_COMMAND, IDM_PRINT_COLOR, 0);
    EXPECT_TRUE(PRINT_IN_COLOR);
    PEAK_MARKER.drawn = true;
    PEAK_MARKER.column = 99;
    SendMessageA(hwnd, WM_COMMAND, IDM_REFRESH, 0);
    EXPECT_FALSE(PEAK_MARKER.drawn);
    EXPECT_EQ(PEAK_MARKER.column, 0);
}

// Answers the next file dialog of this process: records its title, owner and proposed name, then
// cancels it.
struct DialogSeen {
    std::string title, name;
    HWND owner = nullptr;
    std::string choose;          // a path to type and confirm instead of cancelling
    bool open_grayed = false;    // "&Open..." was grayed while the dialog ran
};
// The file dialog of this process, once it shows.
HWND shown_file_dialog() {
    HWND dlg = nullptr;
    while ((dlg = FindWindowExA(nullptr, dlg, "#32770", nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(dlg, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(dlg)) return dlg;
    }
    return nullptr;
}
DWORD WINAPI cancel_file_dialog(void* arg) {
    auto* seen = static_cast<DialogSeen*>(arg);
    HWND dlg = nullptr;
    if (!e2e::wait_for([&] { return (dlg = shown_file_dialog()) != nullptr; })) return 1;
    char buf[512] = {};
    GetWindowTextA(dlg, buf, sizeof buf);
    seen->title = buf;
    seen->owner = GetWindow(dlg, GW_OWNER);
    buf[0] = '\0';
    // The file-name box: the combo box of the explorer-style dialog, or the plain edit box.
    if (!GetDlgItemTextA(dlg, cmb13, buf, sizeof buf)) GetDlgItemTextA(dlg, edt1, buf, sizeof buf);
    seen->name = buf;
    seen->open_grayed = (GetMenuState(WINDOW_HANDLES.MAIN_MENU, IDM_OPEN, MF_BYCOMMAND) & MF_GRAYED) != 0;
    if (seen->choose.empty()) {
        PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    } else {
        if (!SetDlgItemTextA(dlg, cmb13, seen->choose.c_str())) SetDlgItemTextA(dlg, edt1, seen->choose.c_str());
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    }
    return 0;
}

TEST_F(Frame, TheBitmapDialogProposesTheRecentFilesName) {
    PROGRAM_PATHS.RECENT_OPENED_FILE = "c:\\data\\quartz.nlt";
    PROGRAM_PATHS.DIALOG_FOLDER = dir.string();
    FILE_CHOSEN = true;
    DialogSeen seen;
    HANDLE helper = CreateThread(nullptr, 0, cancel_file_dialog, &seen, 0, nullptr);
    GETAFILENAME(2);
    WaitForSingleObject(helper, 30 * 1000);
    CloseHandle(helper);
    EXPECT_EQ(seen.title, "Save as Bitmap");
    EXPECT_EQ(seen.name, "quartz.bmp");
    EXPECT_EQ(seen.owner, hwnd);   // the file dialogs are owned by the frame window
    EXPECT_FALSE(FILE_CHOSEN);
    EXPECT_TRUE(PROGRAM_PATHS.RECENT_OPENED_FILE.blank());   // used once
}

TEST_F(Frame, OpenOpensTheChosenFile) {
    // The program folder holds the symmetry library, as beside the program.
    std::string bin = std::string("Z:") + MV_BIN_DIR;
    for (char& c : bin)
        if (c == '/') c = '\\';
    ASSERT_TRUE(CopyFileA((bin + "\\symmetry.dll").c_str(), (dir.string() + "\\symmetry.dll").c_str(), FALSE));
    std::string src = std::string("Z:") + MV_TEST_DATA + "/../../examples/halite.nlt";
    for (char& c : src)
        if (c == '/') c = '\\';
    std::string file = dir.string() + "\\Halite.nlt";
    ASSERT_TRUE(CopyFileA(src.c_str(), file.c_str(), FALSE));
    INSTALL_SHELL_PORTS();
    DialogSeen seen;
    seen.choose = file;
    HANDLE helper = CreateThread(nullptr, 0, cancel_file_dialog, &seen, 0, nullptr);
    SendMessageA(hwnd, WM_COMMAND, IDM_OPEN, 0);
    WaitForSingleObject(helper, 30 * 1000);
    CloseHandle(helper);
    EXPECT_EQ(seen.title, "Nolt Data File");
    EXPECT_TRUE(seen.open_grayed);
    EXPECT_FALSE(GetMenuState(WINDOW_HANDLES.MAIN_MENU, IDM_OPEN, MF_BYCOMMAND) & MF_GRAYED);
    std::string stored = file;
    for (char& c : stored) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(1).str(), stored);
    char title[512] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_EQ(std::string(title), "NOLT-" + stored);
    EXPECT_EQ(MIXTURE.NPHASE, 1);
    EXPECT_FALSE(GetMenuState(WINDOW_HANDLES.MAIN_MENU, IDM_CREATE_PROFILE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(GetMenuState(WINDOW_HANDLES.MAIN_MENU, IDM_VIEW_DATA, MF_BYCOMMAND) & MF_GRAYED);
    paint();   // the stale pattern is computed at the next paint
    EXPECT_FALSE(PATTERN_STALE);
    EXPECT_GT(REFLECTION_LIST.NREFL, 1);
    // Back to silent boxes and no window calls for the other tests.
    common::SET_BOX_HANDLER(nullptr);
    SET_TITLE_SETTER(nullptr);
    common::SET_SYMMETRY_BINDING(nullptr);
    SET_FRAME_PORT(nullptr);
}

INT_PTR CALLBACK never_called(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(Frame, AValidatingDialogThatCannotBeCreatedIsNotRetried) {
    // No template 4321 in the resources: the dialog cannot be created, and the loop ends.
    EXPECT_EQ(RUN_VALIDATING_DIALOG(4321, never_called), -1);
    EXPECT_FALSE(DIALOG_RETRY);
}

TEST_F(Frame, PensAreTakenOutOfTheContextBeforeTheyAreDeleted) {
    HDC dc = WINDOW_HANDLES.FRAME_DC;
    HPEN rect = PLOT_PENS.RECT_PEN;
    SelectObject(dc, rect);
    DELETEPENS();
    EXPECT_NE(GetCurrentObject(dc, OBJ_PEN), static_cast<HGDIOBJ>(rect));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    CREATEPENS();
    EXPECT_NE(PLOT_PENS.PATTERN_PEN, nullptr);
}

}  // namespace

namespace {

// What a page drawn into an enhanced metafile holds: the colours of the pens made for it, and the
// end points of the lines drawn with each colour.
struct PageRecord {
    std::map<DWORD, COLORREF> pens;          // object index -> colour
    COLORREF current = CLR_INVALID;
    std::vector<COLORREF> pen_colors;
    std::map<COLORREF, std::vector<POINT>> lines;
};
int CALLBACK page_record(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data) {
    auto* p = reinterpret_cast<PageRecord*>(data);
    switch (rec->iType) {
    case EMR_CREATEPEN: {
        auto* r = reinterpret_cast<const EMRCREATEPEN*>(rec);
        p->pens[r->ihPen] = r->lopn.lopnColor;
        p->pen_colors.push_back(r->lopn.lopnColor);
        break;
    }
    case EMR_EXTCREATEPEN: {
        auto* r = reinterpret_cast<const EMREXTCREATEPEN*>(rec);
        p->pens[r->ihPen] = r->elp.elpColor;
        p->pen_colors.push_back(r->elp.elpColor);
        break;
    }
    case EMR_SELECTOBJECT: {
        auto* r = reinterpret_cast<const EMRSELECTOBJECT*>(rec);
        auto it = p->pens.find(r->ihObject);
        if (it != p->pens.end()) p->current = it->second;
        break;
    }
    case EMR_LINETO: {
        auto* r = reinterpret_cast<const EMRLINETO*>(rec);
        p->lines[p->current].push_back({r->ptl.x, r->ptl.y});
        break;
    }
    default:
        break;
    }
    return 1;
}

PageRecord print_to_metafile(float w, float h) {
    HDC emf = CreateEnhMetaFileA(WINDOW_HANDLES.FRAME_DC, nullptr, nullptr, nullptr);
    PRINT_PAGE(emf, WINDOW_HANDLES.FRAME_DC, w, h);
    HENHMETAFILE mf = CloseEnhMetaFile(emf);
    PageRecord rec;
    EnumEnhMetaFile(nullptr, mf, page_record, &rec, nullptr);
    DeleteEnhMetaFile(mf);
    return rec;
}

}  // namespace

TEST_F(Frame, PrintedPageFrameCurveAndPens) {
    const float W = 2000, H = 1500;
    RADIATION_IN_USE.LEFT_LIMIT = 10;
    RADIATION_IN_USE.RIGHT_LIMIT = 50;
    PRINT_IN_COLOR = true;
    PageRecord colour = print_to_metafile(W, H);
    const COLORREF GREEN = RGB(0, 128, 64), BLUE = RGB(0, 0, 255);
    ASSERT_FALSE(colour.lines[GREEN].empty());
    // The curve spans 10 % to 90 % of the page width, one column per sample.
    int lo = 1 << 30, hi = -1;
    for (const POINT& p : colour.lines[GREEN]) {
        lo = std::min(lo, static_cast<int>(p.x));
        hi = std::max(hi, static_cast<int>(p.x));
    }
    EXPECT_EQ(lo, NINT(0.1f * W) + 1);
    EXPECT_EQ(hi, NINT(0.9f * W));
    EXPECT_EQ(static_cast<int>(colour.lines[GREEN].size()), NINT(0.8f * W));
    // The tallest point reaches 100/105 of the plot height.
    int top = 1 << 30;
    for (const POINT& p : colour.lines[GREEN]) top = std::min(top, static_cast<int>(p.y));
    EXPECT_NEAR(0.85 * H - top, 100.0 / 105 * 0.8 * H, 1.5);
    // The frame: the plot rectangle's corners in the frame colour (black).
    bool corner = false;
    for (const POINT& p : colour.lines[BLACK]) corner = corner || (p.x == NINT(0.9f * W) && p.y == NINT(0.85f * H));
    EXPECT_TRUE(corner);
    EXPECT_NE(std::find(colour.pen_colors.begin(), colour.pen_colors.end(), BLUE), colour.pen_colors.end());

    // Black and white: every pen of the page is black; the screen keeps its colours.
    PRINT_IN_COLOR = false;
    PageRecord bw = print_to_metafile(W, H);
    EXPECT_FALSE(bw.pen_colors.empty());
    for (COLORREF c : bw.pen_colors) EXPECT_EQ(c, BLACK);
    EXPECT_EQ(static_cast<int>(bw.lines[BLACK].size()) >= NINT(0.8f * W), true);
    EXPECT_EQ(COLOR_VALUE(3), GREEN);
    paint();
    EXPECT_GE(top_of(NINT(0.1f * PLOT_GEOMETRY.PLOT_WIDTH) + peak_sample(), PATTERN_GREEN), 0);
    PRINT_IN_COLOR = true;

    // Falling limits: the curve starts at the right edge of the plot area and runs leftwards.
    RADIATION_IN_USE.LEFT_LIMIT = 50;
    RADIATION_IN_USE.RIGHT_LIMIT = 10;
    PageRecord reversed = print_to_metafile(W, H);
    ASSERT_FALSE(reversed.lines[GREEN].empty());
    EXPECT_EQ(reversed.lines[GREEN].front().x, NINT(0.9f * W) - 1);
    EXPECT_EQ(reversed.lines[GREEN].back().x, NINT(0.1f * W));

    // An empty reflection list prints a flat line on the zero row.
    REFLECTION_LIST.NREFL = 0;
    PageRecord flat = print_to_metafile(W, H);
    ASSERT_FALSE(flat.lines[GREEN].empty());
    for (const POINT& p : flat.lines[GREEN]) ASSERT_EQ(p.y, TRUNC(0.85f * H));
}
