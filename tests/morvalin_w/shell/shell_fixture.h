// Shared pieces of the shell tests: a recording window port, and a fixture with it, the message-box
// recorder and a private temporary folder as program and output folder.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "box_recorder.h"
#include "mainwindowport.h"
#include "temp_folder.h"
#include "currentfile.h"
#include "windowstate.h"
#include "parameters.h"
#include "filestate.h"
#include "readfiles.h"
#include "vrekfeedback.h"

namespace shelltest {

// Takes the place of the main window for the code under test. Item states, titles and status texts
// keep the last value set, redraws and maximizing are counted, and file dialogs are answered at
// once from dialog_answer and dialog_choice, with each request kept for the test to examine.
struct RecordingPort : morvalin::MainWindowPort {
    // Reading an identifier that was never set through operator[] adds it as false, so a true
    // value proves a call, while a false one may mean that there was none.
    std::map<int, bool> enabled, checked;
    std::vector<std::pair<int, std::string>> recent;
    std::string title;
    std::map<int, std::string> status;
    int invalidations = 0, shown = 0;
    bool dialog_answer = false;
    std::string dialog_choice;
    std::vector<morvalin::FileDialogRequest> dialogs;

    void enable_item(int id, bool on) override { enabled[id] = on; }
    void check_item(int id, bool on) override { checked[id] = on; }
    void set_recent_items(const std::vector<std::pair<int, std::string>>& items) override { recent = items; }
    void set_title(const std::string& t) override { title = t; }
    void show_maximized() override { ++shown; }
    void invalidate() override { ++invalidations; }
    void set_status_text(int part, const std::string& t) override { status[part] = t; }
    // The prepared name is handed over even when the answer is false, as for a cancelled dialog,
    // so the caller has to go by the return value.
    bool file_dialog(const morvalin::FileDialogRequest& r, std::string& chosen) override {
        dialogs.push_back(r);
        chosen = dialog_choice;
        return dialog_answer;
    }
};

// Binary mode keeps line ends as given, which the cases with \r\n need. ASSERT_NE requires a void
// function, and its failure leaves this function but not the calling test.
inline void write_file(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Splits at \n and drops each \r, so both kinds of line end compare equal. Blank lines are kept, a
// last line without a line end counts if it has text, and a file that cannot be opened gives no
// lines.
inline std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return lines;
    std::string cur;
    // An int, so that EOF stays distinct from the byte 0xFF.
    int c;
    while ((c = std::fgetc(f)) != EOF) {
        if (c == '\n') { lines.push_back(cur); cur.clear(); }
        else if (c != '\r') cur += static_cast<char>(c);
    }
    if (!cur.empty()) lines.push_back(cur);
    std::fclose(f);
    return lines;
}

// Installs the recorders and a program folder / output folder in a private temporary folder.
struct ShellTest : ::testing::Test {
    RecordingPort port;
    testsupport::RecordBoxes recorded_boxes;
    testsupport::TempFolder temp{"mvshell"};
    // Has to stay below temp, because members are initialized in the order of their declaration.
    std::string dir = temp.path();
    // Tests that go through a table of cases call SetUp again for each: every case starts on no
    // boxes and an empty folder.
    void SetUp() override {
        testsupport::shown_boxes().clear();
        testsupport::box_recorder().yes_no_answer = morvalin::BOX_NO;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
        // The port is a member of the fixture and the program holds just its address, so TearDown
        // must take it out before the fixture is destroyed.
        morvalin::SET_MAIN_WINDOW_PORT(&port);
        using namespace morvalin;
        set_fixed(PROGRAM_FOLDER, PATHLEN, dir);
        set_fixed(OUTPUT_FOLDER, PATHLEN, dir);
        PARM_FILE = dir + "VREKPARM.INI";
        RECENT_INI = dir + "vrekfile.ini";
        DEFAULT_DIRECTORY = dir;
        BITMAP_FILE.clear();
        // The list has one slot more than the NRECENT entries the tests compare; it is cleared
        // too, so that nothing is carried over from an earlier test.
        for (int i = 1; i <= NRECENT + 1; ++i) RECENT_LIST(i).clear();
        SYNC_CURRENT_FILE();
        SET_FILE_EXT(".vrk");
        blank_fixed(DATASET_TITLE, PATHLEN);
        DATASET_NO = 0;
        FILE_IS_OPEN = false;
        READ_OK = false;
        NOT_WRITABLE = false;
        NEW_FILE_PENDING = false;
        SAVE_MODE = 0;
        RESET_DIALOG_OUTCOMES();
    }
    void TearDown() override {
        morvalin::SET_MAIN_WINDOW_PORT(nullptr);
    }
};

}  // namespace shelltest
