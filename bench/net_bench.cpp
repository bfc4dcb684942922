// CPU the HTTP layer takes from one frame while 20 requests are in flight: each frame's Pump,
// measured on the main thread's CPU clock (the server's threads are not counted). Two cases: the
// server holds every answer back (waiting), and it streams a small chunk to each every 10 ms
// (receiving).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/net/loopback_server.h"

namespace {

constexpr int kInFlight = 20;

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_PumpWith20InFlight(benchmark::State& state) {
    const bool streaming = state.range(0) != 0;
    std::atomic<bool> stopping{false};
    testing_support::LoopbackServer server;
    server.server().new_task_queue = [] { return new httplib::ThreadPool(kInFlight + 4); };
    server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (stopping) return false;
            return streaming ? sink.write("0123456789abcdef", 16) : true;
        });
    });
    server.Start();

    engine::HttpClient client;
    std::vector<std::shared_ptr<engine::HttpCall>> calls;
    for (int i = 0; i < kInFlight; ++i) {
        engine::HttpRequest request = engine::HttpRequest::Get(server.Url("/slow"));
        request.timeoutSeconds = 3600;
        calls.push_back(client.Send(request));
    }
    // Let every connection open before measuring.
    for (int i = 0; i < 100; ++i) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::vector<double> micros;
    for (auto _ : state) {
        const double start = ThreadCpuMicros();
        client.Pump();
        micros.push_back(ThreadCpuMicros() - start);
        std::this_thread::sleep_for(std::chrono::microseconds(16667 / 8));  // a frame's pace
    }
    if (client.inFlight() != kInFlight) state.SkipWithError("a request ended early");
    std::sort(micros.begin(), micros.end());
    state.counters["median_cpu_us"] = micros[micros.size() / 2];
    state.counters["p99_cpu_us"] = micros[micros.size() * 99 / 100];
    state.counters["in_flight"] = static_cast<double>(client.inFlight());
    stopping = true;
    for (auto& c : calls) c->Cancel();
    server.Stop();
}
BENCHMARK(BM_PumpWith20InFlight)->Arg(0)->Arg(1)->ArgName("streaming")->Iterations(2000);

}  // namespace
