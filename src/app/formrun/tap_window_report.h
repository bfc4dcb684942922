#pragma once
// How fair a winning touch script is: for each press (a down and its up), how far it can move
// earlier and later, every other press where it was, and the level still be won. A person's tap
// counts at the next frame, so each shift is tried a whole frame at a time (up to a quarter of a
// second, and never into a neighbouring press) and the window is given in real time around the
// scripted moment. Every shifted run plays the level from the start in a copy of this process
// with a data folder of its own, several at once.
//
// A second, narrower window keeps every coin the script takes as well as the win.
//
// One JSON line per press, then a summary:
//   {"event":"tap_window","press":P,"t":T,"earlier_ms":E,"later_ms":L,"earlier_frames":EF,
//    "later_frames":LF,"earlier_end":"loses"|"neighbour"|"limit","later_end":...,
//    "earlier_coins_ms":CE,"later_coins_ms":CL,"earlier_coins_frames":CEF,
//    "later_coins_frames":CLF}
//   {"event":"tap_windows","level":N,"presses":P,"narrowest_ms":M,"narrowest_press":P,
//    "coins":C,"narrowest_coins_ms":CM,"narrowest_coins_press":CP,"runs":R}
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "game/scenes/headless_play.h"

namespace formrun {

class TapWindowReport {
public:
    // Plays `script` once from the start of the level in a fresh game keeping its saves in
    // `dataDir`, giving up after `giveUpSeconds` of play; the coins collected when the level was
    // won, none when it was not. Runs inside a copy of the process.
    using Play = std::function<std::optional<int>(
        const game::TouchScript& script, double giveUpSeconds, const std::string& dataDir)>;

    // `frameSeconds`: the game time of one frame of the runs.
    TapWindowReport(int level, double frameSeconds, Play play)
        : _level(level), _frameSeconds(frameSeconds), _play(std::move(play)) {}

    // Measures `script` and writes the report to `out`. Returns 0 when done, 1 when the script
    // does not win as it stands or the runs could not be made (said on `err`).
    int Run(const game::TouchScript& script, std::ostream& out, std::ostream& err) const;

    // The furthest a press is tried from its scripted moment.
    static constexpr double kMaxShiftSeconds = 0.25;

    // The coins of the won attempt among a headless run's lines, none when no attempt was won.
    static std::optional<int> CoinsOfWin(std::string_view runLines);
    // The folder the shifted runs' saves go under: the one TMPDIR names, else `/dev/shm` (in
    // memory) when it can be written, else /tmp.
    static std::filesystem::path TemporaryBase();

private:
    int _level;
    double _frameSeconds;
    Play _play;
};

}  // namespace formrun
