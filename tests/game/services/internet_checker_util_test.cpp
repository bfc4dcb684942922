// The connectivity check and the profile check on a real engine: no route means offline at once
// without the busy overlay; an address that never answers means offline once the time-out has
// passed, with the overlay hidden a frame later; checks run side by side; a restricted profile
// needs a restriction that is on and named so.
#include "game/services/internet_checker_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/net/loopback_server.h"
#include "engine/net/reachability.h"
#include "engine/net/silent_listener.h"
#include "game/save/save_fixture.h"
#include "game/scenes/presentation_ui.h"
#include "game/services/detect_profile.h"
#include "game/ui/loader_manager.h"

namespace {

using game::InternetCheckerUtil;

class InternetCheckerUtilTest : public testing_support::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        loader_ = &game::BuildBusyOverlay();
        Frames(1);
    }
    void TearDown() override {
        engine::Reachability::Override(std::nullopt);
        SaveTest::TearDown();
    }
    InternetCheckerUtil& Checker(int port, double timeout) {
        return engine::GameObject::Create("Checker").AddComponent<InternetCheckerUtil>(
            "127.0.0.1", port, timeout);
    }
    void RealFrame() {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Frames(1);
    }

    game::LoaderManager* loader_ = nullptr;
};

TEST_F(InternetCheckerUtilTest, WithoutARouteTheCheckIsOfflineAtOnceAndShowsNoOverlay) {
    engine::Reachability::Override(engine::NetworkReachability::NotReachable);
    auto check =
        Checker(testing_support::LoopbackServer::ClosedPort(), 10).IsInternetConnectionAvailable();
    EXPECT_TRUE(check->done);
    EXPECT_FALSE(check->result);
    EXPECT_FALSE(loader_->isShowing());
}

TEST_F(InternetCheckerUtilTest, AnAnsweringAddressIsOnline) {
    testing_support::LoopbackServer server;
    server.Start();
    auto online = Checker(server.port(), 10).IsInternetConnectionAvailable();
    EXPECT_TRUE(loader_->isShowing());
    for (int i = 0; i < 500 && !online->done; ++i) RealFrame();
    EXPECT_TRUE(online->result);
    RealFrame();
    EXPECT_FALSE(loader_->isShowing());
}

TEST_F(InternetCheckerUtilTest, SilenceIsOfflineAfterTheTimeOutAndTwoChecksBothEnd) {
    testing_support::SilentListener listener;
    InternetCheckerUtil& silent = Checker(listener.port(), 0.3);
    // Taken before the check starts: its time-out counts from there.
    const auto start = std::chrono::steady_clock::now();
    auto first = silent.IsInternetConnectionAvailable();
    auto second = silent.IsInternetConnectionAvailable();
    for (int i = 0; i < 2000 && !first->done; ++i) RealFrame();
    ASSERT_TRUE(first->done);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_FALSE(first->result);
    EXPECT_TRUE(loader_->isShowing());  // hidden one frame after the result
    RealFrame();
    RealFrame();
    EXPECT_TRUE(second->done);
    EXPECT_FALSE(second->result);
    EXPECT_FALSE(loader_->isShowing());
}

TEST(DetectProfileTest, OnlyASwitchedOnRestrictionOfThatNameRestrictsTheProfile) {
    struct Case {
        std::map<std::string, bool> restrictions;
        bool restricted;
    };
    const Case cases[] = {
        {{}, false},
        {{{"no_system_error_dialogs", false}}, false},
        {{{"no_system_error_dialogs", true}}, true},
        {{{"no_install_apps", true}, {"x_no_system_error_dialogs_y", true}}, true},
        {{{"no_install_apps", true}}, false},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        game::DeploymentSettings s = game::DeploymentSettings::Get();
        s.simulatedUserRestrictions = c.restrictions;
        game::DeploymentSettings::Install(s);
        auto& profile = engine::GameObject::Create("Profile").AddComponent<game::DetectProfile>();
        EXPECT_EQ(profile.IsRestrictedProfile(), c.restricted) << c.restrictions.size();
        EXPECT_EQ(game::DetectProfile::instance(), &profile);
    }
}

}  // namespace
