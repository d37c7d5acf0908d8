/*
 * Checks the kind, text and title of the boxes that numbered messages raise, and when a message
 * starts the outside editor. Each test calls a message function and then reads the recorded boxes
 * from a shared list, which SetUp empties so that indexes start at 0. Editor starts go through a
 * port to a counter in the fixture.
 */
#include "vrekfeedback.h"

#include "box_recorder.h"
#include "currentfile.h"
#include "reportsettings.h"
#include "edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvalin;

namespace {

using testsupport::shown_boxes;

// Counts the starts of the outside editor.
struct CountingEditor : EditorPort {
    int edits = 0;
    void start(const std::string&) override { ++edits; }
};

struct MessagesTest : ::testing::Test {
    CountingEditor editor;
    void SetUp() override {
        shown_boxes().clear();
        SET_EDITOR_PORT(&editor);
        EDITOR_PATH = "C:\\Editor\\edit.exe";
        CURRENT_FILE = "C:\\Data\\x.vrk";
    }
    void TearDown() override {
        // The port was given the address of a fixture member, so it is reset before that member is
        // destroyed.
        SET_EDITOR_PORT(nullptr);
        EDITOR_PATH.clear();
    }
    // As a member it is constructed before SetUp and destroyed after TearDown.
    testsupport::RecordBoxes recorded_boxes_;
};

TEST_F(MessagesTest, NumberedMessagesShowTheirTextsTitled) {
    MESSAGE(17);
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].kind, BoxKind::Ok);
    EXPECT_EQ(shown_boxes()[0].text, "Data file format problems!");
    EXPECT_EQ(shown_boxes()[0].title, "Morvalin Error");
    MESSAGE(21);
    EXPECT_EQ(shown_boxes()[1].text,
              "Unable to open *.qem file. \nPlease define a writeable directory using Morvalin_setup.exe if possible!");
    MESSAGE(11);  // no text: the previous one stays
    EXPECT_EQ(shown_boxes()[2].text, shown_boxes()[1].text);
    EXPECT_EQ(MESSAGE_TABLE_TEXT(35), "Data file already opened, please close the file first.");
    EXPECT_EQ(MESSAGE_TABLE_TEXT(36), "");
}

TEST_F(MessagesTest, YesNoMessagesOpenTheEditorOnlyOnYes) {
    testsupport::box_recorder().yes_no_answer = BOX_NO;
    MESSAGE(13);
    EXPECT_EQ(shown_boxes().back().kind, BoxKind::YesNo);
    EXPECT_EQ(editor.edits, 0);
    testsupport::box_recorder().yes_no_answer = BOX_YES;
    // The count was still 0 after the No, so the 1 expected below comes from this message alone.
    MESSAGE(19);
    EXPECT_EQ(shown_boxes().back().text, "Data file format problems! Do you want to edit the Datafile?");
    EXPECT_EQ(editor.edits, 1);
}

TEST_F(MessagesTest, ErrorBoxAndStatusText) {
    ERROR_MESSAGE("Unable to load Symmetry.dll     ");
    EXPECT_EQ(shown_boxes().back().kind, BoxKind::Error);
    EXPECT_EQ(shown_boxes().back().text, "Unable to load Symmetry.dll");
    // Blank-padded with no terminator: the end must be written at index 2 for "ab" to compare
    // equal, while index 11 stays blank.
    char status[12] = {'a', 'b', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    UPDATE_STATUS_BAR(status, 12);
    EXPECT_STREQ(status, "ab");
    EXPECT_EQ(status[11], ' ');
}

}  // namespace
