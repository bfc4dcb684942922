// The level is drawn moving evenly at any frame rate, a restart is drawn at the spawn at once
// and a crash at its exact pose, while the simulated run stays exactly as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/characters/active_character_manager.h"
#include "game/flow/game_won_lost_model.h"
#include "game/level/move_platform.h"
#include "game/scenes/headless_play_fixture.h"

using namespace game;

namespace {

using SmoothMotionTest = testing_support::HeadlessPlayTest;

std::vector<double> Field(const std::string& out, const char* name, double from, double to) {
    const std::regex line(std::string(R"("t":([0-9.]+).*")") + name + R"(":(-?[0-9.]+))");
    std::vector<double> values;
    std::istringstream lines(out);
    std::smatch m;
    for (std::string l; std::getline(lines, l);) {
        if (!std::regex_search(l, m, line)) continue;
        const double t = std::stod(m[1].str());
        if (t >= from && t <= to) values.push_back(std::stod(m[2].str()));
    }
    return values;
}

// Largest difference of the per-frame movement from its mean, as a fraction of the mean.
double MovementSpread(const std::vector<double>& xs) {
    double mean = 0, worst = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) mean += (xs[i - 1] - xs[i]) / (xs.size() - 1.0);
    for (std::size_t i = 1; i < xs.size(); ++i)
        worst = std::max(worst, std::abs(xs[i - 1] - xs[i] - mean));
    return worst / mean;
}

TEST_F(SmoothMotionTest, TheLevelIsDrawnMovingEvenlyAt60And120And144FramesASecond) {
    for (const int fps : {60, 120, 144}) {
        engine::Time::setTargetFrameRate(fps);
        HeadlessPlayOptions o;
        o.level = 0;
        o.trace = true;
        o.until = HeadlessPlayOptions::Until::Seconds;
        o.seconds = 4.5;
        o.autoRetry = false;
        ASSERT_EQ(Play(o), 0) << err.str();
        // Steady play: after the intro, before the first obstacle an untouched cube meets.
        const auto drawn = Field(out.str(), "drawn_root_x", 1.6, 3.2);
        const auto exact = Field(out.str(), "root_x", 1.6, 3.2);
        ASSERT_GT(drawn.size(), 60u);
        std::printf(
            "[ figure ] %d fps: drawn movement per frame varies by %.3f %% of its mean, "
            "simulated by %.0f %%\n",
            fps, 100 * MovementSpread(drawn), 100 * MovementSpread(exact));
        EXPECT_LT(MovementSpread(drawn), 0.05) << fps << " fps";
    }
}

// Compares the drawn and the simulated pose of the character and the level on the frame of each
// restart, as the screen shows it.
struct RestartProbe : engine::Behaviour {
    static inline int framesToCheck = 0, restartsSeen = 0;
    static inline float worst = 0;
    void LateUpdate() override {
        if (framesToCheck == 0) return;
        --framesToCheck;
        const auto* characters = ActiveCharacterManager::Instance();
        const engine::GameObject* character = characters->GetActiveCharacterInstance();
        const engine::Transform& root = MovePlatform::Instance()->transform();
        for (const engine::Transform* t : {&character->transform(), &root})
            worst = std::max(worst, glm::length(t->drawnPosition() - t->position()));
    }
};

TEST_F(SmoothMotionTest, ARestartIsDrawnAtTheSpawnOnTheFirstFrameAfterIt) {
    RestartProbe::restartsSeen = 0;
    RestartProbe::worst = 0;
    const auto loaded = engine::SceneManager::sceneLoaded.Add([](engine::Scene s, auto) {
        if (s.buildIndex == kLevelScene)
            engine::Engine::Get().world().CreateRoot("Probe").AddComponent<RestartProbe>();
    });
    const auto reset = GameWonLostModel::LevelReset.Add([] {
        RestartProbe::framesToCheck = 1;
        ++RestartProbe::restartsSeen;
    });
    HeadlessPlayOptions o;
    o.level = 0;
    o.until = HeadlessPlayOptions::Until::Attempts;
    o.attempts = 3;
    o.autoRetry = true;
    const int code = Play(o);
    engine::SceneManager::sceneLoaded.Remove(loaded);
    GameWonLostModel::LevelReset.Remove(reset);
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_GE(RestartProbe::restartsSeen, 2);
    EXPECT_LT(RestartProbe::worst, 1e-4f);
}

}  // namespace

namespace {

// The frame of a crash is drawn at the poses its steps reached: the level stands where the cube
// struck it, not up to a step behind. Each attempt of an untouched run crashes at another moment
// between the frames; at every frame rate the crash frame's drawn level is the simulated one.
TEST_F(SmoothMotionTest, TheCrashFrameIsDrawnAtTheExactPoseOfTheCrash) {
    for (const int fps : {60, 75, 120, 144}) {
        SCOPED_TRACE(fps);
        engine::Time::setTargetFrameRate(fps);
        HeadlessPlayOptions o;
        o.level = 0;
        o.trace = true;
        o.until = HeadlessPlayOptions::Until::Attempts;
        o.attempts = 3;
        o.autoRetry = true;
        ASSERT_EQ(Play(o), 0) << err.str();
        std::istringstream lines(out.str());
        const std::regex root(R"("root_x":(-?[0-9.]+),"drawn_root_x":(-?[0-9.]+))");
        int crashes = 0, interpolated = 0;
        bool crashFrame = false;
        std::smatch m;
        for (std::string l; std::getline(lines, l);) {
            if (l.find("\"event\":\"crash\"") != std::string::npos) crashFrame = true;
            if (!std::regex_search(l, m, root)) continue;
            if (crashFrame) {
                ++crashes;
                EXPECT_EQ(m[1].str(), m[2].str()) << l;
            } else if (m[1].str() != m[2].str()) {
                ++interpolated;
            }
            crashFrame = false;
        }
        EXPECT_EQ(crashes, 3);
        EXPECT_GT(interpolated, 100);  // other frames are still drawn between steps
    }
}

}  // namespace
