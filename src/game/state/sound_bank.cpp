/*
 * Writes the game's effects and music as notes and wraps each piece in a clip that renders later.
 * A composer creates a Score at a tempo, adds instruments as tracks and places notes, in beats, on
 * the track numbers it got back. Level and menu music share one band and the per-bar pattern
 * helpers, which turn chord degrees into notes through a Scale. Deferred then takes the finished
 * Score with a length in beats, which has to cover what the composer wrote.
 */
#include "game/state/sound_bank.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "engine/audio/instrument.h"
#include "engine/audio/melody_writer.h"
#include "engine/audio/scale.h"
#include "engine/audio/score.h"

namespace game {

namespace {

using engine::Envelope;
using engine::Instrument;
using engine::Scale;
using engine::Score;
using engine::Waveform;
using Clip = std::shared_ptr<engine::AudioClip>;

// A clip that renders `score` when first needed. The score is copied into the generator, which
// then reads nothing else (it may run on a worker thread).
Clip Deferred(std::string name, const Score& score, double beats, bool loop, float peak) {
    // One `beats` value feeds both the frame count and the rendering, so the length announced up
    // front matches the samples made later.
    return engine::AudioClip::Deferred(
        std::move(name), score.FramesFor(beats), Score::kSampleRate,
        [score, beats, loop, peak] { return score.Render(beats, loop, peak); });
}

Instrument Make(Waveform w, Envelope e, float volume) {
    Instrument i;
    i.waveform = w;
    i.envelope = e;
    i.volume = volume;
    return i;
}

// ---- the band: drums, bass, pad, arpeggio and lead ----

struct Band {
    // Track numbers from AddTrack, so a Band only fits the Score it was built on.
    int kick, snare, snareBody, hat, openHat, cymbal, bass, pad, arp, lead;
};

// `soft` gives the menu quieter drums, duller bass and pad, and triangles in place of squares for
// arpeggio and lead. A snare hit is two tracks, noise and a pitched body, so patterns write both.
Band AddBand(Score& s, bool soft) {
    Band b{};
    Instrument kick = Make(Waveform::Sine, {0.001f, 0.22f, 0, 0.03f}, soft ? 0.6f : 0.9f);
    kick.pitchDrop = 24;
    kick.pitchDropTime = 0.025f;
    b.kick = s.AddTrack(kick);
    Instrument snare = Make(Waveform::Noise, {0.001f, 0.15f, 0, 0.04f}, soft ? 0.25f : 0.42f);
    snare.highpass = 900;
    snare.lowpass = 9000;
    b.snare = s.AddTrack(snare);
    Instrument body = Make(Waveform::Triangle, {0.001f, 0.07f, 0, 0.02f}, soft ? 0.2f : 0.32f);
    body.pitchDrop = 5;
    b.snareBody = s.AddTrack(body);
    Instrument hat = Make(Waveform::Noise, {0.001f, 0.035f, 0, 0.01f}, soft ? 0.12f : 0.2f);
    hat.highpass = 7000;
    b.hat = s.AddTrack(hat);
    Instrument open = Make(Waveform::Noise, {0.002f, 0.22f, 0, 0.05f}, 0.12f);
    open.highpass = 6000;
    b.openHat = s.AddTrack(open);
    Instrument cymbal = Make(Waveform::Noise, {0.002f, 1.3f, 0, 0.2f}, 0.14f);
    cymbal.highpass = 3500;
    b.cymbal = s.AddTrack(cymbal);

    Instrument bass = Make(Waveform::Saw, {0.003f, 0.15f, 0.6f, 0.05f}, 0.42f);
    bass.lowpass = soft ? 500 : 900;
    b.bass = s.AddTrack(bass);
    Instrument pad = Make(Waveform::Saw, {0.25f, 0.6f, 0.7f, 0.6f}, 0.11f);
    pad.detune = 14;
    pad.lowpass = soft ? 1100 : 1800;
    b.pad = s.AddTrack(pad);
    Instrument arp = Make(soft ? Waveform::Triangle : Waveform::Square, {0.002f, 0.12f, 0, 0.05f},
                          soft ? 0.16f : 0.1f);
    arp.pulseWidth = 0.25f;
    arp.lowpass = 5000;
    b.arp = s.AddTrack(arp, 0.75, 0.3f);
    Instrument lead = Make(soft ? Waveform::Triangle : Waveform::Square,
                           {0.005f, 0.2f, 0.6f, 0.12f}, soft ? 0.3f : 0.2f);
    lead.lowpass = soft ? 3000 : 4500;
    lead.vibratoDepth = 0.25f;
    lead.vibratoDelay = 0.18f;
    b.lead = s.AddTrack(lead, 0.75, 0.25f);
    return b;
}

constexpr double kBar = 4;  // beats

// Kick, snare and hats of one bar; `busy` adds sixteenth hats and an open hat.
void Beat(Score& s, const Band& b, int bar, bool fourOnTheFloor, bool busy) {
    // Without fourOnTheFloor the kicks fall on beats 0 and 2 plus a softer one at 2.5; the snare
    // takes beats 1 and 3 either way.
    const double at = bar * kBar;
    for (int beat = 0; beat < 4; ++beat) {
        if (fourOnTheFloor || beat % 2 == 0) s.Note(b.kick, at + beat, 0.5, 36);
        if (beat % 2 == 1) {
            s.Note(b.snare, at + beat, 0.5, 60);
            s.Note(b.snareBody, at + beat, 0.25, 55);
        }
        s.Note(b.hat, at + beat + 0.5, 0.25, 90, 0.9f);
        if (busy) {
            s.Note(b.hat, at + beat + 0.25, 0.25, 90, 0.45f);
            s.Note(b.hat, at + beat + 0.75, 0.25, 90, 0.45f);
        }
    }
    if (!fourOnTheFloor) s.Note(b.kick, at + 2.5, 0.5, 36, 0.7f);
    if (busy) s.Note(b.openHat, at + 3.5, 0.5, 90);
}

// A snare roll over the last beat of a bar, leading into the next section.
void Fill(Score& s, const Band& b, int bar) {
    // For bar 3 the hits fall on beats 15, 15.25, 15.5 and 15.75 with velocities 0.5, 0.65, 0.8
    // and 0.95, rising into bar 4 at beat 16.
    const double at = bar * kBar + 3;
    for (int i = 0; i < 4; ++i) {
        const float v = 0.5f + 0.15f * static_cast<float>(i);
        s.Note(b.snare, at + 0.25 * i, 0.25, 60, v);
        s.Note(b.snareBody, at + 0.25 * i, 0.25, 55, v);
    }
}

// Eighth notes on the chord's root, jumping an octave on the off-beats of each half bar.
void Bassline(Score& s, const Band& b, const Scale& scale, int bar, int chord, float velocity) {
    // These are scale degrees: 7 is an octave, 4 the chord's fifth. The line sits an octave below
    // the chord, so chord 0 asks Scale::Note for degree -7 and negative degrees have to work.
    static constexpr std::array<int, 8> octave = {0, 0, 7, 0, 0, 7, 0, 4};
    for (int i = 0; i < 8; ++i)
        s.Note(b.bass, bar * kBar + 0.5 * i, 0.42, scale.Note(chord - 7 + octave[i]), velocity);
}

// Stacks every other scale degree: chord 5 gives 5, 7 and 9, in A minor F, A and C. The scale
// alone decides whether the chord is major or minor. Each note ends 0.1 beat early, just before
// the next chord.
void PadChord(Score& s, const Band& b, const Scale& scale, int bar, int chord, double beats) {
    for (int third = 0; third < 3; ++third)
        s.Note(b.pad, bar * kBar, beats - 0.1, scale.Note(chord + 2 * third));
}

// Sixteenths up and down the chord over two octaves.
void Arpeggio(Score& s, const Band& b, const Scale& scale, int bar, int chord, double step) {
    static constexpr std::array<int, 6> shape = {0, 2, 4, 7, 4, 2};
    // A step of 0.25 gives 16 notes: the six-note shape twice, then its first four, before the
    // next bar starts it afresh. The cast drops any remainder, so a step should divide 4 evenly.
    const int notes = static_cast<int>(kBar / step);
    for (int i = 0; i < notes; ++i)
        s.Note(b.arp, bar * kBar + step * i, step * 0.8,
               scale.Note(chord + 7 + shape[static_cast<std::size_t>(i) % shape.size()]),
               i % 4 == 0 ? 1.0f : 0.75f);
}

// ---- level music ----

struct Recipe {
    double bpm;
    bool minor;
    int root;
    std::array<int, 4> progression;  // chord degrees, one per bar
};

constexpr std::array<Recipe, 4> kRecipes = {{
    {146, true, 57, {0, 5, 2, 6}},   // A minor: Am F C G
    {150, true, 52, {0, 3, 6, 2}},   // E minor: Em Am D G
    {140, false, 55, {0, 4, 5, 3}},  // G major: G D Em C
    {156, true, 50, {0, 5, 3, 4}},   // D minor: Dm Bb Gm Am
}};

// Sections in bars: intro 4, A 8, B 8, break 4, A 8, B 8, outro 4, then the last chord rings.
constexpr int kLevelBars = 44;
// 44 * 4 + 2 = 178 beats, about 73 s at 146 bpm.
constexpr double kLevelBeats = kLevelBars * kBar + 2;

// Level 9 takes recipe 9 % 4 = 1 in round 9 / 4 = 2: 150 + 6 = 156 bpm and root 52 + 4 = 56. The
// modulo keeps the rise in pitch to 0 to 6 semitones, while the tempo has no such limit.
Recipe LevelRecipe(int level) {
    Recipe r = kRecipes[static_cast<std::size_t>(level) % kRecipes.size()];
    const int round = level / static_cast<int>(kRecipes.size());
    r.bpm += 3 * round;  // later rounds through the recipes: a little faster and higher
    r.root += (2 * round) % 7;
    return r;
}

// Lays drums, bass and chords bar by bar, then the lead over the A and B sections only. Section
// borders are written out as bar numbers, so a new layout has to change the loop's tests, the
// phrase starts and kLevelBars together.
Score ComposeLevel(int level) {
    const Recipe r = LevelRecipe(level);
    const Scale scale = r.minor ? Scale::Minor(r.root) : Scale::Major(r.root);
    Score s(r.bpm);
    const Band b = AddBand(s, false);
    // The progression repeats every four bars, and `chords` holds it twice. Phrases start at bars
    // 4, 12, 24 and 32, all multiples of 4, so lead and band share the same chord.
    auto chordOf = [&](int bar) { return r.progression[static_cast<std::size_t>(bar % 4)]; };
    std::array<int, 8> chords;
    for (int i = 0; i < 8; ++i) chords[static_cast<std::size_t>(i)] = chordOf(i);
    // Both A phrases get this seed and both B phrases the next, so each section returns with the
    // same inputs. Levels lie 97 apart, which keeps their seed pairs from overlapping.
    const auto seed = static_cast<std::uint32_t>(level) * 97u + 11u;

    for (int bar = 0; bar < kLevelBars; ++bar) {
        const int chord = chordOf(bar);
        const bool intro = bar < 4, breakdown = bar >= 20 && bar < 24;
        const bool sectionB = (bar >= 12 && bar < 20) || (bar >= 32 && bar < 40);
        if (bar == 4 || bar == 12 || bar == 24 || bar == 32 || bar == 40)
            s.Note(b.cymbal, bar * kBar, 1, 90);
        if (!breakdown) Beat(s, b, bar, true, sectionB);
        if (bar == 3 || bar == 11 || bar == 19 || bar == 31 || bar == 39) Fill(s, b, bar);
        if (!breakdown) Bassline(s, b, scale, bar, chord, intro ? 0.7f : 1.0f);
        if (!intro) PadChord(s, b, scale, bar, chord, kBar);
        if (sectionB || breakdown || (bar >= 24 && bar < 32))
            Arpeggio(s, b, scale, bar, chord, 0.25);
        if (breakdown && bar >= 22) {  // the build back in: kicks doubling up, then a roll
            for (int i = 0; i < (bar == 22 ? 4 : 8); ++i)
                s.Note(b.kick, bar * kBar + i * (bar == 22 ? 1.0 : 0.5), 0.4, 36, 0.8f);
            if (bar == 23) Fill(s, b, bar);
        }
    }
    engine::MelodyWriter::WritePhrase(s, b.lead, scale, 4 * kBar, chords, 7, seed);
    engine::MelodyWriter::WritePhrase(s, b.lead, scale, 12 * kBar, chords, 9, seed + 1);
    engine::MelodyWriter::WritePhrase(s, b.lead, scale, 24 * kBar, chords, 7, seed);
    engine::MelodyWriter::WritePhrase(s, b.lead, scale, 32 * kBar, chords, 9, seed + 1);
    // Outro: the groove thins out and the home chord rings.
    const int end = kLevelBars - 1;
    // Beat 43 * 4 + 4 = 176 is the first after the last bar and falls in the two extra beats of
    // kLevelBeats.
    s.Note(b.cymbal, end * kBar + kBar, 2, 90);
    s.Note(b.kick, end * kBar + kBar, 0.5, 36);
    for (int third = 0; third < 3; ++third)
        s.Note(b.pad, end * kBar + kBar, 1.5, scale.Note(2 * third));
    s.Note(b.bass, end * kBar + kBar, 1.5, scale.Note(-7));
    return s;
}

// ---- menu music: a calm eight-bar loop ----

constexpr double kMenuBeats = 8 * kBar;

// The clip is exactly eight bars, 32 beats or about 18.5 s at 104 bpm, and the parts fill whole
// bars, so the repeat falls on the beat.
Score ComposeMenu() {
    const Scale scale = Scale::Major(55);                        // G major
    const std::array<int, 8> chords = {5, 3, 0, 4, 5, 3, 0, 4};  // Em C G D
    Score s(104);
    const Band b = AddBand(s, true);
    for (int bar = 0; bar < 8; ++bar) {
        const int chord = chords[static_cast<std::size_t>(bar)];
        Beat(s, b, bar, false, false);
        Bassline(s, b, scale, bar, chord, 0.8f);
        PadChord(s, b, scale, bar, chord, kBar);
        Arpeggio(s, b, scale, bar, chord, 0.5);
    }
    engine::MelodyWriter::WritePhrase(s, b.lead, scale, 0, chords, 7, 5);
    return s;
}

// ---- sound effects (a beat is a second) ----

Score PlayButtonSound() {
    Score s(60);
    Instrument chime = Make(Waveform::Square, {0.002f, 0.08f, 0.5f, 0.12f}, 0.35f);
    chime.pulseWidth = 0.25f;
    chime.vibratoDepth = 0.3f;
    chime.vibratoDelay = 0.05f;
    const int t = s.AddTrack(chime, 0.09, 0.25f);
    const int body = s.AddTrack(Make(Waveform::Sine, {0.002f, 0.1f, 0.4f, 0.1f}, 0.3f));
    const std::array<int, 4> up = {72, 76, 79, 84};  // C E G C
    // Starts lie 0.045 s apart; the last chime note runs from 0.135 to 0.315 s, inside the 0.55 s
    // clip. The body doubles each note an octave lower.
    for (std::size_t i = 0; i < up.size(); ++i) {
        const double at = 0.045 * static_cast<double>(i);
        s.Note(t, at, i + 1 == up.size() ? 0.18 : 0.05, up[i]);
        s.Note(body, at, 0.05, up[i] - 12);
    }
    return s;
}

Score BackToMenuSound() {
    Score s(60);
    const int t = s.AddTrack(Make(Waveform::Triangle, {0.002f, 0.06f, 0.5f, 0.08f}, 0.5f));
    s.Note(t, 0, 0.06, 79);     // G
    s.Note(t, 0.07, 0.06, 74);  // D
    s.Note(t, 0.14, 0.12, 67);  // G an octave down
    return s;
}

Score LevelCompletedSound() {
    Score s(60);
    Instrument brass = Make(Waveform::Square, {0.004f, 0.1f, 0.7f, 0.2f}, 0.3f);
    brass.lowpass = 5000;
    brass.vibratoDepth = 0.3f;
    brass.vibratoDelay = 0.2f;
    const int lead = s.AddTrack(brass, 0.15, 0.2f);
    Instrument padSound = Make(Waveform::Saw, {0.02f, 0.3f, 0.6f, 0.5f}, 0.14f);
    padSound.detune = 12;
    padSound.lowpass = 2500;
    const int pad = s.AddTrack(padSound);
    Instrument kick = Make(Waveform::Sine, {0.001f, 0.25f, 0, 0.03f}, 0.6f);
    kick.pitchDrop = 24;
    const int drum = s.AddTrack(kick);
    Instrument shimmer = Make(Waveform::Noise, {0.002f, 0.9f, 0, 0.2f}, 0.1f);
    shimmer.highpass = 4000;
    const int cymbal = s.AddTrack(shimmer);
    // Four steps of 0.09 s lead to 0.36 s, where the held note, chord, drum and cymbal land
    // together. Another spacing or note count means moving those too.
    const std::array<int, 4> run = {67, 72, 76, 79};  // G C E G
    for (std::size_t i = 0; i < run.size(); ++i)
        s.Note(lead, 0.09 * static_cast<double>(i), 0.08, run[i]);
    s.Note(lead, 0.36, 0.55, 84);  // the high C held
    for (int note : {72, 76, 79}) s.Note(pad, 0.36, 0.6, note);
    s.Note(drum, 0.36, 0.3, 36);
    s.Note(cymbal, 0.36, 0.9, 90);
    return s;
}

Score CrashSound() {
    Score s(60);
    Instrument burst = Make(Waveform::Noise, {0.001f, 0.35f, 0, 0.05f}, 0.6f);
    burst.lowpass = 2500;
    const int noise = s.AddTrack(burst);
    Instrument thump = Make(Waveform::Sine, {0.001f, 0.25f, 0, 0.03f}, 0.8f);
    thump.pitchDrop = 24;
    thump.pitchDropTime = 0.04f;
    const int low = s.AddTrack(thump);
    Instrument crunch = Make(Waveform::Square, {0.001f, 0.2f, 0, 0.03f}, 0.3f);
    crunch.pitchDrop = 12;
    crunch.pitchDropTime = 0.06f;
    crunch.lowpass = 700;
    const int grit = s.AddTrack(crunch);
    s.Note(noise, 0, 0.35, 60);
    s.Note(low, 0, 0.25, 40);
    s.Note(grit, 0, 0.2, 30);
    return s;
}

Score CoinSound() {
    Score s(60);
    const int t = s.AddTrack(Make(Waveform::Square, {0.001f, 0.25f, 0.0f, 0.05f}, 0.35f));
    s.Note(t, 0, 0.06, 83);    // B
    s.Note(t, 0.06, 0.3, 88);  // E, ringing out
    return s;
}

}  // namespace

// The order has to follow the SoundEffect enum, because clips are picked by index. These scores
// run at 60 bpm, so the lengths are in seconds and must outlast the final note.
std::vector<Clip> SoundBank::SoundEffects() {
    return {
        Deferred("sfx play button", PlayButtonSound(), 0.55, false, 0.9f),
        Deferred("sfx back to menu", BackToMenuSound(), 0.4, false, 0.9f),
        Deferred("sfx level completed", LevelCompletedSound(), 1.6, false, 0.9f),
        Deferred("sfx crash", CrashSound(), 0.6, false, 0.9f),
        Deferred("sfx coin counted", CoinSound(), 0.45, false, 0.9f),
    };
}

std::vector<Clip> SoundBank::MenuMusic() {
    return {Deferred("menu music", ComposeMenu(), kMenuBeats, true, 0.8f)};
}

// Composes every score right away; only the rendering waits. A count of zero or less gives an
// empty list. The beats are equal for all levels, so a faster tempo gives a shorter clip.
std::vector<Clip> SoundBank::LevelMusic(int levelCount) {
    std::vector<Clip> clips;
    for (int level = 0; level < levelCount; ++level)
        clips.push_back(Deferred(fmt::format("level music {}", level), ComposeLevel(level),
                                 kLevelBeats, false, 0.8f));
    return clips;
}

}  // namespace game
