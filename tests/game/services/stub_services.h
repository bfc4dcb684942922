#pragma once
// The services' protocol as the game speaks it, answered by a test's own loopback server: the
// start-up, the sign-in, the configuration and the analytics batches, with the answers the test
// chooses. While held, no request is answered, as from a server that has stopped answering; the
// answers go once the test lets them go. Set the answers before the server starts.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

class StubServices {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string type = "application/json";
    };

    explicit StubServices(httplib::Server& server) {
        server.Post("/api/v1/services/start",
                    [this](const httplib::Request&, httplib::Response& res) {
                        Reply(res, {200, "{}"});
                    });
        server.Post(
            "/api/v1/auth/anonymous", [this](const httplib::Request&, httplib::Response& res) {
                Reply(res, {200, R"({"token":"0123456789abcdef0123456789abcdef","userId":"u1"})"});
            });
        server.Post("/api/v1/config", [this](const httplib::Request&, httplib::Response& res) {
            Reply(res, config);
        });
        server.Post("/api/v1/analytics/events", [this](const httplib::Request& req,
                                                       httplib::Response& res) {
            const nlohmann::json batch = nlohmann::json::parse(req.body, nullptr, false);
            const std::size_t sent =
                batch.is_object() && batch["events"].is_array() ? batch["events"].size() : 0;
            Answer answer = batches;
            if (answer.body.empty())  // the services' own: every event accepted
                answer.body = nlohmann::json{{"accepted", sent}, {"new", sent}}.dump();
            Reply(res, answer);
            ++batchesAnswered;
        });
        // The variant reports and anything else: taken and forgotten.
        server.Post(R"(/api/v1/analytics/.*/event)",
                    [this](const httplib::Request&, httplib::Response& res) { Reply(res, {}); });
    }
    ~StubServices() { Release(); }
    StubServices(const StubServices&) = delete;
    StubServices& operator=(const StubServices&) = delete;

    // A configuration answer of these values.
    void SetValues(const nlohmann::json& values) {
        config = {200, nlohmann::json{{"values", values}}.dump()};
    }

    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }

    Answer config{200, R"({"values":{}})"};
    Answer batches;  // an empty body: the services' own answer
    std::atomic<int> batchesAnswered{0};

private:
    void Reply(httplib::Response& res, const Answer& answer) {
        {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return !held_; });
        }
        res.status = answer.status;
        res.set_content(answer.body, answer.type.c_str());
    }

    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
};

}  // namespace testing_support
