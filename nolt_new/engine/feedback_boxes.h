// The powder program's error box and plain box.  They go through the box handler both programs
// share (common/boxes.h), so tests answer them; the powder program's Windows shell
// installs a handler that owns the error box by the frame window and the plain box by the window in
// the foreground.  Portable.
#pragma once
#include <string_view>

namespace nolt {

constexpr const char* ERROR_TITLE = "Nolt Error";

// Error box (stop icon, system modal) titled "Nolt Error".
void ERROR_MESSAGE(std::string_view text);
// Plain box with an OK button; text and title are trimmed before they are shown.
void TEXT_MESSAGE(std::string_view text, std::string_view title);

}  // namespace nolt
