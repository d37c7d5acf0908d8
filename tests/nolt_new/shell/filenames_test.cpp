// The text cleaner and the recent-file list of the powder program.
#include <gtest/gtest.h>

#include "filenames.h"

#include "feedback_boxes.h"
#include "frame_state.h"
#include "nolt_newmod.h"
#include "nolt_settings.h"
#include "recent_files.h"
#include "shell_fixture.h"
#include "typed_text.h"

using namespace nolt;

namespace {

// These tests drive three parts of the program through its shared state. File name text goes
// through the cleaner and is read back from the global work text. The recent-file list is filled,
// changed by one opening or one removal, and compared entry by entry. Message boxes are checked
// from the record of what was shown. Since the list, the settings path and the frame port are
// global, each list test sets up all five entries itself before acting.
std::string clean(const std::string& text) {
    FText<255> t(text);
    // Puts the bytes behind the NUL into the buffer too, so that "ab\0CD" gives the cleaner a tail
    // to drop. The text must fit in the 255 characters.
    if (text.find('\0') != std::string::npos) std::memcpy(t.data(), text.data(), text.size());
    PROCESSFILENAME(t.data(), 255);
    return std::string(WORK_TEXT.view());
}

TEST(ProcessFileName, Cleaning) {
    struct { std::string in, want; } cases[] = {
        {"C:\\Data\\Quartz.QEM", "c:\\data\\quartz.qem"},
        {"1.5E-3", "1.5e-3"},
        {"   12.5", "   12.5"},                          // leading blanks stay
        {"12\t5", "12 5"},                                // a tab becomes a blank
        {std::string("ab\0CD", 5), "ab"},                 // a NUL ends the text
        {"\xe9t\xe9", "\xe9t\xe9"},                       // characters above 127 are copied
    };
    for (const auto& c : cases) {
        std::string got = clean(c.in);
        // The result keeps its full width whatever the input length, hence the trim before the
        // comparison below.
        EXPECT_EQ(got.size(), 255u);
        EXPECT_EQ(std::string(rtrim(got)), c.want) << c.in;
    }
}

// Either list may hold fewer than five names; the test takes the missing entries as blank.
struct RecentCase {
    std::vector<std::string> before;   // entries 1 to 5
    std::string opened;
    std::vector<std::string> after;
};

class Recent : public ::testing::TestWithParam<RecentCase> {};

// The table is written with Windows paths; natively the separator is '/'.
std::string native(std::string s) {
    for (char& ch : s)
        if (ch == '\\') ch = ::PATH_SEPARATOR();
    return s;
}
std::vector<std::string> native(std::vector<std::string> v) {
    // A single string selects the overload above, so this is not recursion.
    for (auto& s : v) s = native(s);
    return v;
}

TEST_P(Recent, AdjustLastFileNames) {
    // A copy, because the parameter itself is const and the paths are rewritten below.
    RecentCase c = GetParam();
    c.before = native(c.before);
    c.after = native(c.after);
    c.opened = native(c.opened);
    shelltest::ProgramFolder dir("recent_list");
    PROGRAM_PATHS.SETTINGS_PATH = dir.path("Nolt.INI");
    struct MenuCounter : FramePort {
        int rebuilds = 0;
        void update_recent_menu() override { ++rebuilds; }
    } frame;
    SET_FRAME_PORT(&frame);
    const int& menu_rebuilds = frame.rebuilds;
    // Entries count from 1 and the vector from 0. Blanking the unused entries removes what an
    // earlier case left in the global list.
    for (int i = 1; i <= 5; ++i) PROGRAM_PATHS.RECENT_FILES(i) = i <= static_cast<int>(c.before.size()) ? c.before[i - 1] : "";
    FText<255> p(c.opened);
    ADJUST_LASTFILENAMES(p.data(), 255);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(i).str(), i <= static_cast<int>(c.after.size()) ? c.after[i - 1] : "")
            << "entry " << i;
    EXPECT_EQ(menu_rebuilds, 1);
    EXPECT_TRUE(FILE_EXISTS(dir.path("Nolt.INI")));   // the settings file follows at once
    // The port is a local object, so the global pointer must be cleared before it goes out of
    // scope. The EXPECT checks above do not return early, so a failed one still reaches this line.
    SET_FRAME_PORT(nullptr);
}

// With 1 to 5 listed, opening new\3 gives new\3, 1, 2, 4, 5: only the old entry 3 goes, and 5
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, Recent,
    ::testing::Values(
        RecentCase{{}, "c:\\d\\a.nlt", {"c:\\d\\a.nlt"}},
        RecentCase{{"c:\\1.nlt", "c:\\2.nlt", "c:\\3.nlt", "c:\\4.nlt", "c:\\5.nlt"},
                   "c:\\new\\3.nlt",   // the same bare name as entry 3 takes its place
                   {"c:\\new\\3.nlt", "c:\\1.nlt", "c:\\2.nlt", "c:\\4.nlt", "c:\\5.nlt"}},
        RecentCase{{"c:\\1.nlt", "c:\\2.nlt", "c:\\3.nlt", "c:\\4.nlt", "c:\\5.nlt"},
                   "c:\\6.qem",        // a new name: entry 5 drops out
                   {"c:\\6.qem", "c:\\1.nlt", "c:\\2.nlt", "c:\\3.nlt", "c:\\4.nlt"}},
        RecentCase{{"c:\\a\\x.nlt", "c:\\2.nlt"}, "d:\\b\\x.nlt", {"d:\\b\\x.nlt", "c:\\2.nlt"}},
        RecentCase{{"c:\\1.nlt", "c:\\2.nlt"}, "c:\\1.nlt", {"c:\\1.nlt", "c:\\2.nlt"}}));

TEST(Recent, RemoveEntry) {
    for (int i = 1; i <= 5; ++i) PROGRAM_PATHS.RECENT_FILES(i) = "f" + std::to_string(i);
    REMOVE_RECENT_ENTRY(2);
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(1).str(), "f1");
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(2).str(), "f3");
    EXPECT_EQ(PROGRAM_PATHS.RECENT_FILES(4).str(), "f5");
    // Entries behind the removed one move up, which leaves the last place blank.
    EXPECT_TRUE(PROGRAM_PATHS.RECENT_FILES(5).blank());
}

}  // namespace

namespace {

TEST(Boxes, ThePowderProgramsTitles) {
    shelltest::ProgramFolder dir("boxes");
    nolt::ERROR_MESSAGE("Unable to load something   ");
    nolt::TEXT_MESSAGE("c:\\x.nlt  ", "Nolt error: file not found  ");
    // ASSERT stops the test here, since the lines below index both boxes.
    ASSERT_EQ(testsupport::shown_boxes().size(), 2u);
    EXPECT_EQ(testsupport::shown_boxes()[0].text, "Unable to load something");
    EXPECT_EQ(testsupport::shown_boxes()[0].title, "Nolt Error");
    EXPECT_EQ(testsupport::shown_boxes()[1].text, "c:\\x.nlt");
    EXPECT_EQ(testsupport::shown_boxes()[1].title, "Nolt error: file not found");
}

}  // namespace
