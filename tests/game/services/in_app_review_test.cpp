// Rating and feedback as a player meets them, against a real formrun-services: the start-up
// prompt, the platform prompt, the star dialog, the feedback form (sent, refused, offline), the
// rate-us button's codes and the prompt after a won level. Links a desktop would open in the
// browser appear as {"event":"open_url"} lines.
#include "game/services/in_app_review_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/formrun_services/services_server_fixture.h"
#include "engine/input/input_system.h"
#include "engine/net/reachability.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/save/aes_encryption.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/scenes/headless_play.h"
#include "game/services/in_app_review_presenter.h"
#include "game/services/rate_us_button_binder.h"
#include "game/services/services_fixture.h"
#include "game/state/game_manager.h"
#include "game/ui/message_on_screen_manager.h"

namespace {

using game::InAppReviewModel;
using game::InAppReviewPresenter;

// Opened compares whole output lines with this text, so the order of the keys and the spacing must
// match exactly what the game prints.
constexpr const char* kGooglePage =
    R"({"event":"open_url","url":"https://play.google.com/store/apps/details?id=com.formrun.game"})";
constexpr const char* kAmazonPage =
    R"({"event":"open_url","url":"https://www.amazon.com/gp/mas/dl/android?p=com.formrun.game"})";

// Drives the dialogs through the model's own objects and judges the outcome from four sides:
// dialog state, saved values, output lines and the rows in server_.
class InAppReviewTest : public testing_support::ServicesTest {
protected:
    // The override is static and would outlast the test. Clearing it in the destructor also covers
    // a test that an ASSERT ended early.
    ~InAppReviewTest() override { engine::Reachability::Override(std::nullopt); }

    // The restriction is added to a copy of the installed settings, after UseServicesOn has chosen
    // server and store and before StartGame, so that the start-up prompt already sees it.
    void Start(const std::string& store, bool restricted = false) {
        UseServicesOn(server_.server().port(), store);
        if (restricted) {
            game::DeploymentSettings s = game::DeploymentSettings::Get();
            s.simulatedUserRestrictions = {{"no_system_error_dialogs", true}};
            game::DeploymentSettings::Install(s);
        }
        StartGame();
        ASSERT_TRUE(StartupDone());
        Settle();
    }
    InAppReviewModel& model() { return *InAppReviewModel::Instance(); }
    InAppReviewPresenter& dialogs() { return *model().presenter(); }
    // Searches only below the model's object. A missing name throws, which fails the test with
    // that name instead of following a null pointer.
    engine::Button& ButtonNamed(const std::string& name) {
        engine::GameObject* o = model().gameObject().FindDescendant(name);
        if (!o) throw std::runtime_error("no " + name);
        return *o->GetComponent<engine::Button>();
    }
    // The rating buttons share one name, so they are told apart by their order in the hierarchy.
    // The index starts at zero: RatingButton(3) gives four stars. Only buttons of that name
    // advance the count, because the name is tested first.
    engine::Button& RatingButton(int i) {
        int seen = 0;
        for (auto* b : model().gameObject().GetComponentsInChildren<engine::Button>(true))
            if (b->gameObject().name() == "Rating Button" && seen++ == i) return *b;
        throw std::runtime_error("no rating button");
    }
    // Presses a button and lets its sequence and the dialogs' animations run.
    void Press(engine::Button& b) {
        // Raises the click event directly, without pointer input, so neither the button's position
        // nor anything drawn over it matters.
        b.onClick.Raise();
        Settle();
    }
    // The predicate never holds, so the frames always run for the full time given.
    void Settle(double seconds = 0.4) {
        FramesUntil([] { return false; }, seconds);
    }
    // Returns the text last set, whether or not the message is still on screen.
    std::string Toast() {
        auto* toast = game::MessageOnScreenManager::Instance();
        return toast->gameObject().FindDescendant("Message")->GetComponent<engine::Text>()->text();
    }
    // A value never saved reads as 0 and so counts as not rated.
    bool Rated() { return game::SaveSystem::LoadValueOr(game::keys::kRated, 0) == 1; }
    // Tells that a page was opened at some point, not when, so a test can show a new opening only
    // for a page that nothing earlier in it has opened.
    bool Opened(const char* line) {
        for (const std::string& l : OutputLines())
            if (l == line) return true;
        return false;
    }

    testing_support::ServicesServerFixture server_;
};

TEST_F(InAppReviewTest, OnGoogleTheStartupPromptsOkMarksTheGameReviewedAndOpensTheStorePage) {
    Start("google");
    EXPECT_TRUE(dialogs().isPlatformPromptOpen());
    EXPECT_TRUE(game::GameManager::Instance()->IsRateUsShowedOnStartup());
    Press(ButtonNamed("Rate Ok Button"));
    EXPECT_FALSE(dialogs().isPlatformPromptOpen());
    EXPECT_TRUE(Rated());
    EXPECT_TRUE(game::GameManager::Instance()->IsPlayerReviewedTheGame());
    // No store app on a desktop: the review dialog gives way to the store page.
    EXPECT_TRUE(Opened(kGooglePage));

    // Reviewed: the next run asks no more.
    EndGame();
    // A fresh run on the same saved data: the prompt can only stay away because the first run
    // stored the review.
    Start("google");
    EXPECT_FALSE(dialogs().isPlatformPromptOpen());
}

TEST_F(InAppReviewTest, OnAmazonFourStarsFromTheMenuOpenTheStorePageButKeepThePromptsOn) {
    Start("amazon");
    EXPECT_FALSE(dialogs().isStarDialogOpen());  // no start-up prompt on this flavour
    dialogs().OpenInAppReview();
    Settle();
    Press(RatingButton(3));
    EXPECT_FALSE(dialogs().isStarDialogOpen());
    EXPECT_TRUE(Opened(kAmazonPage));
    EXPECT_FALSE(Rated());
    EXPECT_EQ(dialogs().rating(), 4);
    // The rating's own event, after the three variant reports of the start-up.
    const std::string& key = game::DeploymentSettings::Get().Key(game::KeyRole::Analytics);
    std::string rateUs;
    ASSERT_TRUE(FramesUntil([&] {
        // The bodies are stored encrypted, so each is decrypted before the search. One that does
        // not decrypt becomes an empty string and is passed over, and other reports lack the
        // marker.
        for (const std::string& body : server_.Column("SELECT body FROM collection_documents")) {
            const std::string text = game::AESEncryption::AesDecrypt(body, key).value_or("");
            if (text.find("_rateUs") != std::string::npos) rateUs = text;
        }
        return !rateUs.empty();
    }));
    // Cuts off whatever decryption leaves after the last closing brace, so that only the JSON
    // document is compared.
    EXPECT_EQ(rateUs.substr(0, rateUs.rfind('}') + 1),
              R"({"eventName":"rate_prompt_b_rateUs","custom_params":{"RateUsEnabled":"True",)"
              R"("WhichScene":"MenuScene","Stars":"4"}})");
}

TEST_F(InAppReviewTest, ARestrictedProfileGetsTheFormForFiveStarsAndTheFeedbackArrives) {
    Start("amazon", true);
    ASSERT_TRUE(dialogs().isStarDialogOpen());  // the start-up prompt: restricted profile
    Press(RatingButton(4));
    ASSERT_TRUE(dialogs().isFeedbackFormOpen());
    EXPECT_FALSE(Opened(kAmazonPage));

    // The form is still empty here, so the press must be refused with a message and nothing sent.
    Press(ButtonNamed("Send Button"));
    EXPECT_EQ(Toast(), "Review is required");
    auto& field = *model()
                       .gameObject()
                       .FindDescendant("Feedback Input Field")
                       ->GetComponent<engine::InputField>();
    field.ActivateInputField();
    // The field has to be active to receive typed text. The \b is a backspace that removes the
    // second d, so "hardd" ends as "hard", while the quotes and the three-byte dash must come
    // through whole.
    engine().Use<engine::InputSystem>().InjectText("Too hardd\b \"level 2\" \xE2\x80\x94 x");
    Settle(0.05);
    EXPECT_EQ(field.text(), "Too hard \"level 2\" \xE2\x80\x94 x");
    Press(ButtonNamed("Send Button"));
    // The row appears on the server before the game has handled the reply, so the dialogs get time
    // to settle before the message and the form are checked. The asserted count also guarantees
    // that row 0 exists.
    ASSERT_TRUE(FramesUntil([&] { return server_.Count("reviews") == 1; }));
    Settle();
    EXPECT_EQ(server_.Column("SELECT app_bundle || '|' || stars || '|' || app_version || '|' || "
                             "platform || '|' || feedback FROM reviews")[0],
              "com.formrun.game|5|1.0.0|amazon|Too hard \"level 2\" \xE2\x80\x94 x");
    EXPECT_EQ(Toast(), "Thank you!\nYour review has been sent");
    EXPECT_FALSE(dialogs().isFeedbackFormOpen());
    EXPECT_FALSE(Rated());  // sent from the menu on this flavour
}

TEST_F(InAppReviewTest, OfflineTheConnectionMessageWinsAndAFailedSendKeepsTheForm) {
    Start("amazon");
    dialogs().OpenHowToImprove();
    Settle();
    auto& field = *model()
                       .gameObject()
                       .FindDescendant("Feedback Input Field")
                       ->GetComponent<engine::InputField>();
    engine::Reachability::Override(engine::NetworkReachability::NotReachable);
    // The field is empty as well, so both refusals apply. Seeing the offline message shows that
    // the connection is checked before the text.
    Press(ButtonNamed("Send Button"));
    EXPECT_EQ(Toast(), InAppReviewPresenter::kOfflineMessage);

    // With the override gone the press gets past the reachability check, and the stopped server
    // makes the send itself fail.
    engine::Reachability::Override(std::nullopt);
    field.setText("It crashes");
    server_.server().Stop();
    Press(ButtonNamed("Send Button"));
    ASSERT_TRUE(FramesUntil([&] { return Toast() == "Error sending review.\nPlease try again."; }));
    // Form and text both survive the failure, so the player can try again without typing anew.
    EXPECT_TRUE(dialogs().isFeedbackFormOpen());
    EXPECT_EQ(field.text(), "It crashes");
    EXPECT_FALSE(Rated());
}

TEST_F(InAppReviewTest, TheRateUsButtonFollowsItsCode) {
    Start("google");
    Press(ButtonNamed("Rate Cancel Button"));  // the start-up prompt
    auto& binder = *engine().world().FindObjectOfType<game::RateUsButtonBinder>();
    engine::Button* button = nullptr;
    // This button is looked up in the whole world, not below the model as ButtonNamed does.
    for (auto* b : engine().world().FindObjectsOfType<engine::Button>())
        if (b->gameObject().name() == "Rate Us Button") button = b;
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->gameObject().activeSelf());  // enabled, code 1: the flavour's prompt
    Press(*button);
    EXPECT_TRUE(dialogs().isPlatformPromptOpen());
    // Turning the prompt down does not count as a review, so the next prompt can still appear.
    Press(ButtonNamed("Rate Cancel Button"));

    binder.Apply(-1);  // fetched and -1: hidden
    EXPECT_FALSE(button->gameObject().activeSelf());
    // The same code -1 hides the button or shows it depending on this flag, which stays off for
    // the rest of the test.
    game::GameManager::Instance()->SetIsRemoteConfigFetched(false);
    binder.Apply(-1);  // not fetched: shown, the prompt until reviewed
    EXPECT_TRUE(button->gameObject().activeSelf());
    Press(*button);
    EXPECT_TRUE(dialogs().isPlatformPromptOpen());
    Press(ButtonNamed("Rate Cancel Button"));

    binder.Apply(2);  // the other store's page, also on this flavour; that counts as reviewed
    Press(*button);
    EXPECT_TRUE(Opened(kAmazonPage));
    EXPECT_TRUE(Rated());
    // The flag is still off, so -1 shows the button again, but code 2 has marked the game
    // reviewed. The Google page has not been opened before in this test, so finding it proves this
    // press.
    binder.Apply(-1);  // reviewed: the store page instead of the prompt
    Press(*button);
    EXPECT_TRUE(Opened(kGooglePage));
    EXPECT_FALSE(dialogs().isPlatformPromptOpen());
}

// A scripted run turns the start-up prompt down and still wins; the win brings the prompt.
TEST_F(InAppReviewTest, AScriptedRunTurnsThePromptDownAndAWinBringsItBack) {
    Start("google");
    ASSERT_TRUE(dialogs().isPlatformPromptOpen());
    std::ifstream in(std::string(FORMRUN_SOURCE_DIR) + "/tests/replays/level_0.txt");
    std::stringstream script;
    script << in.rdbuf();
    game::HeadlessPlayOptions o;
    std::string error;
    ASSERT_TRUE(game::TouchScript::Parse(script.str(), "level_0.txt", o.script, error)) << error;
    o.until = game::HeadlessPlayOptions::Until::Win;
    std::ostringstream out, err;
    // Plays on in the game that Start has already brought up, with the prompt still open at that
    // moment.
    ASSERT_EQ(game::RunHeadlessPlay(o, out, err), 0) << err.str() << out.str();
    // The prompt may come some time after the win, so up to 600 frames of 1/60 second, ten seconds
    // of game time, are allowed, ending as soon as it opens.
    for (int i = 0; i < 600 && !dialogs().isPlatformPromptOpen(); ++i) engine().Frame(1.0 / 60);
    EXPECT_TRUE(dialogs().isPlatformPromptOpen()) << out.str();
}

}  // namespace
