/*
 * Handles fixed-length text for the structure readers and turns message numbers into boxes. The
 * text routines work by the length passed in. The two table lookups answer an unknown number with
 * an empty entry, so the routines that show boxes need no range check of their own.
 */
#include "char.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fixedtext.h"
#include "textlines.h"
#include "boxes.h"

namespace nolt {

// Scans backwards, passing over blanks, control characters and codes above 127: "AB" followed by a
// tab and a blank, with length 4, gives 2.
int GET_LEN(const char* text, int length) {
    for (int i = length; i >= 1; --i) {
        unsigned char c = static_cast<unsigned char>(text[i - 1]);
        if (c >= 33 && c <= 127) return i;
    }
    return 0;
}

// Works on a copy because each counted word is cut off: the rest is shifted to column 1, its first
// word measured and removed, until the measured length is 0. "C1 0.5 0.5" gives 3. Text beyond 255
// characters is not counted.
int GET_NUMBER_OF_CHARACTER_STRINGS(const char* text, int length) {
    char copy[255];
    set_fixed(copy, 255, std::string_view(text, static_cast<size_t>(length < 255 ? length : 255)));
    int n = 0;
    for (;;) {
        SHIFT_LEFT(copy, 255);
        int k = 0;
        GET_COLUMNS(copy, 255, k);
        if (k == 0) return n;
        TRIM_WORD(copy, 255);
        ++n;
    }
}

void CONVERT_TO_LOWER_CASE(char* text, int length) {
    int n = len_trim(text, length);
    // Only the 26 plain letters change; digits, signs and accented characters stay as they are.
    for (int i = 0; i < n; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
}

namespace {

// The position in the list is the message number, so new texts belong at the end and a dropped one
// must leave an empty entry, as number 11 does.
constexpr const char* TABLE[] = {
    "",
    "Data file could not be opened",
    "Error reading file",
    "Read a blank line, ! read a line with \"end\" or \"stop\"",
    "Could not read cell parameters or space group",
    "The number of atoms in data file exceeds the array bounds",
    "Program did not recognize the name of an atom",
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
    "Cell parameter problems\nUnable to compute reciprocal cell",
    "Unacceptable window settings.",
    "Unacceptable screen scale.",
    "0 was read as the space group number \nTherefore expected to read number of generators",
    "0 was read as the space group number \nTherefore expected to read generators",
    "0 was read as the space group number \nTherefore expected to read lattice conditions",
    "Expected to read alternate setting info for space group",
    "Not a valid data file ",
};
// Counted from the list, 35 with entry 0, so the range check in MESSAGE_TABLE_TEXT follows when a
// text is added.
constexpr int TABLE_SIZE = static_cast<int>(sizeof TABLE / sizeof TABLE[0]);

// Indexed by error number; entry 0 is the empty answer for numbers out of range. The radiation
// settings, for example, report number 6.
const InputError INPUT_ERRORS[] = {
    {"", ""},
    {"Error in Left Limit Edit box", "Input Error"},
    {"Error in Right Limit Edit box", "Input Error"},
    {"Error in Value of x interval", "Input Error"},
    {"Error in Radiation Parameter", "Input Error"},
    {"Error in Initial Tick Value", "Input Error"},
    {"Error in Radiation Parameters", "Data Error"},
    {"Error in Limits", "Input Error"},
    {"Error in Intensity Cutoff Value", "Input Error"},
    {"Error in Peak Cutoff Value", "Input Error"},
    {"Error in Peak Width Value", "Input Error"},
    {"Error in Volume/Weight value", "Input Error"},
    {"Unable to open output file", "File Error"},
    {"Last available phase - cannot be deleted", "Access Violation Error"},
    {"Error in background value", "Input Error"},
    {"Error in background scale value", "Input Error"},
    {"Error in value of Number of pixels", "Input Error"},
    {"Error in X increment value", "Input Error"},
};

}  // namespace

void* FRAME_OWNER = nullptr;

std::string_view MESSAGE_TABLE_TEXT(int n) {
    if (n < 1 || n >= TABLE_SIZE) return {};
    return TABLE[n];
}

void MESSAGE(int number) {
    // The text goes through a blank-padded buffer of 132 characters, as the box routine expects.
    char buffer[132];
    set_fixed(buffer, 132, MESSAGE_TABLE_TEXT(number));
    // The length is given explicitly because the padded buffer has no terminating NUL.
    common::TEXT_MESSAGE(std::string_view(buffer, 132), MESSAGE_TITLE);
}

const InputError& INPUT_ERROR_TABLE(int number) {
    // The limit 17 is written out here and must be raised together with INPUT_ERRORS.
    if (number < 1 || number > 17) return INPUT_ERRORS[0];
    return INPUT_ERRORS[number];
}

void MESG_DISPLAY(void* owner, int number) {
    const InputError& e = INPUT_ERROR_TABLE(number);
    OWNED_BOX(owner, e.text, e.title);
}

bool CHECK_DISPLACEMENT(std::string_view atom, double b) {
    // Written as a test for acceptance: NaN fails both comparisons and so reaches the box. The
    // bounds -10 and 1000 themselves pass.
    if (b >= B_LOWEST && b <= B_HIGHEST) return true;
    char value[32];
    // Six significant digits with sign and exponent fit easily into 32 characters, even for huge
    // values.
    std::snprintf(value, sizeof value, "%.6g", b);
    common::TEXT_MESSAGE("Data file format problems! The displacement parameter of atom " + std::string(rtrim(atom)) +
                               " is out of range: B = " + value,
                           MESSAGE_TITLE);
    return false;
}

}  // namespace nolt
