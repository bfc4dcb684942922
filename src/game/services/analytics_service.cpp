#include "game/services/analytics_service.h"

#include <openssl/rand.h>

#include <array>
#include <chrono>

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

// 128 random bits from the system's generator, written in the form of a UUID: unique across
// devices and launches, so the services can tell a resent event from a new one. Nothing when
// the generator fails.
std::optional<std::string> NewEventId() {
    std::array<unsigned char, 16> bits{};
    if (RAND_bytes(bits.data(), static_cast<int>(bits.size())) != 1) return std::nullopt;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[bits[i] >> 4];
        id += kHex[bits[i] & 15];
    }
    return id;
}

// Whether the answer to a batch of `sent` events is the services' own saying they took all of
// it: a portal's page, an empty or a partial answer leaves the batch queued.
bool AcceptsBatch(const engine::HttpResponse& r, std::size_t sent) {
    if (!r.ok()) return false;
    const nlohmann::json answer = engine::ParseJsonText(r.body).value_or(nlohmann::json());
    if (!answer.is_object()) return false;
    const auto accepted = answer.find("accepted");
    return accepted != answer.end() && accepted->is_number_unsigned() &&
           accepted->get<std::uint64_t>() == sent;
}

long long NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool IsQueuedEvent(const nlohmann::json& e) {
    // The object test must come first, as value() throws on other types. A missing field reads as
    // null and fails its type test.
    return e.is_object() && e.value("id", nlohmann::json()).is_string() &&
           e.value("name", nlohmann::json()).is_string() &&
           e.value("params", nlohmann::json()).is_object();
}

}  // namespace

AnalyticsService::AnalyticsService(HostedServices& services) : _services(services) {
    const std::optional<std::string> text = Files().Read(kQueueFile);
    if (!text) return;
    std::string why;
    const nlohmann::json saved = engine::ParseJsonText(*text, {}, &why).value_or(nlohmann::json());
    if (!saved.is_array()) {
        // Keep the damaged file for whoever looks into it; the queue starts empty.
        Files().SetAside(kQueueFile);
        engine::Log::Warning("{} is damaged ({}) and was set aside", kQueueFile,
                             why.empty() ? "not a list of events" : why);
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
    const std::optional<std::string> id = NewEventId();
    if (!id) {
        engine::Log::Warning("analytics event dropped: the system gave no random bits for its id");
        return;
    }
    _queue.push_back({{"id", *id},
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
            const bool stored = AcceptsBatch(r, count);
            if (!stored)
                engine::Log::Warning("analytics batch of {} not acknowledged ({}); it stays queued",
                                     count,
                                     r.error != engine::HttpError::None ? r.errorText
                                     : r.ok() ? "the answer does not say the events were accepted"
                                              : "status " + std::to_string(r.status));
            OnAnswer(count, stored, engine::Time::unscaledTime());
        });
}

void AnalyticsService::OnAnswer(std::size_t sent, bool stored, double now) {
    // Cleared on success and failure alike, otherwise Tick would never send again.
    _inFlight.reset();
    if (!stored) {
        // Nothing is dropped: the batch goes again later, less often the longer it fails.
        _nextTry = now + _retry;
        // Repeated failures wait 5, 10, 20, 40, 80, 160 and then 300 seconds each time.
        _retry = std::min(_retry * 2, kLastRetry);
        return;
    }
    _retry = kFirstRetry;
    _nextTry = now;
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<long>(std::min(sent, _queue.size())));
    // Events logged during the request start a new wait from now, unless they already fill a
    // batch.
    _firstWaiting = _queue.empty() ? -1 : now;
    Persist();
}

void AnalyticsService::Persist() {
    nlohmann::json all = nlohmann::json::array();
    for (const nlohmann::json& e : _queue) all.push_back(e);
    // Rewrites the whole file, so the cost of each logged event grows with the queue.
    Files().Write(kQueueFile, all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace game
