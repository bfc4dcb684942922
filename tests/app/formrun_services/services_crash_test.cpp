// formrun-services killed (SIGKILL) in the middle of a load, fifty times, each time at another
// point: every event it acknowledged is in the database afterwards.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <vector>

#include "app/formrun_services/services_process.h"
#include "game/save/save_fixture.h"

namespace {

using nlohmann::json;

// Checks that an acknowledged batch is durable. Each round starts a server process on an empty
// folder, lets four threads post batches as one player, kills the process once enough batches are
// acknowledged, and looks up every acknowledged id in the database file. The threads share the
// list of ids and the batch count under one mutex, and the list is read only after they have been
// joined.
constexpr int kRounds = 50;
constexpr int kClients = 4;
constexpr int kEventsPerBatch = 20;

TEST(ServicesCrash, EveryAcknowledgedEventSurvivesAKillDuringALoad) {
    // The kill point is 1 + (round * 7) % 40: 1, 8, 15, 22, 29, 36, then 3. As 7 and 40 share no
    // factor, the first 40 rounds cover each value from 1 to 40 once.
    for (int round = 0; round < kRounds; ++round) {
        testing_support::TempFolder data;
        testing_support::ServicesProcess server(data.path());
        httplib::Client signIn("127.0.0.1", server.port());
        const auto in = signIn.Post("/api/v1/auth/anonymous");
        ASSERT_TRUE(in && in->status == 200) << "round " << round;
        const httplib::Headers auth = {
            {"Authorization", "Bearer " + json::parse(in->body)["token"].get<std::string>()}};

        std::mutex mutex;
        std::condition_variable acknowledged;
        std::vector<std::string> stored;
        int batches = 0;
        // The kill comes after a different number of acknowledged batches each round.
        const int killAfter = 1 + (round * 7) % 40;
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                httplib::Client http("127.0.0.1", server.port());
                http.set_keep_alive(true);
                for (int b = 0; b < 500; ++b) {
                    json batch = {{"events", json::array()}};
                    std::vector<std::string> ids;
                    for (int i = 0; i < kEventsPerBatch; ++i) {
                        // Client, batch and index, such as 2-13-7, make the id unique among
                        // threads that share one player, so no event passes for a resend.
                        ids.push_back(std::to_string(c) + "-" + std::to_string(b) + "-" +
                                      std::to_string(i));
                        batch["events"].push_back({{"id", ids.back()}, {"name", "n"}});
                    }
                    const auto res = http.Post("/api/v1/analytics/events", auth, batch.dump(),
                                               "application/json");
                    // A batch without an answer may or may not have been stored, so its ids are
                    // not recorded and nothing is claimed about them.
                    if (!res || res->status != 200) return;  // the server is gone
                    std::lock_guard lock(mutex);
                    stored.insert(stored.end(), ids.begin(), ids.end());
                    ++batches;
                    acknowledged.notify_all();
                }
            });
        {
            std::unique_lock lock(mutex);
            acknowledged.wait(lock, [&] { return batches >= killAfter; });
        }
        server.Kill9();
        // A thread may record an answer after the kill, so the list is complete only once all have
        // ended.
        for (std::thread& t : clients) t.join();

        SQLite::Database db((data.path() / "services.db").string(), SQLite::OPEN_READONLY);
        std::set<std::string> inDatabase;
        SQLite::Statement all(db, "SELECT event_id FROM analytics_events");
        while (all.executeStep()) inDatabase.insert(all.getColumn(0).getString());
        int missing = 0;
        // Checked in one direction only: a stored event whose answer was lost in the kill is no
        // error.
        for (const std::string& id : stored) missing += inDatabase.count(id) == 0;
        ASSERT_EQ(missing, 0) << "round " << round << ": " << missing << " of " << stored.size()
                              << " acknowledged events are missing";
    }
}

}  // namespace
