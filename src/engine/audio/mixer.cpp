/*
 * Looks SDL_mixer's functions up by name in the shared library and keeps them in one static table
 * that every caller gets a pointer to.
 */
#include "engine/audio/mixer.h"

#include "engine/core/shared_library.h"

namespace engine {

const MixerFunctions* Mixer() {
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    static MixerFunctions f{};
    const bool ready = library.Open([](SharedLibrary& l) {
        // The chain stops at the first name not found and reports failure, as the table is usable
        // only when complete.
        return l.Find(f.OpenAudio, "Mix_OpenAudio") && l.Find(f.CloseAudio, "Mix_CloseAudio") &&
               l.Find(f.QuerySpec, "Mix_QuerySpec") &&
               l.Find(f.AllocateChannels, "Mix_AllocateChannels") &&
               l.Find(f.QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
               l.Find(f.FreeChunk, "Mix_FreeChunk") && l.Find(f.PlayChannel, "Mix_PlayChannel") &&
               l.Find(f.HaltChannel, "Mix_HaltChannel") && l.Find(f.Pause, "Mix_Pause") &&
               l.Find(f.Resume, "Mix_Resume") && l.Find(f.Volume, "Mix_Volume");
    });
    return ready ? &f : nullptr;
}

bool MixerHeard() {
    return true;
}

}  // namespace engine
