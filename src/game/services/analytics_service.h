#pragma once
// The analytics service: events are queued, sent to the services in batches while signed in
// and collection is on, and removed only once the services' JSON answer says it accepted the
// whole batch ({"accepted": <events sent>}); any other answer, a captive portal's page among
// them, leaves the batch queued. The queue is kept in a file of the data folder, so events
// logged while offline are sent by a later run; each event carries a random 128-bit id of its
// own, so a batch sent twice (its answer lost) is stored once.
#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/background_task.h"

namespace engine {
class HttpCall;
}

namespace game {

class HostedServices;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,  // analytics switched off in this deployment (no services endpoint)
    UnavailableInvalid,   // the data folder cannot keep the queue
    UnavailableOther,
};

class AnalyticsService {
public:
    static constexpr const char* kQueueFile = "analytics-queue.json";
    static constexpr std::size_t kBatchSize = 20;      // events sent at once, at most
    static constexpr double kSendAfter = 2;            // seconds an event may wait for a batch
    static constexpr double kFirstRetry = 5;           // seconds after a failed batch
    static constexpr double kLastRetry = 300;          // the wait never grows past this
    static constexpr std::size_t kMaxQueued = 10000;   // the oldest go beyond this
    static constexpr std::size_t kMaxNameBytes = 200;  // what the services accept

    // Reads the queue file left by earlier runs.
    explicit AnalyticsService(HostedServices& services);
    ~AnalyticsService();

    // Checks what the service needs, on a thread of its own, and calls `continuation` there
    // with the status (the continuation may only switch collection on or log).
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // Safe from any thread.
    void SetAnalyticsCollectionEnabled(bool enabled) { _collectionEnabled = enabled; }

    // Queues an event with one parameter.
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue);
    // Queues an event with its parameters (a JSON object). An empty name or one longer than
    // kMaxNameBytes is refused with a log line.
    void LogEvent(const std::string& name, nlohmann::json parameters);

    // Sends the next batch when one is due (called once a frame, `now` in real seconds).
    void Tick(double now);

    std::size_t queued() const { return _queue.size(); }
    bool sending() const { return static_cast<bool>(_inFlight); }

private:
    void Persist();
    void OnAnswer(std::size_t sent, bool stored, double now);

    HostedServices& _services;
    std::vector<nlohmann::json> _queue;  // oldest first
    std::shared_ptr<engine::HttpCall> _inFlight;
    std::atomic<bool> _collectionEnabled{false};
    double _firstWaiting = -1;  // when the oldest unsent event was queued (-1: none)
    double _nextTry = 0;
    double _retry = kFirstRetry;
    engine::BackgroundTask _dependencyCheck;
};

}  // namespace game
