#pragma once
// Plays a level with no window: enters level N the way the level select does, moves a scripted
// finger through the input system, and reports on standard output. One JSON line per frame with
// --trace:
//   {"frame":F,"t":T,"form":"Cube","x":X,"y":Y,"vy":VY,"rot":R,"grounded":G,"root_x":RX,"cam_y":CY}
// and, when a crash is decided or the end checkpoint reached:
//   {"event":"crash","t":T,"x":X,"y":Y}      {"event":"win","t":T,"x":X,"y":Y}
// Times are seconds since the level scene loaded, at a fixed 1/60 s frame.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A touch script: one event a line, "SECONDS down" or "SECONDS up" (seconds since the level
// scene loaded, in order); "#" starts a comment.
struct TouchScript {
    struct Event {
        double time = 0;
        bool down = true;
    };
    std::vector<Event> events;

    // Parses `text`; on a mistake returns false with `error` as "<name>:<line>: <what>".
    static bool Parse(std::string_view text, const std::string& name, TouchScript& out,
                      std::string& error);
};

struct HeadlessPlayOptions {
    enum class Until { AttemptEnd, Death, Win, Seconds };

    int level = 0;
    TouchScript script;
    bool hold = false;  // the finger is down from the start
    Until until = Until::AttemptEnd;
    double seconds = 0;  // with Until::Seconds
    bool trace = false;

    // "death", "win" or "seconds:S"; false with `error` for anything else.
    static bool ParseUntil(std::string_view text, HeadlessPlayOptions& options, std::string& error);
};

// Enters level `level` the way the level select does (selected level and its data on the game
// manager, then scene 1 at the end of the frame). False, with a message on `err`, when there is no
// game manager or no such level.
bool EnterLevel(int level, std::ostream& err);

// Runs the level on the engine of the process, whose menu scene is loaded (the game manager
// exists). Returns the exit code: 0 when the run ended as asked (by default at the end of the
// first attempt), 1 when the level could not be played or the awaited end never came (the
// attempt ended otherwise, or ten minutes passed), 2 when there is no such level.
int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game
