#pragma once
// Plays a level with no window: enters level N the way the level select does, moves a scripted
// finger through the input system, and reports on standard output. One JSON line per frame with
// --trace:
//   {"frame":F,"t":T,"form":"Cube"|"Ship"|"Ball"|"UFO","x":X,"y":Y,"vy":VY,"rot":R,"grounded":G,
//    "root_x":RX,"drawn_root_x":DX,"cam_y":CY,"gravity":1|-1,"mirrored":M,"small":S,"speed":V}
// (gravity: which way the active form falls; small: it is shrunk; speed: the level's, in units per
// second); when a crash is decided or the end checkpoint reached:
//   {"event":"crash","t":T,"x":X,"y":Y}      {"event":"win","t":T,"x":X,"y":Y}
// when a portal is passed (X its x in the level file):
//   {"event":"portal","t":T,"tag":"<tag>","x":X}
// at the end of every attempt (P its percentage, J and C its jumps and newly collected coins,
// S its game seconds):
//   {"event":"attempt","level":L,"attempt":N,"result":"death"|"win","percent":P,"jumps":J,
//    "coins":C,"seconds":S}
// and last:
//   {"event":"summary","attempts":N,"wins":W,"best":B}
// An end-of-attempt menu left open (automatic retry off, or after a win) is answered with its
// restart button when the run wants another attempt. The level is entered once the online
// start-up is over (WaitForStartup), and a rating dialog is turned down as soon as it opens.
// Times are seconds since the level scene loaded, at a fixed frame of 1 / Time::targetFrameRate()
// (1/60 s unless --fps says otherwise).
#include <cstdint>
#include <iosfwd>
#include <optional>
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

    // The frame (1, 2, ...) of a headless run of `frame`-second frames in which an event at
    // `time` is played: the first whose end reaches it.
    static std::uint64_t FrameOf(double time, double frame);

    // Parses `text`; on a mistake returns false with `error` as "<name>:<line>: <what>".
    static bool Parse(std::string_view text, const std::string& name, TouchScript& out,
                      std::string& error);
};

struct HeadlessPlayOptions {
    enum class Until { AttemptEnd, Death, Win, Seconds, Attempts, Frames };

    int level = 0;
    TouchScript script;
    bool hold = false;  // the finger is down from the start
    Until until = Until::AttemptEnd;
    double seconds = 0;  // with Until::Seconds
    // A run still waiting for its end after this much play (and after `seconds`) has failed.
    double giveUpSeconds = 600;
    int attempts = 0;  // with Until::Attempts
    // At most this many frames: the end asked for with Until::Frames, else a give-up (the end
    // awaited did not come in time).
    std::optional<std::uint64_t> frames;
    bool trace = false;
    std::optional<bool> autoRetry;  // overrides the saved setting for the run
    // When set, the frame that ends `screenshotAt` seconds after the level scene loaded is also
    // drawn offscreen into this PNG, and the run ends there.
    std::string screenshot;
    double screenshotAt = 0;

    // "death", "win", "seconds:S" or "attempts:K"; false with `error` for anything else.
    static bool ParseUntil(std::string_view text, HeadlessPlayOptions& options, std::string& error);
};

// Runs frames of the menu scene (one at least) until the start-up loading screen has closed (the
// online services have started, or their fallback has run out), at most a little longer than that
// fallback: what a player waits for before the level select can be used.
void WaitForStartup();

// Runs the level on the engine of the process, whose menu scene is loaded (the game manager
// exists). Returns the exit code: 0 when the run ended as asked (by default at the end of the
// first attempt, or once the screenshot is written), 1 when the level could not be played or the
// awaited end never came (a death or a win came first, or `giveUpSeconds` of play passed), 2 when
// there is no such level.
int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game
