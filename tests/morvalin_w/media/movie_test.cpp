// Movies: the movie file written and read back, frames found next to a moved movie, missing frames
// and damaged files, the names of frames made from the drawing, the delay buttons, and the order of
// frames in Play and Step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Movie.h"
#include "filenames.h"
#include "resource.h"
#include "shell_fixture.h"

namespace {

using namespace morvalin;

// A path written with backslashes, in the separator of the platform.
std::string P(std::string s) {
    for (char& c : s)
        if (c == '\\') c = PATH_SEPARATOR();
    return s;
}

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct MovieFiles : shelltest::ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        RESET_MOVIE();
    }
    std::string touch(const std::string& name) {
        shelltest::write_file(dir + name, "x");
        return dir + name;
    }
};

TEST_F(MovieFiles, WrittenByColumnsAndReadBack) {
    MOVIE_FILE = dir + "spin.vmv";
    START_NEW_MOVIE();
    ASSERT_TRUE(WRITETOMOVIEFILE());
    EXPECT_EQ(shelltest::read_lines(dir + "spin.vmv"),
              (std::vector<std::string>{"No. of Frames    0", "Play Mode    0", "Frequency    5"}));
    bool all = false;
    READFROMMOVIEFILE(all);
    EXPECT_TRUE(all);
    EXPECT_EQ(NUM_FRAMES, 0);

    NUM_FRAMES = 3;
    PLAY_MODE = 1;
    MOVIE_DELAY = 17;
    for (int i = 1; i <= 3; ++i) FRAME_FILES[i] = touch("f" + std::to_string(i) + ".bmp");
    ASSERT_TRUE(WRITETOMOVIEFILE());
    std::FILE* f = std::fopen((dir + "spin.vmv").c_str(), "rb");
    char raw[64] = {};
    ASSERT_EQ(std::fread(raw, 1, 20, f), 20u);
    std::fclose(f);
    EXPECT_EQ(std::string(raw, 20), "No. of Frames    3\r\n");
    START_NEW_MOVIE();
    READFROMMOVIEFILE(all);
    EXPECT_TRUE(all);
    EXPECT_EQ(NUM_FRAMES, 3);
    EXPECT_EQ(PLAY_MODE, 1);
    EXPECT_EQ(MOVIE_DELAY, 17);
    EXPECT_EQ(FRAME_FILES[2].str(), dir + "f2.bmp");
    EXPECT_TRUE(testsupport::shown_boxes().empty());
}

TEST_F(MovieFiles, FramesAreLookedForNextToTheMovieAndMissingOnesReported) {
    // Written elsewhere: frame 1 is next to the movie, frame 2 nowhere, frame 3 at its own path.
    const std::string other = P("\\elsewhere\\old\\");
    touch("a001.bmp");
    const std::string third = touch("c.bmp");
    MOVIE_FILE = dir + "a.vmv";
    shelltest::write_file(dir + "a.vmv", "No. of Frames    3\r\nPlay Mode    0\r\nFrequency    2\r\n" + other +
                                             "a001.bmp\r\n" + other + "a002.bmp\r\n" + third + "\r\n");
    bool all = true;
    READFROMMOVIEFILE(all);
    EXPECT_FALSE(all);
    EXPECT_EQ(NUM_FRAMES, 3);
    EXPECT_EQ(FRAME_FILES[1].str(), dir + "a001.bmp");
    EXPECT_EQ(FRAME_FILES[2].str(), dir + "a002.bmp");   // the movie-folder form is kept
    EXPECT_EQ(FRAME_FILES[3].str(), third);
    ASSERT_EQ(testsupport::shown_boxes().size(), 1u);
    EXPECT_EQ(testsupport::shown_boxes()[0].text, "Frame #   2 Missing");
    // The corrected names are what the next write records.
    ASSERT_TRUE(WRITETOMOVIEFILE());
    EXPECT_EQ(shelltest::read_lines(dir + "a.vmv")[3], dir + "a001.bmp");
}

TEST_F(MovieFiles, DamagedMovieFilesAreRefusedWithAnEmptyFrameList) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"only two lines", "No. of Frames    0\r\nPlay Mode    0\r\n"},
        {"count not a number", "No. of Frames  abc\r\nPlay Mode    0\r\nFrequency    5\r\n"},
        {"count above 500", "No. of Frames  501\r\nPlay Mode    0\r\nFrequency    5\r\n"},
        {"negative count", "No. of Frames   -1\r\nPlay Mode    0\r\nFrequency    5\r\n"},
        {"fewer frame lines than counted", "No. of Frames    2\r\nPlay Mode    0\r\nFrequency    5\r\nx.bmp\r\n"},
        {"empty file", ""},
    };
    MOVIE_FILE = dir + "bad.vmv";
    for (const auto& [what, text] : cases) {
        testsupport::shown_boxes().clear();
        NUM_FRAMES = 2;
        FRAME_FILES[1] = "old.bmp";
        shelltest::write_file(dir + "bad.vmv", text);
        bool all = true;
        READFROMMOVIEFILE(all);
        EXPECT_FALSE(all) << what;
        EXPECT_EQ(NUM_FRAMES, 0) << what;
        EXPECT_TRUE(FRAME_FILES[1].blank()) << what;
        ASSERT_EQ(testsupport::shown_boxes().size(), 1u) << what;
        EXPECT_EQ(testsupport::shown_boxes()[0].text, dir + "bad.vmv : Damaged Movie File") << what;
    }
    MOVIE_FILE = dir + "none.vmv";
    bool all = true;
    READFROMMOVIEFILE(all);
    EXPECT_FALSE(all);
    EXPECT_EQ(NUM_FRAMES, 0);
}

TEST_F(MovieFiles, ADamagedMovieIsNotWrittenBackUntilChanged) {
    // The count says 5, one frame line is there: the file keeps that line through every write that
    // is not a change of the user's (Get Movie's OK, the Frames dialog's OK, the end of playback).
    const std::string text = "No. of Frames    5\r\nPlay Mode    0\r\nFrequency    5\r\n" + touch("f.bmp") + "\r\n";
    MOVIE_FILE = dir + "cut.vmv";
    shelltest::write_file(dir + "cut.vmv", text);
    bool all = true;
    READFROMMOVIEFILE(all);
    EXPECT_TRUE(MOVIE_DAMAGED);
    EXPECT_FALSE(WRITETOMOVIEFILE());
    EXPECT_EQ(read_bytes(dir + "cut.vmv"), text);

    struct Case { const char* what; void (*change)(); };
    const std::vector<Case> changes = {
        {"the delay's +", FREQ_PLUS},
        {"the delay's -", FREQ_MINUS},
        {"another change of the dialogs", MOVIE_EDITED},
        {"a new movie", START_NEW_MOVIE},
    };
    for (const Case& c : changes) {
        shelltest::write_file(dir + "cut.vmv", text);
        READFROMMOVIEFILE(all);
        ASSERT_TRUE(MOVIE_DAMAGED) << c.what;
        c.change();
        EXPECT_TRUE(WRITETOMOVIEFILE()) << c.what;
        EXPECT_EQ(shelltest::read_lines(dir + "cut.vmv")[0], "No. of Frames    0") << c.what;
    }
    // A movie read whole is written again as usual.
    shelltest::write_file(dir + "cut.vmv", text);
    READFROMMOVIEFILE(all);
    shelltest::write_file(dir + "cut.vmv", "No. of Frames    0\r\nPlay Mode    1\r\nFrequency    5\r\n");
    READFROMMOVIEFILE(all);
    EXPECT_FALSE(MOVIE_DAMAGED);
    EXPECT_TRUE(WRITETOMOVIEFILE());
}

TEST_F(MovieFiles, DelaysAreTakenAsWrittenExceptBelowZero) {
    MOVIE_FILE = dir + "d.vmv";
    const std::vector<std::pair<std::string, int>> cases = {{"   5", 5}, {" 100", 100}, {" 250", 250}, {"9999", 9999},
                                                            {"   0", 0}, {"  -3", 0}};
    for (const auto& [field, delay] : cases) {
        shelltest::write_file(dir + "d.vmv", "No. of Frames    0\r\nPlay Mode    0\r\nFrequency " + field + "\r\n");
        bool all = false;
        READFROMMOVIEFILE(all);
        EXPECT_TRUE(all) << field;
        EXPECT_EQ(MOVIE_DELAY, delay) << field;
    }
    EXPECT_TRUE(testsupport::shown_boxes().empty());
    // The dialog's "+" brings a delay above its top down to the top; "-" steps down from it.
    MOVIE_DELAY = 250;
    FREQ_PLUS();
    EXPECT_EQ(MOVIE_DELAY, MAX_MOVIE_DELAY);
    MOVIE_DELAY = 250;
    FREQ_MINUS();
    EXPECT_EQ(MOVIE_DELAY, 249);
}

TEST(FrameNames, NumberedFromTheMoviePathsStem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\films\\spin.vmv", "C:\\films\\spin001.bmp"},
        {"C:\\my.films\\spin.vmv", "C:\\my.films\\spin001.bmp"},
        {"C:\\films\\spin.old.vmv", "C:\\films\\spin.old001.bmp"},
        // Without a dot in the file name the frames still go next to the movie.
        {"C:\\my.films\\spin", "C:\\my.films\\spin001.bmp"},
        {"spin.vmv   ", "spin001.bmp"},
    };
    for (const auto& [movie, frame] : cases) EXPECT_EQ(FRAME_FILE_NAME(P(movie), 1), P(frame)) << movie;
    EXPECT_EQ(FRAME_FILE_NAME(P("C:\\f\\s.vmv"), 42), P("C:\\f\\s042.bmp"));
    EXPECT_EQ(FRAME_FILE_NAME(P("C:\\f\\s.vmv"), 500), P("C:\\f\\s500.bmp"));
}

TEST_F(MovieFiles, NewFrameNumberIsTheFirstFreeName) {
    MOVIE_FILE = dir + "spin.vmv";
    int k = 0;
    GETANEWFRAMENUMBER(k);
    EXPECT_EQ(k, 1);
    for (int i = 1; i <= 3; ++i) touch(SPLITFILENAME(FRAME_FILE_NAME(MOVIE_FILE.view(), i)));
    std::filesystem::remove(FRAME_FILE_NAME(MOVIE_FILE.view(), 2));
    k = 0;
    GETANEWFRAMENUMBER(k);
    EXPECT_EQ(k, 2);
    // All 500 names taken: the number is left as it was.
    for (int i = 1; i <= MAX_FRAMES; ++i) touch(SPLITFILENAME(FRAME_FILE_NAME(MOVIE_FILE.view(), i)));
    k = 0;
    GETANEWFRAMENUMBER(k);
    EXPECT_EQ(k, 0);
}

TEST_F(MovieFiles, NoFrameNumberWhenTheNamesWouldNotFit) {
    // The frame name is the movie path less ".vmv" plus seven characters: up to a movie path of 252
    // characters it fits in 255; beyond, it would be stored cut and every frame would be number 1.
    for (const size_t length : {size_t{252}, size_t{253}, size_t{255}}) {
        const std::string movie = dir + std::string(length - dir.size() - 4, 'm') + ".vmv";
        ASSERT_EQ(movie.size(), length);
        MOVIE_FILE = movie;
        const bool fits = length <= 252;
        EXPECT_EQ(FRAME_NAMES_FIT(movie), fits) << length;
        EXPECT_EQ(FRAME_FILE_NAME(movie, 1).size() <= static_cast<size_t>(PATHLEN), fits) << length;
        int k = 0;
        GETANEWFRAMENUMBER(k);
        EXPECT_EQ(k, fits ? 1 : 0) << length;
        if (!fits) continue;
        // What is written is what was checked: the next number follows the file of the first.
        touch(SPLITFILENAME(FRAME_FILE_NAME(movie, 1)));
        GETANEWFRAMENUMBER(k);
        EXPECT_EQ(k, 2);
    }
    // A path without a dot keeps all its characters before the number.
    EXPECT_FALSE(FRAME_NAMES_FIT(std::string(249, 'm')));
    EXPECT_TRUE(FRAME_NAMES_FIT(std::string(248, 'm')));
}

TEST(MovieDelay, DialogButtonsStayWithin0To100) {
    MOVIE_DELAY = 100;
    FREQ_PLUS();
    EXPECT_EQ(MOVIE_DELAY, 100);
    EXPECT_EQ(FREQUENCY_TEXT(), " 100");
    MOVIE_DELAY = 0;
    FREQ_MINUS();
    EXPECT_EQ(MOVIE_DELAY, 0);
    FREQ_PLUS();
    EXPECT_EQ(FREQUENCY_TEXT(), "   1");
}

TEST(MoviePlay, PassOrderAndInputs) {
    EXPECT_EQ(PLAY_PASS(0, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PLAY_PASS(1, 3), (std::vector<int>{1, 2, 3, 3, 2, 1}));
    EXPECT_TRUE(PLAY_PASS(1, 0).empty());
    struct Case { int delay; MovieInput in; bool goes_on; int after; };
    const std::vector<Case> cases = {
        {60, MovieInput::Plus, true, 40},    // a delay set to 60 with the dialog comes down to 40
        {5, MovieInput::Plus, true, 6},
        {5, MovieInput::Minus, true, 4},
        {0, MovieInput::Minus, true, 0},
        {40, MovieInput::Plus, true, 40},
        {5, MovieInput::Other, true, 5},
        {5, MovieInput::OtherKey, false, 5},
        {5, MovieInput::LeftButton, false, 5},
    };
    for (const Case& c : cases) {
        int d = c.delay;
        EXPECT_EQ(PLAY_INPUT(c.in, d), c.goes_on) << c.delay;
        EXPECT_EQ(d, c.after) << c.delay;
    }
}

// The frames Step shows for a row of keys, starting at frame 1.
std::vector<int> step_frames(int mode, int n, const std::vector<MovieInput>& keys) {
    StepState s;
    std::vector<int> shown{s.frame};
    for (MovieInput k : keys) {
        if (!STEP_INPUT(mode, n, k, s)) break;
        shown.push_back(s.frame);
    }
    return shown;
}

TEST(MovieStep, LoopAndPingPongOrders) {
    const auto P_ = MovieInput::Plus, M_ = MovieInput::Minus;
    struct Case { const char* what; int mode, n; std::vector<MovieInput> keys; std::vector<int> frames; };
    const std::vector<Case> cases = {
        {"loop, - at the start", 0, 3, {M_}, {1, 3}},
        {"loop, + wraps", 0, 3, {P_, P_, P_, P_}, {1, 2, 3, 1, 2}},
        {"ping-pong, + again and again", 1, 4, {P_, P_, P_, P_, P_, P_, P_}, {1, 2, 3, 4, 3, 2, 1, 2}},
        {"ping-pong, + + then - -", 1, 4, {P_, P_, M_, M_}, {1, 2, 3, 4, 3}},
        {"ping-pong, - at the start moves on, then turns", 1, 3, {M_, M_}, {1, 2, 1}},
        {"ping-pong, one frame", 1, 1, {P_, M_, P_}, {1, 1, 1, 1}},
        {"other messages show the frame again", 0, 3, {P_, MovieInput::Other}, {1, 2, 2}},
        {"another key ends", 0, 3, {P_, MovieInput::OtherKey, P_}, {1, 2}},
        {"a left click ends", 1, 3, {MovieInput::LeftButton, P_}, {1}},
    };
    for (const Case& c : cases) EXPECT_EQ(step_frames(c.mode, c.n, c.keys), c.frames) << c.what;
}

TEST(MovieHelp, ContextsByControl) {
    EXPECT_EQ(MOVIE_HELP_CONTEXT(IDC_MOVIE_FRAMES), 10);
    EXPECT_EQ(MOVIE_HELP_CONTEXT(IDC_MOVIE_FREQUENCY_UP), 14);
    EXPECT_EQ(MOVIE_HELP_CONTEXT(IDC_MOVIE_PLAY_MODE), 17);
    EXPECT_EQ(MOVIE_HELP_CONTEXT(1), 1001);
    EXPECT_EQ(FRAMES_HELP_CONTEXT(IDC_FRAME_LIST), 22);
    EXPECT_EQ(FRAMES_HELP_CONTEXT(IDC_FRAME_INSERT), 25);
    EXPECT_EQ(FRAMES_HELP_CONTEXT(2), 1002);
}

}  // namespace
