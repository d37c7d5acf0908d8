// The bitmap names of the drawing program: the name dialog of "Save as Bitmap", the choice of
// "View Bitmap", the bitmap last saved or viewed (which Flip shows) and the window titles of the
// bitmap views.  Portable: the dialogs run through the main window's port; painting and the screen
// copy are the window side's (win/bitmap.h).
#pragma once
#include <string>

#include "shellstate.h"

namespace morvalin {

// The path exactly as the save dialog returned it; "Save as Bitmap" writes this file.
extern PathText BMP_SAVE_NAME;

// Runs the bitmap save dialog.  When a name was taken: BMP_SAVE_NAME and BITMAP_FILE are that
// path (the file Flip shows is the file written), DEFAULT_DIRECTORY its folder, Flip enabled,
// STRUCTURE_SHOWN true, vrekfile.ini rewritten.  FILE_IS_OPEN keeps its value across the dialog.
void GET_SAVE_BMP_NAME();
// Runs the bitmap open dialog of View Bitmap; true when a file was chosen, which is then
// BITMAP_FILE.  FILE_IS_OPEN keeps its value across the dialog.
bool CHOOSE_BITMAP_TO_VIEW();
// After View Bitmap painted BITMAP_FILE: DEFAULT_DIRECTORY := its folder, vrekfile.ini rewritten,
// BITMAP_CHOSEN cleared and Flip enabled.
void BITMAP_VIEWED();

// "BITMAPVIEW - " and the path, the whole cut to 100 characters (View Bitmap).
std::string VIEW_BITMAP_TITLE(const std::string& path);
// "BITMAP VIEW - " and the whole path (Flip).
std::string FLIP_BITMAP_TITLE(const std::string& path);
// The structure's title: "MORVALIN - " and the file, for a database file followed by " : " and the
// data set's title.
std::string STRUCTURE_TITLE();

}  // namespace morvalin
