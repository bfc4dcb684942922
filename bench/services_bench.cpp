// formrun-services taking analytics events from 32 concurrent loopback clients, each signed in
// and posting on a kept-alive connection: events per second, and every event counted in the
// database afterwards. One event per request is the hard case; batches of 20 are how the game
// sends them. A fresh server and data folder for every measured iteration. Like the game, a
// client sends a batch again when its answer does not come.
#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "services_server.h"

namespace {

constexpr int kClients = 32;
constexpr int kEventsPerClient = 1000;

void BM_ServerTakesEvents(benchmark::State& state) {
    const int perRequest = static_cast<int>(state.range(0));
    engine::Log::setThreshold(engine::Log::Level::Warning);
    double seconds = 0;
    long long stored = 0, sent = 0, failed = 0, resent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "formrun-bench-XXXXXX").string();
        const std::filesystem::path folder = ::mkdtemp(pattern.data());
        formrun_services::ServerOptions options;
        options.port = 0;
        options.dataDir = folder;
        options.threads = kClients + 8;
        auto server = std::make_unique<formrun_services::ServicesServer>(options);
        server->Start();
        std::atomic<long long> failures{0};
        std::atomic<long long> retries{0};
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                httplib::Client http("127.0.0.1", server->port());
                http.set_keep_alive(true);
                http.set_tcp_nodelay(true);
                auto in = http.Post("/api/v1/auth/anonymous");
                if (!in || in->status != 200) {
                    failures += kEventsPerClient;
                    return;
                }
                const httplib::Headers auth = {
                    {"Authorization",
                     "Bearer " + nlohmann::json::parse(in->body)["token"].get<std::string>()}};
                for (int e = 0; e < kEventsPerClient; e += perRequest) {
                    nlohmann::json batch = {{"events", nlohmann::json::array()}};
                    for (int k = e; k < e + perRequest; ++k)
                        batch["events"].push_back(
                            {{"id", std::to_string(c) + "-" + std::to_string(k)},
                             {"name", "Level1_level_played_google"},
                             {"params", {{"level", "Level1"}}},
                             {"time", k}});
                    // As the game does: a batch whose answer did not come is sent again, under
                    // the same ids (stored once).
                    bool stored = false;
                    for (int attempt = 0; attempt < 5 && !stored; ++attempt) {
                        if (attempt > 0) ++retries;
                        auto res = http.Post("/api/v1/analytics/events", auth, batch.dump(),
                                             "application/json");
                        stored = res && res->status == 200;
                    }
                    if (!stored) failures += perRequest;
                }
            });
        for (auto& t : clients) t.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        server->Stop();
        const std::filesystem::path db = server->databaseFile();
        server.reset();
        stored += SQLite::Database(db.string())
                      .execAndGet("SELECT COUNT(*) FROM analytics_events")
                      .getInt64();
        sent += static_cast<long long>(kClients) * kEventsPerClient;
        failed += failures;
        resent += retries;
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["events_per_s"] = static_cast<double>(sent) / seconds;
    state.counters["sent"] = static_cast<double>(sent);
    state.counters["stored"] = static_cast<double>(stored);
    state.counters["lost"] = static_cast<double>(sent - stored);
    state.counters["refused"] = static_cast<double>(failed);
    state.counters["resent_requests"] = static_cast<double>(resent);
    if (stored != sent)
        state.SkipWithError(("events were lost: " + std::to_string(sent - stored) + " of " +
                             std::to_string(sent) + ", " + std::to_string(failed) + " refused")
                                .c_str());
}
BENCHMARK(BM_ServerTakesEvents)
    ->Arg(1)
    ->Arg(20)
    ->ArgName("events_per_request")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
