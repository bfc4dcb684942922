// The start-up against a real formrun-services on a loopback port, run after run over one data
// folder: a fresh install fetches the server's values, signs in and caches them with the picture;
// a later run without the server starts from the cache; each variant is reported once per name;
// the two store flavours read their own keys.
#include "game/services/remote_config_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/formrun_services/services_server_fixture.h"
#include "engine/ui/image.h"
#include "game/save/aes_encryption.h"
#include "game/services/external_ab_manager.h"
#include "game/services/services_fixture.h"
#include "game/state/game_manager.h"

namespace {

using game::RemoteConfigManager;
using nlohmann::json;
using testing_support::ServicesServerFixture;

class RemoteConfigManagerTest : public testing_support::ServicesTest {
protected:
    // The collection documents the server holds, decrypted, in the order received.
    std::vector<std::string> Documents() {
        std::vector<std::string> out;
        const std::string& key = game::DeploymentSettings::Get().Key(game::KeyRole::Analytics);
        for (const std::string& body : server_.Column("SELECT body FROM collection_documents")) {
            std::string text = game::AESEncryption::AesDecrypt(body, key).value_or("");
            while (!text.empty() && static_cast<unsigned char>(text.back()) <= 16) text.pop_back();
            out.push_back(text);
        }
        return out;
    }
    std::vector<std::string> DocumentNames() {
        std::vector<std::string> names;
        for (const std::string& d : Documents()) names.push_back(json::parse(d)["eventName"]);
        return names;
    }
    // What the menu's cross-promotion image shows.
    const engine::Image* CrossImage() {
        for (auto* image : engine().world().FindObjectsOfType<engine::Image>())
            if (image->gameObject().name() == "Cross Promo Image") return image;
        return nullptr;
    }

    ServicesServerFixture server_;
};

TEST_F(RemoteConfigManagerTest, AFreshInstallFetchesSignsInAndCachesAndTheNextRunUsesTheCache) {
    UseServicesOn(server_.server().port());
    StartGame();
    ASSERT_TRUE(StartupDone());
    EXPECT_EQ(ServicesLine(), R"({"event":"services","origin":"remote","signed_in":true})");
    const RemoteConfigManager& remote = *RemoteConfigManager::Instance();
    EXPECT_EQ(remote.firstEventName(), "cross_spring");
    EXPECT_EQ(remote.secondEventName(), "rate_button_open");
    EXPECT_EQ(remote.thirdEventName(), "rate_prompt_a");
    EXPECT_TRUE(remote.rateUsEnabled());
    EXPECT_EQ(remote.FetchedRateUsBehavior(), 1);
    EXPECT_TRUE(game::GameManager::Instance()->IsRemoteConfigFetched());
    EXPECT_EQ(game::GameManager::Instance()->RateUsButtonBehavior(), 1);
    EXPECT_EQ(server_.Count("users"), 1);

    // The picture is downloaded, cached in its page folder and shown.
    ASSERT_TRUE(FramesUntil([&] { return CrossImage() && CrossImage()->picture(); }));
    EXPECT_EQ(CrossImage()->picture()->width(), 480);
    const auto page = dataFolder() / "AbTest" / "CrossPromo";
    ASSERT_TRUE(std::filesystem::exists(page));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(page), {}), 1);

    // Each variant once, with its property, in the documented format (the three posts are
    // independent: they may arrive in any order, and after the picture).
    ASSERT_TRUE(FramesUntil([&] { return server_.Count("collection_documents") == 3; }));
    std::vector<std::string> docs = Documents();
    std::sort(docs.begin(), docs.end());
    EXPECT_EQ(docs,
              (std::vector<std::string>{
                  R"({"eventName":"cross_spring_properties","custom_params":{"Cross":"spring"}})",
                  R"({"eventName":"rate_button_open_properties",)"
                  R"("custom_params":{"RateUsBehaviorValue":"1"}})",
                  R"({"eventName":"rate_prompt_a_properties",)"
                  R"("custom_params":{"RateUsEnabled":"True"}})"}));
    EndGame();

    // Without the server: the cached values, the cached picture, no report sent again.
    server_.server().Stop();
    StartGame();
    ASSERT_TRUE(StartupDone());
    EXPECT_EQ(ServicesLine(), R"({"event":"services","origin":"cached","signed_in":false})");
    EXPECT_EQ(RemoteConfigManager::Instance()->thirdEventName(), "rate_prompt_a");
    EXPECT_TRUE(game::GameManager::Instance()->IsRemoteConfigFetched());
    ASSERT_TRUE(CrossImage() && CrossImage()->picture());
    EXPECT_EQ(server_.Count("collection_documents"), 3);
}

TEST_F(RemoteConfigManagerTest, AChangedVariantIsReportedAgainAndAnUnchangedOneIsNot) {
    UseServicesOn(server_.server().port());
    StartGame();
    ASSERT_TRUE(StartupDone());
    EndGame();
    json values = server_.ShippedValues();
    values["environments"][0]["stores"]["google"]["google_thirdevent"] = "rate_prompt_b";
    values["environments"][0]["stores"]["google"]["google_eventname"] = "";
    server_.WriteValues(values);
    StartGame();
    ASSERT_TRUE(StartupDone());
    ASSERT_TRUE(FramesUntil([&] { return server_.Count("collection_documents") == 5; }));
    std::vector<std::string> names = DocumentNames();
    std::sort(names.begin() + 3, names.end());
    EXPECT_EQ(names[3], "_properties");  // an empty name is a name too
    EXPECT_EQ(names[4], "rate_prompt_b_properties");
    EndGame();
    StartGame();
    ASSERT_TRUE(StartupDone());
    FramesUntil([] { return false; }, 0.3);
    EXPECT_EQ(server_.Count("collection_documents"), 5);
}

TEST_F(RemoteConfigManagerTest, EachStoreFlavourReadsItsOwnKeysAndCache) {
    UseServicesOn(server_.server().port(), "amazon");
    StartGame();
    ASSERT_TRUE(StartupDone());
    const RemoteConfigManager& remote = *RemoteConfigManager::Instance();
    EXPECT_EQ(remote.store(), "amazon");
    EXPECT_EQ(remote.firstEventName(), "cross_autumn");
    EXPECT_EQ(remote.FetchedRateUsBehavior(), 2);
    EXPECT_EQ(json::parse(remote.crossPromoJson())["key"], "autumn");
    EndGame();

    // The amazon flavour's cache is not the google flavour's configuration.
    server_.server().Stop();
    UseServicesOn(server_.server().port(), "google");
    StartGame();
    ASSERT_TRUE(StartupDone());
    EXPECT_EQ(ServicesLine(), R"({"event":"services","origin":"default","signed_in":false})");
    EXPECT_EQ(RemoteConfigManager::Instance()->firstEventName(), "");
    EXPECT_EQ(RemoteConfigManager::Instance()->FetchedRateUsBehavior(), -1);
    EXPECT_FALSE(game::GameManager::Instance()->IsRemoteConfigFetched());
}

}  // namespace
