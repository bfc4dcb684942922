// The screens shared by every scene: toast, busy overlay, start-up loading screen and the two
// looping decorations, as the first scene builds them. The game is paused (time scale 0) in
// most cases: all of them run on real time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine_fixture.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/presentation_ui.h"
#include "game/ui/animate_loading_dots.h"
#include "game/ui/animate_rotation.h"
#include "game/ui/async_loader.h"
#include "game/ui/loader_manager.h"
#include "game/ui/message_on_screen_manager.h"

namespace {

using game::AsyncLoader;
using game::LoaderManager;
using game::MessageOnScreenManager;

// Two empty scenes are enough to test a scene change. The screens come from the game's own builder
// functions and are looked up by object name, so renaming an object there breaks the lookups here.
class PresentationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine().scenes().Register(0, "Menu", [] {});
        engine().scenes().Register(1, "Level", [] {});
        engine().scenes().LoadSceneNow(0);
        engine::Time::setTimeScale(0);
    }
    // The time scale is set through a static call, so it is put back to 1 here and not left at 0
    // for the next test.
    void TearDown() override {
        engine::Time::setTimeScale(1);
        EngineTest::TearDown();
    }
    // Converts to whole frames at 60 a second, rounding halves up: 0.5 s is 30 frames, and 0.375 s
    // is 22.5, which becomes 23.
    void Seconds(double s) { engine().RunFrames(static_cast<int>(std::lround(s * 60))); }
    // Searches below each root and returns the first match. It has to reach hidden objects too,
    // since some checks look at a screen after it has closed. A missing name throws, so callers
    // can use the result without a null check.
    static engine::GameObject& Find(const char* name) {
        for (const auto& root : engine::Engine::Get().world().roots())
            if (auto* o = root->FindDescendant(name)) return *o;
        throw std::runtime_error(name);
    }
    static float Y(const char* name) {
        return Find(name).GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }
    // The z angle in (-360, 0]: the screens turn clockwise.
    static float Angle(const char* name) {
        // fmod keeps the sign, so -450 becomes -90, and a positive 270 is shifted to -90 by the
        // next line. Values up to 0.001 stay as they are, so a rounding error just above zero does
        // not turn into nearly -360.
        const float z = std::fmod(Find(name).transform().localEulerAngles().z, 360.0f);
        return z > 1e-3f ? z - 360 : z;
    }
};

TEST_F(PresentationTest, AToastRisesFadesAndGoesAfterOneAndAHalfSecondsWhilePaused) {
    MessageOnScreenManager& toast = game::BuildToast();
    engine().Frame(1.0 / 60);
    EXPECT_FALSE(toast.isShowing());

    toast.ChangeTextMessage("Saved");
    EXPECT_TRUE(toast.isShowing());
    Seconds(0.5);
    auto* text = Find("Message").GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "Saved");
    EXPECT_NEAR(text->alpha(), 1, 1e-3);
    EXPECT_GT(Y("Message Background"), MessageOnScreenManager::_startingYPosition);
    EXPECT_LT(Y("Message Background"), MessageOnScreenManager::_endingYPosition);

    // A second message while showing swaps the text; the toast is not restarted.
    toast.ChangeTextMessage("Offline");
    // This makes 1.1 s since the toast appeared: it has reached its end position but is still up.
    // The waits below bring it to 1.4 s, still showing, and 1.55 s, gone. Had the second message
    // restarted the timing, the toast would still show at the end.
    Seconds(0.6);
    EXPECT_EQ(text->text(), "Offline");
    EXPECT_NEAR(Y("Message Background"), MessageOnScreenManager::_endingYPosition, 1e-3);
    EXPECT_TRUE(toast.isShowing());
    Seconds(0.3);
    EXPECT_TRUE(toast.isShowing());
    Seconds(0.15);
    EXPECT_FALSE(toast.isShowing());
}

TEST_F(PresentationTest, ASceneChangeHidesAToastAndTheNextOneStartsAfresh) {
    MessageOnScreenManager& toast = game::BuildToast();
    toast.ChangeTextMessage("first");
    Seconds(0.4);
    engine().scenes().LoadScene(1);
    engine().Frame(1.0 / 60);
    EXPECT_FALSE(toast.isShowing());
    EXPECT_EQ(MessageOnScreenManager::Instance(), &toast);  // it survived the load

    toast.ChangeTextMessage("second");
    engine().Frame(1.0 / 60);
    // One frame in, the toast is back near its starting height and almost transparent, so nothing
    // is carried over from the 0.4 s the first one ran.
    EXPECT_NEAR(Y("Message Background"), MessageOnScreenManager::_startingYPosition, 1);
    EXPECT_LT(Find("Message").GetComponent<engine::Text>()->alpha(), 0.1f);
    // The first toast's old timeline is gone: the second shows its full 1.5 s.
    Seconds(1.4);
    // The first toast had about 1.07 s left when this wait began, so a surviving timeline would
    // have hidden the second one by now.
    EXPECT_TRUE(toast.isShowing());
    Seconds(0.2);
    EXPECT_FALSE(toast.isShowing());
}

TEST_F(PresentationTest, TheBusyOverlaySpinsWhilePausedAndComesBackUpright) {
    LoaderManager& busy = game::BuildBusyOverlay();
    engine().Frame(1.0 / 60);
    EXPECT_FALSE(busy.isShowing());
    busy.ActivateLoader();
    busy.ActivateLoader();  // a second request does not double the speed
    Seconds(0.375);         // a quarter of a turn
    EXPECT_TRUE(busy.isShowing());
    // A quarter turn in 0.375 s is 240 degrees a second, or 4 a frame. The wait is rounded up by
    // half a frame, which the margin of 2 degrees allows for. Doubled speed would give about -180.
    EXPECT_NEAR(Angle("Loading Image"), -90, 2);
    busy.DeactivateLoader();
    EXPECT_FALSE(busy.isShowing());
    EXPECT_NEAR(Angle("Loading Image"), 0, 1e-3);
}

TEST_F(PresentationTest, TheLoadingScreenOpensItselfFillsToTheRunningTotalAndCloses) {
    AsyncLoader& loader = game::BuildLoadingScreen();
    EXPECT_FALSE(loader.isAsyncLoaderOpen());
    engine().Frame(1.0 / 60);  // before its first frame it opens
    EXPECT_TRUE(loader.isAsyncLoaderOpen());
    EXPECT_TRUE(Find("Loading Screen").activeSelf());
    auto* fill = Find("Progress Bar").child(0).GetComponent<engine::Image>();

    // The parts arrive one frame apart, without waiting for the bar to catch up. They add up to 1,
    // and the bar must reach that sum, not stop at a single 0.25.
    for (int i = 0; i < 4; ++i) {
        loader.AddFilltoLoader(0.25f);
        engine().Frame(1.0 / 60);
    }
    Seconds(0.3);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
    loader.AddFilltoLoader(0.5f);  // 1.5 in all: still a full bar
    Seconds(0.35);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);

    // The argument reads backwards at first sight: true closes the screen and false opens it.
    loader.EnableDisableGameLoaderCanvas(true);
    EXPECT_FALSE(loader.isAsyncLoaderOpen());
    EXPECT_FALSE(Find("Loading Screen").activeSelf());
    // Opened again for a second pass: an empty bar that fills from nothing.
    loader.EnableDisableGameLoaderCanvas(false);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    // The running total stood at 1.5 when the screen closed. Ending at 0.5 shows that the total
    // was cleared along with the bar; a kept total would fill it.
    loader.AddFilltoLoader(0.5f);
    Seconds(0.35);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
}

TEST_F(PresentationTest, ASecondCopyOfEachScreenRemovesItselfAndTheFirstStays) {
    AsyncLoader& loader = game::BuildLoadingScreen();
    LoaderManager& busy = game::BuildBusyOverlay();
    MessageOnScreenManager& toast = game::BuildToast();
    game::BuildLoadingScreen();
    game::BuildBusyOverlay();
    game::BuildToast();
    // The second copies get one frame to disappear before the counts below, where a leftover
    // component would give 2.
    engine().Frame(1.0 / 60);
    EXPECT_EQ(AsyncLoader::Instance(), &loader);
    EXPECT_EQ(LoaderManager::Instance(), &busy);
    EXPECT_EQ(MessageOnScreenManager::Instance(), &toast);
    EXPECT_EQ(engine().world().FindObjectsOfType<AsyncLoader>().size(), 1u);
    EXPECT_EQ(engine().world().FindObjectsOfType<MessageOnScreenManager>().size(), 1u);
}

TEST_F(PresentationTest, LoadingDotsCountToThreeEachSecondAndRestartAtOne) {
    game::BuildLoadingScreen();
    engine().Frame(1.0 / 60);
    auto* text = Find("Loading Text").GetComponent<engine::Text>();
    // The fourth entry is the wrap: three dots are followed by one, never by the bare word. Each
    // text is checked before its one-second wait.
    const char* expected[] = {"Loading.", "Loading..", "Loading...", "Loading."};
    for (const char* e : expected) {
        EXPECT_EQ(text->text(), e);
        Seconds(1);
    }
    // After four waits the text has moved on to two dots, so finding one dot below means that
    // showing it again restarted the count.
    Find("Loading Text").SetActive(false);
    Find("Loading Text").SetActive(true);
    EXPECT_EQ(text->text(), "Loading.");
}

TEST_F(PresentationTest, TheLoadingCubeTurnsAQuarterEachSecondAndStandsUprightWhenHidden) {
    AsyncLoader& loader = game::BuildLoadingScreen();
    engine().Frame(1.0 / 60);
    Seconds(0.6);
    // The cube turns in steps and rests between them. A steady 90 degrees a second would stand
    // near -54 here and near -144 after the next wait, and both checks would fail.
    EXPECT_NEAR(Angle("Turning Cube"), -90, 1e-2);
    Seconds(1);
    EXPECT_NEAR(Angle("Turning Cube"), -180, 1e-2);
    loader.EnableDisableGameLoaderCanvas(true);
    EXPECT_NEAR(Angle("Turning Cube"), 0, 1e-3);
}

}  // namespace
