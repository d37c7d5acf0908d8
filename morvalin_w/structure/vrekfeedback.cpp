/*
 * Turns message numbers into the drawing program's boxes. MESSAGE looks the number up through
 * MESSAGE_TABLE_TEXT, copies the text into the shared buffer MESSAGE_TEXT and shows what that
 * buffer holds; two of the numbers ask a question, and a yes opens the data file for editing.
 * ERROR_MESSAGE bypasses table and buffer, while UPDATE_STATUS_BAR reshapes the caller's text in
 * place.
 */
#include "vrekfeedback.h"

#include <cstring>

#include "edit.h"
#include "fixedtext.h"

namespace morvalin {

using namespace common;

namespace {

// The position is the message number, so an entry inserted or removed would renumber all that
// follow. The empty entry 11 holds its place.
constexpr const char* TABLE[] = {
    "",
    "Fatal Error, unable to open virtual buffer!",
    "The upper and lower limits cannot be set equal",
    "There is no more data in the file",
    "There is no data in the file",
    "The cell parameters do not make sense, the metric is not invertible.",
    "Too many atoms in the asymmetric unit",
    "The number of atoms exceeds the allocated memory.",
    "File not found.",
    "The program did not recognize the space group, P1 is assigned",
    "Unable to execute METRIC.",
    "",
    "Function unavailable, unable to open dialog box",
    "Problems reading the cell parameters and space group info! Do you want to edit the Datafile?",
    "Bonding radius problem, coordination too high",
    "Unable to open file!",
    "Unable to find the METRIC executable!",
    "Data file format problems!",
    "Enter a real number 0-99.99999",
    "Data file format problems! Do you want to edit the Datafile?",
    "This program does not run in 256 color mode. \nChange Color Settings",
    "Unable to open *.qem file. \nPlease define a writeable directory using Morvalin_setup.exe if possible!",
    "Unacceptable character in h field!",
    "Unacceptable character in k field!",
    "Unacceptable character in l field!",
    "Unacceptable character in u field!",
    "Unacceptable character in v field!",
    "Unacceptable character in w field!",
    "Unacceptable window settings.",
    "Unacceptable screen scale.",
    "0 was read as the space group number \nTherefore expected to read number of generators",
    "0 was read as the space group number \nTherefore expected to read generators",
    "0 was read as the space group number \nTherefore expected to read lattice conditions",
    "Expected to read alternate setting info for space group",
    "Nolt.exe not found, unable to lauch Nolt.",
    "Data file already opened, please close the file first.",
};
constexpr int TABLE_SIZE = static_cast<int>(sizeof TABLE / sizeof TABLE[0]);

const char* const TITLE = "Morvalin Error";

}  // namespace

char MESSAGE_TEXT[MESSAGE_TEXT_LEN] = {};

// Gives an empty view for zero, negative numbers and anything from 36 up; 35 is the last number
// with a text.
std::string_view MESSAGE_TABLE_TEXT(int n) {
    if (n < 1 || n >= TABLE_SIZE) return {};
    return TABLE[n];
}

// A number without a text, such as 11 or 40, leaves the buffer untouched, so the text of the
// previous message is shown again.
void MESSAGE(int number) {
    std::string_view text = MESSAGE_TABLE_TEXT(number);
    if (!text.empty()) {
        // The text is kept NUL-terminated inside the blank-padded buffer.
        blank_fixed(MESSAGE_TEXT, MESSAGE_TEXT_LEN);
        size_t n = text.size() < MESSAGE_TEXT_LEN - 1 ? text.size() : MESSAGE_TEXT_LEN - 1;
        std::memcpy(MESSAGE_TEXT, text.data(), n);
        MESSAGE_TEXT[n] = '\0';
    }
    std::string shown(MESSAGE_TEXT, strnlen(MESSAGE_TEXT, MESSAGE_TEXT_LEN));
    // Texts 13 and 19 ask whether to edit the data file, so they need a yes/no box.
    if (number != 13 && number != 19) {
        TEXT_MESSAGE(shown, TITLE);
        return;
    }
    if (SHOW_BOX(BoxKind::YesNo, std::string(rtrim(shown)), TITLE) == BOX_YES) EDIT_DATA_FILE();
}

void ERROR_MESSAGE(std::string_view text) { ERROR_BOX(text, TITLE); }

// Ends the text after its last nonblank character: "Ready" in a field of 8 gets the NUL at index 5
// and blanks at 6 and 7.
void UPDATE_STATUS_BAR(char* text, int length) {
    int n = len_trim(text, length);
    if (n >= length) return;  // no room for the NUL: the text fills the field
    text[n] = '\0';
    for (int i = n + 1; i < length; ++i) text[i] = ' ';
}

}  // namespace morvalin
