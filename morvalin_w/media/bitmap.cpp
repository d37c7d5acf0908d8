/*
 * Runs the bitmap name dialogs, records the chosen names and builds the window titles. Both
 * choosers call GETAFILENAME(2) and read its outcome from shared state: BITMAP_CHOSEN tells
 * whether a name was taken, FILE_DLG_NAME holds it. Viewing takes two steps, CHOOSE_BITMAP_TO_VIEW
 * before the painting and BITMAP_VIEWED after it.
 */
#include "bitmap.h"

#include "currentfile.h"
#include "filestate.h"
#include "windowstate.h"
#include "filenames.h"
#include "openfile.h"
#include "readfiles.h"
#include "resource.h"
#include "mainwindowport.h"

namespace morvalin {

PathText BMP_SAVE_NAME;

void GET_SAVE_BMP_NAME() {
    const bool was_open = FILE_IS_OPEN;
    SAVE_MODE = 1;
    GETAFILENAME(2);
    SAVE_MODE = 0;
    FILE_IS_OPEN = was_open;
    // Without a choice the earlier names stay; after one, BITMAP_CHOSEN is left true for the
    // caller to test and clear.
    if (!BITMAP_CHOSEN) return;
    BMP_SAVE_NAME = FILE_DLG_NAME.trim();
    const std::string folder = FOLDER_OF(BMP_SAVE_NAME.view());
    DEFAULT_DIRECTORY = folder;
    // The name kept for Flip and vrekfile.ini: the folder, the base name and ".bmp" whatever
    // extension was typed, normalised as every stored file name is (lower case).
    std::string base = SPLITFILENAME(BMP_SAVE_NAME.view());
    // Only the last dot counts: "a.b.png" is kept as "a.b.bmp".
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.resize(dot);
    const std::string kept = folder + base + ".bmp";
    PROCESSFILENAME(kept.c_str(), static_cast<int>(kept.size()));
    // PROCESSFILENAME leaves its result in WORK_TEXT, so it is taken before anything else can
    // overwrite it.
    BITMAP_FILE = WORK_TEXT.view();
    MAIN_WINDOW_PORT().enable_item(IDM_FLIP, true);
    STRUCTURE_SHOWN = true;
    SAVE_MODE = 2;
    UPDATE_DEFAULT_DIRECTORY_INF_FILE();
}

bool CHOOSE_BITMAP_TO_VIEW() {
    const bool was_open = FILE_IS_OPEN;
    GETAFILENAME(2);
    FILE_IS_OPEN = was_open;
    if (!BITMAP_CHOSEN) return false;
    BITMAP_FILE = FILE_DLG_NAME.trim();
    return true;
}

void BITMAP_VIEWED() {
    DEFAULT_DIRECTORY = FOLDER_OF(BITMAP_FILE.view());
    UPDATE_DEFAULT_DIRECTORY_INF_FILE();
    BITMAP_CHOSEN = false;
    MAIN_WINDOW_PORT().enable_item(IDM_FLIP, true);
}

std::string VIEW_BITMAP_TITLE(const std::string& path) {
    std::string t = "BITMAPVIEW - " + path;
    // The prefix takes 13 characters, which leaves 87 for the path.
    if (t.size() > 100) t.resize(100);
    return std::string(rtrim(t));
}

std::string FLIP_BITMAP_TITLE(const std::string& path) { return "BITMAP VIEW - " + std::string(rtrim(path)); }

std::string STRUCTURE_TITLE() {
    std::string t = "MORVALIN - " + CURRENT_FILE.str();
    if (FILE_EXT_IS(".qem")) t += " : " + trimmed(DATASET_TITLE, PATHLEN);
    return t;
}

}  // namespace morvalin
