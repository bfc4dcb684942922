// Cost of what one jump and one attempt end write: the recorder saves a per-level and a game-wide
// total (each flushing the preference store) and hands the new total to the challenge tracker,
// which rewrites the encrypted challenge file once per unfinished challenge of that counter.
// The cube jumps inside a physics step, so this is time taken out of a frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/challenges/challenges_loader.h"
#include "game/challenges/challenges_tracker.h"
#include "game/core/game_manager.h"
#include "game/progress/level_stats_recorder.h"
#include "game/save/game_data.h"

namespace {

class RecorderFixture {
public:
    RecorderFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "formrun-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        engine::EngineOptions options;
        options.dataDir = folder_.string();
        engine_ = std::make_unique<engine::Engine>(options);
        game::GameData& data = game::GameData::Get();
        challenges_ = data.challengesData;
        engine::GameObject::Create("GameManager").AddComponent<game::GameManager>();
        engine::GameObject& c = engine::GameObject::Create("Challenges");
        c.AddComponent<game::ChallengesLoader>(challenges_, data.levels);
        c.AddComponent<game::ChallengesTracker>(challenges_, data.levels);
        recorder_ = &engine::GameObject::Create("Recorder")
                         .AddComponent<game::LevelStatsRecorder>(data.levels);
        engine_->RunFrames(1);
    }
    ~RecorderFixture() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    game::LevelStatsRecorder& recorder() { return *recorder_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Engine> engine_;
    game::ChallengesData challenges_;
    game::LevelStatsRecorder* recorder_ = nullptr;
};

// Times every call on its own: the median and the 99th percentile of single calls.
template <class F>
void TimeEachCall(benchmark::State& state, F call) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        call();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// One jump: two saved totals and the four jump challenges.
void BM_RecordOneJump(benchmark::State& state) {
    RecorderFixture fixture;
    TimeEachCall(state, [&] {
        fixture.recorder().RecordTempJumps(1);
        fixture.recorder().RecordTotalJumps(1);
    });
}
BENCHMARK(BM_RecordOneJump)->Unit(benchmark::kMicrosecond)->Iterations(500);

// One death's counting: two saved totals and the three attempt challenges.
void BM_RecordOneAttempt(benchmark::State& state) {
    RecorderFixture fixture;
    TimeEachCall(state, [&] {
        fixture.recorder().RecordTempAttempts(1);
        fixture.recorder().RecordTotalAttempts(1);
    });
}
BENCHMARK(BM_RecordOneAttempt)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
