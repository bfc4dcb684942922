/*
 * Checks both ways a clip gets its samples. One test writes a small WAV to a temporary folder and
 * loads it back, then tries files that must give null. The other builds clips from a render
 * function that runs only when samples are needed, and compares rendering on demand with rendering
 * ahead.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::AudioClip;

// A 16-bit PCM WAV file, written byte by byte.
void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              int channels, int rate) {
    std::ofstream f(path, std::ios::binary);
    // Writes the number as it lies in memory, which matches WAV's little-endian fields on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The size of everything after this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data header, then the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClipTest, LoadsAWavAndRefusesAMissingOrDamagedFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("formrun-wav-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::int16_t> stereo = {100, -100, 2000, -2000, 32767, -32768};
    WriteWav(dir / "ok.wav", stereo, 2, 22050);
    auto clip = AudioClip::LoadWav((dir / "ok.wav").string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    // Six interleaved samples in two channels make three frames.
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_EQ(clip->samples(), stereo);

    // The failed loads below are expected, so their log lines are silenced.
    engine::Log::setThreshold(engine::Log::Level::Silent);
    std::ofstream(dir / "bad.wav") << "not a sound";
    EXPECT_EQ(AudioClip::LoadWav((dir / "bad.wav").string()), nullptr);
    EXPECT_EQ(AudioClip::LoadWav((dir / "missing.wav").string()), nullptr);
    engine::Log::setThreshold(engine::Log::Level::Info);
    std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, ADeferredClipHasItsLengthAtOnceAndTheSameSamplesRenderedAheadOrNot) {
    auto make = [] {
        return AudioClip::Deferred("ramp", 8, 8000, [] {
            return std::vector<float>{0, 0.5f, 1, 2, -1, -3};  // cut past 1, padded to 8
        });
    };
    auto direct = make();
    // The length comes from the declared 8 frames at 8000 Hz, before anything is rendered.
    EXPECT_DOUBLE_EQ(direct->length(), 0.001);
    EXPECT_FALSE(direct->ready());
    // Samples scale by 32767, so 0.5 rounds to 16384 and -1 gives -32767.
    const std::vector<std::int16_t> expected = {0, 16384, 32767, 32767, -32767, -32767, 0, 0};
    EXPECT_EQ(direct->samples(), expected);
    EXPECT_TRUE(direct->ready());

    auto ahead = make();
    ahead->Prepare();
    EXPECT_EQ(ahead->samples(), expected);
    EXPECT_TRUE(ahead->ready());
}

}  // namespace
