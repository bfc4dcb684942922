// formrun-services under load and abuse, the server in a child process and the load from this
// one, over loopback:
//   - events per second and request latency (p50, p99, max) with 32 and 256 clients sending
//     batches of 20 on kept-alive connections, with every commit synced to the disk (durable)
//     and without (the cost of durability);
//   - 512 players whose connection stays open 2.5 s after each request: their latency;
//   - a normal request's time with 2,000 idle sockets and 64 slow clients holding the server;
//   - the server's peak memory growth under each body attack;
//   - 64 clients on 1, 2 or 3 servers sharing one PostgreSQL (clients spread over the servers as
//     a balancer would), batches of 20 and of 1, beside the SQLite default on one server.
// Quotas are switched off (the load comes from one address); each benchmark gets a fresh server
// and data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/formrun_services/postgres_cluster.h"
#include "app/formrun_services/raw_http_client.h"
#include "app/formrun_services/services_process.h"

namespace {

using nlohmann::json;
using testing_support::RawHttpClient;
using Clock = std::chrono::steady_clock;

constexpr int kEventsPerBatch = 20;

// A fresh data folder with the server's settings file in it.
class BenchServer {
public:
    // `database` empty: the SQLite default in the data folder.
    explicit BenchServer(bool durable, const std::string& database = "") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "formrun-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        const json off = {{"count", 0}, {"seconds", 60}};
        const json settings = {{"version", 1},
                               {"quotas",
                                {{"signUpsPerAddress", off},
                                 {"reviewsPerAddress", off},
                                 {"eventsPerPlayer", off},
                                 {"eventsPerAddress", off},
                                 {"documentsPerPlayer", off},
                                 {"documentsPerAddress", off}}},
                               {"storage", {{"durable", durable}}}};
        std::ofstream(folder_ / "settings.json") << settings.dump();
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        process_ = std::make_unique<testing_support::ServicesProcess>(
            folder_ / "data",
            database.empty()
                ? std::vector<std::string>{"--settings", (folder_ / "settings.json").string()}
                : std::vector<std::string>{"--settings", (folder_ / "settings.json").string(),
                                           "--database", database});
    }
    ~BenchServer() {
        process_.reset();
        std::filesystem::remove_all(folder_);
    }

    int port() const { return process_->port(); }
    long long StoredEvents() const {
        return SQLite::Database((folder_ / "data" / "services.db").string())
            .execAndGet("SELECT COUNT(*) FROM analytics_events")
            .getInt64();
    }
    // The server's peak resident memory so far, in MB.
    double PeakMb() const {
        std::ifstream status("/proc/" + std::to_string(process_->pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        return 0;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<testing_support::ServicesProcess> process_;
};

std::string Request(const std::string& method, const std::string& path, const std::string& token,
                    const std::string& body) {
    return method + " " + path + " HTTP/1.1\r\nHost: bench\r\n" +
           (token.empty() ? "" : "Authorization: Bearer " + token + "\r\n") +
           "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

std::string SignIn(RawHttpClient& http) {
    http.Send(Request("POST", "/api/v1/auth/anonymous", "", ""));
    const RawHttpClient::Answer a = http.Read();
    return a.status == 200 ? json::parse(a.body)["token"].get<std::string>() : "";
}

std::string Batch(int client, int batch, int size = kEventsPerBatch) {
    json events = json::array();
    for (int k = 0; k < size; ++k)
        events.push_back(
            {{"id", std::to_string(client) + "-" + std::to_string(batch) + "-" + std::to_string(k)},
             {"name", "Level1_level_played_google"},
             {"params", {{"level", "Level1"}}},
             {"time", batch}});
    return json({{"events", events}}).dump();
}

// Latencies in milliseconds, gathered from every client.
struct Latencies {
    std::mutex mutex;
    std::vector<double> all;
    void Add(const std::vector<double>& some) {
        std::lock_guard lock(mutex);
        all.insert(all.end(), some.begin(), some.end());
    }
    void Report(benchmark::State& state) {
        std::sort(all.begin(), all.end());
        if (all.empty()) return;
        const auto at = [&](double q) {
            return all[std::min(all.size() - 1, static_cast<std::size_t>(q * all.size()))];
        };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = all.back();
        state.counters["requests"] = static_cast<double>(all.size());
    }
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Each client posts `batches` batches of `size` events on its own connection, one after another
// as fast as the server answers; their latencies go to `latencies`. Returns the seconds it took.
double PostBatches(std::vector<std::unique_ptr<RawHttpClient>>& connections,
                   const std::vector<std::string>& tokens, int batches, int size,
                   Latencies& latencies, std::atomic<long long>& refused) {
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (std::size_t c = 0; c < connections.size(); ++c)
        threads.emplace_back([&, c] {
            std::vector<double> mine;
            for (int b = 0; b < batches; ++b) {
                const std::string request = Request("POST", "/api/v1/analytics/events", tokens[c],
                                                    Batch(static_cast<int>(c), b, size));
                const auto sent = Clock::now();
                connections[c]->Send(request);
                if (connections[c]->Read().status != 200) ++refused;
                mine.push_back(Ms(Clock::now() - sent));
            }
            latencies.Add(mine);
        });
    for (std::thread& t : threads) t.join();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Clients x batches of 20 events each, as fast as the server answers.
void BM_ServerTakesEvents(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const bool durable = state.range(1) != 0;
    const int batches = 6400 / clients;
    for (auto _ : state) {
        state.PauseTiming();
        BenchServer server(durable);
        Latencies latencies;
        std::atomic<long long> refused{0};
        std::vector<std::unique_ptr<RawHttpClient>> connections;
        std::vector<std::string> tokens;
        for (int c = 0; c < clients; ++c) {
            connections.push_back(std::make_unique<RawHttpClient>(server.port()));
            tokens.push_back(SignIn(*connections.back()));
        }
        state.ResumeTiming();
        const double seconds =
            PostBatches(connections, tokens, batches, kEventsPerBatch, latencies, refused);
        state.PauseTiming();
        const long long sent = static_cast<long long>(clients) * batches * kEventsPerBatch;
        state.counters["events_per_s"] = static_cast<double>(sent) / seconds;
        state.counters["lost"] = static_cast<double>(sent - server.StoredEvents());
        state.counters["refused"] = static_cast<double>(refused);
        latencies.Report(state);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ServerTakesEvents)
    ->ArgNames({"clients", "durable"})
    ->Args({32, 1})
    ->Args({256, 1})
    ->Args({32, 0})
    ->Args({256, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Players whose game keeps the connection open 2.5 s after each request, all of them connected
// at once (their requests spread over the pause, as players' are).
void BM_IdleBetweenRequests(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    constexpr int kRequests = 4;
    for (auto _ : state) {
        BenchServer server(true);
        Latencies latencies;
        std::vector<std::thread> threads;
        for (int p = 0; p < players; ++p)
            threads.emplace_back([&, p] {
                // Players come at their own moments, spread over one pause.
                std::this_thread::sleep_for(std::chrono::microseconds(2'500'000LL * p / players));
                RawHttpClient http(server.port());
                std::vector<double> mine;
                auto sent = Clock::now();
                const std::string token = SignIn(http);
                mine.push_back(Ms(Clock::now() - sent));
                for (int r = 0; r < kRequests; ++r) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                    sent = Clock::now();
                    http.Send(Request("POST", "/api/v1/analytics/events", token, Batch(p, r)));
                    http.Read();
                    mine.push_back(Ms(Clock::now() - sent));
                }
                latencies.Add(mine);
            });
        for (std::thread& t : threads) t.join();
        latencies.Report(state);
    }
}
BENCHMARK(BM_IdleBetweenRequests)
    ->ArgName("players")
    ->Arg(128)
    ->Arg(512)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A normal request while 2,000 sockets sit idle and 64 clients send a header byte at a time.
void BM_AnswerBesideIdleAndSlowSockets(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchServer server(true);
        std::vector<std::unique_ptr<RawHttpClient>> idle;
        for (int i = 0; i < 2000; ++i)
            idle.push_back(std::make_unique<RawHttpClient>(server.port()));
        std::vector<std::unique_ptr<RawHttpClient>> slow;
        for (int i = 0; i < 64; ++i) {
            slow.push_back(std::make_unique<RawHttpClient>(server.port()));
            slow.back()->Send("G");
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        RawHttpClient http(server.port());
        const std::string token = SignIn(http);
        http.Send(Request("POST", "/api/v1/analytics/events", token, Batch(0, 0)));
        const int status = http.Read().status;
        state.counters["answer_ms"] = Ms(Clock::now() - start);
        state.counters["status"] = status;
        state.counters["connections_held"] = static_cast<double>(idle.size() + slow.size());
    }
}
BENCHMARK(BM_AnswerBesideIdleAndSlowSockets)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The server's peak memory growth while one client sends each attack.
void BM_BodyAttack(benchmark::State& state) {
    const int attack = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchServer server(true);
        RawHttpClient warm(server.port());
        const std::string token = SignIn(warm);
        const double before = server.PeakMb();
        RawHttpClient http(server.port());
        std::size_t sent = 0;
        int status = 0;
        if (attack == 0) {  // 300 MB chunked to the events endpoint
            http.Send("POST /api/v1/analytics/events HTTP/1.1\r\nAuthorization: Bearer " + token +
                      "\r\nTransfer-Encoding: chunked\r\n\r\n");
            const std::string chunk = "100000\r\n" + std::string(1 << 20, '[') + "\r\n";
            while (sent < (300u << 20) && http.Send(chunk)) sent += 1 << 20;
            status = http.Read().status;
        } else if (attack == 1) {               // a gzip body that would inflate to 600 MB
            std::string body(600 << 10, '\0');  // what such a bomb weighs compressed
            body[0] = '\x1f';
            body[1] = '\x8b';
            http.Send(
                "POST /api/v1/analytics/events HTTP/1.1\r\nContent-Encoding: gzip\r\n"
                "Content-Length: " +
                std::to_string(body.size()) + "\r\n\r\n");
            http.Send(body);
            sent = body.size();
            status = http.Read().status;
        } else {  // 2,700 byte ranges of one picture, on 20 connections at once
            std::string ranges = "bytes=0-0";
            for (int i = 1; i < 2700; ++i) ranges += ",0-0";
            std::vector<std::thread> threads;
            std::atomic<int> last{0};
            for (int c = 0; c < 20; ++c)
                threads.emplace_back([&] {
                    RawHttpClient one(server.port());
                    one.Send("GET /api/v1/pictures/cross-promo-spring.png HTTP/1.1\r\nRange: " +
                             ranges + "\r\n\r\n");
                    last = one.Read().status;
                });
            for (std::thread& t : threads) t.join();
            status = last;
        }
        state.counters["rss_growth_mb"] = server.PeakMb() - before;
        state.counters["sent_mb"] = static_cast<double>(sent) / (1 << 20);
        state.counters["status"] = status;
    }
}
BENCHMARK(BM_BodyAttack)
    ->ArgName("attack_chunked_gzip_ranges")
    ->DenseRange(0, 2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// 64 clients, each on its own kept-alive connection to one of the servers, sending batches as
// fast as they are answered; every commit synced to the disk on both databases. `instances` 0:
// one server on the SQLite default; 1 to 3: that many on one PostgreSQL.
void BM_InstancesTakeEvents(benchmark::State& state) {
    constexpr int kClients = 64;
    const int instances = static_cast<int>(state.range(0));
    const int batch = static_cast<int>(state.range(1));
    const int batches = batch == 1 ? 200 : 50;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<testing_support::PostgresCluster> db;
        if (instances > 0) db = std::make_unique<testing_support::PostgresCluster>(true);
        std::vector<std::unique_ptr<BenchServer>> servers;
        for (int i = 0; i < std::max(1, instances); ++i)
            servers.push_back(std::make_unique<BenchServer>(true, db ? db->url() : ""));
        Latencies latencies;
        std::atomic<long long> refused{0};
        std::vector<std::unique_ptr<RawHttpClient>> connections;
        std::vector<std::string> tokens;
        for (int c = 0; c < kClients; ++c) {
            connections.push_back(std::make_unique<RawHttpClient>(
                servers[static_cast<std::size_t>(c) % servers.size()]->port()));
            tokens.push_back(SignIn(*connections.back()));
        }
        state.ResumeTiming();
        const double seconds = PostBatches(connections, tokens, batches, batch, latencies, refused);
        state.PauseTiming();
        const long long sent = static_cast<long long>(kClients) * batches * batch;
        state.counters["events_per_s"] = static_cast<double>(sent) / seconds;
        state.counters["lost"] = static_cast<double>(
            sent - (db ? db->Count("analytics_events") : servers.front()->StoredEvents()));
        state.counters["refused"] = static_cast<double>(refused);
        latencies.Report(state);
        connections.clear();
        servers.clear();
        db.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstancesTakeEvents)
    ->ArgNames({"instances", "batch"})
    ->ArgsProduct({{0, 1, 2, 3}, {20, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
