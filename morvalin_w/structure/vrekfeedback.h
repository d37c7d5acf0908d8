// Numbered messages, error boxes and plain boxes of the drawing program.  Every message box of the
// program goes through these routines and the shared box handler (boxes.h), which the Windows shell
// installs (MessageBoxA owned by the main window) and tests replace with a recorder.
#pragma once
#include <string>
#include <string_view>

#include "boxes.h"

namespace morvalin {

using common::BOX_NO;
using common::BOX_OK;
using common::BOX_YES;
using common::BoxHandler;
using common::BoxKind;
using common::SET_BOX_HANDLER;
using common::TEXT_MESSAGE;

constexpr int MESSAGE_TEXT_LEN = 132;
extern char MESSAGE_TEXT[MESSAGE_TEXT_LEN];

// The text of numbered message n ("" for a number without a text).
std::string_view MESSAGE_TABLE_TEXT(int n);

// Shows numbered message number.  Messages 13 and 19 ask whether to edit the data file, and on Yes
// open it in the outside editor; what the program shows afterwards is for the data-set opening.
void MESSAGE(int number);
void ERROR_MESSAGE(std::string_view text);

// Text for a status-bar part: without trailing blanks, a NUL, then blanks to the length.
void UPDATE_STATUS_BAR(char* text, int length);

// Status-bar text of a view direction: the label ("[u v w]" or "(h k l)") followed by the three
// integers, each right-aligned in 5 columns.
std::string VIEW_DIRECTION_TEXT(std::string_view label, const int v[3]);
// Writes the zone along the view and the face towards the viewer into status-bar parts 2 and 3;
// called after every drawing.
void DISPLAY_VIEW_DIRECTION();
// Display style of all atom types: 1 spheres, 2 polyhedra, 3 ellipsoids; saves the settings.
void UPDATE_ATOM_ATTRIBUTES(int mode);


}  // namespace morvalin
