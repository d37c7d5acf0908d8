// Small text routines of the structure readers and the numbered messages of the powder program.
// Messages go through the box routines both programs share (TEXT_MESSAGE of common/boxes.h), so
// a test or the batch run can replace the box handler and no box waits for a person.
#pragma once
#include <string>
#include <string_view>

#include "boxes.h"

namespace nolt {

// Position (1-based) of the last visible character (code 33 to 127) of the text; 0 when none.
int GET_LEN(const char* text, int length);
// Number of blank-separated words of the text (control characters count as blanks at word starts).
int GET_NUMBER_OF_CHARACTER_STRINGS(const char* text, int length);
// A to Z become a to z, up to the last non-blank character.
void CONVERT_TO_LOWER_CASE(char* text, int length);

// The powder program's numbered messages 1 to 34, shown in a plain box titled "Nolt Error".
constexpr const char* MESSAGE_TITLE = "Nolt Error";
std::string_view MESSAGE_TABLE_TEXT(int n);   // "" for a number without a text
void MESSAGE(int number);

// Isotropic displacement values (B, square ångström) that a refinement can give: a structure file
// holding one outside them is damaged (a shifted or garbled column), and a large negative B would
// make the temperature factor exp(-B s^2) overflow.  Infinite and NaN values are outside too.
constexpr double B_LOWEST = -10.0, B_HIGHEST = 1000.0;
// True when b is acceptable; otherwise shows a box naming the atom and the value, and gives false.
bool CHECK_DISPLACEMENT(std::string_view atom, double b);

// The input errors 1 to 17 of the powder program's dialogs (message and box title).
struct InputError {
    const char* text;
    const char* title;
};
const InputError& INPUT_ERROR_TABLE(int number);

// Boxes with an owner window go through the shared box handler (show_owned), which the shell
// installs once with MessageBoxA.
using common::OWNED_BOX;

// Shows input error `number` in a box owned by `owner` with an OK button.
void MESG_DISPLAY(void* owner, int number);

// The frame window, owner of the boxes the engine shows on its own (set by the shell).
extern void* FRAME_OWNER;

}  // namespace nolt
