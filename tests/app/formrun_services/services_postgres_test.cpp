// Three formrun-services processes on one throwaway PostgreSQL behind haproxy, under a load of
// 64 clients: an instance killed mid-load, the database restarted mid-load, an admin change
// and the values importer's death. Every wait polls with a bounded deadline.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <vector>

#include "app/formrun_services/haproxy_process.h"
#include "app/formrun_services/postgres_cluster.h"
#include "app/formrun_services/services_instances.h"
#include "game/save/save_fixture.h"

namespace {

using nlohmann::json;
using testing_support::Instances;
using testing_support::PostgresCluster;
using Clock = std::chrono::steady_clock;

constexpr int kInstances = Instances::kCount;
constexpr int kClients = 64;
constexpr int kEventsPerBatch = 20;
// A client gives up on one request after this long; the server's own waits on the database
// are shorter, so no answer may take it.
constexpr auto kRequestDeadline = std::chrono::seconds(12);
// Bounds on the waits for what must happen (never a pause for it to happen).
constexpr auto kBound = std::chrono::seconds(60);
constexpr const char* kAdminToken = Instances::kAdminToken;
constexpr const char* kProduction = "6c1f4a52-9d3e-4b7a-8f21-3a5e0c9b7d14";

// Polls `done` until it holds or `bound` passes; whether it held.
template <class Done>
bool Within(std::chrono::milliseconds bound, Done done) {
    const auto until = Clock::now() + bound;
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::unique_ptr<httplib::Client> Client(int port) {
    auto http = std::make_unique<httplib::Client>("127.0.0.1", port);
    http->set_connection_timeout(2);
    http->set_read_timeout(
        std::chrono::duration_cast<std::chrono::seconds>(kRequestDeadline).count());
    http->set_keep_alive(true);
    return http;
}

// 64 players posting batches of events through one port, each batch sent again (same ids)
// until it is acknowledged. What was acknowledged, and how each answer went, is kept.
class Load {
public:
    Load(int port, int batchesPerClient) {
        for (int c = 0; c < kClients; ++c)
            clients_.emplace_back(
                [this, port, batchesPerClient, c] { Play(port, batchesPerClient, c); });
    }
    ~Load() { Join(); }
    void Join() {
        for (std::thread& t : clients_)
            if (t.joinable()) t.join();
    }
    // Waits (bounded) until `n` batches more than now are acknowledged.
    bool AcknowledgedMore(int n) {
        std::unique_lock lock(mutex_);
        const int target = batches_ + n;
        return changed_.wait_for(lock, kBound, [&] { return batches_ >= target || failed_; }) &&
               !failed_;
    }
    int refused() const { return refused_; }
    bool failed() const { return failed_; }
    std::chrono::milliseconds slowest() const { return std::chrono::milliseconds(slowestMs_); }
    const std::vector<std::pair<std::string, json>>& acknowledged() const { return acknowledged_; }

    static json Batch(int client, int batch) {
        json b = {{"events", json::array()}};
        for (int i = 0; i < kEventsPerBatch; ++i)
            b["events"].push_back({{"id", std::to_string(client) + "-" + std::to_string(batch) +
                                              "-" + std::to_string(i)},
                                   {"name", "level_end"}});
        return b;
    }

private:
    // Sends until the answer is 200 (bounded); the last answer.
    httplib::Result Send(httplib::Client& http, const std::string& path,
                         const httplib::Headers& headers, const std::string& body) {
        const auto until = Clock::now() + kBound;
        for (;;) {
            const auto start = Clock::now();
            httplib::Result res = http.Post(path, headers, body, "application/json");
            const long long ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            for (long long seen = slowestMs_;
                 ms > seen && !slowestMs_.compare_exchange_weak(seen, ms);) {
            }
            if (res && res->status == 200) return res;
            if (res && res->status == 503) ++refused_;
            if (Clock::now() > until) return res;
            // What a game does: wait a little, then send the same again.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    void Play(int port, int batchesPerClient, int c) {
        auto http = Client(port);
        const auto in = Send(*http, "/api/v1/auth/anonymous", {}, "");
        if (!in || in->status != 200) return Fail();
        const httplib::Headers auth = {
            {"Authorization", "Bearer " + json::parse(in->body)["token"].get<std::string>()}};
        for (int b = 0; b < batchesPerClient; ++b) {
            const json batch = Batch(c, b);
            const auto res = Send(*http, "/api/v1/analytics/events", auth, batch.dump());
            if (!res || res->status != 200) return Fail();
            std::lock_guard lock(mutex_);
            acknowledged_.emplace_back(auth.begin()->second, batch);
            ++batches_;
            changed_.notify_all();
        }
    }
    void Fail() {
        std::lock_guard lock(mutex_);
        failed_ = true;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    int batches_ = 0;
    bool failed_ = false;
    std::atomic<int> refused_{0};
    std::atomic<long long> slowestMs_{0};
    std::vector<std::pair<std::string, json>> acknowledged_;
    std::vector<std::thread> clients_;
};

class ServicesPostgres : public testing::Test {
protected:
    // Every acknowledged event is stored, and once: the table holds exactly those.
    void ExpectEveryAcknowledgedEventOnce(const Load& load) {
        std::set<std::string> sent;
        for (const auto& [auth, batch] : load.acknowledged())
            for (const json& e : batch["events"])
                sent.insert(auth + "/" + e["id"].get<std::string>());
        EXPECT_EQ(db_.Count("analytics_events"), static_cast<long long>(sent.size()));
        EXPECT_EQ(std::stoll(db_.Column("SELECT COUNT(DISTINCT (user_id, event_id)) FROM "
                                        "analytics_events")
                                 .at(0)),
                  static_cast<long long>(sent.size()));
    }
    bool Ready(int port) {
        const auto res = Client(port)->Get("/api/v1/health");
        return res && res->status == 200;
    }

    testing_support::TempFolder folder_;
    PostgresCluster db_;
    Instances instances_{db_, folder_.path()};
    testing_support::HaproxyProcess balancer_{folder_.path(), instances_.ports()};
};

TEST_F(ServicesPostgres, AnInstanceKilledMidLoadLosesAndDoublesNothing) {
    constexpr int kBatches = 12;
    Load load(balancer_.port(), kBatches);
    ASSERT_TRUE(load.AcknowledgedMore(2 * kClients));
    instances_[1].Kill9();
    ASSERT_TRUE(load.AcknowledgedMore(2 * kClients));
    instances_.Start(1);
    load.Join();
    ASSERT_FALSE(load.failed());
    ASSERT_EQ(load.acknowledged().size(), static_cast<std::size_t>(kClients * kBatches));
    ExpectEveryAcknowledgedEventOnce(load);

    // The same batches sent again, to each instance: acknowledged, and nothing new.
    for (int i = 0; i < kInstances; ++i) {
        const auto& [auth, batch] = load.acknowledged()[static_cast<std::size_t>(i)];
        const auto res = Client(instances_.ports()[i])
                             ->Post("/api/v1/analytics/events", {{"Authorization", auth}},
                                    batch.dump(), "application/json");
        ASSERT_TRUE(res && res->status == 200);
        EXPECT_EQ(json::parse(res->body)["new"], 0);
    }
    ExpectEveryAcknowledgedEventOnce(load);
}

TEST_F(ServicesPostgres, TheDatabaseRestartedMidLoadGets503ThenEveryInstanceServesAgain) {
    constexpr int kBatches = 10;
    Load load(balancer_.port(), kBatches);
    ASSERT_TRUE(load.AcknowledgedMore(kClients));
    db_.Stop();
    // Meanwhile every instance says so, at once, and refuses with 503 and a time to come back.
    for (int port : instances_.ports()) {
        const auto health = Client(port)->Get("/api/v1/health");
        ASSERT_TRUE(health);
        EXPECT_EQ(health->status, 503);
        EXPECT_EQ(json::parse(health->body)["status"], "database unreachable");
        const auto res = Client(port)->Post("/api/v1/auth/anonymous");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 503);
        EXPECT_EQ(res->get_header_value("Retry-After"), "1");
    }
    db_.Start();
    const auto back = Clock::now();
    for (int port : instances_.ports())
        EXPECT_TRUE(Within(std::chrono::seconds(5), [&] { return Ready(port); }));
    EXPECT_LE(Clock::now() - back, std::chrono::seconds(5));
    load.Join();
    ASSERT_FALSE(load.failed());
    EXPECT_GT(load.refused(), 0);
    EXPECT_LT(load.slowest(), kRequestDeadline);
    ASSERT_EQ(load.acknowledged().size(), static_cast<std::size_t>(kClients * kBatches));
    ExpectEveryAcknowledgedEventOnce(load);
}

TEST_F(ServicesPostgres, AnAdminChangeIsServedByEveryInstanceAndTheImporterIsReplaced) {
    auto http = Client(balancer_.port());
    const auto in = http->Post("/api/v1/auth/anonymous");
    ASSERT_TRUE(in && in->status == 200);
    const httplib::Headers auth = {
        {"Authorization", "Bearer " + json::parse(in->body)["token"].get<std::string>()}};
    const auto served = [&](int port, const json& values) {
        const auto res = Client(port)->Post(
            "/api/v1/config", auth,
            json{{"environmentId", kProduction}, {"store", "google"}}.dump(), "application/json");
        return res && res->status == 200 && json::parse(res->body)["values"] == values;
    };

    const json changed = {{"google_eventname", "cross_winter"}};
    const auto put = Client(instances_.ports()[0])
                         ->Put(std::string("/api/v1/admin/config/") + kProduction + "/google",
                               {{"Authorization", std::string("Bearer ") + kAdminToken}},
                               json{{"values", changed}}.dump(), "application/json");
    ASSERT_TRUE(put && put->status == 200);
    for (int port : instances_.ports())
        EXPECT_TRUE(Within(std::chrono::seconds(2), [&] { return served(port, changed); }));

    // The importer dies; another takes its place and imports the next version of the file.
    int importer = -1;
    ASSERT_TRUE(Within(kBound, [&] { return (importer = instances_.Importer()) >= 0; }));
    instances_[importer].Kill9();
    json values = instances_.values();
    values["environments"][0]["stores"]["google"]["google_eventname"] = "cross_summer";
    instances_.WriteValues(values);
    int next = -1;
    ASSERT_TRUE(Within(kBound, [&] { return (next = instances_.Importer()) >= 0; }));
    EXPECT_NE(next, importer);
    for (int i = 0; i < kInstances; ++i) {
        if (i == importer) continue;
        EXPECT_TRUE(Within(kBound, [&] {
            return served(instances_.ports()[i], values["environments"][0]["stores"]["google"]);
        }));
    }
}

}  // namespace
