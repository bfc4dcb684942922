// Cost of what one jump and one attempt end write: the recorder saves a per-level and a game-wide
// total (each flushing the preference store) and hands the new total to the challenge tracker,
// which rewrites the encrypted challenge file once per unfinished challenge of that counter.
// The cube jumps inside a physics step, so this is time taken out of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/challenges/challenges_loader.h"
#include "game/challenges/challenges_tracker.h"
#include "game/progress/level_stats_recorder.h"
#include "game/save/game_data.h"
#include "game/state/game_manager.h"

namespace {

class RecorderFixture {
public:
    RecorderFixture() {
        game::GameData& data = game::GameData::Get();
        challenges_ = data.challengesData;
        engine::GameObject::Create("GameManager").AddComponent<game::GameManager>();
        engine::GameObject& c = engine::GameObject::Create("Challenges");
        c.AddComponent<game::ChallengesLoader>(challenges_, data.levels);
        c.AddComponent<game::ChallengesTracker>(challenges_, data.levels);
        recorder_ = &engine::GameObject::Create("Recorder")
                         .AddComponent<game::LevelStatsRecorder>(data.levels);
        engine_.engine().RunFrames(1);
    }
    game::LevelStatsRecorder& recorder() { return *recorder_; }

private:
    bench_support::TempDataEngine engine_;
    game::ChallengesData challenges_;
    game::LevelStatsRecorder* recorder_ = nullptr;
};

// One jump: two saved totals and the four jump challenges.
void BM_RecordOneJump(benchmark::State& state) {
    RecorderFixture fixture;
    bench_support::TimeEachCall(state, [&] {
        fixture.recorder().RecordTempJumps(1);
        fixture.recorder().RecordTotalJumps(1);
    });
}
BENCHMARK(BM_RecordOneJump)->Unit(benchmark::kMicrosecond)->Iterations(500);

// One death's counting: two saved totals and the three attempt challenges.
void BM_RecordOneAttempt(benchmark::State& state) {
    RecorderFixture fixture;
    bench_support::TimeEachCall(state, [&] {
        fixture.recorder().RecordTempAttempts(1);
        fixture.recorder().RecordTotalAttempts(1);
    });
}
BENCHMARK(BM_RecordOneAttempt)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
