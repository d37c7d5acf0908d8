// How a program's main window tells a program that drives it (the end-to-end tests) that the input
// given so far is handled to its end: it answers a registered message with 1 when its thread waits
// for input at a point where a person could give the next one (its message loop with nothing
// queued, or a dialog that shows and waits), and 0 while it still works.
#pragma once
#include <windows.h>

#include <cstdint>

// The names of the registered messages of the drawing and the powder program's main windows.
inline constexpr const char* MORVALIN_W_AT_REST = "morvalin_w_settled";
inline constexpr const char* NOLT_NEW_AT_REST = "nolt_new_settled";
// The registered message that asks the drawing program's main window what its movie player shows
// and waits for (the answer is a packed PlayerState).
inline constexpr const char* MORVALIN_W_PLAYER = "morvalin_w_player";

// Whether the calling thread is at rest: it is not inside a busy look (BusyLook), nothing waits in its
// queue (no input, posted message, paint or timer), and no dialog of the thread has been created
// and not yet shown (a modal dialog shows only once its own loop first finds the queue empty).
// What the thread drew has reached the screen when this returns true.  The answer is worked out
// only when asked, so it costs nothing while no program asks.
bool THREAD_AT_REST();

// A look into the queue by a loop that is still at work rather than waiting for the user (a frame
// being finished, a movie playing, the start-up): messages sent by other programs are answered in
// it, and the thread does not count as at rest while it lasts.  Only the look itself is marked, so
// that a message box the loop shows afterwards, which waits for the user, still counts.
class BusyLook {
public:
    BusyLook() { ++count(); }
    ~BusyLook() { --count(); }
    // The busy looks under way on the thread that runs the windows (the programs have one).
    static int& count() {
        static int looks = 0;
        return looks;
    }
    BusyLook(const BusyLook&) = delete;
    BusyLook& operator=(const BusyLook&) = delete;
};

// What a loop that holds the thread while it shows frames one by one (the drawing program's movie
// player) shows and waits for.  A driving program gives the player its next key only once the
// player waits for one, and sees the key taken when `keys_taken` has grown.
struct PlayerState {
    bool running = false;    // a movie plays or steps
    bool stepping = false;   // Step (one frame per key) rather than Play
    bool waiting = false;    // the frame is on the screen and the player waits for a key
    int frame = 0;           // the frame shown, numbered from 1 (0: none yet)
    int keys_taken = 0;      // key messages (presses and releases) taken since it started, modulo 256

    // The answer of the registered message: 0 when no player runs.
    std::uint32_t packed() const {
        if (!running) return 0;
        return 1u | (stepping ? 2u : 0u) | (waiting ? 4u : 0u) | (static_cast<std::uint32_t>(keys_taken & 0xFF) << 8) |
               (static_cast<std::uint32_t>(frame & 0xFFFF) << 16);
    }
    static PlayerState unpacked(std::uint32_t v) {
        PlayerState s;
        s.running = (v & 1u) != 0;
        s.stepping = (v & 2u) != 0;
        s.waiting = (v & 4u) != 0;
        s.keys_taken = static_cast<int>((v >> 8) & 0xFF);
        s.frame = static_cast<int>(v >> 16);
        return s;
    }
};
