// The browser's mixer: the page's Web Audio (mixer_browser.js), called from the game's own turn.
// Nothing there calls back into the program, so a frame loop paused for the page never meets a
// callback (SDL_mixer's browser form mixes in a script callback into the program). The device
// is mono 16-bit at the asked rate; Audio converts any other clip before it is handed over.
#include <SDL.h>

#include <cstdint>

#include "engine/audio/mixer.h"

extern "C" {
int formrun_mixer_open(int frequency);
void formrun_mixer_close();
int formrun_mixer_allocate(int channels);
int formrun_mixer_load(const void* chunk, const void* samples, std::uint32_t bytes);
void formrun_mixer_free(const void* chunk);
int formrun_mixer_play(int channel, const void* chunk, int loops);
void formrun_mixer_halt(int channel);
void formrun_mixer_pause(int channel);
void formrun_mixer_resume(int channel);
int formrun_mixer_volume(int channel, int volume);
int formrun_mixer_heard();
}

namespace engine {

namespace {

int frequency = 0;  // of the open device; 0 when none is

int OpenAudio(int rate, Uint16 format, int channels, int /*chunkSize*/) {
    if (format != AUDIO_S16SYS || channels < 1) return SDL_SetError("unsupported audio format");
    if (!formrun_mixer_open(rate)) return SDL_SetError("the page has no Web Audio");
    frequency = rate;
    return 0;
}

void CloseAudio() {
    if (frequency == 0) return;
    formrun_mixer_close();
    frequency = 0;
}

int QuerySpec(int* rate, Uint16* format, int* channels) {
    if (frequency == 0) return 0;
    if (rate) *rate = frequency;
    if (format) *format = AUDIO_S16SYS;
    if (channels) *channels = 1;
    return 1;
}

int AllocateChannels(int channels) {
    return formrun_mixer_allocate(channels);
}

// The chunk points at the caller's samples (as SDL_mixer's does); the page keeps its own copy.
Mix_Chunk* QuickLoadRaw(Uint8* samples, Uint32 bytes) {
    auto* chunk = new Mix_Chunk{0, samples, bytes, MIX_MAX_VOLUME};
    if (formrun_mixer_load(chunk, samples, bytes)) return chunk;
    delete chunk;
    SDL_SetError("the page cannot hold the sound");
    return nullptr;
}

void FreeChunk(Mix_Chunk* chunk) {
    if (!chunk) return;
    formrun_mixer_free(chunk);  // halts the channels playing it
    delete chunk;
}

int PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    const int on = chunk ? formrun_mixer_play(channel, chunk, loops) : -1;
    if (on < 0) SDL_SetError("no channel to play the sound on");
    return on;
}

int HaltChannel(int channel) {
    formrun_mixer_halt(channel);
    return 0;
}

const MixerFunctions kWebAudio{
    OpenAudio,
    CloseAudio,
    QuerySpec,
    AllocateChannels,
    QuickLoadRaw,
    FreeChunk,
    PlayChannel,
    HaltChannel,
    formrun_mixer_pause,
    formrun_mixer_resume,
    formrun_mixer_volume,
};

}  // namespace

const MixerFunctions* Mixer() {
    return &kWebAudio;
}

bool MixerHeard() {
    return frequency != 0 && formrun_mixer_heard();
}

}  // namespace engine
