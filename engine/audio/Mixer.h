#pragma once
// SDL2_mixer's entry points, loaded when the audio device first opens instead of linked: the library
// drags in a codec chain of some fifteen more libraries (fluidsynth, glib, jack, ...) whose loading
// and start-up code would otherwise run before the first frame. Call through wag::mix:
// mix::Volume(channel, volume). SDL_mixer's errors are SDL's: read them with SDL_GetError.
#include <SDL_mixer.h>
#include <string>

// The subset of SDL2_mixer the audio device uses; each name declares one pointer in wag::mix.
// PlayChannelTimed rather than PlayChannel: older releases only have the former as a function.
#define WAG_MIX_FUNCTIONS(X)                                                                                 \
    X(Linked_Version)                                                                                        \
    X(Init)                                                                                                  \
    X(Quit)                                                                                                  \
    X(OpenAudioDevice)                                                                                       \
    X(CloseAudio)                                                                                            \
    X(QuerySpec)                                                                                             \
    X(AllocateChannels)                                                                                      \
    X(LoadWAV_RW)                                                                                            \
    X(QuickLoad_RAW)                                                                                         \
    X(FreeChunk)                                                                                             \
    X(Volume)                                                                                                \
    X(PlayChannelTimed)                                                                                      \
    X(Pause)                                                                                                 \
    X(Resume)                                                                                                \
    X(Playing)                                                                                               \
    X(HaltChannel)

namespace wag::mix {

#define WAG_MIX_DECLARE(name) extern decltype(&::Mix_##name) name;
WAG_MIX_FUNCTIONS(WAG_MIX_DECLARE)
#undef WAG_MIX_DECLARE

// Loads the library on the first call and keeps it for the rest of the process (a failure is
// retried on the next call). False with the reason in `error` when no library of major version 2
// with every function above is found. Main thread only.
bool Load(std::string& error);
bool Loaded();

} // namespace wag::mix
