// Analytics as a player's runs produce them: level-played events logged while the services are
// away are kept across runs and arrive once a later run is signed in; the game's own tracker
// posts its encrypted documents; the document stays valid JSON whatever the values hold.
#include "game/services/analytics_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/formrun_services/services_server_fixture.h"
#include "engine/net/loopback_server.h"
#include "game/services/analytics_request.h"
#include "game/services/hosted_services.h"
#include "game/services/services_fixture.h"
#include "game/ui/games_ui_manager.h"

namespace {

using nlohmann::json;

// One server_ lives as long as the test, across every StartGame and EndGame in it, so rows stored
// during one run can still be counted in the next.
class AnalyticsServiceTest : public testing_support::ServicesTest {
protected:
    game::GamesUIManager& Cards() {
        return *engine().world().FindObjectOfType<game::GamesUIManager>();
    }
    // Parses without exceptions. A missing or damaged file gives a discarded value, which equals
    // no array and has not the expected size, so the caller's expectation fails instead of the
    // test throwing.
    json QueueFile() {
        std::ifstream in(dataFolder() / game::AnalyticsService::kQueueFile);
        return json::parse(in, nullptr, false);
    }
    testing_support::ServicesServerFixture server_;
};

TEST_F(AnalyticsServiceTest, EventsLoggedOfflineAreKeptAndSentByALaterRunIntact) {
    UseServicesOn(testing_support::LoopbackServer::ClosedPort());
    StartGame();
    ASSERT_TRUE(StartupDone());
    Cards().LogWhichLevelEntered(1);  // "Copper Lane"
    Cards().LogWhichLevelEntered(0);
    // The predicate never holds, so frames run for the whole 0.2 seconds and a send gets its
    // chance to fail before the queue is counted.
    FramesUntil([] { return false; }, 0.2);
    EXPECT_EQ(game::HostedServices::Get().analytics().queued(), 2u);
    EndGame();
    ASSERT_EQ(QueueFile().size(), 2u);

    UseServicesOn(server_.server().port());
    StartGame();
    ASSERT_TRUE(StartupDone());
    ASSERT_TRUE(FramesUntil([&] { return server_.Count("analytics_events") == 2; }, 10));
    // Sorting by name after client_time keeps the order fixed when both events carry the same
    // time: CopperLane comes before Daybreak either way.
    EXPECT_EQ(server_.Column("SELECT name || ' ' || params_json FROM analytics_events ORDER BY "
                             "client_time, name"),
              (std::vector<std::string>{R"(CopperLane_level_played_google {"level":"CopperLane"})",
                                        R"(Daybreak_level_played_google {"level":"Daybreak"})"}));
    // A stored row does not prove that the game has handled the reply, so the queue must be seen
    // empty before the run ends and its file is read.
    ASSERT_TRUE(FramesUntil([] { return game::HostedServices::Get().analytics().queued() == 0; }));
    EndGame();
    EXPECT_EQ(QueueFile(), json::array());

    // The game's own tracker: one encrypted document per level entered, while online.
    StartGame();
    ASSERT_TRUE(StartupDone());
    // The server keeps documents from before, so only growth by exactly one from this baseline
    // counts.
    const int before = server_.Count("collection_documents");
    Cards().LogWhichLevelEntered(1);
    ASSERT_TRUE(FramesUntil([&] { return server_.Count("collection_documents") == before + 1; }));
}

TEST(AnalyticsRequestTest, OrdinaryValuesKeepTheWireFormatAndAnyValueStaysValidJson) {
    struct Case {
        const char* name;
        game::AnalyticsRequest request;
        const char* document;
    };
    // Numbers and flags are written as strings: 1 becomes "1" and true becomes "True". Apostrophes
    // and backslashes in values are dropped, quotes in keys and line breaks are escaped, so
    // C:\path's, a break and end become C:paths\nend. The lone byte 0xFF becomes the replacement
    // character EF BF BD.
    const Case cases[] = {
        {"text and a number",
         {"E", {{"a", std::string("b")}, {"c", std::int64_t{1}}}},
         R"({"eventName":"E","custom_params":{"a":"b","c":"1"}})"},
        {"flags",
         {"F", {{"on", true}, {"off", false}}},
         R"({"eventName":"F","custom_params":{"on":"True","off":"False"}})"},
        {"a quote, a backslash, an apostrophe and a line break",
         {"it's", {{"say \"hi\"", std::string("C:\\path's\nend")}}},
         R"({"eventName":"its","custom_params":{"say \"hi\"":"C:paths\nend"}})"},
        {"no properties", {"G", {}}, R"({"eventName":"G","custom_params":{}})"},
        {"a broken character",
         {"H", {{"k", std::string("a\xff")}}},
         "{\"eventName\":\"H\",\"custom_params\":{\"k\":\"a\xEF\xBF\xBD\"}}"},
    };
    for (const Case& c : cases) {
        const std::string doc = c.request.ToJson();
        EXPECT_EQ(doc, c.document) << c.name;
        EXPECT_FALSE(json::parse(doc, nullptr, false).is_discarded()) << c.name;
    }
}

}  // namespace
