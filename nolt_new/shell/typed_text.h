// Typed texts of the powder program: the text cleaner that every typed path and number goes through,
// and the reading of plain numbers from the boxes of the dialogs.  Portable.
#pragma once
#include <string>
#include <string_view>

namespace nolt {

// Writes the cleaned text into WORK_TEXT: A to Z in lower case, blanks and control characters as
// blanks, a NUL ends the text (the rest stays blank); everything else is copied.  The bare file
// names, folders and existence checks are the shared ones of filenames.h.
void PROCESSFILENAME(const char* text, int length);

// A box text cleaned as PROCESSFILENAME cleans it (lower case, control characters as blanks, a NUL
// ends it), cut to its first `max_chars` characters, left-justified, without trailing blanks.
std::string CLEAN_BOX_TEXT(std::string_view text, int max_chars);
// A plain non-negative number: the cleaned text must pass VALIDATE_TEXT_NEW (digits and "." only)
// and read as a number.
bool READ_PLAIN_NUMBER(std::string_view text, int max_chars, double& value);
// The same for a whole number: a text with a decimal point is refused.
bool READ_PLAIN_WHOLE(std::string_view text, int max_chars, int& value);

}  // namespace nolt
