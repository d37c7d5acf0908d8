// The Editor Parameters dialog's logic: the outside text editor, the decimals and the sort order of
// the bond-length report, changed in place while the dialog is open, kept by OK (the parameter file
// is rewritten) and put back from the opening copies by Cancel.
#pragma once
#include <string>

namespace morvalin {

// Takes the opening copies.
void EDITOR_DIALOG_OPEN();
// "+" and "-": the decimals one up (below 6 only) or down (above 0 only).
void EDITOR_DECIMALS_STEP(bool up);
// The text edit box 1118 shows: the decimals as plain digits.
std::string EDITOR_DECIMALS_TEXT();
// The name the editor file dialog returned: lower case, cut at its NUL, blank padded into
// EDITOR_PATH; the shared file-name text is left as it was.
void SET_EDITOR_FROM_CHOICE(const char* chosen);
void EDITOR_DIALOG_OK();
void EDITOR_DIALOG_CANCEL();

}  // namespace morvalin
