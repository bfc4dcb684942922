#pragma once
// The game's sounds, all made by the engine's synthesiser from the designs in sound_bank.cpp:
// the five sound effects, the menu music and one piece of music per level. Every clip is
// deferred: it knows its length at once and renders its samples when first played (or ahead of
// time with AudioClip::Prepare), so headless runs and tests never render them.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace game {

// Indices of SoundManager::PlaySFX.
enum class SoundEffect {
    PlayButton = 0,
    BackToMenu = 1,
    LevelCompleted = 2,
    Crash = 3,
    CoinCounted = 4
};

class SoundBank {
public:
    static constexpr int kSoundEffectCount = 5;

    // By SoundEffect index.
    static std::vector<std::shared_ptr<engine::AudioClip>> SoundEffects();
    // Index 0 is played in the menu; it loops seamlessly.
    static std::vector<std::shared_ptr<engine::AudioClip>> MenuMusic();
    // One clip per level index 0..levelCount-1, each its own tune, about 70 s long.
    static std::vector<std::shared_ptr<engine::AudioClip>> LevelMusic(int levelCount);
};

}  // namespace game
