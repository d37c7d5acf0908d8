// The file dialogs and the recent-file items of the powder program's File menu.
#include "openfilestuff_win.h"

#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "filenames.h"
#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_window_win.h"
#include "openfilestuff.h"
#include "recentmenu.h"
#include "resource.h"
#include "shell_win.h"

namespace nolt {

namespace {

std::string filter_text(const char* bars) {
    std::string f = bars;
    for (char& c : f)
        if (c == '|') c = '\0';
    return f;
}

// The bare name of a path: without its folder and its extension.
std::string bare_name(std::string_view path) {
    size_t slash = path.find_last_of("\\/");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace

HWND FILE_DIALOG_OWNER = nullptr;

// The dialogs are owned by the frame window, so that they stay in front of it, or by the modal
// dialog they are opened from: closing them then enables only that dialog, and the frame stays
// disabled behind it.
HWND FILE_DIALOG_OWNER_WINDOW() { return FILE_DIALOG_OWNER ? FILE_DIALOG_OWNER : WINDOW_HANDLES.FRAME_WINDOW; }

void GETAFILENAME(int kind) {
    ProgramPaths& P = PROGRAM_PATHS;
    std::string folder = P.DIALOG_FOLDER.str();
    char file[PATHLEN + 1] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = FILE_DIALOG_OWNER_WINDOW();
    ofn.lpstrFile = file;
    ofn.nMaxFile = PATHLEN;
    ofn.lpstrInitialDir = folder.c_str();
    std::string filter;
    BOOL chosen = FALSE;
    if (kind == 2) {
        if (!P.RECENT_OPENED_FILE.blank()) {
            P.DIALOG_FILE = P.RECENT_OPENED_FILE.view();
            P.RECENT_OPENED_FILE.clear();
        }
        const char* d = P.DIALOG_FILE.data();
        std::string name = bare_name(rtrim(std::string_view(d, strnlen(d, PATHLEN)))) + ".bmp";
        std::strncpy(file, name.c_str(), PATHLEN);
        filter = filter_text("Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*|");
        ofn.lpstrFilter = filter.c_str();
        ofn.lpstrTitle = "Save as Bitmap";
        ofn.lpstrDefExt = "bmp";
        ofn.Flags = OFN_OVERWRITEPROMPT;
        chosen = GetSaveFileNameA(&ofn);
    } else {
        file[0] = ' ';
        filter = filter_text("All Files (*.*)|*.*|Nolt Data Files (*.nlt)|*.nlt|Qem Data Files (*.qem)|*.qem|");
        ofn.lpstrFilter = filter.c_str();
        ofn.lpstrTitle = "Nolt Data File";
        ofn.Flags = OFN_HIDEREADONLY;
        chosen = GetOpenFileNameA(&ofn);
    }
    FILE_CHOSEN = chosen != FALSE;
    if (FILE_CHOSEN) {
        // The dialog's path up to its terminating zero byte, the rest of the field blank.
        size_t n = strnlen(file, PATHLEN);
        P.DIALOG_FILE.clear();
        std::memcpy(P.DIALOG_FILE.data(), file, n);
        if (n < static_cast<size_t>(PATHLEN)) P.DIALOG_FILE[static_cast<int>(n)] = '\0';
    }
}

void UPDATE_COLUMN1() {
    std::vector<std::string_view> entries;
    for (int i = 1; i <= NRECENT; ++i) entries.push_back(PROGRAM_PATHS.RECENT_FILES(i).view());
    UPDATE_RECENT_MENU(WINDOW_HANDLES.MAIN_MENU, WINDOW_HANDLES.FRAME_WINDOW, IDM_RECENT1, IDM_EXIT,
                       RECENT_MENU_ITEMS(IDM_RECENT1, entries));
}

}  // namespace nolt
