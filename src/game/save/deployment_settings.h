#pragma once
// Settings of one deployment of the game (config/deployment.json): the cipher key of each role,
// the store flavour and the addresses of the online services.
#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "game/save/key_role.h"
#include "game/save/published_store.h"

namespace game {

struct DeploymentSettings {
    std::array<std::string, kKeyRoleCount> cipherKeys;  // by KeyRole
    PublishedStore publishedStore;
    std::string remoteConfigEnvironmentId;  // remote-configuration environment identifier
    std::string servicesEndpoint;   // scheme and host of the hosted services (config, sign-in)
    std::string analyticsEndpoint;  // scheme and host of the makers' collection endpoint
    std::string analyticsAccountSegment;  // account segment of that endpoint's path
    std::string analyticsOriginTag;       // value of the "mainorigin" header
    std::string reviewEndpoint;           // scheme and host of the review endpoint
    // The certificate authorities https is verified against (a PEM file); empty: the system's
    // trust store.
    std::filesystem::path trustedAuthorities;
    std::string contentHost;          // where remote pictures live
    std::string contentDomainSuffix;  // removed from cached picture names
    std::string pingAddress;          // dotted IPv4 address the connectivity check pings
    int pingProbePort = 0;  // its TCP port probed where the system allows no ICMP ping socket
    // Stands in for the device's user restrictions where the system has none to read (every
    // platform but Android): name -> value. Empty on a normal deployment.
    std::map<std::string, bool> simulatedUserRestrictions;
    std::string appIdentifier;       // the app's identifier in the stores
    std::string appVersion;          // sent with the feedback form
    std::string googlePlayPage;      // the app's store page: this followed by the identifier
    std::string amazonAppstorePage;  // likewise on the other store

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
