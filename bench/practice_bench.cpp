// The practice snapshot of every shipped level: its recorded script played in practice up to the
// automatic checkpoint whose snapshot is the largest (the busiest moment a checkpoint is taken
// at), then the snapshot taken and restored there again and again.
//
// BM_PracticeSnapshotCapture/N: one capture of the whole play state (every part's bytes and the
// clocks); counter snapshot_bytes is its size.
// BM_PracticeCheckpoint/N: what taking a checkpoint costs the frame: the capture, and the
// physics world rebuilt so that the run goes on as a restored one will.
// BM_PracticeSnapshotRestore/N: one restore of it, the physics world rebuilt in creation order
// included (what a respawn costs), followed by nothing else.
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/subscription.h"
#include "game/flow/practice_manager.h"
#include "game/scenes/headless_play.h"
#include "game/state/play_state.h"

namespace {

constexpr int kLevels = 5;

std::optional<game::HeadlessPlayOptions> PracticeReplayOf(int level, std::string& error) {
    const std::string name = "level_" + std::to_string(level) + ".txt";
    std::ifstream in(std::filesystem::path(FORMRUN_SOURCE_DIR) / "tests/replays" / name);
    std::stringstream text;
    text << in.rdbuf();
    game::HeadlessPlayOptions options;
    if (!in || !game::TouchScript::Parse(text.str(), name, options.script, error))
        return std::nullopt;
    options.level = level;
    options.practice = true;
    options.until = game::HeadlessPlayOptions::Until::Win;
    return options;
}

// A fresh game played in practice to the moment of the level's largest automatic checkpoint.
struct AtBusiestCheckpoint {
    std::unique_ptr<bench_support::TempDataEngine> game;
    std::size_t largest = 0;
};

AtBusiestCheckpoint PlayToBusiestCheckpoint(int level, std::string& error) {
    AtBusiestCheckpoint at;
    auto options = PracticeReplayOf(level, error);
    if (!options) return at;
    double when = 0;
    int count = 0, largestLine = 0;
    {
        bench_support::TempDataEngine first;
        bench_support::OpenMenu(first.engine());
        std::ostringstream out, err;
        const engine::Subscription kept{game::PracticeManager::OnCheckpointKept,
                                        [&](const game::PracticeManager::Checkpoint& c, int) {
                                            ++count;
                                            if (c.snapshot.size() <= at.largest) return;
                                            at.largest = c.snapshot.size();
                                            largestLine = count;
                                        }};
        if (game::RunHeadlessPlay(*options, out, err) != 0) {
            error = "the practice replay did not win: " + err.str();
            return at;
        }
        // The checkpoint lines come in the order they were kept; each gives its time.
        std::istringstream lines(out.str());
        int seen = 0;
        for (std::string line; std::getline(lines, line);) {
            constexpr std::string_view kLine = "{\"event\":\"checkpoint\",\"t\":";
            if (!line.starts_with(kLine) || ++seen != largestLine) continue;
            when = std::stod(line.substr(kLine.size()));
        }
    }
    // Played again up to that moment: seconds since the level scene loaded, as the script counts.
    at.game = std::make_unique<bench_support::TempDataEngine>();
    bench_support::OpenMenu(at.game->engine());
    std::ostringstream out, err;
    options->until = game::HeadlessPlayOptions::Until::Seconds;
    options->seconds = when;
    game::RunHeadlessPlay(*options, out, err);
    return at;
}

void BM_PracticeSnapshotCapture(benchmark::State& state) {
    std::string error;
    auto at = PlayToBusiestCheckpoint(static_cast<int>(state.range(0)), error);
    if (!at.game) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const game::PlayState::Snapshot s = game::PlayState::Capture();
        bytes = s.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["snapshot_bytes"] = static_cast<double>(bytes);
    state.counters["parts"] = static_cast<double>(game::PlayState::partCount());
}
BENCHMARK(BM_PracticeSnapshotCapture)->DenseRange(0, kLevels - 1)->Unit(benchmark::kMicrosecond);

void BM_PracticeCheckpoint(benchmark::State& state) {
    std::string error;
    auto at = PlayToBusiestCheckpoint(static_cast<int>(state.range(0)), error);
    if (!at.game) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        const game::PlayState::Snapshot s = game::PlayState::Capture();
        game::PlayState::Settle();
        benchmark::DoNotOptimize(s.size());
    }
}
BENCHMARK(BM_PracticeCheckpoint)->DenseRange(0, kLevels - 1)->Unit(benchmark::kMicrosecond);

void BM_PracticeSnapshotRestore(benchmark::State& state) {
    std::string error;
    auto at = PlayToBusiestCheckpoint(static_cast<int>(state.range(0)), error);
    if (!at.game) {
        state.SkipWithError(error.c_str());
        return;
    }
    const game::PlayState::Snapshot s = game::PlayState::Capture();
    for (auto _ : state) benchmark::DoNotOptimize(game::PlayState::Restore(s));
    state.counters["snapshot_bytes"] = static_cast<double>(s.size());
}
BENCHMARK(BM_PracticeSnapshotRestore)->DenseRange(0, kLevels - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
