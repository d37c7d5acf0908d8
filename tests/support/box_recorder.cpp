/*
 * Hands out one recorder for the whole program and lends it to the box handler while a guard
 * lives.
 */
#include "box_recorder.h"

namespace testsupport {

int BoxRecorder::show(common::BoxKind kind, const std::string& text, const std::string& title) {
    shown.push_back({kind, text, title});
    return kind == common::BoxKind::YesNo ? yes_no_answer : common::BOX_OK;
}

BoxRecorder& box_recorder() {
    static BoxRecorder recorder;
    return recorder;
}

std::vector<ShownBox>& shown_boxes() { return box_recorder().shown; }

std::vector<std::string> box_texts() {
    std::vector<std::string> texts;
    for (const ShownBox& b : box_recorder().shown) texts.push_back(b.text);
    return texts;
}

RecordBoxes::RecordBoxes() {
    // The start clears what an earlier guard left; the destructor clears nothing, so the boxes
    // stay readable after it.
    box_recorder().shown.clear();
    box_recorder().yes_no_answer = common::BOX_NO;
    previous_ = common::SET_BOX_HANDLER(&box_recorder());
}

RecordBoxes::~RecordBoxes() { common::SET_BOX_HANDLER(previous_); }

}  // namespace testsupport
