/*
 * Hands each box to the handler that box_handler holds at that moment. Plain and error boxes reach
 * its show through SHOW_BOX, while OWNED_BOX enters at show_owned.
 */
#include "boxes.h"

#include "fixedtext.h"
#include "port.h"

namespace common {

int BoxHandler::show(BoxKind kind, const std::string&, const std::string&) {
    return kind == BoxKind::YesNo ? BOX_NO : BOX_OK;
}

int BoxHandler::show_owned(void*, BoxKind kind, const std::string& text, const std::string& title) {
    // This call is virtual, so a handler that overrides only show still receives owned boxes;
    // CountingBoxes counts them this way.
    return show(kind, text, title);
}

int CountingBoxes::show(BoxKind kind, const std::string& text, const std::string& title) {
    ++count;
    return BoxHandler::show(kind, text, title);
}

namespace {
Port<BoxHandler> box_handler;
}  // namespace

BoxHandler* SET_BOX_HANDLER(BoxHandler* handler) { return box_handler.install(handler); }

int SHOW_BOX(BoxKind kind, const std::string& text, const std::string& title) {
    return box_handler.get().show(kind, text, title);
}

int OWNED_BOX(void* owner, std::string_view text, std::string_view title, BoxKind kind) {
    return box_handler.get().show_owned(owner, kind, std::string(rtrim(text)), std::string(rtrim(title)));
}

void TEXT_MESSAGE(std::string_view text, std::string_view title) {
    SHOW_BOX(BoxKind::Ok, std::string(rtrim(text)), std::string(rtrim(title)));
}

void ERROR_BOX(std::string_view text, std::string_view title) {
    // Unlike TEXT_MESSAGE, the title goes on exactly as given, trailing blanks included.
    SHOW_BOX(BoxKind::Error, std::string(rtrim(text)), std::string(title));
}

}  // namespace common
