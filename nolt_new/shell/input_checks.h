// Checks of typed values shared by the powder program's dialogs and its settings reader: the
// plain-number check and the anode-symbol check.  Portable.
#pragma once

namespace nolt {

// Left-justifies the blank-padded text in place; bad when nothing but blanks remains or when any
// character up to the last non-blank one is other than a digit, "." or NUL (so no sign, exponent,
// comma or inner blank).
void VALIDATE_TEXT_NEW(char* text, int length, bool& bad);

// X-ray target check on 10-character texts (text_in and text_out may be the same): a plain number is
// accepted as it is; otherwise the first two characters are given the case of a chemical symbol
// (upper, lower) in text_out and looked up among the symbols of the anode table.
void CHK_FOR_ELEMENT(const char* text_in, char* text_out, bool& found);

// Highest axis limit accepted, and the smallest wavelength and tick interval: the Limits and
// Radiation dialog refuses entries beyond them, and the settings reader refuses stored settings
// that the dialog would not take.
constexpr double MAX_AXIS_LIMIT = 180.0;
constexpr double MIN_WAVELENGTH = 0.1;
constexpr double MIN_X_INTERVAL = 0.01;

}  // namespace nolt
