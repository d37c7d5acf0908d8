#include "Movie.h"

#include <algorithm>
#include <cstdio>

#include "filenames.h"
#include "formatted_text.h"
#include "resource.h"
#include "vrekfeedback.h"

namespace morvalin {

MovieText MOVIE_FILE;
int NUM_FRAMES = 0;
int MOVIE_DELAY = 5;
int PLAY_MODE = 0;
MovieText FRAME_FILES[MAX_FRAMES + 1];
bool MOVIE_DAMAGED = false;

namespace {

void blank_frames() {
    for (int i = 1; i <= MAX_FRAMES; ++i) FRAME_FILES[i].clear();
}

// The integer in columns col..col+3 of a header line; false when the field is not a number.
bool header_value(const std::string& line, int col, int& value) {
    return ftext::read_fixed_int(ftext::field(line, col, 4), value);
}

void damaged(bool& all_found) {
    ERROR_MESSAGE(MOVIE_FILE.str() + " : Damaged Movie File");
    NUM_FRAMES = 0;
    blank_frames();
    all_found = false;
    MOVIE_DAMAGED = true;
}

}  // namespace

void RESET_MOVIE() {
    MOVIE_FILE.clear();
    START_NEW_MOVIE();
    FRAME_FILES[0].clear();
}

void START_NEW_MOVIE() {
    NUM_FRAMES = 0;
    MOVIE_DELAY = 5;
    PLAY_MODE = 0;
    blank_frames();
    MOVIE_DAMAGED = false;
}

void MOVIE_EDITED() { MOVIE_DAMAGED = false; }

bool WRITETOMOVIEFILE() {
    // What was read of a damaged file is not the movie: writing it would lose the frame lines the
    // file still holds.
    if (MOVIE_DAMAGED) return false;
    std::FILE* f = std::fopen(MOVIE_FILE.str().c_str(), "wb");
    if (!f) return false;
    std::string text = "No. of Frames " + ftext::I(NUM_FRAMES, 4) + "\r\n";
    text += "Play Mode " + ftext::I(PLAY_MODE, 4) + "\r\n";
    text += "Frequency " + ftext::I(MOVIE_DELAY, 4) + "\r\n";
    for (int i = 1; i <= NUM_FRAMES; ++i) text += FRAME_FILES[i].str() + "\r\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

void READFROMMOVIEFILE(bool& all_found) {
    all_found = true;
    std::FILE* f = std::fopen(MOVIE_FILE.str().c_str(), "rb");
    if (!f) {
        damaged(all_found);
        return;
    }
    std::string l1, l2, l3;
    int count = 0, mode = 0, delay = 0;
    bool ok = READ_TEXT_LINE(f, l1) && READ_TEXT_LINE(f, l2) && READ_TEXT_LINE(f, l3) &&
              header_value(l1, 15, count) && header_value(l2, 11, mode) && header_value(l3, 11, delay);
    // Counts outside the table mean a damaged file.
    if (!ok || count < 0 || count > MAX_FRAMES) {
        std::fclose(f);
        damaged(all_found);
        return;
    }
    std::vector<std::string> frames;
    std::string line;
    for (int i = 1; i <= count; ++i) {
        if (!READ_TEXT_LINE(f, line)) break;
        frames.push_back(line.substr(0, PATHLEN));
    }
    std::fclose(f);
    if (static_cast<int>(frames.size()) < count) {
        damaged(all_found);
        return;
    }
    NUM_FRAMES = count;
    PLAY_MODE = mode == 1 ? 1 : 0;
    // A negative delay would make playback pause for a negative time; any other delay is taken as
    // written.
    MOVIE_DELAY = delay < 0 ? 0 : delay;
    MOVIE_DAMAGED = false;
    blank_frames();
    const std::string folder = FOLDER_OF(MOVIE_FILE.view());
    for (int i = 1; i <= count; ++i) {
        FRAME_FILES[i] = frames[static_cast<size_t>(i - 1)];
        if (FILE_EXISTS(FRAME_FILES[i].view())) continue;
        // A movie moved together with its frames: the frame is looked for next to the movie file.
        FRAME_FILES[i] = folder + SPLITFILENAME(FRAME_FILES[i].view());
        if (FILE_EXISTS(FRAME_FILES[i].view())) continue;
        ERROR_MESSAGE("Frame #" + ftext::I(i, 4) + " Missing");
        all_found = false;
    }
}

std::string FRAME_FILE_NAME(std::string_view movie, int k) {
    std::string base(rtrim(movie));
    const size_t dot = base.rfind('.');
    const size_t sep = base.rfind(PATH_SEPARATOR());
    // Only a dot of the file name itself ends the stem; a dotted folder name stays whole.
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) base.resize(dot);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", k);
    return base + digits + ".bmp";
}

bool FRAME_NAMES_FIT(std::string_view movie) {
    return FRAME_FILE_NAME(movie, MAX_FRAMES).size() <= static_cast<size_t>(PATHLEN);
}

void GETANEWFRAMENUMBER(int& number) {
    // A name that does not fit would be stored and written cut, so the file checked here would never
    // be the file written: every new frame would get the same number.
    if (!FRAME_NAMES_FIT(MOVIE_FILE.view())) return;
    for (int k = 1; k <= MAX_FRAMES; ++k)
        if (!FILE_EXISTS(FRAME_FILE_NAME(MOVIE_FILE.view(), k))) {
            number = k;
            return;
        }
}

// A delay read from a file may lie above what the buttons reach: "+" brings it down to the top.
void FREQ_PLUS() {
    MOVIE_DELAY = std::min(MOVIE_DELAY + 1, MAX_MOVIE_DELAY);
    MOVIE_EDITED();
}

void FREQ_MINUS() {
    MOVIE_DELAY = std::max(MOVIE_DELAY - 1, 0);
    MOVIE_EDITED();
}

std::string FREQUENCY_TEXT() { return ftext::I(MOVIE_DELAY, 4); }

std::vector<int> PLAY_PASS(int play_mode, int n) {
    std::vector<int> order;
    for (int i = 1; i <= n; ++i) order.push_back(i);
    if (play_mode == 1)
        for (int i = n; i >= 1; --i) order.push_back(i);
    return order;
}

bool PLAY_INPUT(MovieInput input, int& delay) {
    switch (input) {
    case MovieInput::Plus:
    case MovieInput::Minus:
        delay += input == MovieInput::Plus ? 1 : -1;
        if (delay < 0) delay = 0;
        if (delay > MAX_PLAY_DELAY) delay = MAX_PLAY_DELAY;
        return true;
    case MovieInput::OtherKey:
    case MovieInput::LeftButton:
        return false;
    case MovieInput::Other:
        return true;
    }
    return true;
}

bool STEP_INPUT(int play_mode, int n, MovieInput input, StepState& s) {
    if (input == MovieInput::OtherKey || input == MovieInput::LeftButton) return false;
    if (input == MovieInput::Other || n < 1) return true;
    const bool plus = input == MovieInput::Plus;
    if (play_mode != 1) {
        s.frame += plus ? 1 : -1;
        if (s.frame > n) s.frame = 1;
        if (s.frame < 1) s.frame = n;
        return true;
    }
    if (n == 1) {
        s.frame = 1;   // one frame: nowhere to travel
        return true;
    }
    s.frame += s.direction;
    if (s.frame <= 1 || s.frame >= n) {
        s.frame = s.frame < 1 ? 1 : s.frame > n ? n : s.frame;
        s.direction = -s.direction;
    } else if (plus && !s.forward) {
        s.direction = -s.direction;
        s.forward = true;
    } else if (!plus && s.forward) {
        s.direction = -s.direction;
        s.forward = false;
    }
    return true;
}

int MOVIE_HELP_CONTEXT(int control) {
    switch (control) {
    case IDC_MOVIE_FRAMES: return 10;
    case IDC_MOVIE_PLAY: return 11;
    case IDC_MOVIE_BROWSE: return 12;
    case IDC_MOVIE_STEP: return 13;
    case IDC_MOVIE_FREQUENCY: case IDC_MOVIE_FREQUENCY_UP: case IDC_MOVIE_FREQUENCY_DOWN: return 14;
    case IDC_MOVIE_LOOP: case IDC_MOVIE_PINGPONG: case IDC_MOVIE_PLAY_MODE: return 17;
    case IDC_MOVIE_LOCATION: return 18;
    default: return 1001;
    }
}

int FRAMES_HELP_CONTEXT(int control) {
    switch (control) {
    case IDC_FRAME_SOURCE: return 19;
    case IDC_FRAME_CURRENT: return 20;
    case IDC_FRAME_SOURCE_BROWSE: return 21;
    case IDC_FRAME_LIST: return 22;
    case IDC_FRAME_APPEND: return 23;
    case IDC_FRAME_DELETE: return 24;
    case IDC_FRAME_INSERT: return 25;
    default: return 1002;
    }
}

}  // namespace morvalin
