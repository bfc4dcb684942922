/*
 * Checks that the settings area shows the stored choices when it opens and passes each change on
 * to the right place. Slider changes reach the sound manager and the save, auto-retry goes to the
 * save, and the game-over switch stays in the fixture's TestData. Open builds the widgets and
 * their manager and relies on a sound manager made beforehand, by SetUp or again after a restart.
 * Reload rebuilds the area within one run, while StartEngine begins a new run, which separates
 * state in memory from saved state.
 */
#include "game/ui/settings_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/save/key_role.h"
#include "game/save/save_fixture.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/state/sound_manager.h"
#include "game/ui/how_to_play_manager.h"

namespace {

using game::KeyRole;
using game::SaveSystem;
using game::SettingsManager;

class SettingsManagerTest : public testing_support::SaveTest {
protected:
    // Plain pointers to the objects of one Open call. They go stale when the area is destroyed or
    // the engine restarts, so the Area must be filled again before further use.
    struct Area {
        engine::Button* howToPlay;
        engine::Toggle *autoRetry, *gameOver;
        engine::Slider *sfx, *music;
        SettingsManager* manager;
    };
    void SetUp() override {
        SaveTest::SetUp();
        MakeSoundManager();
    }
    void MakeSoundManager() {
        auto& host = engine::GameObject::Create("SoundManager");
        auto& sfx = host.AddComponent<engine::AudioSource>();
        auto& music = host.AddComponent<engine::AudioSource>();
        // Empty clip lists will do, because these tests only touch volumes and never play
        // anything.
        sound_ = &host.AddComponent<game::SoundManager>(
            game::SoundManager::ClipList{}, game::SoundManager::ClipList{},
            game::SoundManager::ClipList{}, &sfx, &music);
    }
    // The settings area as the menu scene builds it, widgets first.
    Area Open() {
        auto& root = engine::GameObject::Create("Settings");
        Area a{};
        a.howToPlay = &root.CreateChild("HowToPlay").AddComponent<engine::Button>();
        // The toggles start off and the sliders at 0, the opposite of a fresh install. Widgets
        // that later show on or 1.0 must therefore have been set by the settings manager.
        a.autoRetry = &root.CreateChild("AutoRetry").AddComponent<engine::Toggle>(false);
        a.gameOver = &root.CreateChild("GameOver").AddComponent<engine::Toggle>(false);
        a.sfx = &root.CreateChild("Sfx").AddComponent<engine::Slider>(0.0f, 1.0f, 0.0f);
        a.music = &root.CreateChild("Music").AddComponent<engine::Slider>(0.0f, 1.0f, 0.0f);
        // Pager runs while the arguments are evaluated, so the dialog exists before the manager
        // that receives its address. Both sit on the same root and are destroyed together.
        a.manager = &root.AddComponent<SettingsManager>(&testData_, &Pager(root), a.howToPlay,
                                                        a.autoRetry, a.gameOver, a.sfx, a.music);
        Frames(1);  // before its first frame the sliders take the volumes
        return a;
    }
    // A how-to-play dialog of three pages on a hidden canvas.
    game::HowToPlayManager& Pager(engine::GameObject& root) {
        game::HowToPlayManager::SceneRefs r;
        r.canvas = &root.CreateChild("Pager Canvas");
        r.backgroundRect = &r.canvas->AddComponent<engine::RectTransform>();
        r.nextButton = &r.canvas->CreateChild("Next").AddComponent<engine::Button>();
        r.exitButton = &r.canvas->CreateChild("Exit").AddComponent<engine::Button>();
        for (int i = 0; i < 3; ++i) r.tutorials.push_back(&r.canvas->CreateChild("Page"));
        // Only the canvas is hidden. The pager component is on the root, which stays active.
        r.canvas->SetActive(false);
        pager_ = &root.AddComponent<game::HowToPlayManager>(r);
        return *pager_;
    }
    // Leaving the menu and coming back: the settings area is built again.
    void Reload(Area& a) {
        // The frame after the destroy call lets the old area go before Open builds the next one
        // and replaces the caller's pointers and pager_.
        engine::Destroy(a.manager->gameObject());
        Frames(1);
        a = Open();
    }

    // Owned by the fixture and not by an engine object, so its values survive a rebuilt settings
    // area.
    game::TestData testData_;
    game::SoundManager* sound_ = nullptr;
    game::HowToPlayManager* pager_ = nullptr;
};

TEST_F(SettingsManagerTest, AFreshInstallShowsFullVolumesAndRetryOnAndSavesNothing) {
    Area a = Open();
    EXPECT_TRUE(a.autoRetry->isOn());
    EXPECT_TRUE(a.gameOver->isOn());
    EXPECT_EQ(a.sfx->value(), 1.0f);
    EXPECT_EQ(a.music->value(), 1.0f);
    // Filling the widgets on opening must not count as a change, or merely looking at the settings
    // would write entries.
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("{ar_val}"));
    EXPECT_FALSE(SaveSystem::IsThisGameHasGameSave("sfx_vol"));
}

TEST_F(SettingsManagerTest, AutoRetryIsSavedAndReadBackByTheNextSettingsArea) {
    Area a = Open();
    a.autoRetry->setIsOn(false);
    // The value is read once by its literal key and once through the manager, which pins both the
    // stored name and the manager's own lookup.
    EXPECT_EQ(SaveSystem::LoadValue({"{ar_val}", KeyRole::Settings}), 0);
    EXPECT_EQ(a.manager->LoadToggleValue(game::keys::kAutoRetry), 0);
    Reload(a);
    EXPECT_FALSE(a.autoRetry->isOn());
    a.autoRetry->setIsOn(true);
    EXPECT_EQ(a.manager->LoadToggleValue(game::keys::kAutoRetry), 1);
}

TEST_F(SettingsManagerTest, TheGameOverSwitchLivesInMemoryOnly) {
    Area a = Open();
    a.gameOver->setIsOn(false);
    EXPECT_FALSE(testData_.gameOverEnabled);
    // The whole store is empty, so neither opening the area nor flipping this switch wrote any
    // key.
    EXPECT_TRUE(prefs().Keys().empty());
    Reload(a);  // the menu again, same run: the switch stays off
    EXPECT_FALSE(a.gameOver->isOn());
    EXPECT_FALSE(testData_.gameOverEnabled);
}

TEST_F(SettingsManagerTest, SlidersChangeAndSaveTheVolumesAtOnce) {
    Area a = Open();
    a.sfx->setValue(0.555f);
    a.music->setValue(0.25f);
    // The live volume keeps 0.555 while the save gets 55, so the slider shows 0.55 after the
    // restart. 0.25 is a whole percentage and comes back unchanged.
    EXPECT_FLOAT_EQ(sound_->GetSfxVolume(), 0.555f);
    EXPECT_EQ(SaveSystem::LoadValue({"sfx_vol", KeyRole::Volume}), 55);
    EXPECT_EQ(SaveSystem::LoadValue({"music_vol", KeyRole::Volume}), 25);

    StartEngine();  // the next run shows the saved volumes
    // The restart leaves sound_ and the pointers in a stale. Both are replaced before use, and the
    // sound manager comes first because the sliders take their values from it.
    MakeSoundManager();
    a = Open();
    EXPECT_FLOAT_EQ(a.sfx->value(), 0.55f);
    EXPECT_FLOAT_EQ(a.music->value(), 0.25f);
}

TEST_F(SettingsManagerTest, TheHowToPlayButtonOpensThePagerAtItsFirstPageEachTime) {
    Area a = Open();
    a.howToPlay->onClick.Raise();
    EXPECT_TRUE(pager_->isOpen());
    EXPECT_EQ(pager_->tutorialIndex(), 0);
    // Two steps lead from page 0 to page 2, the last of the three.
    pager_->OnNextButtonClicked();
    pager_->OnNextButtonClicked();
    EXPECT_EQ(pager_->tutorialIndex(), 2);
    pager_->OnOkButtonClicked();
    Reload(a);  // a rebuilt area binds its own button, once
    a.howToPlay->onClick.Raise();
    // pager_ now points to the dialog built by Reload, so this shows that the new button opens the
    // new pager.
    EXPECT_TRUE(pager_->isOpen());
    EXPECT_EQ(pager_->tutorialIndex(), 0);
}

}  // namespace
