#pragma once
// Settings of one deployment of the game (config/deployment.json): the cipher key of each role,
// the store flavour and the addresses of the online services.
#include <array>
#include <filesystem>
#include <string>

#include "game/save/key_role.h"
#include "game/save/published_store.h"

namespace game {

struct DeploymentSettings {
    std::array<std::string, kKeyRoleCount> cipherKeys;  // by KeyRole
    PublishedStore publishedStore;
    std::string remoteConfigEnvironmentId;  // remote-configuration environment identifier
    std::string analyticsEndpoint;          // the makers' analytics collection endpoint (URL)
    std::string analyticsAccountSegment;    // account segment of that endpoint's path
    std::string analyticsOriginTag;         // value of the "mainorigin" header
    std::string reviewEndpoint;             // scheme and host of the review endpoint
    std::string contentHost;                // where remote pictures live
    std::string contentDomainSuffix;        // removed from cached picture names
    std::string pingAddress;                // address the connectivity check pings

    // The key string of a role.
    const std::string& Key(KeyRole role) const { return cipherKeys[static_cast<int>(role)]; }

    // Reads a settings file; throws engine::JsonError naming the file, the field and what was
    // expected (every cipher key must be 16, 24 or 32 bytes).
    static DeploymentSettings Load(const std::filesystem::path& file);

    // The run's settings: those given to Install (--config FILE), else DefaultFile() loaded on
    // first use (throws engine::JsonError when malformed).
    static DeploymentSettings& Get();
    static void Install(DeploymentSettings settings);

    // $FORMRUN_CONFIG when set, else the source tree's config/deployment.json.
    static std::filesystem::path DefaultFile();
};

}  // namespace game
