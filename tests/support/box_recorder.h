// The message boxes a test's code shows, recorded in order instead of shown.  One recorder serves
// every test program: the box handler and the numbered messages of both programs go through
// common/, so the recorder needs nothing of any program.
#pragma once
#include <string>
#include <vector>

#include "boxes.h"

namespace testsupport {

struct ShownBox {
    common::BoxKind kind;
    std::string text, title;
};

// Records every box; a box that asks Yes or No gets `yes_no_answer`, any other box OK.
class BoxRecorder : public common::BoxHandler {
public:
    int show(common::BoxKind kind, const std::string& text, const std::string& title) override;

    std::vector<ShownBox> shown;
    int yes_no_answer = common::BOX_NO;
};

// The recorder of the test program (it lives as long as the program, so it may stay installed).
BoxRecorder& box_recorder();
// The boxes recorded so far, and their texts alone.
std::vector<ShownBox>& shown_boxes();
std::vector<std::string> box_texts();

// Installs the recorder for its own lifetime with nothing recorded and Yes/No boxes answered No;
// the handler in force before comes back at the end.
class RecordBoxes {
public:
    RecordBoxes();
    ~RecordBoxes();
    RecordBoxes(const RecordBoxes&) = delete;
    RecordBoxes& operator=(const RecordBoxes&) = delete;

private:
    common::BoxHandler* previous_;
};

}  // namespace testsupport
