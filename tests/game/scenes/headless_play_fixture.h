#pragma once
// An engine with the game's scenes registered and the menu scene loaded, as the app starts
// before a headless run enters a level.
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/core/engine_fixture.h"
#include "game/scenes/headless_play.h"
#include "game/scenes/scenes.h"

namespace testing_support {

class HeadlessPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("formrun-play-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::EngineOptions options;
        options.dataDir = dataDir_.string();
        engine_ = std::make_unique<engine::Engine>(options);
        game::RegisterScenes();
        engine_->scenes().LoadSceneNow(game::kMenuScene);
        engine_->Frame(1.0 / 60.0);
        game::WaitForStartup();  // a player uses the menu once the loading screen has gone
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    int Play(const game::HeadlessPlayOptions& options) {
        out.str("");
        err.str("");
        return game::RunHeadlessPlay(options, out, err);
    }
    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    std::ostringstream out, err;

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
