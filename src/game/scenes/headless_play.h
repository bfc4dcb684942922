#pragma once
// Plays the game with no window: from the menu, or in level N entered the way the level select
// does, moves a scripted finger through the input system, and reports on standard output. When a
// scene loads, and when a dialog or menu opens or closes (game-over, won, pause, level
// statistics, settings, how-to-play, welcome, banner):
//   {"event":"scene","name":"menu"|"level"|"editor"}
//   {"event":"dialog","name":N,"open":true|false}
// One JSON line per frame with --trace:
//   {"frame":F,"t":T,"form":"Cube"|"Ship"|"Ball"|"UFO","x":X,"y":Y,"vy":VY,"rot":R,"grounded":G,
//    "root_x":RX,"drawn_root_x":DX,"cam_y":CY,"gravity":1|-1,"mirrored":M,"small":S,"speed":V}
// (gravity: which way the active form falls; small: it is shrunk; speed: the level's, in units per
// second), and one for each touch the frame took in, the script's or a finger's on the window (X
// and Y in the game's pixels, from the bottom-left corner):
//   {"event":"touch","frame":F,"kind":"down"|"move"|"up"|"wheel","x":X,"y":Y}
// when a crash is decided or the end checkpoint reached:
//   {"event":"crash","t":T,"x":X,"y":Y}      {"event":"win","t":T,"x":X,"y":Y}
// when a portal is passed (X its x in the level file):
//   {"event":"portal","t":T,"tag":"<tag>","x":X}
// in practice, when a checkpoint is kept (T the time it was taken, X its x in the level) and when
// the run goes back to one (K its index from 0, -1 for the start of the level):
//   {"event":"checkpoint","t":T,"x":X,"automatic":true|false}
//   {"event":"respawn","t":T,"checkpoint":K}
// at the end of every attempt (P its percentage, J and C its jumps and newly collected coins,
// S its game seconds):
//   {"event":"attempt","level":L,"attempt":N,"result":"death"|"win","percent":P,"jumps":J,
//    "coins":C,"seconds":S}
// and last:
//   {"event":"summary","attempts":N,"wins":W,"best":B}
// An end-of-attempt menu left open (automatic retry off, or after a win) is answered with its
// restart button only while --until attempts:K still needs attempts; otherwise it stays open, as
// it would for a player. The run starts once the online start-up has settled (WaitForStartup),
// and a rating dialog is turned down as soon as it opens.
// Times are seconds since the run's first scene (the level scene with --level, else the menu
// once the start-up is over), at a fixed frame of 1 / Time::targetFrameRate() (1/60 s unless
// --fps says otherwise).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "game/scenes/touch_script.h"

namespace game {

struct HeadlessPlayOptions {
    enum class Until { AttemptEnd, Death, Win, Seconds, Attempts, Frames };

    int level = 0;  // -1: start at the menu and let the script choose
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
    // The level is played in practice: checkpoints, and a crash goes back to the last one.
    bool practice = false;
    // In practice, each time an automatic checkpoint is kept the run goes back once to the one
    // before it and plays the stretch between them again, script and all: a check that a run
    // brought back to a checkpoint goes on exactly as it went.
    bool rehearse = false;
    // When set, the frame that ends `screenshotAt` seconds into the run is also drawn offscreen
    // into this PNG, and the run ends there.
    std::string screenshot;
    double screenshotAt = 0;

    // "death", "win", "seconds:S" or "attempts:K"; false with `error` for anything else.
    static bool ParseUntil(std::string_view text, HeadlessPlayOptions& options, std::string& error);
};

// Runs frames of the menu scene (one at least) until the online start-up has settled: every
// call it made answered or timed out on its own, the configuration applied, its pictures and the
// services' start-up prompt done, the loading screen closed. A player may use the menu sooner
// (the loading screen closes after RemoteConfigManager::kStartupFallback seconds at most), but a
// run starts only then, so it plays alike however fast the network answered: nothing the
// start-up asked for can arrive in the middle of it. Gives up after kSettleLimit seconds (wall
// clock), which only a start-up call without a time-out would reach.
inline constexpr double kSettleLimit = 60;
void WaitForStartup();

// Runs the game on the engine of the process, whose menu scene is loaded (the game manager
// exists). Returns the exit code: 0 when the run ended as asked (by default at the end of the
// first attempt, or once the screenshot is written), 1 when a level could not be played or the
// awaited end never came (a death or a win came first, or `giveUpSeconds` of play passed), 2 when
// there is no such level.
int RunHeadlessPlay(const HeadlessPlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game
