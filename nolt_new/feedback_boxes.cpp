#include "feedback_boxes.h"

#include <string>

#include "fixedtext.h"
#include "vrekfeedback.h"

namespace nolt {

void ERROR_MESSAGE(std::string_view text) {
    // The shared handler shows the box; it is fetched by replacing it with itself.
    morvalin::BoxHandler h = morvalin::SET_BOX_HANDLER(nullptr);
    morvalin::SET_BOX_HANDLER(h);
    h(morvalin::BoxKind::Error, std::string(rtrim(text)), ERROR_TITLE);
}

void TEXT_MESSAGE(std::string_view text, std::string_view title) { morvalin::TEXT_MESSAGE(text, title); }

}  // namespace nolt
