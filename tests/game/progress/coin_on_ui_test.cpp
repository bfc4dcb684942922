#include "game/progress/coin_on_ui.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/save/save_fixture.h"
#include "game/state/sound_manager.h"
#include "game/ui/ui_particle_view.h"

namespace {

using engine::Vec2;
using game::CoinOnUI;

// One icon of the game-won menu with a burst of sparks, inside a shown menu, with the game's
// sound manager (its effects player tells which clip played last).
class CoinOnUITest : public testing_support::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        engine::GameObject& host = engine::GameObject::Create("SoundManager");
        sfx_ = &host.AddComponent<engine::AudioSource>();
        auto& music = host.AddComponent<engine::AudioSource>();
        game::SoundManager::ClipList clips;
        for (int i = 0; i < 5; ++i)
            clips.push_back(engine::AudioClip::Deferred("sfx" + std::to_string(i), 4000, 8000,
                                                        [] { return std::vector<float>{}; }));
        host.AddComponent<game::SoundManager>(clips, game::SoundManager::ClipList{},
                                              game::SoundManager::ClipList{}, sfx_, &music);

        canvas_ = &engine::Canvas::Create("Game Won Canvas").gameObject();
        icon_ = &engine::RectTransform::Create(*canvas_, "Coin Icon");
        engine::ParticleSystem::Settings sparks;
        sparks.bursts = {{0, 12}};
        sparks.lifetime = {5, 5};
        sparks.unscaledTime = true;
        engine::RectTransform& fx = engine::RectTransform::Create(icon_->gameObject(), "Sparks");
        effect_ = &game::AddUIParticles(fx.gameObject(), sparks);
        icon_->gameObject().SetActive(false);
        icon_->gameObject().AddComponent<CoinOnUI>(std::vector<engine::ParticleSystem*>{effect_},
                                                   icon_);
        engine::Time::setTimeScale(0);  // the won menu may come up with the game stopped
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        SaveTest::TearDown();
    }
    void Step(int frames, double dt = 1.0 / 64) {
        for (int i = 0; i < frames; ++i) engine().Frame(dt);
    }
    std::string LastSound() const { return sfx_->clip() ? sfx_->clip()->name() : ""; }

    engine::AudioSource* sfx_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    engine::RectTransform* icon_ = nullptr;
    engine::ParticleSystem* effect_ = nullptr;
};

TEST_F(CoinOnUITest, PopsBigThenSettlesSmallOnRealTimeWithSparksAndTheCoinSound) {
    icon_->gameObject().SetActive(true);
    EXPECT_TRUE(effect_->isPlaying());
    EXPECT_EQ(LastSound(), "sfx4");
    EXPECT_TRUE(sfx_->isPlaying());

    Step(1);  // the grow takes a ten-thousandth of a second
    const Vec2 early = icon_->sizeDelta();
    EXPECT_GT(early.x, 150);
    EXPECT_LE(early.x, 225);
    EXPECT_EQ(early.x, early.y);
    EXPECT_GT(effect_->particleCount(), 0);  // advanced although the game is stopped

    Step(13);  // 0.2 s more
    EXPECT_EQ(icon_->sizeDelta(), Vec2(150, 150));
}

TEST_F(CoinOnUITest, SwitchingOffStopsAndClearsTheSparksAndItStaysOffWhenTheMenuReopens) {
    icon_->gameObject().SetActive(true);
    Step(2);
    ASSERT_GT(effect_->particleCount(), 0);

    canvas_->SetActive(false);  // the menu closes
    EXPECT_FALSE(effect_->isPlaying());
    EXPECT_EQ(effect_->particleCount(), 0);
    EXPECT_FALSE(icon_->gameObject().activeSelf());

    sfx_->Stop();
    canvas_->SetActive(true);  // the next win opens it: the icon waits for its own turn
    EXPECT_FALSE(icon_->gameObject().activeInHierarchy());
    EXPECT_FALSE(sfx_->isPlaying());
}

}  // namespace
