/*
 * Checks the sound bank's clips by measurement, not by ear: lengths within bounds, loudness above
 * a floor, effects below full scale and a menu loop without a jump at its seam. Measure() supplies
 * the loudness and peak figures.
 */
#include "game/state/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using game::SoundBank;

// The peak is in raw 16-bit sample units, the rms a fraction of full scale from 0 to about 1.
struct Level {
    int peak = 0;
    double rms = 0;
};

Level Measure(const engine::AudioClip& clip) {
    Level l;
    double sum = 0;
    for (std::int16_t s : clip.samples()) {
        // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
        l.peak = std::max(l.peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    // An empty clip would give 0/0, a NaN, which fails the loudness checks as it should.
    l.rms = std::sqrt(sum / static_cast<double>(clip.samples().size())) / 32767;
    return l;
}

TEST(SoundBankTest, FiveShortEffectsThatSoundAndDoNotClip) {
    const auto effects = SoundBank::SoundEffects();
    ASSERT_EQ(effects.size(), static_cast<std::size_t>(SoundBank::kSoundEffectCount));
    for (const auto& clip : effects) {
        EXPECT_GT(clip->length(), 0.2) << clip->name();
        EXPECT_LT(clip->length(), 2.0) << clip->name();
        const Level l = Measure(*clip);
        EXPECT_GT(l.rms, 0.05) << clip->name();
        // A sample at either end of the range reaches 32767 or more and counts as clipping.
        EXPECT_LT(l.peak, 32767) << clip->name();
    }
}

TEST(SoundBankTest, TheMenuMusicIsALoopOfAFewBars) {
    const auto menu = SoundBank::MenuMusic();
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_GT(menu[0]->length(), 10.0);
    EXPECT_LT(menu[0]->length(), 30.0);
    const auto& s = menu[0]->samples();
    EXPECT_GT(Measure(*menu[0]).rms, 0.05);
    // Seamless: the wrap from the last sample to the first is no bigger a step than the music
    // makes elsewhere.
    int largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

TEST(SoundBankTest, EachLevelHasItsOwnTuneLongEnoughForARun) {
    const auto music = SoundBank::LevelMusic(5);
    ASSERT_EQ(music.size(), 5u);
    for (const auto& clip : music) {
        EXPECT_GE(clip->length(), 60.0) << clip->name();
        EXPECT_LE(clip->length(), 90.0) << clip->name();
    }
    EXPECT_GT(Measure(*music[0]).rms, 0.05);
    EXPECT_NE(music[0]->samples(), music[4]->samples());  // same recipe, another round
    EXPECT_TRUE(SoundBank::LevelMusic(0).empty());
}

}  // namespace
