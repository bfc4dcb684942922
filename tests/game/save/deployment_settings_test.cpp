/*
 * Checks the settings file that supplies a cipher key for each role, along with store and service
 * fields. Load parses and validates a file and returns the settings, Install makes them current,
 * and Get hands out the current ones. The fixture feeds Load altered copies of the default file
 * and turns the outcome into text that the tests can search.
 */
#include "game/save/deployment_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/save/aes_encryption.h"
#include "game/save/save_fixture.h"

namespace {

using game::DeploymentSettings;
using game::KeyRole;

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
    // Encrypting "0" checks each key through its effect, so a failure prints cipher text and the
    // role's name instead of the key.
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
    // Applies one change to a copy of the default file and returns the message of the JsonError,
    // or "loaded" on success. Any other exception escapes and fails the test.
    std::string LoadError(const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json doc = engine::JsonField::ParseFile(DeploymentSettings::DefaultFile());
        change(doc);
        const auto file = folder_.path() / "deployment.json";
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before Load opens it.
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
    const std::string bad = LoadError([](auto& d) { d["cipherKeys"]["coin"] = "tooShortSecret"; });
    EXPECT_NE(bad.find("cipherKeys.coin: expected a key of 16, 24 or 32 bytes, found 14 bytes"),
              std::string::npos)
        << bad;
    // The message gives the key's length, 14 bytes here, but must not quote its text, since error
    // messages can end up in logs.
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

TEST_F(SettingsFile, InstalledSettingsReplaceTheDefault) {
    nlohmann::json doc = engine::JsonField::ParseFile(DeploymentSettings::DefaultFile());
    // Exactly 16 characters, because Load rejects a key of any length other than 16, 24 or 32
    // bytes.
    doc["cipherKeys"]["stats"] = "0123456789abcdef";
    const auto file = folder_.path() / "other.json";
    std::ofstream(file) << doc.dump();
    DeploymentSettings::Install(DeploymentSettings::Load(file));
    EXPECT_EQ(DeploymentSettings::Get().Key(KeyRole::Stats), "0123456789abcdef");
}

}  // namespace
