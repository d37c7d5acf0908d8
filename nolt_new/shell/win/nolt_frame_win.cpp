// The frame window of the powder program: its start-up routine, messages, paint sequence and
// command dispatch, and the About box.  Windows only; the work is done by the portable routines.
#include "nolt_frame_win.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "char.h"
#include "color_win.h"
#include "computepattern.h"
#include "datafilesmenu_win.h"
#include "diffraction_data.h"
#include "editor_win.h"
#include "feedback_boxes.h"
#include "filenames.h"
#include "font_chooser_win.h"
#include "frame_state.h"
#include "mixture.h"
#include "mixture_win.h"
#include "mouse_movement_win.h"
#include "mouse_readout.h"
#include "openfilestuff_win.h"
#include "peak_marks_win.h"
#include "plot_pattern_win.h"
#include "print_win.h"
#include "recent_files.h"
#include "resource.h"
#include "symmetry_win.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "nolt_window_win.h"
#include "at_rest_win.h"
#include "identify_peaks_win.h"
#include "limits_win.h"
#include "peak_width_win.h"
#include "profile_file_win.h"
#include "select_editor_win.h"
#include "view_data_win.h"
#include "openfilestuff.h"
#include "peak_functions.h"
#include "plots_win.h"
#include "plots_axis.h"
#include "savebitmap_win.h"
#include "shell_win.h"
#include "boxes.h"

namespace nolt {

namespace {

WindowHandles& WH = WINDOW_HANDLES;

// The owner of a plain box: the window in the foreground when it is one of this program's; a window
// of another program would take the box with it when it closes, before anyone could answer it.
HWND foreground_owner() {
    HWND w = GetForegroundWindow();
    DWORD pid = 0;
    if (w) GetWindowThreadProcessId(w, &pid);
    return pid == GetCurrentProcessId() ? w : WH.FRAME_WINDOW;
}

// The buttons and the modality of a box of each kind.
UINT box_style(common::BoxKind kind) {
    switch (kind) {
    case common::BoxKind::Error: return MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL;
    case common::BoxKind::YesNo: return MB_YESNO;
    default: return MB_OK;
    }
}

// Boxes of the program: the error box is owned by the frame window, the other boxes by the window
// in the foreground.
int show_box(common::BoxKind kind, const std::string& text, const std::string& title) {
    HWND owner = kind == common::BoxKind::Error ? WH.FRAME_WINDOW : foreground_owner();
    return MessageBoxA(owner, text.c_str(), title.c_str(), box_style(kind));
}

int show_owned_box(void* owner, common::BoxKind kind, const std::string& text, const std::string& title) {
    return MessageBoxA(static_cast<HWND>(owner), text.c_str(), title.c_str(), box_style(kind));
}

struct FrameBoxes : common::BoxHandler {
    int show(common::BoxKind kind, const std::string& text, const std::string& title) override {
        return show_box(kind, text, title);
    }
    int show_owned(void* owner, common::BoxKind kind, const std::string& text, const std::string& title) override {
        return show_owned_box(owner, kind, text, title);
    }
} frame_boxes;

void set_title(const std::string& title) {
    if (WH.FRAME_WINDOW) SetWindowTextA(WH.FRAME_WINDOW, title.c_str());
}

void set_open_item_enabled(bool on) {
    if (WH.MAIN_MENU) EnableMenuItem(WH.MAIN_MENU, IDM_OPEN, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

void choose_data_file() { GETAFILENAME(0); }

void enable_profile_item() {
    if (WH.MAIN_MENU) EnableMenuItem(WH.MAIN_MENU, IDM_CREATE_PROFILE, MF_BYCOMMAND | MF_ENABLED);
}

// The portable routines' calls on the frame window and its menus.
struct WindowFramePort : FramePort {
    void choose_data_file() override { nolt::choose_data_file(); }
    void set_open_item_enabled(bool on) override { nolt::set_open_item_enabled(on); }
    void update_recent_menu() override { UPDATE_COLUMN1(); }
    void update_data_files_menu() override { UPDATE_DATA_FILES_MENU(); }
    void enable_profile_item() override { nolt::enable_profile_item(); }
    void set_frame_title(const std::string& title) override { set_title(title); }
    void create_pens() override { CREATEPENS(); }
};
WindowFramePort frame_port;

// The batch run's titles, on the frame window.
struct FrameTitles : TitleSetter {
    void set_title(const std::string& title) override { nolt::set_title(title); }
} frame_titles;

}  // namespace

void INSTALL_SHELL_PORTS() {
    common::SET_BOX_HANDLER(&frame_boxes);
    SET_FRAME_PORT(&frame_port);
    SET_TITLE_SETTER(&frame_titles);
    common::INSTALL_SYMMETRY_LIBRARY();
}

namespace {

void check_item(int id, bool on) {
    CheckMenuItem(WH.MAIN_MENU, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void invalidate() { InvalidateRect(WH.FRAME_WINDOW, nullptr, TRUE); }

// The title built at window creation for a file opened from the command line (for either kind of
// file, with the colon even when the file could not be read).
std::string command_line_title() {
    std::string path = PROGRAM_PATHS.DATA_FILE_NAME.str();
    if (path.size() > 250) path.resize(250);
    std::string title = std::string(rtrim("NOLT-" + path)) + ":" + " " + QEM_FIRST_LINE.str();
    return std::string(rtrim(title));
}

void paint(HWND window) {
    PAINTSTRUCT ps;
    BeginPaint(window, &ps);
    HDC dc = WH.FRAME_DC;
    SetROP2(dc, R2_COPYPEN);
    float w = PLOT_GEOMETRY.PLOT_WIDTH, h = PLOT_GEOMETRY.PLOT_HEIGHT;
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, PLOT_PENS.BACKGROUND_OUT_BRUSH);
    const PlotBox box{w, h};
    RECT inner = {TRUNC(box.left()), TRUNC(box.top()), TRUNC(box.right()), TRUNC(box.bottom())};
    FillRect(dc, &inner, PLOT_PENS.BACKGROUND_IN_BRUSH);
    if (h > 0.0f) {
        HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        // The profile is recomputed whenever it does not hold one sample per plotted pixel column,
        // so that the curve never reads past the samples it has.
        bool width_changed = std::abs(PLOT_GEOMETRY.PREVIOUS_WIDTH - w) > 0.9f ||
                             (REFLECTION_LIST.NREFL != 0 && NINT(box.width()) != PIXEL_PROFILE.NPIX);
        if (PATTERN_STALE) {
            if (MIXTURE.NPHASE == 1) {
                COMPUTE_THE_DIFFRACTION_PATTERN();
                COMPUTE_INTENSITIES_AT_EACH_PIXEL(w);
            } else if (MIXTURE.NPHASE > 1) {
                COMPUTE_MIXTURES();
            }
            // With no phase there is nothing to compute.
            PATTERN_STALE = false;
        } else if (width_changed) {
            if (MIXTURE.NPHASE > 1) COMPUTE_MIXTURES();
            else if (REFLECTION_LIST.NREFL != 0) COMPUTE_INTENSITIES_AT_EACH_PIXEL(w);
            PLOT_GEOMETRY.PREVIOUS_WIDTH = w;
        }
        SetCursor(previous);
        PLOT_PATTERN();
    }
    PAINT_POSITION_LINES();
    if (PEAK_LABELS_ON) MARK_PEAKS(PEAK_LABEL_CUTOFF);
    if (PEAK_MARKER.drawn) {
        // The fill has wiped the marker: it is drawn again at its line, with its status text.
        PEAK_MARKER.drawn = false;
        int px = 0, py = 0;
        bool ok = true;
        CONVERT_WORLD_TO_PIXELS(PEAK_MARKER.x_value, 0.0f, px, py, ok);
        NEAREST_PEAK(px);
    }
    EndPaint(window, &ps);
}

void on_create(HWND window) {
    WH.FRAME_WINDOW = window;
    FRAME_OWNER = window;   // owner of the boxes the engine shows on its own
    CLIENTCREATESTRUCT ccs = {};
    ccs.hWindowMenu = GetSubMenu(WH.MAIN_MENU, 1);
    ccs.idFirstChild = 1;
    WH.MDI_CLIENT = CreateWindowA("MDICLIENT", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr, WH.INSTANCE, &ccs);
    SetWindowTextA(window, CMDLINE_FILE ? command_line_title().c_str() : "NOLT");
    WH.FRAME_DC = GetDC(window);
    LINES_PENDING = true;
    CREATEPENS();
    SelectObject(WH.FRAME_DC, PLOT_PENS.RECT_PEN);
    check_item(IDM_VERTICAL_LINE, PLOT_SETTINGS.VERTICAL_LINE_FLAG == 1);
    check_item(IDM_HORIZONTAL_LINE, PLOT_SETTINGS.HORIZONTAL_LINE_FLAG == 1);
}

void on_size(HWND window, int width, int height) {
    PLOT_GEOMETRY.PREVIOUS_WIDTH = PLOT_GEOMETRY.PLOT_WIDTH;
    PLOT_GEOMETRY.PLOT_WIDTH = static_cast<float>(width);
    PLOT_GEOMETRY.PLOT_HEIGHT = static_cast<float>(height - STATUS_BAR_HEIGHT);
    if (WH.STATUS_BAR) MoveWindow(WH.STATUS_BAR, 0, height - STATUS_BAR_HEIGHT, width, STATUS_BAR_HEIGHT, TRUE);
    SET_STATUS_PARTS();
    SetCursor(LoadCursor(nullptr, IDC_CROSS));
    InvalidateRect(window, nullptr, TRUE);
}

void on_right_button_up(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    if (PEAK_MARKER.drawn) {
        // The marker is erased by drawing it once more in the inverting mode.
        HDC dc = WH.FRAME_DC;
        HGDIOBJ previous = SelectObject(dc, PLOT_PENS.POSITION_PEN);
        SetROP2(dc, R2_NOTXORPEN);
        const PlotBox box = PLOT_BOX();
        int x = PEAK_MARKER.column;
        MoveToEx(dc, x, TRUNC(box.bottom()), nullptr);
        LineTo(dc, x, TRUNC(box.y(plot_box::MARKER_BOTTOM_END)));
        MoveToEx(dc, x, TRUNC(box.top()), nullptr);
        LineTo(dc, x, TRUNC(box.y(plot_box::MARKER_TOP_END)));
        SelectObject(dc, previous);
    }
    CLEAR_PEAK_MARKER();
    SET_STATUS_PARTS();
    SET_STATUS_TEXT(2, "                    ");
}

// Shows help: the index of NoltHelp.hlp in the program folder.
// "Save as Bitmap": the plot as the window shows it, written by the window capture both programs
// share.  The area the dialog covered is painted again first.
void CALL_BITMAP_FUNCTION() {
    ValidateRect(WH.FRAME_WINDOW, nullptr);
    GETAFILENAME(2);
    if (!FILE_CHOSEN) return;
    ProgramPaths& P = PROGRAM_PATHS;
    const std::string chosen(P.DIALOG_FILE.data(), strnlen(P.DIALOG_FILE.data(), PATHLEN));
    P.LAST_FOLDER = FOLDER_OF(chosen);
    SETDEFAULTS();
    // The plot is read from the frame's own device context once the paint is done: the screen may
    // not show that paint yet when the capture is taken.
    UpdateWindow(WH.FRAME_WINDOW);
    FUNCTION_TOSAVEBITMAP(WH.FRAME_WINDOW, WH.STATUS_BAR, std::string(rtrim(chosen)), bmp::CaptureLayout::Powder,
                          CaptureSource::Window);
}

void show_help() {
    std::string file = PROGRAM_PATHS.PROGRAM_FOLDER.str() + "NoltHelp.hlp";
    if (!WinHelpA(WH.FRAME_WINDOW, file.c_str(), HELP_INDEX, 0))
        MessageBoxA(WH.FRAME_WINDOW, "Unable to activate help", "Nolt Error", MB_OK);
}

// Edit Datafile for phase k: the editor on the phase's data file.
void edit_phase(int k) {
    PROGRAM_PATHS.DATA_FILE_NAME = MIXTURE.PHASE_PATH(k).view();
    EDIT_DATAFILE();
}

// View Diffraction Data for phase k: every showing of the dialog is preceded by the phase's
// reflections; after OK the two listings are written and nolt.out is shown in the editor.
void view_phase(int k) {
    DIALOG_RETRY = true;
    INT_PTR result = -1;
    while (DIALOG_RETRY) {
        GENERATE_DIFFRACTION_DATA(k);
        result = DialogBoxParamA(WH.INSTANCE, MAKEINTRESOURCEA(IDD_VIEW_DATA), WH.FRAME_WINDOW, ViewDataDlgProc, 0);
        if (result == -1) DIALOG_RETRY = false;
    }
    if (result != IDOK) return;
    LISTING_FULL = std::fopen(PROGRAM_PATHS.OUTPUT_FILE_1.str().c_str(), "w");
    LISTING = std::fopen(PROGRAM_PATHS.OUTPUT_FILE.str().c_str(), "w");
    WRITE_HEADER_TO_OUT(VIEW_ALL);
    if (VIEW_ALL) WRITE_DIFFRACTION_DATA_VIEWALL();
    else WRITE_DIFFRACTION_DATA();
    if (LISTING_FULL) std::fclose(LISTING_FULL);
    if (LISTING) std::fclose(LISTING);
    LISTING_FULL = nullptr;
    LISTING = nullptr;
    START_EDITOR(PROGRAM_PATHS.OUTPUT_FILE.str(), true);
}

// Create Profile File: the dialog, then profile.txt written with the stored parameters (also after
// Cancel), and Notepad on it after OK.
void create_profile() {
    PROFILE_REQUEST.PROFILE_MODE = true;
    PROFILE_DIALOG_OK = false;
    RUN_VALIDATING_DIALOG(IDD_PROFILE, ProfileDlgProc);
    COMPUTE_INTENSITIES_AT_EACH_PIXEL(PLOT_GEOMETRY.PLOT_WIDTH);
    PROFILE_REQUEST.PROFILE_MODE = false;
    if (PROFILE_DIALOG_OK) SHOW_PROFILE_FILE();
}

// The commands of the menus and accelerators.  Returns false for a command that goes to the
// default frame processing.
bool command(HWND window, int id) {
    switch (id) {
    case IDM_OPEN:
        GETFILENAME(OpenMode::Dialog);
        invalidate();
        CMDLINE_FILE = false;
        return true;
    case IDM_RECENT1:
    case IDM_RECENT1 + 1:
    case IDM_RECENT1 + 2:
    case IDM_RECENT1 + 3:
    case IDM_RECENT5:
        GETFILENAME(RECENT_MODE(id - IDM_RECENT1 + 1));
        invalidate();
        CMDLINE_FILE = false;
        return true;
    case IDM_PRINT_BW:
        PRINT_IN_COLOR = false;
        check_item(IDM_PRINT_BW, true);
        check_item(IDM_PRINT_COLOR, false);
        PRINT_WINDOW(WH.FRAME_DC);
        return true;
    case IDM_PRINT_COLOR:
        PRINT_IN_COLOR = true;
        check_item(IDM_PRINT_BW, false);
        check_item(IDM_PRINT_COLOR, true);
        PRINT_WINDOW(WH.FRAME_DC);
        return true;
    case IDM_EXIT:
        SendMessageA(window, WM_CLOSE, 0, 0);
        return true;
    case IDM_VERTICAL_LINE:
        PLOT_SETTINGS.VERTICAL_LINE_FLAG = PLOT_SETTINGS.VERTICAL_LINE_FLAG == 1 ? 0 : 1;
        check_item(IDM_VERTICAL_LINE, PLOT_SETTINGS.VERTICAL_LINE_FLAG == 1);
        SETDEFAULTS();
        return true;
    case IDM_HORIZONTAL_LINE:
        PLOT_SETTINGS.HORIZONTAL_LINE_FLAG = PLOT_SETTINGS.HORIZONTAL_LINE_FLAG == 1 ? 0 : 1;
        check_item(IDM_HORIZONTAL_LINE, PLOT_SETTINGS.HORIZONTAL_LINE_FLAG == 1);
        SETDEFAULTS();
        return true;
    case IDM_REFRESH:
        CLEAR_PEAK_MARKER();
        invalidate();
        return true;
    case IDM_CONTENTS:
        show_help();
        return true;
    case IDM_ABOUT:
        DialogBoxA(WH.INSTANCE, "AboutDlg", window, AboutDlgProc);
        return true;
    case IDM_BATCH:
        PROCESS_FILE_LIST_AS_CURRENT();
        invalidate();
        return true;
    case IDM_SAVE_BITMAP:
        CALL_BITMAP_FUNCTION();
        return true;
    case IDM_SELECT_EDITOR:
        DialogBoxParamA(WH.INSTANCE, MAKEINTRESOURCEA(IDD_SELECT_EDITOR), window, EditorDlgProc, 0);
        return true;
    case IDM_EDIT_COLOR:
        DialogBoxParamA(WH.INSTANCE, MAKEINTRESOURCEA(IDD_COLOR), window, ColorDlgProc, 0);
        return true;
    case IDM_LINE_WIDTHS:
        DialogBoxParamA(WH.INSTANCE, MAKEINTRESOURCEA(IDD_LINEWIDTH), window, LinewidthDlgProc, 0);
        return true;
    case IDM_CHANGE_FONT:
        if (CHOOSENEWFONT(window)) {
            SETDEFAULTS();
            invalidate();
        }
        return true;
    case IDM_EDIT_DATAFILE:
        edit_phase(1);
        return true;
    case IDM_VIEW_DATA:
        view_phase(1);
        return true;
    case IDM_CREATE_PROFILE:
        create_profile();
        return true;
    case IDM_LIMITS:
        LIMITS_FIRST_OPEN = true;
        RUN_VALIDATING_DIALOG(IDD_LIMITS, LimitsDlgProc);
        return true;
    case IDM_PEAK_WIDTH:
        RUN_VALIDATING_DIALOG(IDD_PEAKWIDTH, PeakwidthDlgProc);
        invalidate();
        return true;
    case IDM_PEAKS_ONOFF:
        if (PEAK_LABELS_ON) {
            check_item(IDM_PEAKS_ONOFF, false);
            PEAK_LABELS_ON = false;
            invalidate();
        } else {
            if (PEAK_LABEL_CUTOFF < 0.0f) PEAK_LABEL_CUTOFF = 0.0f;
            check_item(IDM_PEAKS_ONOFF, true);
            PEAK_LABELS_ON = true;
            MARK_PEAKS(PEAK_LABEL_CUTOFF);
        }
        return true;
    case IDM_PEAKS_CUTOFF:
        if (PEAK_LABEL_CUTOFF < 0.0f) PEAK_LABEL_CUTOFF = 0.0f;
        RUN_VALIDATING_DIALOG(IDD_IDENTIFY_PEAKS, IdentifyPeaksDlgProc);
        return true;
    case IDM_MIXTURES:
        RUN_MIXTURES_DIALOG();
        return true;
    default:
        if (id >= IDM_EDIT_PHASE1 && id <= IDM_EDIT_PHASE3) edit_phase(id - IDM_EDIT_PHASE1 + 1);
        else if (id == IDM_EDIT_PHASE4 || id == IDM_EDIT_PHASE5) edit_phase(id - IDM_EDIT_PHASE4 + 4);
        else if (id >= IDM_EDIT_PHASE6 && id <= IDM_EDIT_PHASE10) edit_phase(id - IDM_EDIT_PHASE6 + 6);
        else if (id >= IDM_VIEW_PHASE1 && id <= IDM_VIEW_PHASE5) view_phase(id - IDM_VIEW_PHASE1 + 1);
        else if (id >= IDM_VIEW_PHASE6 && id <= IDM_VIEW_PHASE10) view_phase(id - IDM_VIEW_PHASE6 + 6);
        else return false;
        return true;
    }
}

}  // namespace

INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    static HFONT font = nullptr;
    switch (message) {
    case WM_INITDIALOG: {
        font = CreateFontA(14, 0, 0, 0, FW_DONTCARE, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, nullptr);
        CENTERWINDOW(dialog, GetWindow(dialog, GW_OWNER));
        char module[MAX_PATH];
        GetModuleFileNameA(nullptr, module, MAX_PATH);
        DWORD handle = 0;
        DWORD size = GetFileVersionInfoSizeA(module, &handle);
        if (size > 0) {
            std::string data(size, '\0');
            if (GetFileVersionInfoA(module, 0, size, &data[0])) {
                // A control whose text names a value of the version resource shows that value.
                for (int id = IDC_ABOUT_FIRST; id <= IDC_ABOUT_LAST; ++id) {
                    char name[256];
                    GetDlgItemTextA(dialog, id, name, sizeof name);
                    std::string key = std::string("\\StringFileInfo\\040904E4\\") + name;
                    char* value = nullptr;
                    UINT len = 0;
                    if (VerQueryValueA(&data[0], key.c_str(), reinterpret_cast<void**>(&value), &len) && len > 0) {
                        SetDlgItemTextA(dialog, id, value);
                        SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
                    }
                }
            }
        }
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
            EndDialog(dialog, 1);
            if (font) DeleteObject(font);
            font = nullptr;
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        on_create(window);
        return 0;
    case WM_DESTROY:
        CLOSE_PHASE_SCRATCH_FILE();
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        on_size(window, LOWORD(lparam), HIWORD(lparam));
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SETFOCUS:
        LINES_PENDING = true;
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        paint(window);
        return 0;
    case WM_MOUSEMOVE:
        MOUSE_MOVE(static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam)));
        return 0;
    case WM_LBUTTONDBLCLK: {
        int column = static_cast<short>(LOWORD(lparam));
        NEAREST_PEAK(column);
        return 0;
    }
    case WM_RBUTTONUP:
        on_right_button_up(window);
        return 0;
    case WM_NCMOUSEMOVE:
        return 0;
    case WM_COMMAND:
        if (command(window, LOWORD(wparam))) return 0;
        break;
    default: {
        // Programs that drive this one ask whether input given now is handled.
        static const UINT at_rest = RegisterWindowMessageA(NOLT_NEW_AT_REST);
        if (message == at_rest && message != 0) return THREAD_AT_REST() ? 1 : 0;
        break;
    }
    }
    return DefFrameProcA(window, WH.MDI_CLIENT, message, wparam, lparam);
}

void INITIALIZE() {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    size_t slash = folder.find_last_of('\\');
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    PROGRAM_PATHS.PROGRAM_FOLDER = folder;
    READ_SETTINGS_AT_START();
    UPDATE_DIRDATA();
    UPDATE_COLUMN1();

    // The file named on the command line: the arguments joined with single blanks, so that a path
    // with blanks that arrives as several arguments is whole again.
    WORK_TEXT.clear();
    if (__argc < 2) return;
    WORK_TEXT = JOIN_ARGUMENTS(std::vector<std::string>(__argv + 1, __argv + __argc));
    GETFILENAME(OpenMode::CommandLine);
    CMDLINE_FILE = true;
    PROFILE_REQUEST.PROFILE_MODE = false;
    PROFILE_REQUEST.PROFILE_BY_INCREMENT = 1;
}

}  // namespace nolt

