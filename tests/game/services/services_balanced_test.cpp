// The game against three formrun-services instances on one PostgreSQL behind haproxy, as a
// player's phone meets a deployment of many servers: it starts from the servers' values,
// signs in and its events arrive.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/formrun_services/haproxy_process.h"
#include "app/formrun_services/services_instances.h"
#include "game/services/analytics_service.h"
#include "game/services/hosted_services.h"
#include "game/services/services_fixture.h"
#include "game/ui/games_ui_manager.h"

namespace {

class ServicesBalancedTest : public testing_support::ServicesTest {
protected:
    testing_support::TempFolder folder_;
    testing_support::PostgresCluster db_;
    testing_support::Instances instances_{db_, folder_.path()};
    testing_support::HaproxyProcess balancer_{folder_.path(), instances_.ports()};
};

TEST_F(ServicesBalancedTest, TheGameOnTheBalancerStartsRemoteSignsInAndSendsItsEvents) {
    // The pictures' links name the balancer, as a deployment's values do.
    instances_.WriteValues(instances_.ValuesLinkedTo(balancer_.port()));
    const std::string linked = "127.0.0.1:" + std::to_string(balancer_.port());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        const auto v = db_.Column("SELECT values_json FROM store_values WHERE store = 'google'");
        if (!v.empty() && v[0].find(linked) != std::string::npos) break;
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "the values were not imported";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    UseServicesOn(balancer_.port());
    StartGame();
    ASSERT_TRUE(StartupDone());
    EXPECT_EQ(ServicesLine(), R"({"event":"services","origin":"remote","signed_in":true})");
    EXPECT_EQ(db_.Count("users"), 1);
    engine().world().FindObjectOfType<game::GamesUIManager>()->LogWhichLevelEntered(1);
    ASSERT_TRUE(FramesUntil([&] { return db_.Count("analytics_events") == 1; }, 10));
    EXPECT_EQ(db_.Column("SELECT name FROM analytics_events"),
              std::vector<std::string>{"CopperLane_level_played_google"});
    ASSERT_TRUE(FramesUntil([] { return game::HostedServices::Get().analytics().queued() == 0; }));
}

}  // namespace
