#pragma once
// The remote configuration: the values of the game's environment and store flavour, fetched
// from the services when signed in, kept in a cache file in the data folder for the runs that
// cannot fetch them. Every fetch ends with FetchCompleted telling where the values came from:
// the server (remote), the cache of an earlier fetch (cached), or nothing (default: every read
// gives the reader's default).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "game/services/service_task.h"

namespace game {

class HostedServices;

enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

class RemoteConfigService {
public:
    static constexpr const char* kCacheFile = "remote-config.json";

    // Reads the cache file (a damaged one counts as none).
    explicit RemoteConfigService(HostedServices& services);

    // Raised on the main thread when a fetch has ended; the values can then be read.
    engine::Event<ConfigResponse> FetchCompleted;

    void SetEnvironmentID(std::string environmentId) { _environmentId = std::move(environmentId); }
    const std::string& environmentId() const { return _environmentId; }

    // Fetches the values of the environment and the deployment's store flavour with the given
    // attributes (JSON objects). Signed in, it asks the server; when that fails, or when not
    // signed in, it answers from the cache, else with defaults. The task always succeeds.
    ServiceTaskPtr FetchConfigsAsync(const nlohmann::json& userAttributes,
                                     const nlohmann::json& appAttributes);

    // The values of a configuration answer ({"values": {...}}), or nothing (with a log line)
    // for an answer that is not one.
    static std::optional<nlohmann::json> ValuesOfAnswer(std::string_view body);

    // Reads of the values last fetched; a key that is absent or of another type gives
    // `fallback`. GetJson gives an object or list as JSON text, and a text as it is.
    std::string GetString(std::string_view key, std::string fallback = "") const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetJson(std::string_view key, std::string fallback = "{}") const;

    ConfigOrigin origin() const { return _origin; }

private:
    void Complete(const ServiceTaskPtr& task, ConfigOrigin origin, nlohmann::json values);
    void AnswerFromCache(const ServiceTaskPtr& task);
    const nlohmann::json* Find(std::string_view key) const;

    HostedServices& _services;
    std::string _environmentId;
    nlohmann::json _values = nlohmann::json::object();
    nlohmann::json _cache;  // the cache file's document, null when there is none
    ConfigOrigin _origin = ConfigOrigin::Default;
};

}  // namespace game
