// The view settings that the small View dialogs change (rotation step, screen scale, window size,
// view centre, perspective), as plain routines on the typed texts, and the re-centring on a drawn
// atom or on the point of the last pick.  The dialogs themselves (win/viewdialogs_win.cpp) only
// show the values and hand the typed texts here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace morvalin {

// A number in a field w wide with d decimals, left-justified (leading blanks moved to the end).
std::string LEFT_FIELD(double v, int w, int d);

// Rotation step: |value| of the text into ANG and the settings saved; false (nothing changed) when
// the text holds no number.
bool SET_ROTATION_STEP(std::string_view text);

// Screen scale: |value| becomes the fixed world width (0 automatic), the zoom goes back to 1 and
// the view is redrawn; false (nothing changed) when the text holds no number.
bool SET_SCREEN_SCALE(std::string_view text);
// "Reset Default": automatic world width, zoom 1, redraw.
void RESET_SCREEN_SCALE();

enum class WindowSizeCheck { Unreadable, TooLarge, Accepted };
// Reads the client width and height typed for the window.  Unreadable also when a size leaves no
// drawing area (less than 2 pixels: the world box is laid out over width - 1 and height - 1
// pixels); TooLarge when it exceeds WINDOW_MAXW or WINDOW_MAXH.
WindowSizeCheck CHECK_WINDOW_SIZE(std::string_view width_text, std::string_view height_text, int& width,
                                  int& height);

// Re-centres on drawn atom n (n >= 1) and redraws.
void CENTRE_ON_DRAWN_ATOM(int n);
// The items of the centre dialog's list: the asymmetric atoms (without the unit-cell pseudo-atom),
// then "[1/2 1/2 1/2]" and "[0 0 0]".
std::vector<std::string> CENTRE_LIST_ITEMS();
// The three coordinate texts that list item s puts into the fields; false for no item.
bool CENTRE_LIST_FIELDS(int s, std::string fields[3]);
// The three coordinate texts of the dialog (numbers or fractions p/q) become the centre when they
// can be read; the view is redrawn either way.
void SET_CENTRE_FROM_TEXTS(const std::string fields[3]);
// Re-centres on the point of the last pick, in the plane through the old centre parallel to the
// screen, and redraws.
void ALTER_SCREEN_CENTER_MOUSE();

// Perspective: |value| capped by the cell; redrawn when it changed by more than 0.001.  A text
// without a number keeps the perspective and returns false.
bool SET_PERSPECTIVE(std::string_view text);

}  // namespace morvalin
