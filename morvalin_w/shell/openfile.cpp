/*
 * Loads a structure file by name and keeps the recent-file list in step with its file on disk and
 * its menu. GETFILENAME takes a name from the dialog, the list or WORK_TEXT, checks that it
 * exists, normalises it through WORK_TEXT and hands over to MORVALIN. The list is shared state: a
 * change to it is followed by SYNC_CURRENT_FILE, and has to come before the ini file and the menu
 * are rebuilt from it.
 */
#include "openfile.h"

#include <cstdio>
#include <vector>

#include "filenames.h"
#include "mainwindowport.h"
#include "currentfile.h"
#include "filestate.h"
#include "windowstate.h"
#include "morvalin.h"
#include "readfiles.h"
#include "recentmenu.h"
#include "vrekfeedback.h"
#include "resource.h"

namespace morvalin {

namespace {

bool ends_with(std::string_view s, std::string_view tail) {
    // The size test comes first because the subtraction is unsigned: a text shorter than the tail
    // would otherwise give a huge start position.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Removes recent entry k (1 to 5): the later entries move up and entry 5 becomes blank.
void drop_recent_entry(int k) {
    // Runs upwards so that an entry is copied before it is overwritten: with k = 2, entries 3, 4
    // and 5 land in 2, 3 and 4.
    for (int j = k; j < NRECENT; ++j) RECENT_LIST(j) = RECENT_LIST(j + 1).view();
    RECENT_LIST(NRECENT).clear();
    SYNC_CURRENT_FILE();
}

}  // namespace

void PROCESSFILENAME(const char* text, int length) {
    PROCESSFILENAME_INTO(text, length, WORK_TEXT.data(), PATHLEN);
}

void UPDATE_DEFAULT_DIRECTORY_INF_FILE() {
    NOT_WRITABLE = false;
    std::FILE* f = std::fopen(RECENT_INI.str().c_str(), "w");
    if (!f) {
        NOT_WRITABLE = true;
        return;
    }
    // The texts are written whole: a stray NUL byte read from a damaged file must not cut a line.
    for (int i = 1; i <= NRECENT; ++i) WRITE_TEXT_LINE(f, RECENT_LIST(i).trim());
    WRITE_TEXT_LINE(f, BITMAP_FILE.trim());
    WRITE_TEXT_LINE(f, DEFAULT_DIRECTORY.trim());
    std::fclose(f);
}

void READ_RECENT_FILE_INI() {
    if (!FILE_EXISTS(RECENT_INI.view())) return;
    std::FILE* f = std::fopen(RECENT_INI.str().c_str(), "rb");
    if (!f) return;
    std::string line;
    RECENT_COUNT = 0;
    while (RECENT_COUNT < NRECENT) {
        ++RECENT_COUNT;   // the failed line counts too
        if (!READ_TEXT_LINE(f, line)) break;
        RECENT_LIST(RECENT_COUNT) = line;
    }
    // Entries whose files are gone (blank entries included) are dropped and the list closes up.
    for (int i = 1; i <= RECENT_COUNT;) {
        if (FILE_EXISTS(RECENT_LIST(i).view())) {
            ++i;
            continue;
        }
        // The index i stays put after a removal because the next entry has just moved into its
        // place. With entry 2 of 3 gone, old entry 3 becomes entry 2 and is tested next.
        for (int j = i; j < RECENT_COUNT; ++j) RECENT_LIST(j) = RECENT_LIST(j + 1).view();
        RECENT_LIST(RECENT_COUNT).clear();
        --RECENT_COUNT;
    }
    SYNC_CURRENT_FILE();
    // A file that ends early leaves the bitmap file and the default folder as they were.
    if (READ_TEXT_LINE(f, line)) BITMAP_FILE = line;
    STRUCTURE_SHOWN = false;
    if (READ_TEXT_LINE(f, line)) DEFAULT_DIRECTORY = line;
    std::fclose(f);
}

void UPDATE_COLUMN1() {
    std::vector<std::string_view> entries;
    for (int i = 1; i <= NRECENT; ++i) entries.push_back(RECENT_LIST(i).view());
    MAIN_WINDOW_PORT().set_recent_items(RECENT_MENU_ITEMS(IDM_RECENT1, entries));
}

void PUT_AT_HEAD_OF_RECENT_LIST(std::string_view name) {
    std::string bare = SPLITFILENAME(name);
    int found = 0;
    for (int i = 1; i <= NRECENT && !found; ++i)
        if (SPLITFILENAME(RECENT_LIST(i).view()) == bare) found = i;
    // A new name pushes out entry 5. A name found at 3 moves only entries 1 and 2 down, and one
    // already at the head just has its text replaced.
    int from = found ? found : NRECENT;
    for (int j = from; j >= 2; --j) RECENT_LIST(j) = RECENT_LIST(j - 1).view();
    // The shift has already run here, so name must not be a view into RECENT_LIST; GETFILENAME
    // passes a view of its own variable.
    RECENT_LIST(1) = name;
    SYNC_CURRENT_FILE();
}

void UPDATE_DIRDATA() {
    if (FILE_EXISTS(CURRENT_FILE.view())) DATA_FOLDER = FOLDER_OF(CURRENT_FILE.view());
}

void GETAFILENAME(int kind) {
    FileDialogRequest r;
    r.kind = static_cast<FileDialogKind>(kind);
    switch (kind) {
    case 2:
        r.start_folder = DEFAULT_DIRECTORY.str();
        r.title = "Morvalin Bmp File";
        r.default_extension = "bmp";
        r.filter = "Bmp Files (*.bmp)|*.bmp|All Files (*.*)|*.*||";
        break;
    case 3:
        r.start_folder = trimmed(PROGRAM_FOLDER, PATHLEN);
        r.proposed_name = "Nolt.exe";
        r.title = "Nolt Executable File";
        r.default_extension = "exe";
        r.filter = "Exe Files (*.exe)|*.exe|All Files (*.*)|*.*||";
        break;
    default:
        r.start_folder = DATA_FOLDER.str();
        r.proposed_name = CURRENT_FILE.str();
        r.title = "Morvalin Data File";
        r.filter = "All Files (*.*)|*.*|Morvalin Data Files (*.vrk)|*.vrk|Qem Data Files (*.qem)|*.qem|";
        break;
    }
    r.save = SAVE_MODE == 1;
    // Has to be tested before FILE_IS_OPEN is overwritten below.
    if (r.save && !FILE_IS_OPEN) NO_FILE_AT_SAVE = true;
    std::string chosen;
    bool ok = MAIN_WINDOW_PORT().file_dialog(r, chosen);
    if (ok) FILE_DLG_NAME = chosen;
    // All three flags are rewritten on each call, so at most one is true afterwards. A cancelled
    // dialog clears FILE_IS_OPEN too, which is why GETFILENAME remembers its earlier value.
    FILE_IS_OPEN = kind == 0 && ok;
    BITMAP_CHOSEN = kind == 2 && ok;
    EXE_CHOSEN = kind == 3 && ok;
    // A save shows the last frame again whether or not a name was chosen. After a choice for
    // opening, one paint is skipped.
    if (r.save) PAINT_MODE = PAINT_LAST_FRAME;
    else if (ok) PAINT_MODE = PAINT_SKIP_ONCE;
    else PAINT_MODE = kind == 3 ? PAINT_AFTER_EXE_CANCEL : PAINT_AFTER_FILE_CANCEL;
    MAIN_WINDOW_PORT().invalidate();
}

void GETFILENAME(int k) {
    MainWindowPort& ui = MAIN_WINDOW_PORT();
    PathText name;
    bool kept_open = FILE_IS_OPEN;
    // Recent entries and the command line run no dialog that would set this flag, so it is raised
    // here; the early returns restore or clear it.
    FILE_IS_OPEN = true;
    if (k == 0) {
        ui.enable_item(IDM_OPEN, false);
        GETAFILENAME(0);
        ui.enable_item(IDM_OPEN, true);
        if (!FILE_IS_OPEN) {
            FILE_IS_OPEN = kept_open;
            return;
        }
        name = FILE_DLG_NAME.view();
    } else if (k == -1) {
        name = WORK_TEXT.view();
    } else if (k >= 1 && k <= NRECENT) {
        name = RECENT_LIST(k).view();
    } else {
        FILE_IS_OPEN = kept_open;
        return;
    }

    if (!FILE_EXISTS(name.view())) {
        // Dropped before the ini file and the menu are rewritten, so that both lose the missing
        // entry.
        if (k >= 1 && k <= NRECENT) drop_recent_entry(k);
        FILE_IS_OPEN = false;
        UPDATE_DEFAULT_DIRECTORY_INF_FILE();
        UPDATE_DIRDATA();
        UPDATE_COLUMN1();
        ERROR_MESSAGE(name.str() + " : File not Found");
        return;
    }

    PROCESSFILENAME(name.data(), PATHLEN);
    name = WORK_TEXT.view();
    // NOT_WRITABLE still tells of the previous rewrite of the ini file, since this opening
    // rewrites it only further down. The name is already in lower case, so one spelling of the
    // ending is enough.
    if (NOT_WRITABLE && ends_with(name.trim(), "qem")) {
        MESSAGE(21);
        FILE_IS_OPEN = false;
        return;
    }

    PUT_AT_HEAD_OF_RECENT_LIST(name.trim());
    UPDATE_DEFAULT_DIRECTORY_INF_FILE();
    UPDATE_DIRDATA();
    UPDATE_COLUMN1();

    ui.enable_item(IDM_NEXT_SET, true);
    DATASET_NO = 1;
    if (FILE_IS_OPEN) {
        // The title of the previous file's data set until the read below redraws it.
        std::string title = "MORVALIN - " + CURRENT_FILE.str();
        if (FILE_EXT_IS(".qem")) title += " : " + trimmed(DATASET_TITLE, PATHLEN);
        ui.set_title(title);
        ui.show_maximized();
    }
    // Raised only around this call, so that code running under MORVALIN can tell a newly opened
    // file from other calls.
    NEW_FILE_PENDING = true;
    MORVALIN();
    NEW_FILE_PENDING = false;
}

}  // namespace morvalin
