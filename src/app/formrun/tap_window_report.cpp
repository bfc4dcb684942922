#include "app/formrun/tap_window_report.h"

#include <fmt/format.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/formrun/child_runs.h"
#include "engine/storage/json_field.h"

namespace formrun {

namespace {

using game::TouchScript;
using Frame = std::int64_t;

// Frames of a run and their moments, for one frame length.
struct Clock {
    double frameSeconds;
    Frame FrameOf(double time) const {
        return static_cast<Frame>(std::min<std::uint64_t>(TouchScript::FrameOf(time, frameSeconds),
                                                          std::numeric_limits<Frame>::max() / 2));
    }
    // The moment frame `frame` ends: an event at it plays in that frame.
    double EndOf(Frame frame) const { return static_cast<double>(frame) * frameSeconds; }
};

// One press of the script: its down event and the up that follows (none when the finger stays
// down to the end).
struct Press {
    std::size_t down = 0;
    std::size_t up = 0;
    bool hasUp = false;
    Frame downFrame = 0, upFrame = 0;
};

// One direction of one press, tried a frame further each time until it loses.
struct Search {
    std::size_t press = 0;
    int direction = 1;  // -1 earlier, +1 later
    int room = 0;       // frames it may move before it meets a neighbour or the limit
    bool roomIsNeighbour = false;
    int won = 0;        // frames moved that still won
    int keptCoins = 0;  // frames moved that won with every coin, before the first that did not
    bool coinsLost = false;
    bool running = false, done = false;
    const char* end = "limit";
};

std::vector<Press> PressesOf(const TouchScript& script, const Clock& clock) {
    std::vector<Press> presses;
    const auto& events = script.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].action != TouchScript::Action::Down) continue;
        Press p;
        p.down = i;
        p.downFrame = clock.FrameOf(events[i].time);
        p.upFrame = p.downFrame;
        for (std::size_t j = i + 1; j < events.size(); ++j)
            if (events[j].action == TouchScript::Action::Up) {
                p.hasUp = true;
                p.up = j;
                p.upFrame = clock.FrameOf(events[j].time);
                break;
            }
        presses.push_back(p);
    }
    return presses;
}

// The script with press `p` moved by `frames`, both its events played in their new frames.
TouchScript Shifted(const TouchScript& script, const Press& p, int frames, const Clock& clock) {
    TouchScript moved = script;
    moved.events[p.down].time = clock.EndOf(p.downFrame + frames);
    if (p.hasUp) moved.events[p.up].time = clock.EndOf(p.upFrame + frames);
    return moved;
}

// A shifted run's exit code: won, with this plus its coins; anything else lost.
constexpr int kWonExit = 10;

// A window is never negative: one that rounds to nothing (a press on its frame's very end, up to
// the rounding of its written time) reads 0.0, not -0.0.
std::string Ms(double seconds) {
    return fmt::format("{:.1f}", std::max(0.0, seconds * 1000));
}

// The two searches of every press (earlier, later), each with the room it has: a moved press
// keeps at least one frame's gap to its neighbours, so each stays a tap.
std::vector<Search> SearchesOf(const std::vector<Press>& presses, int maxShift) {
    std::vector<Search> searches;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const Press& p = presses[i];
        const Frame before = i == 0 ? p.downFrame - 1 : p.downFrame - presses[i - 1].upFrame - 1;
        const Frame after = i + 1 == presses.size() ? std::numeric_limits<Frame>::max()
                                                    : presses[i + 1].downFrame - p.upFrame - 1;
        for (const auto& [direction, gap] : {std::pair{-1, before}, std::pair{1, after}}) {
            Search s;
            s.press = i;
            s.direction = direction;
            s.room = static_cast<int>(std::clamp<Frame>(gap, 0, maxShift));
            s.roomIsNeighbour = gap < maxShift;
            if (s.room == 0) {
                s.done = true;
                s.end = s.roomIsNeighbour ? "neighbour" : "limit";
            }
            searches.push_back(s);
        }
    }
    return searches;
}

// A search's try has ended: a win moves it a frame further, a loss (or running out of room)
// ends it. A win that misses one of the script's `coins` ends the window of the coins.
void Record(Search& s, const ChildRuns::Ended& ended, int coins, std::ostream& err) {
    s.running = false;
    if (ended.signal != 0)
        err << fmt::format("formrun: a run with press {} moved {} frames ended by signal {}\n",
                           s.press + 1, s.direction * (s.won + 1), ended.signal);
    if (ended.exitCode >= kWonExit) {
        ++s.won;
        s.coinsLost = s.coinsLost || ended.exitCode - kWonExit < coins;
        if (!s.coinsLost) s.keptCoins = s.won;
    } else {
        s.done = true;
        s.end = "loses";
    }
    if (!s.done && s.won == s.room) {
        s.done = true;
        s.end = s.roomIsNeighbour ? "neighbour" : "limit";
    }
}

struct Narrowest {
    double seconds = std::numeric_limits<double>::infinity();
    std::size_t press = 0;
    void Offer(double s, std::size_t p) {
        if (s < seconds) *this = {s, p};
    }
};

struct NarrowestWindows {
    Narrowest win, coins;
};

// One line per press with its windows; the presses whose windows are narrowest on either side.
NarrowestWindows WriteWindows(const TouchScript& script, const std::vector<Press>& presses,
                              const std::vector<Search>& searches, const Clock& clock,
                              std::ostream& out) {
    NarrowestWindows narrowest;
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const Search& earlier = searches[2 * i];
        const Search& later = searches[2 * i + 1];
        const Press& p = presses[i];
        const double t = script.events[p.down].time;
        // A tap counts at the next frame: a window runs from just after the end of the frame
        // before the earliest good one to the end of the latest good one.
        auto before = [&](int frames) { return t - clock.EndOf(p.downFrame - frames - 1); };
        auto after = [&](int frames) { return clock.EndOf(p.downFrame + frames) - t; };
        narrowest.win.Offer(std::min(before(earlier.won), after(later.won)), i);
        narrowest.coins.Offer(std::min(before(earlier.keptCoins), after(later.keptCoins)), i);
        out << fmt::format(
                   "{{\"event\":\"tap_window\",\"press\":{},\"t\":{:.4f},\"earlier_ms\":{},"
                   "\"later_ms\":{},\"earlier_frames\":{},\"later_frames\":{},"
                   "\"earlier_end\":\"{}\",\"later_end\":\"{}\",\"earlier_coins_ms\":{},"
                   "\"later_coins_ms\":{},\"earlier_coins_frames\":{},"
                   "\"later_coins_frames\":{}}}",
                   i + 1, t, Ms(before(earlier.won)), Ms(after(later.won)), earlier.won, later.won,
                   earlier.end, later.end, Ms(before(earlier.keptCoins)),
                   Ms(after(later.keptCoins)), earlier.keptCoins, later.keptCoins)
            << '\n';
    }
    return narrowest;
}

}  // namespace

std::optional<int> TapWindowReport::CoinsOfWin(std::string_view runLines) {
    std::istringstream in{std::string(runLines)};
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("{\"event\":\"attempt\"")) continue;
        const std::optional<nlohmann::json> attempt = engine::ParseJsonText(line);
        if (attempt && attempt->value("result", "") == "win") return attempt->value("coins", 0);
    }
    return std::nullopt;
}

std::filesystem::path TapWindowReport::TemporaryBase() {
    if (const char* asked = std::getenv("TMPDIR"); asked && *asked) return asked;
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return "/tmp";
}

int TapWindowReport::Run(const TouchScript& script, std::ostream& out, std::ostream& err) const {
    const Clock clock{_frameSeconds};
    const std::vector<Press> presses = PressesOf(script, clock);
    const int maxShift =
        std::max(1, static_cast<int>(std::lround(kMaxShiftSeconds / _frameSeconds)));
    if (presses.empty()) {
        err << "formrun: the touch script has no press to measure\n";
        return 1;
    }
    const std::filesystem::path base = TemporaryBase();
    std::string pattern = (base / "formrun-tap-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        err << fmt::format("formrun: cannot make a folder for the shifted runs in {}: {}\n",
                           base.string(), std::strerror(errno));
        return 1;
    }
    const std::filesystem::path folder = pattern;
    struct RemoveFolder {
        std::filesystem::path path;
        ~RemoveFolder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } removeFolder{folder};

    ChildRuns runs(std::max(1u, std::thread::hardware_concurrency()));
    int started = 0;
    // A shifted press may send the character where the level never ends (up and away, say):
    // such a run has lost once it plays on well past the script's last touch.
    const double giveUp = script.events.back().time * 1.5 + 30;
    auto start = [&](int id, const TouchScript& variant) {
        const std::string dataDir = (folder / fmt::format("run{}", started++)).string();
        return runs.Start(id, [&, dataDir, variant] {
            const std::optional<int> coins = _play(variant, giveUp, dataDir);
            return coins ? kWonExit + std::clamp(*coins, 0, 100) : 1;
        });
    };
    auto cannotRun = [&] {
        err << "formrun: could not start a copy of the game for a shifted run\n";
        return 1;
    };

    // The script must win as it stands.
    constexpr int kAsWritten = -1;
    if (!start(kAsWritten, script)) return cannotRun();
    const ChildRuns::Ended asWritten = runs.WaitForOne();
    if (asWritten.exitCode < kWonExit) {
        err << fmt::format("formrun: the touch script does not win level {} as it stands\n",
                           _level);
        return 1;
    }
    const int coins = asWritten.exitCode - kWonExit;

    std::vector<Search> searches = SearchesOf(presses, maxShift);

    // Each search waits for its last try; the searches run side by side.
    for (;;) {
        for (std::size_t i = 0; i < searches.size() && runs.HasRoom(); ++i) {
            Search& s = searches[i];
            if (s.running || s.done) continue;
            const TouchScript variant =
                Shifted(script, presses[s.press], s.direction * (s.won + 1), clock);
            if (!start(static_cast<int>(i), variant)) return cannotRun();
            s.running = true;
        }
        if (runs.Idle()) break;
        const ChildRuns::Ended ended = runs.WaitForOne();
        Record(searches[static_cast<std::size_t>(ended.id)], ended, coins, err);
    }

    const NarrowestWindows narrowest = WriteWindows(script, presses, searches, clock, out);
    out << fmt::format(
               "{{\"event\":\"tap_windows\",\"level\":{},\"presses\":{},\"narrowest_ms\":{},"
               "\"narrowest_press\":{},\"coins\":{},\"narrowest_coins_ms\":{},"
               "\"narrowest_coins_press\":{},\"runs\":{}}}",
               _level, presses.size(), Ms(narrowest.win.seconds), narrowest.win.press + 1, coins,
               Ms(narrowest.coins.seconds), narrowest.coins.press + 1, started)
        << '\n';
    return 0;
}

}  // namespace formrun
