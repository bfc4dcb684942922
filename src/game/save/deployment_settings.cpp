/*
 * Reads the deployment's JSON settings into one DeploymentSettings and holds the copy the whole
 * run shares. Load checks key lengths, web addresses, the ping address and the port while reading,
 * so a malformed value is reported at its own field. Get loads the default file on first use
 * unless Install has already supplied settings, so Install must come before the first Get if that
 * file is not to be read.
 */
#include "game/save/deployment_settings.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <optional>

#include "engine/storage/json_field.h"

namespace game {

namespace {

// The function-local static is built on the first call, so it works whatever the initialisation
// order of other source files. It stays empty until Install or Get fills it.
std::optional<DeploymentSettings>& Installed() {
    static std::optional<DeploymentSettings> settings;
    return settings;
}

// The scheme and host of a web service, without a trailing slash: paths are added to it.
std::string WebAddress(const engine::JsonField& field) {
    std::string text = field.Text();
    // With position 0, rfind can match at the start alone, which makes each call a prefix test.
    if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0)
        field.Fail("expected an address starting with http:// or https://");
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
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
        // Key() indexes by the same role value, so each key must go into that slot.
        s.cipherKeys[static_cast<std::size_t>(role)] = std::move(value);
    }
    s.publishedStore = PublishedStore::FromJson(root["publishedStore"]);
    const engine::JsonField remote = root["remoteConfig"];
    s.remoteConfigEnvironmentId = remote["environmentId"].Text();
    s.servicesEndpoint = WebAddress(root["services"]["endpoint"]);
    const engine::JsonField analytics = root["analytics"];
    s.analyticsEndpoint = WebAddress(analytics["endpoint"]);
    s.analyticsAccountSegment = analytics["accountSegment"].Text();
    s.analyticsOriginTag = analytics["originTag"].Text();
    s.reviewEndpoint = WebAddress(root["review"]["endpoint"]);
    if (const std::optional<engine::JsonField> tls = root.Optional("tls")) {
        const engine::JsonField caFile = (*tls)["caFile"];
        // An empty name has the same effect as leaving out "tls": trustedAuthorities stays empty.
        if (!caFile.Text().empty()) {
            // A relative name is read beside the settings file, wherever the game is started.
            s.trustedAuthorities = file.parent_path() / caFile.Text();
            std::error_code ec;
            if (!std::filesystem::is_regular_file(s.trustedAuthorities, ec))
                caFile.Fail("expected a PEM file of certificate authorities; there is none at " +
                            s.trustedAuthorities.string());
        }
    }
    const engine::JsonField images = root["remoteImages"];
    s.contentHost = images["contentHost"].Text();
    s.contentDomainSuffix = images["domainSuffix"].Text();
    const engine::JsonField connectivity = root["connectivity"];
    const engine::JsonField ping = connectivity["pingAddress"];
    s.pingAddress = ping.Text();
    // Needed for the check alone; the text itself is what is kept. inet_pton gives 1 for a valid
    // address and 0 for malformed text, such as a part above 255.
    in_addr address{};
    if (::inet_pton(AF_INET, s.pingAddress.c_str(), &address) != 1)
        ping.Fail("expected a dotted IPv4 address");
    const engine::JsonField port = connectivity["probePort"];
    s.pingProbePort = port.Int();
    if (s.pingProbePort < 1 || s.pingProbePort > 65535)
        port.Fail("expected a port from 1 to 65535");
    const engine::JsonField restrictions = root["device"]["simulatedUserRestrictions"];
    // items() also walks an array, giving positions as names, so the kind is checked first.
    if (!restrictions.value().is_object()) restrictions.Fail("expected an object");
    for (const auto& [name, value] : restrictions.value().items())
        s.simulatedUserRestrictions[name] = restrictions[name].Bool();
    const engine::JsonField pages = root["storePages"];
    s.appIdentifier = pages["appIdentifier"].Text();
    s.appVersion = pages["appVersion"].Text();
    s.googlePlayPage = pages["googlePlay"].Text();
    s.amazonAppstorePage = pages["amazonAppstore"].Text();
    return s;
}

DeploymentSettings& DeploymentSettings::Get() {
    std::optional<DeploymentSettings>& settings = Installed();
    // If Load throws, nothing is stored and the next call tries again.
    if (!settings) settings = Load(DefaultFile());
    return *settings;
}

// Once settings exist, this overwrites the object Get() returns: references from earlier calls see
// the new values, but views into the old strings must not be kept.
void DeploymentSettings::Install(DeploymentSettings settings) {
    Installed() = std::move(settings);
}

std::filesystem::path DeploymentSettings::DefaultFile() {
    // An empty variable counts as unset.
    if (const char* file = std::getenv("FORMRUN_CONFIG"); file && *file) return file;
    return std::filesystem::path(FORMRUN_SOURCE_DIR) / "config" / "deployment.json";
}

}  // namespace game
