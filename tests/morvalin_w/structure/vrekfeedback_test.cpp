#include "vrekfeedback.h"

#include "box_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvalin;

namespace {

using testsupport::shown_boxes;
int g_edits = 0, g_badstates = 0;

struct CountingFollowUp : MessageFollowUp {
    void edit_data_file() override { ++g_edits; }
    void bad_file_state() override { ++g_badstates; }
} follow_up;

struct MessagesTest : ::testing::Test {
    void SetUp() override {
        shown_boxes().clear();
        g_edits = g_badstates = 0;
        SET_MESSAGE_FOLLOW_UP(&follow_up);
    }
    void TearDown() override {
        SET_MESSAGE_FOLLOW_UP(nullptr);
    }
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
    EXPECT_EQ(g_edits, 0);
    EXPECT_EQ(g_badstates, 1);
    testsupport::box_recorder().yes_no_answer = BOX_YES;
    MESSAGE(19);
    EXPECT_EQ(shown_boxes().back().text, "Data file format problems! Do you want to edit the Datafile?");
    EXPECT_EQ(g_edits, 1);
}

TEST_F(MessagesTest, ErrorBoxAndStatusText) {
    ERROR_MESSAGE("Unable to load Symmetry.dll     ");
    EXPECT_EQ(shown_boxes().back().kind, BoxKind::Error);
    EXPECT_EQ(shown_boxes().back().text, "Unable to load Symmetry.dll");
    char status[12] = {'a', 'b', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    UPDATE_STATUS_BAR(status, 12);
    EXPECT_STREQ(status, "ab");
    EXPECT_EQ(status[11], ' ');
}

}  // namespace
