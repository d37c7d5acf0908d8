// Starting the powder program: where its executable is looked for, the command line it gets, when
// the parameter file keeps a newly chosen path, and what is reported.
#include "launchnolt.h"

#include <gtest/gtest.h>

#include "currentfile.h"
#include "drawsettings.h"
#include "readfiles.h"
#include "shell_fixture.h"

using namespace morvalin;

namespace {

// The test sets the outcome beforehand: answer is OK or Cancel, typed is the path entered, and
// starts is whether the program runs. The counter and the list accumulate over several launches
// within one test.
struct RecordingLaunch : LaunchPort {
    int asked = 0;
    bool answer = false;
    std::string typed;
    bool starts = true;
    std::vector<std::string> started;
    bool ask_for_nolt(std::string& path) override {
        ++asked;
        path = typed;
        return answer;
    }
    bool start_program(const std::string& command_line) override {
        started.push_back(command_line);
        return starts;
    }
};

struct LaunchTest : shelltest::ShellTest {
    RecordingLaunch launch;
    std::string data;
    void SetUp() override {
        ShellTest::SetUp();
        RESET_DISPLAY_SETTINGS();
        SET_LAUNCH_PORT(&launch);
        // The blank in the folder name makes every expected command line depend on the quoting of
        // the data path.
        std::filesystem::create_directories(dir + "my data");
        data = dir + "my data/x.qem";
        shelltest::write_file(data, "x");
        CURRENT_FILE = data;
    }
    void TearDown() override {
        SET_LAUNCH_PORT(nullptr);
        ShellTest::TearDown();
    }
    // Serves as the sign that settings were saved.
    bool parameter_file_written() { return std::filesystem::exists(dir + "VREKPARM.INI"); }
};

TEST(LaunchCommandLine, QuotesBothPathsWithoutTheirTrailingBlanks) {
    EXPECT_EQ(LAUNCH_COMMAND_LINE("C:\\Program Files\\nolt_new.exe   ", "C:\\My Data\\x.qem  "),
              "\"C:\\Program Files\\nolt_new.exe\" \"C:\\My Data\\x.qem\"");
    const std::string long_path(255, 'a');
    // Two paths of 255 characters, four quotes and one separating blank make 515, so neither path
    // may be cut short.
    EXPECT_EQ(LAUNCH_COMMAND_LINE(long_path, long_path).size(), 2 * 255 + 5);
}

TEST_F(LaunchTest, NoltExeInTheProgramFolderStartsWithoutAskingOrSaving) {
    shelltest::write_file(dir + "Nolt.exe", "");
    LAUNCH_NOLT();
    EXPECT_EQ(launch.asked, 0);
    ASSERT_EQ(launch.started.size(), 1u);
    EXPECT_EQ(launch.started[0], "\"" + dir + "Nolt.exe\" \"" + data + "\"");
    EXPECT_FALSE(parameter_file_written());
    EXPECT_TRUE(testsupport::shown_boxes().empty());
}

TEST_F(LaunchTest, AChosenPathIsSavedOnlyAfterItStarted) {
    const std::string exe = dir + "powder program.exe";
    shelltest::write_file(exe, "");
    launch.answer = true;
    // The trailing blanks must be gone from both the command line and the saved line.
    launch.typed = exe + "   ";
    LAUNCH_NOLT();
    EXPECT_EQ(launch.asked, 1);
    ASSERT_EQ(launch.started.size(), 1u);
    EXPECT_EQ(launch.started[0], "\"" + exe + "\" \"" + data + "\"");
    auto lines = shelltest::read_lines(dir + "VREKPARM.INI");
    ASSERT_GE(lines.size(), 37u);
    EXPECT_EQ(lines[36], "Nolt exe file name " + exe);

    // The remembered path is used at once the next time, and nothing is rewritten.
    std::filesystem::remove(dir + "VREKPARM.INI");
    // The counts run on from the first launch: asked staying at 1 means no second question, while
    // started grows to 2.
    LAUNCH_NOLT();
    EXPECT_EQ(launch.asked, 1);
    EXPECT_EQ(launch.started.size(), 2u);
    EXPECT_FALSE(parameter_file_written());
}

TEST_F(LaunchTest, AFailedStartIsReportedAndForgetsTheNewPath) {
    const std::string exe = dir + "nolt.exe.bad";
    // The file exists, so the path is accepted and the failure comes from the start itself, unlike
    // the absent name in the next test.
    shelltest::write_file(exe, "");
    launch.answer = true;
    launch.typed = exe;
    launch.starts = false;
    LAUNCH_NOLT();
    ASSERT_EQ(testsupport::shown_boxes().size(), 1u);
    EXPECT_EQ(testsupport::shown_boxes()[0].text, "Nolt.exe not found, unable to lauch Nolt.");
    EXPECT_TRUE(NOLT_EXE.blank());
    EXPECT_FALSE(parameter_file_written());
}

TEST_F(LaunchTest, CancelOrAMissingNameStartsNothingSilently) {
    launch.answer = false;
    LAUNCH_NOLT();
    launch.answer = true;
    launch.typed = dir + "absent.exe";
    LAUNCH_NOLT();
    // Both launches asked, the cancelled one and the one given a missing file, because neither
    // left a remembered path.
    EXPECT_EQ(launch.asked, 2);
    EXPECT_TRUE(launch.started.empty());
    EXPECT_TRUE(NOLT_EXE.blank());
    EXPECT_TRUE(testsupport::shown_boxes().empty());
}

TEST_F(LaunchTest, ADataFileStillOpenIsReported) {
    // With the executable in place, the open data file is the only thing left to stop the launch.
    shelltest::write_file(dir + "Nolt.exe", "");
    STRUCTURE_FILE = std::fopen(data.c_str(), "r");
    LAUNCH_NOLT();
    std::fclose(STRUCTURE_FILE);
    // The global must not keep pointing to a closed stream, which later tests would take for an
    // open file.
    STRUCTURE_FILE = nullptr;
    ASSERT_EQ(testsupport::shown_boxes().size(), 1u);
    EXPECT_EQ(testsupport::shown_boxes()[0].text, "Data file already opened, please close the file first.");
    EXPECT_TRUE(launch.started.empty());
}

}  // namespace
