// Cost on the main thread of what one jump and one attempt end save: the recorder saves a
// per-level and a game-wide total and hands the new total to the challenge tracker, which saves
// the challenge file when a challenge's progress changed. The cube jumps inside a physics step,
// so this is time taken out of a frame; the disk writes happen behind it. With the argument 1 a
// second process keeps the disk busy with synced writes meanwhile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/challenges/challenges_loader.h"
#include "game/challenges/challenges_tracker.h"
#include "game/progress/level_stats_recorder.h"
#include "game/save/deployment_settings.h"
#include "game/save/game_data.h"
#include "game/save/save_system.h"
#include "game/state/game_manager.h"

namespace {

class RecorderFixture {
public:
    RecorderFixture() {
        // A store the size of a player's after a few levels: every save writes all of it.
        for (int i = 0; i < 200; ++i)
            game::SaveSystem::SaveValue(
                i * 37, {"Level " + std::to_string(i / 5) + "ta" + std::to_string(i),
                         game::KeyRole::Stats});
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
    std::optional<bench_support::BusyDisk> busy;
    if (state.range(0) == 1) busy.emplace();
    RecorderFixture fixture;
    bench_support::TimeEachCall(state, [&] {
        fixture.recorder().RecordTempJumps(1);
        fixture.recorder().RecordTotalJumps(1);
    });
    // What one synced write of a 9 KB file costs on this disk meanwhile: the wait kept off the
    // frame.
    state.counters["synced_write_ms"] = bench_support::MedianSyncedWriteMs();
}
BENCHMARK(BM_RecordOneJump)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// One death's counting: two saved totals and the three attempt challenges.
void BM_RecordOneAttempt(benchmark::State& state) {
    std::optional<bench_support::BusyDisk> busy;
    if (state.range(0) == 1) busy.emplace();
    RecorderFixture fixture;
    bench_support::TimeEachCall(state, [&] {
        fixture.recorder().RecordTempAttempts(1);
        fixture.recorder().RecordTotalAttempts(1);
    });
}
BENCHMARK(BM_RecordOneAttempt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
