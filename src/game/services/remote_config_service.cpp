#include "game/services/remote_config_service.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/storage/json_field.h"
#include "engine/storage/storage.h"
#include "game/save/deployment_settings.h"
#include "game/services/authentication_service.h"
#include "game/services/hosted_services.h"

namespace game {

namespace {

// Compact text on one line. Bytes that are not valid UTF-8 become the replacement character, where
// the default handler would throw.
std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

engine::SaveFiles& Files() {
    return engine::Engine::Get().Use<engine::Storage>().files();
}

}  // namespace

RemoteConfigService::RemoteConfigService(HostedServices& services) : _services(services) {
    const std::optional<std::string> text = Files().Read(kCacheFile);
    if (!text) return;
    std::string why;
    nlohmann::json cache = engine::ParseJsonText(*text, {}, &why).value_or(nlohmann::json());
    if (cache.is_object() && cache.value("version", 0) == 1 &&
        cache.value("values", nlohmann::json()).is_object() &&
        cache.value("environmentId", nlohmann::json()).is_string() &&
        cache.value("store", nlohmann::json()).is_string())
        _cache = std::move(cache);
    else
        engine::Log::Warning("{} is damaged ({}); the configuration starts without a cache",
                             kCacheFile, why.empty() ? "not a configuration cache" : why);
}

std::optional<nlohmann::json> RemoteConfigService::ValuesOfAnswer(std::string_view body) {
    std::string why;
    nlohmann::json answer = engine::ParseJsonText(body, {}, &why).value_or(nlohmann::json());
    if (!why.empty()) engine::Log::Warning("the configuration answer is {}", why);
    if (answer.is_object() && answer.value("values", nlohmann::json()).is_object())
        return std::move(answer["values"]);
    engine::Log::Warning("the configuration answer is not understood; using the cache");
    return std::nullopt;
}

ServiceTaskPtr RemoteConfigService::FetchConfigsAsync(const nlohmann::json& userAttributes,
                                                      const nlohmann::json& appAttributes) {
    auto task = std::make_shared<ServiceTask>();
    if (!_services.authentication().IsSignedIn()) {
        AnswerFromCache(task);
        return task;
    }
    const nlohmann::json body = {{"environmentId", _environmentId},
                                 {"store", DeploymentSettings::Get().publishedStore.storeName},
                                 {"userAttributes", userAttributes},
                                 {"appAttributes", appAttributes}};
    _services.http().Send(
        _services.Request(engine::HttpMethod::Post, "/api/v1/config", Dump(body)),
        [this, task](const engine::HttpResponse& r) {
            if (r.ok()) {
                if (std::optional<nlohmann::json> values = ValuesOfAnswer(r.body)) {
                    Complete(task, ConfigOrigin::Remote, std::move(*values));
                    return;
                }
            } else {
                engine::Log::Warning("the configuration could not be fetched ({}); using the cache",
                                     r.error == engine::HttpError::None
                                         ? "status " + std::to_string(r.status)
                                         : r.errorText);
                // The services forgot this player (a new database): sign in afresh next time.
                if (r.status == 401) _services.authentication().SignOut();
            }
            AnswerFromCache(task);
        });
    return task;
}

// Passes a copy of the cached values on, so the cache stays whole for a later fetch that fails as
// well. With no match, the empty object makes each read give its fallback.
void RemoteConfigService::AnswerFromCache(const ServiceTaskPtr& task) {
    // A cache of another environment or store flavour is not this deployment's configuration.
    if (!_cache.is_null() && _cache["environmentId"] == _environmentId &&
        _cache["store"] == DeploymentSettings::Get().publishedStore.storeName)
        Complete(task, ConfigOrigin::Cached, _cache["values"]);
    else
        Complete(task, ConfigOrigin::Default, nlohmann::json::object());
}

// Values and origin are in place before the task succeeds and the event is raised, so whoever
// reacts to either reads the new set.
void RemoteConfigService::Complete(const ServiceTaskPtr& task, ConfigOrigin origin,
                                   nlohmann::json values) {
    _values = std::move(values);
    _origin = origin;
    // Only a server answer rewrites the cache; a fetch that ended in defaults leaves the stored
    // copy as it was.
    if (origin == ConfigOrigin::Remote) {
        // Version 1 and the three other fields are what the constructor checks when it reads the
        // file back in the next run.
        _cache = {{"version", 1},
                  {"environmentId", _environmentId},
                  {"store", DeploymentSettings::Get().publishedStore.storeName},
                  {"values", _values}};
        Files().Write(kCacheFile, Dump(_cache));
    }
    task->Succeed();
    FetchCompleted.Raise(ConfigResponse{origin});
}

// The pointer leads into the current values, so it must not be kept beyond the next completed
// fetch, which replaces them.
const nlohmann::json* RemoteConfigService::Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

std::string RemoteConfigService::GetString(std::string_view key, std::string fallback) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool RemoteConfigService::GetBool(std::string_view key, bool fallback) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// Gives only whole numbers that fit an int. 3000000000 is parsed as unsigned, exceeds 2147483647
// and gives the fallback; -3000000000 passes that test and is stopped by the signed range check;
// 2.0 is a floating-point value and is turned away at the start.
int RemoteConfigService::GetInt(std::string_view key, int fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number_integer()) return fallback;
    // Unsigned numbers above the range of a long long read as such, and fail the range too.
    if (v->is_number_unsigned() &&
        v->get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        return fallback;
    const long long n = v->get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(n);
}

std::string RemoteConfigService::GetJson(std::string_view key, std::string fallback) const {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    // Text is handed over without being parsed, so the caller has to cope with text that is not
    // JSON.
    if (v->is_string()) return v->get<std::string>();
    if (v->is_object() || v->is_array()) return Dump(*v);
    return fallback;
}

}  // namespace game
