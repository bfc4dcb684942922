// A tap is a tap however short it is: a press and release that both come before the next physics
// step (a trackpad tap, a fast thumb, a script's down and up at the same moment) acts on every
// form as a longer press does. Played headless with a touch script, as a player plays.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/scenes/headless_play.h"
#include "game/scenes/headless_play_fixture.h"
#include "game/scenes/level_scene.h"

using namespace game;

namespace {

struct TapCase {
    const char* name;
    const char* form;
    // What the form does after a tap: the frames' trace lines just before the tap and after it.
    bool (*acted)(const nlohmann::json& before, const std::vector<nlohmann::json>& after);
    // The frame of the tap within a tenth of a second (six frames, five steps): from the level's
    // load the sixth frame of each tenth, phase 5, runs no step.
    int phase;
    double upAfter;  // seconds from the down to the up
};

bool CubeJumped(const nlohmann::json&, const std::vector<nlohmann::json>& after) {
    for (const auto& f : after)
        if (f["vy"].get<double>() > 20) return true;
    return false;
}
bool ShipClimbed(const nlohmann::json& before, const std::vector<nlohmann::json>& after) {
    for (const auto& f : after)
        if (f["vy"].get<double>() > before["vy"].get<double>() + 0.1) return true;
    return false;
}
bool BallFlipped(const nlohmann::json& before, const std::vector<nlohmann::json>& after) {
    for (const auto& f : after)
        if (f["gravity"] != before["gravity"]) return true;
    return false;
}
bool UfoHopped(const nlohmann::json&, const std::vector<nlohmann::json>& after) {
    for (const auto& f : after)
        if (f["vy"].get<double>() > 4) return true;  // a hop sets 5 upwards
    return false;
}

class QuickTapTest : public testing_support::HeadlessPlayTest,
                     public ::testing::WithParamInterface<TapCase> {
protected:
    // Plays the fixture level (a form portal near the start, a long tunnel) for three seconds,
    // with the script's presses; the trace's frames.
    std::vector<nlohmann::json> Frames(const std::string& script) {
        const auto file = dataDir() / "tap-level.json";
        std::filesystem::create_directories(dataDir());
        std::ofstream(file) << R"({"version": 1, "objects": [
            {"prefab": "terrain", "position": [210, -7], "size": [500, 4]},
            {"prefab": "terrain", "position": [210, 9], "size": [500, 4]}],
            "sections": [{"objects": [
            {"prefab": "form_portal", "position": [2, -3.5], "form": ")"
                            << GetParam().form << R"("}]}]})";
        engine().scenes().Register(kLevelScene, "Level", [file] { BuildLevelScene({file}); });
        HeadlessPlayOptions o;
        std::string error;
        EXPECT_TRUE(TouchScript::Parse(script, "taps.txt", o.script, error)) << error;
        o.until = HeadlessPlayOptions::Until::Seconds;
        o.seconds = 4;
        o.trace = true;
        EXPECT_EQ(Play(o), 0) << err.str();
        std::vector<nlohmann::json> frames;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("{\"frame\"", 0) == 0) frames.push_back(nlohmann::json::parse(line));
        return frames;
    }
};

TEST_P(QuickTapTest, APressAndReleaseBeforeTheNextStepActs) {
    const TapCase& c = GetParam();
    // Untouched, the form has settled in its place two and a half seconds in.
    const std::vector<nlohmann::json> untouched = Frames("");
    ASSERT_GT(untouched.size(), 200u);
    int frame = 150;
    while (frame % 6 != c.phase) ++frame;
    ASSERT_EQ(untouched[frame - 1]["form"], c.form);
    // The press lands on `frame`: the driver plays an event at the first frame that ends at or
    // after its time.
    const double at = frame / 60.0 - 0.001;
    const std::vector<nlohmann::json> tapped =
        Frames(fmt::format("{:.4f} down\n{:.4f} up\n", at, at + c.upAfter));
    ASSERT_GT(tapped.size(), static_cast<std::size_t>(frame + 12));
    const std::vector<nlohmann::json> after(tapped.begin() + frame - 1,
                                            tapped.begin() + frame + 11);
    EXPECT_TRUE(c.acted(tapped[frame - 2], after))
        << c.name << ": nothing happened after the tap at frame " << frame;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, QuickTapTest,
    ::testing::Values(TapCase{"CubeDownAndUpTogether", "Cube", CubeJumped, 1, 0},
                      TapCase{"CubeInAFrameWithoutAStep", "Cube", CubeJumped, 5, 0},
                      // Down in a frame without a step, up ten milliseconds later in the next
                      // frame, before its step.
                      TapCase{"CubeUpTenMillisecondsLater", "Cube", CubeJumped, 5, 0.010},
                      TapCase{"ShipUpTenMillisecondsLater", "Ship", ShipClimbed, 5, 0.010},
                      TapCase{"BallUpTenMillisecondsLater", "Ball", BallFlipped, 5, 0.010},
                      TapCase{"ShipDownAndUpTogether", "Ship", ShipClimbed, 1, 0},
                      TapCase{"ShipInAFrameWithoutAStep", "Ship", ShipClimbed, 5, 0},
                      TapCase{"BallDownAndUpTogether", "Ball", BallFlipped, 1, 0},
                      TapCase{"BallInAFrameWithoutAStep", "Ball", BallFlipped, 5, 0},
                      TapCase{"UfoDownAndUpTogether", "UFO", UfoHopped, 1, 0},
                      TapCase{"UfoInAFrameWithoutAStep", "UFO", UfoHopped, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
