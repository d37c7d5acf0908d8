/*
 * Passes the powder program's boxes on to the shared handler, adding the error title.
 */
#include "feedback_boxes.h"

#include "boxes.h"

namespace nolt {

void ERROR_MESSAGE(std::string_view text) {
    common::ERROR_BOX(text, ERROR_TITLE);
}

void TEXT_MESSAGE(std::string_view text, std::string_view title) { common::TEXT_MESSAGE(text, title); }

}  // namespace nolt
