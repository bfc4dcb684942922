#pragma once
// SDL_mixer's functions the audio module plays through, from the library opened when a device is
// first opened: a headless run, which opens none, never maps it. Mix_Chunk and the constants
// still come from the header.
#include <SDL_mixer.h>

namespace engine {

struct MixerFunctions {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
    decltype(&Mix_Volume) Volume;
};

// The mixer's functions, or nullptr (said once in the log) when its library cannot be opened.
const MixerFunctions* Mixer();

// Whether what the open device plays is heard now. A desktop's always is; a browser page's is
// not before the page's first touch or key, nor while the page is hidden.
bool MixerHeard();

}  // namespace engine
