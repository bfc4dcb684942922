#include "game/services/analytics_service.h"

#include <chrono>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/http_client.h"
#include "engine/storage/json_field.h"
#include "engine/storage/storage.h"
#include "game/save/deployment_settings.h"
#include "game/services/authentication_service.h"
#include "game/services/hosted_services.h"

namespace game {

namespace {

engine::SaveFiles& Files() {
    return engine::Engine::Get().Use<engine::Storage>().files();
}

// A random id in the form of a UUID: unique across devices, so the services can tell a resent
// event from a new one.
std::string NewEventId() {
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        id += kHex[random() & 15];
    }
    return id;
}

long long NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool IsQueuedEvent(const nlohmann::json& e) {
    return e.is_object() && e.value("id", nlohmann::json()).is_string() &&
           e.value("name", nlohmann::json()).is_string() &&
           e.value("params", nlohmann::json()).is_object();
}

}  // namespace

AnalyticsService::AnalyticsService(HostedServices& services) : _services(services) {
    const std::optional<std::string> text = Files().Read(kQueueFile);
    if (!text) return;
    const nlohmann::json saved = engine::ParseJsonText(*text).value_or(nlohmann::json());
    if (!saved.is_array()) {
        // Keep the damaged file for whoever looks into it; the queue starts empty.
        Files().SetAside(kQueueFile);
        engine::Log::Warning("{} is damaged and was set aside", kQueueFile);
        return;
    }
    for (const nlohmann::json& e : saved)
        if (IsQueuedEvent(e)) _queue.push_back(e);
}

// The check's continuation may still be using the service.
AnalyticsService::~AnalyticsService() {
    _dependencyCheck.Join();
}

void AnalyticsService::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
    // What the check needs is read here, on the main thread; the thread only decides.
    const std::string endpoint = DeploymentSettings::Get().servicesEndpoint;
    const std::string savingOff = Files().savingOff();
    _dependencyCheck.Start([endpoint, savingOff, continuation = std::move(continuation)] {
        DependencyStatus status = DependencyStatus::Available;
        if (endpoint.empty())
            status = DependencyStatus::UnavailableDisabled;
        else if (!savingOff.empty())
            status = DependencyStatus::UnavailableInvalid;
        continuation(status);
    });
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
    LogEvent(name, nlohmann::json{{parameterName, parameterValue}});
}

void AnalyticsService::LogEvent(const std::string& name, nlohmann::json parameters) {
    if (name.empty() || name.size() > kMaxNameBytes || !parameters.is_object()) {
        engine::Log::Warning(
            "analytics event refused: a name of 1 to {} bytes and an object of "
            "parameters are needed",
            kMaxNameBytes);
        return;
    }
    if (_queue.size() >= kMaxQueued) {
        // Offline for very long: the oldest events make room, but never one being sent.
        const std::size_t first = _inFlight ? std::min(kBatchSize, _queue.size()) : 0;
        if (first < _queue.size()) _queue.erase(_queue.begin() + static_cast<long>(first));
        engine::Log::Warning("analytics queue full ({} events): the oldest waiting one is dropped",
                             kMaxQueued);
    }
    _queue.push_back({{"id", NewEventId()},
                      {"name", name},
                      {"params", std::move(parameters)},
                      {"time", NowMilliseconds()}});
    Persist();
}

void AnalyticsService::Tick(double now) {
    if (_queue.empty()) {
        _firstWaiting = -1;
        return;
    }
    if (_firstWaiting < 0) _firstWaiting = now;
    if (_inFlight || !_collectionEnabled || !_services.authentication().IsSignedIn()) return;
    if (now < _nextTry) return;
    if (_queue.size() < kBatchSize && now - _firstWaiting < kSendAfter) return;

    const std::size_t count = std::min(kBatchSize, _queue.size());
    nlohmann::json batch = {{"events", nlohmann::json::array()}};
    for (std::size_t i = 0; i < count; ++i) batch["events"].push_back(_queue[i]);
    _inFlight = _services.http().Send(
        _services.Request(engine::HttpMethod::Post, "/api/v1/analytics/events",
                          batch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)),
        [this, count](const engine::HttpResponse& r) {
            if (r.status == 401) _services.authentication().SignOut();
            OnAnswer(count, r.ok(), engine::Time::unscaledTime());
        });
}

void AnalyticsService::OnAnswer(std::size_t sent, bool stored, double now) {
    _inFlight.reset();
    if (!stored) {
        // Nothing is dropped: the batch goes again later, less often the longer it fails.
        _nextTry = now + _retry;
        _retry = std::min(_retry * 2, kLastRetry);
        return;
    }
    _retry = kFirstRetry;
    _nextTry = now;
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<long>(std::min(sent, _queue.size())));
    _firstWaiting = _queue.empty() ? -1 : now;
    Persist();
}

void AnalyticsService::Persist() {
    nlohmann::json all = nlohmann::json::array();
    for (const nlohmann::json& e : _queue) all.push_back(e);
    Files().Write(kQueueFile, all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace game
