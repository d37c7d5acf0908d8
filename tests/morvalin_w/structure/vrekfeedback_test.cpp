#include "vrekfeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morvalin;

namespace {

struct Shown { BoxKind kind; std::string text, title; };
std::vector<Shown> g_shown;
int g_answer = BOX_OK;
int g_edits = 0, g_badstates = 0;

struct Recorder : BoxHandler {
    int show(BoxKind k, const std::string& text, const std::string& title) override {
        g_shown.push_back({k, text, title});
        return k == BoxKind::YesNo ? g_answer : BOX_OK;
    }
} record;
struct CountingFollowUp : MessageFollowUp {
    void edit_data_file() override { ++g_edits; }
    void bad_file_state() override { ++g_badstates; }
} follow_up;

struct MessagesTest : ::testing::Test {
    void SetUp() override {
        g_shown.clear();
        g_edits = g_badstates = 0;
        old = SET_BOX_HANDLER(&record);
        SET_MESSAGE_FOLLOW_UP(&follow_up);
    }
    void TearDown() override {
        SET_BOX_HANDLER(old);
        SET_MESSAGE_FOLLOW_UP(nullptr);
    }
    BoxHandler* old = nullptr;
};

TEST_F(MessagesTest, NumberedMessagesShowTheirTextsTitled) {
    MESSAGE(17);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].kind, BoxKind::Ok);
    EXPECT_EQ(g_shown[0].text, "Data file format problems!");
    EXPECT_EQ(g_shown[0].title, "Morvalin Error");
    MESSAGE(21);
    EXPECT_EQ(g_shown[1].text,
              "Unable to open *.qem file. \nPlease define a writeable directory using Morvalin_setup.exe if possible!");
    MESSAGE(11);  // no text: the previous one stays
    EXPECT_EQ(g_shown[2].text, g_shown[1].text);
    EXPECT_EQ(MESSAGE_TABLE_TEXT(35), "Data file already opened, please close the file first.");
    EXPECT_EQ(MESSAGE_TABLE_TEXT(36), "");
}

TEST_F(MessagesTest, YesNoMessagesOpenTheEditorOnlyOnYes) {
    g_answer = BOX_NO;
    MESSAGE(13);
    EXPECT_EQ(g_shown.back().kind, BoxKind::YesNo);
    EXPECT_EQ(g_edits, 0);
    EXPECT_EQ(g_badstates, 1);
    g_answer = BOX_YES;
    MESSAGE(19);
    EXPECT_EQ(g_shown.back().text, "Data file format problems! Do you want to edit the Datafile?");
    EXPECT_EQ(g_edits, 1);
}

TEST_F(MessagesTest, ErrorBoxAndStatusText) {
    ERROR_MESSAGE("Unable to load Symmetry.dll     ");
    EXPECT_EQ(g_shown.back().kind, BoxKind::Error);
    EXPECT_EQ(g_shown.back().text, "Unable to load Symmetry.dll");
    char status[12] = {'a', 'b', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    UPDATE_STATUS_BAR(status, 12);
    EXPECT_STREQ(status, "ab");
    EXPECT_EQ(status[11], ' ');
}

}  // namespace
