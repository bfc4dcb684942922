/*
 * Checks how the deployment settings are read from their JSON file: a cipher key for each role,
 * the store name, the network addresses and the certificate authorities. The shipped settings are
 * compared with known cipher texts. The other tests parse the shipped file, change one field,
 * write the result to a temporary folder and load it from there, so the shipped file itself stays
 * as it is. A rejected file shows up as the text of a JsonError that names the field. Load returns
 * the settings, and Install makes them the ones that Get hands out.
 */
#include "game/save/deployment_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/save/aes_encryption.h"
#include "game/save/save_fixture.h"

namespace {

using game::DeploymentSettings;
using game::KeyRole;

// Saved entries can only be read back with the key that encrypted them, so a changed key would cut
// players off from their existing saves. ECB uses no initialisation vector, so the same text under
// the same key always gives the same cipher text, and one block is enough to pin each key.
TEST(DeploymentSettings, ShippedKeysAreTheGamesKeys) {
    // "0" under each role's shipped key; any AES-128-ECB/PKCS#7 tool gives the same.
    const std::vector<std::pair<KeyRole, std::string>> zeroes = {
        {KeyRole::Stats, "ieJcg3ghx/ztshN2MRohlQ=="},
        {KeyRole::ChallengeList, "BFMnM7UdIC2y3RCmSXk/zQ=="},
        {KeyRole::Shapes, "blU/vCdBtfKzDxz0fr51og=="},
        {KeyRole::Coin, "C1fRTbyQnMmhKmvlEeUPBw=="},
        {KeyRole::Colour, "r4pgmJ4I/bFmcGc8P57alg=="},
        {KeyRole::Settings, "X1YDC0gX4l2wW4zLm4dfHA=="},
        {KeyRole::Volume, "Bzb1BMb4QsnZSIOHFY5ALA=="},
        {KeyRole::LevelStats, "vWb1/G9GWNYklN1c6Dm/sQ=="},
        {KeyRole::Review, "/MnEYV8zqDTMuJz9Ai+xUQ=="},
        {KeyRole::Analytics, "OYdAsqTzj6GtYvrnICvWSw=="},
    };
    const DeploymentSettings& s = DeploymentSettings::Get();
    for (const auto& [role, cipherText] : zeroes)
        EXPECT_EQ(game::AESEncryption::AesEncrypt("0", s.Key(role)), cipherText)
            << game::KeyRoleName(role);
    EXPECT_EQ(s.publishedStore.storeName, "google");
    EXPECT_FALSE(s.analyticsEndpoint.empty());
    EXPECT_FALSE(s.pingAddress.empty());
}

class SettingsFile : public ::testing::Test {
protected:
    // Returns the error text, or "loaded" when the file is accepted. The shipped file is parsed
    // anew on each call, so changes from earlier calls do not add up. Only JsonError is caught;
    // another exception type makes the test fail.
    std::string LoadError(const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json doc = engine::JsonField::ParseFile(DeploymentSettings::DefaultFile());
        change(doc);
        const auto file = folder_.path() / "deployment.json";
        // The stream is a temporary that closes at the end of this statement, so the text is
        // completely on disk before Load opens the file.
        std::ofstream(file, std::ios::trunc) << doc.dump();
        try {
            DeploymentSettings::Load(file);
        } catch (const engine::JsonError& e) {
            return e.what();
        }
        return "loaded";
    }
    testing_support::TempFolder folder_;
};

TEST_F(SettingsFile, BadKeysAndMissingFieldsAreNamedWithoutShowingTheKey) {
    // The replacement key has 14 characters, which is none of the AES key lengths of 16, 24 or 32
    // bytes. The message may give the length but must not repeat the key.
    const std::string bad = LoadError([](auto& d) { d["cipherKeys"]["coin"] = "tooShortSecret"; });
    EXPECT_NE(bad.find("cipherKeys.coin: expected a key of 16, 24 or 32 bytes, found 14 bytes"),
              std::string::npos)
        << bad;
    EXPECT_EQ(bad.find("tooShortSecret"), std::string::npos);
    EXPECT_NE(LoadError([](auto& d) {
                  d["cipherKeys"].erase("review");
              }).find("cipherKeys.review: missing"),
              std::string::npos);
    EXPECT_NE(LoadError([](auto& d) {
                  d["publishedStore"]["storeName"] = "apple";
              }).find("publishedStore.storeName: expected \"google\" or \"amazon\""),
              std::string::npos);
    EXPECT_EQ(LoadError([](auto& d) { d["publishedStore"]["storeName"] = "amazon"; }), "loaded");
}

// A relative caFile is resolved against the folder of the settings file, not the working
// directory. Without a tls section the path stays empty, while a named file that is missing or is
// a folder is an error rather than a silent return to the system's store.
TEST_F(SettingsFile, TheTrustedAuthoritiesAreAFileBesideTheSettingsOrTheSystemsStore) {
    std::ofstream(folder_.path() / "authority.pem") << "-----BEGIN CERTIFICATE-----\n";
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        std::string loaded;  // the authorities trusted, or the start of the error
    };
    const Case cases[] = {
        {"the shipped settings", [](auto&) {}, ""},
        {"no tls section", [](auto& d) { d.erase("tls"); }, ""},
        {"a file beside the settings", [](auto& d) { d["tls"]["caFile"] = "authority.pem"; },
         (folder_.path() / "authority.pem").string()},
        {"a file that is not there", [](auto& d) { d["tls"]["caFile"] = "missing.pem"; },
         "tls.caFile: expected a PEM file of certificate authorities"},
        {"a folder", [](auto& d) { d["tls"]["caFile"] = "."; },
         "tls.caFile: expected a PEM file of certificate authorities"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = engine::JsonField::ParseFile(DeploymentSettings::DefaultFile());
        c.change(doc);
        const auto file = folder_.path() / "deployment.json";
        std::ofstream(file, std::ios::trunc) << doc.dump();
        std::string got;
        try {
            got = DeploymentSettings::Load(file).trustedAuthorities.string();
        } catch (const engine::JsonError& e) {
            got = e.what();
        }
        EXPECT_NE(got.find(c.loaded), std::string::npos) << c.name << ": " << got;
        // An empty text is found in every string, so the search above cannot fail for these cases.
        // The exact comparison makes sure that no path was set and no error was caught.
        if (c.loaded.empty()) {
            EXPECT_EQ(got, "") << c.name;
        }
    }
}

TEST_F(SettingsFile, InstalledSettingsReplaceTheDefault) {
    nlohmann::json doc = engine::JsonField::ParseFile(DeploymentSettings::DefaultFile());
    // Sixteen characters, the shortest key length that Load accepts.
    doc["cipherKeys"]["stats"] = "0123456789abcdef";
    const auto file = folder_.path() / "other.json";
    std::ofstream(file) << doc.dump();
    DeploymentSettings::Install(DeploymentSettings::Load(file));
    EXPECT_EQ(DeploymentSettings::Get().Key(KeyRole::Stats), "0123456789abcdef");
}

}  // namespace
