// Movies of the drawing program: an ordered list of bitmap frames kept in a small text file (.vmv),
// the names of the frames made from the drawing, and the order in which playback shows them.  The
// movie dialogs and the playback loops (window side) act on this state.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "fixedtext.h"
#include "folders.h"

namespace morvalin {

constexpr int MAX_FRAMES = 500;
constexpr int MAX_MOVIE_DELAY = 100;   // the dialog's "+" stops here
constexpr int MAX_PLAY_DELAY = 40;     // the keypad keys during Play stop here

using MovieText = FText<PATHLEN>;

// Told when a frame is to be made from the drawing but its numbered name would not fit in a path.
constexpr const char* FRAME_NAMES_TOO_LONG =
    "The movie's path is too long for the names of its frames: choose a shorter one";
// Asked when the Movie Properties dialog closes while the Frames dialog it opened is open.
constexpr const char* FRAMES_STILL_OPEN = "The Frames dialog is still open.  Keep the changes made in it?";

// The current movie (one at a time).
extern MovieText MOVIE_FILE;      // path of the movie file, blank when there is none
extern int NUM_FRAMES;            // 0 to MAX_FRAMES
extern int MOVIE_DELAY;           // pause after each frame, in units of 25 ms
extern int PLAY_MODE;             // 0 loop, 1 ping-pong
// Entries 1..NUM_FRAMES are the frame paths in playing order; entry 0 is the frame source of the
// Frames dialog.
extern MovieText FRAME_FILES[MAX_FRAMES + 1];
// The movie file was read as damaged: the state in memory is not what the file holds, so it is not
// written back until the user changed the movie (MOVIE_EDITED) or another movie was started or read.
extern bool MOVIE_DAMAGED;

// Empty movie state: no file, no frames, delay 5, loop order.
void RESET_MOVIE();
// A new movie under MOVIE_FILE: no frames, delay 5, loop order, every frame entry blank.
void START_NEW_MOVIE();
// The user changed the movie (delay, play mode, frames): it may be written again.
void MOVIE_EDITED();

// Writes the movie state to MOVIE_FILE; false (and nothing reported) when it cannot be written or
// the movie was read as damaged and not changed since.
bool WRITETOMOVIEFILE();
// Reads MOVIE_FILE into the movie state.  all_found: every frame file exists, at its recorded path
// or under its bare name in the movie's folder (the name is then corrected in the table); each
// missing frame is reported as "Frame #   7 Missing".  A file that cannot be opened, ends early,
// holds a header that is not a number, or counts more than MAX_FRAMES frames is reported as a
// damaged movie file and leaves an empty frame list (all_found false, MOVIE_DAMAGED set).  A
// negative delay is read as 0.
void READFROMMOVIEFILE(bool& all_found);

// The frame file of number k: the movie path up to its file name's last dot, k in three digits,
// ".bmp" (C:\films\spin.vmv gives C:\films\spin007.bmp).
std::string FRAME_FILE_NAME(std::string_view movie, int k);
// Whether every frame name of the movie fits in a path of PATHLEN characters (a movie path of more
// than 252 characters with its ".vmv" leaves no room for the number and ".bmp").
bool FRAME_NAMES_FIT(std::string_view movie);
// The first frame number 1..MAX_FRAMES whose file does not exist; `number` is left unchanged when
// every name is taken, or when the frame names do not fit (FRAME_NAMES_FIT).
void GETANEWFRAMENUMBER(int& number);

// The "+" and "-" of the Movie Properties dialog: one step within 0..MAX_MOVIE_DELAY (a changed
// movie).
void FREQ_PLUS();
void FREQ_MINUS();
// The frequency box's text: the delay right-aligned in 4 columns, leading blanks kept.
std::string FREQUENCY_TEXT();

// ---- Playback order ----

// What playback made of one message taken from the queue.
enum class MovieInput {
    Plus,         // keypad + pressed
    Minus,        // keypad - pressed
    OtherKey,     // any other key pressed
    LeftButton,   // left mouse button pressed in any window of the program
    Other,        // anything else (key releases, characters, other buttons)
};

// Play: the frames of one pass, in order: 1..n (loop), or 1..n then n..1 (ping-pong).
std::vector<int> PLAY_PASS(int play_mode, int n);
// Play: acts on one input; false when playback ends.  The keypad keys change the delay within
// 0..MAX_PLAY_DELAY.
bool PLAY_INPUT(MovieInput input, int& delay);

// Step: the frame shown and, for ping-pong, the direction of travel.
struct StepState {
    int frame = 1;
    int direction = 1;
    bool forward = true;
};
// Step: acts on one input; false when stepping ends.  Loop order: + next frame, - previous, both
// wrapping.  Ping-pong: both keys move one frame in the current direction; the ends reverse it, and
// a key against the remembered way reverses it after the move.  The frame stays within 1..n.
bool STEP_INPUT(int play_mode, int n, MovieInput input, StepState& state);

// Help contexts of the Movie Properties and Frames dialogs by control id.
int MOVIE_HELP_CONTEXT(int control);
int FRAMES_HELP_CONTEXT(int control);

}  // namespace morvalin
