// What a server can send the game, and what the game makes of it: a configuration it refuses
// whole (and keeps the cache it had), values it bounds (an unknown rate-us code, event names of
// any length and bytes), and answers to an analytics batch that do not say the batch was
// accepted, which leave it queued. Each case is one run against the test's own server.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/net/loopback_server.h"
#include "engine/storage/storage.h"
#include "game/services/analytics_service.h"
#include "game/services/hosted_services.h"
#include "game/services/remote_config_manager.h"
#include "game/services/remote_config_service.h"
#include "game/services/services_fixture.h"
#include "game/services/stub_services.h"
#include "game/state/game_manager.h"

namespace {

using game::RemoteConfigManager;
using nlohmann::json;

// What an earlier run left: a cached configuration and events not yet sent.
class ServerAnswersTest : public testing_support::ServicesTest {
protected:
    static constexpr int kQueued = 5;

    void TearDown() override {
        EndGame();
        ServicesTest::TearDown();
        server_.Stop();
    }
    void Start() {
        server_.Start();
        UseServicesOn(server_.port());
    }
    std::string Cache() const {
        std::ifstream in(dataFolder() / game::RemoteConfigService::kCacheFile);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void SeedCache() {
        const json cache = {
            {"version", 1},
            {"environmentId", game::DeploymentSettings::Get().remoteConfigEnvironmentId},
            {"store", "google"},
            {"values", {{"google_thirdevent", "cached_third"}}}};
        std::ofstream(dataFolder() / game::RemoteConfigService::kCacheFile) << cache.dump();
    }
    void SeedQueue() {
        json queue = json::array();
        for (int i = 0; i < kQueued; ++i)
            queue.push_back({{"id", "id-" + std::to_string(i)},
                             {"name", "Daybreak_level_played_google"},
                             {"params", {{"level", "Daybreak"}}},
                             {"time", i}});
        std::ofstream(dataFolder() / game::AnalyticsService::kQueueFile) << queue.dump();
    }
    std::string Saved(const std::string& key) {
        return engine().Use<engine::Storage>().preferences().GetString(key).value_or("<none>");
    }

    testing_support::LoopbackServer server_;
    testing_support::StubServices stub_{server_.server()};
};

// A configuration answer of these values.
std::string Values(const json& values) {
    return json{{"values", values}}.dump();
}
// One whose second value nests 80,000 deep: 160 KB, under the answer's cap.
std::string DeepValue() {
    return R"({"values":{"google_thirdevent":"remote_third","google_deep":)" +
           std::string(80000, '[') + std::string(80000, ']') + "}}";
}

struct ConfigCase {
    const char* name;
    std::function<std::string()> answer;  // the configuration answer's body
    bool cached;                          // an earlier run left a cache
    const char* origin;
    std::string third;   // the third event name the game reads (and saves)
    int rateUs;          // the rate-us code it reads
    const char* logged;  // what the log says; null: nothing is refused
};

void PrintTo(const ConfigCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigAnswersTest : public ServerAnswersTest,
                          public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigAnswersTest, TheGameReadsWhatItCanTrustAndSaysWhatItRefused) {
    const ConfigCase& c = GetParam();
    stub_.config.body = c.answer();
    Start();
    if (c.cached) SeedCache();
    const std::string before = Cache();
    testing::internal::CaptureStderr();
    StartGame();
    const bool done = StartupDone();
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(done);
    EXPECT_NE(ServicesLine().find(std::string("\"origin\":\"") + c.origin + "\""),
              std::string::npos)
        << ServicesLine();
    const RemoteConfigManager& remote = *RemoteConfigManager::Instance();
    EXPECT_EQ(remote.thirdEventName(), c.third);
    EXPECT_EQ(remote.FetchedRateUsBehavior(), c.rateUs);
    EXPECT_EQ(game::GameManager::Instance()->RateUsButtonBehavior(), c.rateUs);
    if (c.logged) {
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    } else {
        EXPECT_EQ(log.find("remote value"), std::string::npos) << log;
    }
    if (std::string(c.origin) == "remote")
        EXPECT_EQ(Saved("ThirdLogEvent"), c.third);  // the variant report's name, as read
    else
        EXPECT_EQ(Cache(), before);  // nothing refused is cached
    EndGame();
    // The next run starts as well (a refused answer never ends up where it is read again).
    server_.Stop();
    StartGame();
    ASSERT_TRUE(StartupDone());
}

const std::string kLongName(100 << 10, 'n');

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, ConfigAnswersTest,
    ::testing::Values(
        ConfigCase{"DeepValueWithACache", DeepValue, true, "cached", "cached_third", -1,
                   "nested more than 64 deep"},
        ConfigCase{"DeepValueWithoutACache", DeepValue, false, "default", "", -1,
                   "nested more than 64 deep"},
        ConfigCase{"BrokenText", [] { return std::string(R"({"values":{"google_thirdevent":)"); },
                   true, "cached", "cached_third", -1,
                   "the configuration answer is not valid JSON"},
        ConfigCase{"RateUsSeven",
                   [] {
                       return Values({{"google_rateusbuttonbehavior", 7}});
                   },
                   false, "remote", "", -1, "7 is no rate-us behaviour"},
        ConfigCase{"RateUsLowest",
                   [] {
                       return Values({{"google_rateusbuttonbehavior", -2147483648LL}});
                   },
                   false, "remote", "", -1, "-2147483648 is no rate-us behaviour"},
        ConfigCase{"RateUsTwo",
                   [] {
                       return Values({{"google_rateusbuttonbehavior", 2}});
                   },
                   false, "remote", "", 2, nullptr},
        ConfigCase{"AHundredKilobyteName",
                   [] {
                       return Values({{"google_thirdevent", std::string(100 << 10, 'n')}});
                   },
                   false, "remote", std::string(100, 'n'), -1, "cut from 102400 to 100 bytes"},
        ConfigCase{"ANameCutInsideACharacter",
                   [] {
                       return Values({{"google_thirdevent", std::string(99, 'n') + "\xC3\xA9"}});
                   },
                   false, "remote", std::string(99, 'n'), -1, "cut from 101 to 99 bytes"},
        ConfigCase{"NamesWithANulAndALineBreak",
                   [] {
                       return Values({{"google_thirdevent", std::string("rate\0prompt", 11)},
                                      {"google_eventname", "cross\nspring"}});
                   },
                   false, "remote", "rateprompt", -1,
                   "google_thirdevent: control characters removed"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

struct BatchCase {
    const char* name;
    testing_support::StubServices::Answer answer;  // an empty body: the services' own
    bool stored;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchAnswersTest : public ServerAnswersTest,
                         public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchAnswersTest, ABatchLeavesTheQueueOnlyWhenTheAnswerSaysItWasAccepted) {
    const BatchCase& c = GetParam();
    stub_.batches = c.answer;
    Start();
    SeedQueue();
    StartGame();
    ASSERT_TRUE(StartupDone());
    game::AnalyticsService& analytics = game::HostedServices::Get().analytics();
    ASSERT_TRUE(FramesUntil([&] { return stub_.batchesAnswered > 0 && !analytics.sending(); }));
    EXPECT_EQ(analytics.queued(), c.stored ? 0u : std::size_t{kQueued});

    // A new event gets 128 random bits of its own, in the form of a UUID.
    analytics.LogEvent("Daybreak_level_played_google", "level", "Daybreak");
    EndGame();
    std::ifstream in(dataFolder() / game::AnalyticsService::kQueueFile);
    const json queue = json::parse(in);
    ASSERT_EQ(queue.size(), c.stored ? 1u : std::size_t{kQueued + 1});
    EXPECT_TRUE(std::regex_match(queue.back()["id"].get<std::string>(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
                                            "[0-9a-f]{12}")))
        << queue.back()["id"];
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, BatchAnswersTest,
    ::testing::Values(BatchCase{"TheServicesAcceptingAll", {}, true},
                      BatchCase{"ACaptivePortalPage",
                                {200, "<html>Sign in to the network</html>", "text/html"},
                                false},
                      BatchCase{"AnEmptyObject", {200, "{}"}, false},
                      BatchCase{"PartOfTheBatch", {200, R"({"accepted":4,"new":4})"}, false},
                      BatchCase{"AcceptedAsText", {200, R"({"accepted":"5"})"}, false},
                      BatchCase{"MoreThanSent", {200, R"({"accepted":6})"}, false},
                      BatchCase{"AServerError", {500, R"({"accepted":5})"}, false}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

}  // namespace
