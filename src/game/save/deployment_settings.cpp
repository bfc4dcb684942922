#include "game/save/deployment_settings.h"

#include <cstdlib>
#include <optional>

#include "engine/storage/json_field.h"

namespace game {

namespace {

std::optional<DeploymentSettings>& Installed() {
    static std::optional<DeploymentSettings> settings;
    return settings;
}

}  // namespace

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& file) {
    const nlohmann::json doc = engine::JsonField::ParseFile(file);
    const engine::JsonField root(file.string(), doc);
    root.RequireVersion(1);
    DeploymentSettings s;
    const engine::JsonField keys = root["cipherKeys"];
    for (KeyRole role : AllKeyRoles()) {
        const engine::JsonField key = keys[KeyRoleName(role)];
        std::string value = key.Text();
        // The key string's bytes are the AES key: 16, 24 or 32 of them. (Never echo the value.)
        if (value.size() != 16 && value.size() != 24 && value.size() != 32)
            key.Fail("expected a key of 16, 24 or 32 bytes, found " + std::to_string(value.size()) +
                     " bytes");
        s.cipherKeys[static_cast<std::size_t>(role)] = std::move(value);
    }
    s.publishedStore = PublishedStore::FromJson(root["publishedStore"]);
    const engine::JsonField remote = root["remoteConfig"];
    s.remoteConfigEnvironmentId = remote["environmentId"].Text();
    const engine::JsonField analytics = root["analytics"];
    s.analyticsEndpoint = analytics["endpoint"].Text();
    s.analyticsAccountSegment = analytics["accountSegment"].Text();
    s.analyticsOriginTag = analytics["originTag"].Text();
    s.reviewEndpoint = root["review"]["endpoint"].Text();
    const engine::JsonField images = root["remoteImages"];
    s.contentHost = images["contentHost"].Text();
    s.contentDomainSuffix = images["domainSuffix"].Text();
    s.pingAddress = root["connectivity"]["pingAddress"].Text();
    return s;
}

DeploymentSettings& DeploymentSettings::Get() {
    std::optional<DeploymentSettings>& settings = Installed();
    if (!settings) settings = Load(DefaultFile());
    return *settings;
}

void DeploymentSettings::Install(DeploymentSettings settings) {
    Installed() = std::move(settings);
}

std::filesystem::path DeploymentSettings::DefaultFile() {
    if (const char* file = std::getenv("FORMRUN_CONFIG"); file && *file) return file;
    return std::filesystem::path(FORMRUN_SOURCE_DIR) / "config" / "deployment.json";
}

}  // namespace game
