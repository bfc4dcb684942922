// A server that takes every request and answers none until told: the player waits five seconds
// of the game's clock at most before the menu is theirs, the answers still apply when they come,
// and an answer that comes while a level is played changes nothing in it. Frames are stepped by
// the test; only the network is waited for.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/subscription.h"
#include "engine/input/input_system.h"
#include "engine/net/loopback_server.h"
#include "game/characters/active_character_manager.h"
#include "game/common/scene_indices.h"
#include "game/scenes/headless_play.h"
#include "game/scenes/scenes.h"
#include "game/scenes/touch_script.h"
#include "game/services/hosted_services.h"
#include "game/services/in_app_review_model.h"
#include "game/services/in_app_review_presenter.h"
#include "game/services/remote_config_manager.h"
#include "game/services/services_fixture.h"
#include "game/services/stub_services.h"
#include "game/state/game_manager.h"
#include "game/ui/async_loader.h"
#include "game/ui/loader_manager.h"
#include "game/ui/swipe_controller.h"

namespace {

using game::RemoteConfigManager;

class LateAnswersTest : public testing_support::ServicesTest {
protected:
    void SetUp() override {
        stub_.SetValues({{"google_thirdevent", "remote_third"},
                         {"google_rateusenabled", true},
                         {"google_rateusbuttonbehavior", 1}});
        stub_.Hold();
        server_.Start();
        UseServicesOn(server_.port());
    }
    void TearDown() override {
        stub_.Release();
        EndGame();
        ServicesTest::TearDown();
        server_.Stop();
    }

    // Frames of 1/60 s as fast as they run: the game's clock alone moves.
    void Seconds(double s) { engine().RunFrames(static_cast<int>(s * 60 + 0.5)); }
    static bool LoadingScreenOpen() { return game::AsyncLoader::Instance()->isAsyncLoaderOpen(); }
    static bool RatingDialogOpen() {
        return game::InAppReviewModel::Instance()->presenter()->isAnyDialogOpen();
    }

    testing_support::LoopbackServer server_;
    testing_support::StubServices stub_{server_.server()};
};

TEST_F(LateAnswersTest, TheMenuIsUsableAfterFiveSecondsAndTheLateAnswerStillApplies) {
    StartGame();
    Seconds(RemoteConfigManager::kStartupFallback - 0.1);
    EXPECT_TRUE(LoadingScreenOpen());
    Seconds(0.1);
    engine().RunFrames(1);  // the frame that ends the five seconds
    EXPECT_FALSE(LoadingScreenOpen());
    EXPECT_FALSE(game::LoaderManager::Instance()->isShowing());
    // The menu takes the player's keys: a page turns.
    auto& swipe = *engine().world().FindObjectOfType<game::SwipeController>();
    const int page = swipe.CurrentPage();
    engine().Use<engine::InputSystem>().InjectKey(engine::Key::Right);
    engine().RunFrames(1);
    EXPECT_EQ(swipe.CurrentPage(), page + 1);
    // Meanwhile the defaults hold, and the start-up is not over.
    const RemoteConfigManager& remote = *RemoteConfigManager::Instance();
    EXPECT_EQ(remote.thirdEventName(), "");
    EXPECT_EQ(game::GameManager::Instance()->RateUsButtonBehavior(), -1);
    EXPECT_FALSE(remote.startupSettled());
    EXPECT_EQ(ServicesLine(), "");

    stub_.Release();
    ASSERT_TRUE(StartupDone());
    EXPECT_EQ(ServicesLine(), R"({"event":"services","origin":"remote","signed_in":true})");
    EXPECT_EQ(remote.thirdEventName(), "remote_third");
    EXPECT_EQ(game::GameManager::Instance()->RateUsButtonBehavior(), 1);
    EXPECT_TRUE(game::GameManager::Instance()->IsRemoteConfigFetched());
    EXPECT_FALSE(LoadingScreenOpen());
}

TEST_F(LateAnswersTest, AnAnswerThatComesDuringALevelChangesNothingInIt) {
    // The level from the fallback on, tapped every third of a second; the heights of the
    // character frame by frame. With `answer` the server answers as soon as the level is
    // entered, and the level goes on at least until the configuration has come.
    auto play = [&](bool answer, std::size_t frames) {
        StartGame();
        Seconds(RemoteConfigManager::kStartupFallback);
        EXPECT_TRUE(game::EnterLevel(0, std::cerr));
        engine().RunFrames(2);
        EXPECT_EQ(engine().scenes().activeScene().buildIndex, game::kLevelScene);
        if (answer) stub_.Release();
        const engine::Vec2 finger = game::TouchScript::Event{}.InputPosition(1280, 720);
        auto& input = engine().Use<engine::InputSystem>();
        std::vector<float> heights;
        const game::RemoteConfigService& remote = game::HostedServices::Get().remoteConfig();
        while (heights.size() < frames ||
               (answer && remote.origin() != game::ConfigOrigin::Remote)) {
            if (heights.size() % 20 == 0) input.Inject({engine::PointerEvent::Kind::Down, finger});
            if (heights.size() % 20 == 3) input.Inject({engine::PointerEvent::Kind::Up, finger});
            engine().RunFrames(1);
            EXPECT_FALSE(RatingDialogOpen()) << "frame " << heights.size();
            const auto* characters = game::ActiveCharacterManager::Instance();
            heights.push_back(characters->GetActiveCharacterInstance()->transform().position().y);
            if (answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (heights.size() > 60 * 60) break;  // a minute of play: the answer never came
        }
        return heights;
    };
    const std::vector<float> answered = play(true, 600);
    EXPECT_EQ(RemoteConfigManager::Instance()->thirdEventName(), "remote_third");
    // The start-up's rating prompt waited for the menu.
    EXPECT_FALSE(RemoteConfigManager::Instance()->startupSettled());
    game::GameManager::Instance()->EnterScene(game::kMenuScene);
    engine().RunFrames(3);
    EXPECT_TRUE(game::InAppReviewModel::Instance()->presenter()->isPlatformPromptOpen());
    EXPECT_TRUE(RemoteConfigManager::Instance()->startupSettled());
    EndGame();

    stub_.Hold();
    const std::vector<float> silent = play(false, answered.size());
    EXPECT_EQ(answered, silent);
}

TEST_F(LateAnswersTest, AHeadlessRunPlaysAlikeWhetherTheAnswersComeAtOnceOrAfterTheFallback) {
    // The menu played headless, its script tapping every half second: the first tap presses the
    // card's play button, the others play the level.
    game::HeadlessPlayOptions options;
    options.level = -1;
    options.until = game::HeadlessPlayOptions::Until::Frames;
    options.frames = 600;
    for (int i = 1; i < 20; ++i) {
        options.script.events.push_back({i * 0.5, game::TouchScript::Action::Down, {}});
        options.script.events.push_back({i * 0.5 + 0.1, game::TouchScript::Action::Up, {}});
    }
    auto run = [&](bool late) {
        StartGame();
        // Late: the server answers only once the game has given up waiting and taken its
        // defaults (the fallback publishes the rate-us code).
        engine::Subscription fallback(RemoteConfigManager::SetRateUsButtonBehavior,
                                      [&](int) { stub_.Release(); });
        if (!late) stub_.Release();
        std::ostringstream out, err;
        EXPECT_EQ(game::RunHeadlessPlay(options, out, err), 0) << err.str();
        EXPECT_EQ(ServicesLine(), R"({"event":"services","origin":"remote","signed_in":true})");
        EndGame();
        stub_.Hold();
        return out.str();
    };
    const std::string atOnce = run(false);
    const std::string afterTheFallback = run(true);
    EXPECT_EQ(atOnce, afterTheFallback);
    // The start-up's prompt came and was turned down before the script began.
    EXPECT_NE(atOnce.find("\"open\":false"), std::string::npos) << atOnce;
}

}  // namespace
