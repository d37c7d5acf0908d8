#include "boxes.h"

#include "fixedtext.h"

namespace common {

int BoxHandler::show(BoxKind kind, const std::string&, const std::string&) {
    return kind == BoxKind::YesNo ? BOX_NO : BOX_OK;
}

namespace {
BoxHandler silent_handler;
BoxHandler* g_handler = &silent_handler;
}  // namespace

BoxHandler* SET_BOX_HANDLER(BoxHandler* handler) {
    BoxHandler* old = g_handler;
    g_handler = handler ? handler : &silent_handler;
    return old == &silent_handler ? nullptr : old;
}

int SHOW_BOX(BoxKind kind, const std::string& text, const std::string& title) { return g_handler->show(kind, text, title); }

void TEXT_MESSAGE(std::string_view text, std::string_view title) {
    SHOW_BOX(BoxKind::Ok, std::string(rtrim(text)), std::string(rtrim(title)));
}

void ERROR_BOX(std::string_view text, std::string_view title) {
    SHOW_BOX(BoxKind::Error, std::string(rtrim(text)), std::string(title));
}

}  // namespace common
