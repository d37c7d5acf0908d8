// Shared pieces of the shell tests: a recording window port, a recording message-box handler and
// private lower-case temporary folders (file names are lower-cased when they are opened).
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "shellport.h"
#include "displaysettings.h"
#include "readfiles.h"
#include "vrekfeedback.h"

namespace shelltest {

struct Box { morvalin::BoxKind kind; std::string text, title; };

struct RecordingPort : morvalin::ShellPort {
    std::map<int, bool> enabled, checked;
    std::vector<std::pair<int, std::string>> recent;
    std::string title;
    std::map<int, std::string> status;
    int invalidations = 0, shown = 0, opened = 0;
    bool dialog_answer = false;
    std::string dialog_choice;
    std::vector<morvalin::FileDialogRequest> dialogs;
    std::function<void()> on_open;

    void enable_item(int id, bool on) override { enabled[id] = on; }
    void check_item(int id, bool on) override { checked[id] = on; }
    void set_recent_items(const std::vector<std::pair<int, std::string>>& items) override { recent = items; }
    void set_title(const std::string& t) override { title = t; }
    void show_maximized() override { ++shown; }
    void invalidate() override { ++invalidations; }
    void set_status_text(int part, const std::string& t) override { status[part] = t; }
    bool file_dialog(const morvalin::FileDialogRequest& r, std::string& chosen) override {
        dialogs.push_back(r);
        chosen = dialog_choice;
        return dialog_answer;
    }
    void open_data_set() override {
        ++opened;
        if (on_open) on_open();
    }
};

inline std::vector<Box>& boxes() { static std::vector<Box> b; return b; }
inline int& yes_no_answer() { static int a = morvalin::BOX_NO; return a; }
struct BoxRecorder : morvalin::BoxHandler {
    int show(morvalin::BoxKind k, const std::string& text, const std::string& title) override {
        boxes().push_back({k, text, title});
        return k == morvalin::BoxKind::YesNo ? yes_no_answer() : morvalin::BOX_OK;
    }
};
inline BoxRecorder record_box;

// A fresh folder whose path is all lower case, removed with the fixture.
inline std::string make_temp_folder() {
    static int n = 0;
#ifdef _WIN32
    // Windows names ignore case; the folder is named in lower case as opened names are.
    std::string base = std::filesystem::temp_directory_path().string();
    for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!base.empty() && base.back() != '\\') base += '\\';
    std::string p = base + "mvshell_" + std::to_string(getpid()) + "_" + std::to_string(++n) + "\\";
#else
    std::string p = "/tmp/mvshell_" + std::to_string(getpid()) + "_" + std::to_string(++n) + "/";
#endif
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

inline void write_file(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

inline std::vector<std::string> read_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return lines;
    std::string cur;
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
    std::string dir;
    morvalin::BoxHandler* old_handler = nullptr;
    void SetUp() override {
        dir = make_temp_folder();
        boxes().clear();
        yes_no_answer() = morvalin::BOX_NO;
        morvalin::SET_SHELL_PORT(&port);
        old_handler = morvalin::SET_BOX_HANDLER(&record_box);
        using namespace morvalin;
        set_fixed(PROGRAM_FOLDER, PATHLEN, dir);
        set_fixed(OUTPUT_FOLDER, PATHLEN, dir);
        PARM_FILE = dir + "VREKPARM.INI";
        RECENT_INI = dir + "vrekfile.ini";
        DEFAULT_DIRECTORY = dir;
        BITMAP_FILE.clear();
        for (int i = 1; i <= NRECENT + 1; ++i) RECENT_LIST(i).clear();
        SYNC_CURRENT_FILE();
        SET_FILE_EXT(".vrk");
        blank_fixed(DATASET_TITLE, PATHLEN);
        DATASET_NO = 0;
        FILE_IS_OPEN = false;
        NOT_WRITABLE = false;
        NEW_FILE_PENDING = false;
        SAVE_MODE = 0;
    }
    void TearDown() override {
        morvalin::SET_SHELL_PORT(nullptr);
        morvalin::SET_BOX_HANDLER(old_handler);
        std::filesystem::remove_all(dir);
    }
};

}  // namespace shelltest
