/*
 * Binds SDL2_mixer's functions at run time to the pointers in wag::mix. Load goes through the
 * library names, Resolve fills the pointers and checks the major version, and a library that
 * passes both is kept in s_library. The pointers are null until then, so nothing may be called
 * through them before Load has returned true.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>

namespace wag::mix {

// Takes each pointer's type from the header's own declaration, so a new entry in WAG_MIX_FUNCTIONS
// is defined, resolved and cleared without further code here.
#define WAG_MIX_DEFINE(name) decltype(&::Mix_##name) name = nullptr;
WAG_MIX_FUNCTIONS(WAG_MIX_DEFINE)
#undef WAG_MIX_DEFINE

namespace {

void* s_library = nullptr;

// The run-time names first (what an installed game finds beside it or in the system folders), then
// the file this build was linked against.
constexpr const char* LIBRARY_NAMES[] = {
#if defined(_WIN32)
    "SDL2_mixer.dll",
#elif defined(__APPLE__)
    "libSDL2_mixer-2.0.0.dylib",
    "libSDL2_mixer.dylib",
#else
    "libSDL2_mixer-2.0.so.0",
    "libSDL2_mixer.so",
#endif
#ifdef WAG_MIXER_LIBRARY
    WAG_MIXER_LIBRARY,
#endif
};

bool Resolve(void* library, std::string& error) {
#define WAG_MIX_RESOLVE(name)                                                                                \
    name = reinterpret_cast<decltype(name)>(SDL_LoadFunction(library, "Mix_" #name));                        \
    if (!name) {                                                                                             \
        error = "SDL2_mixer has no Mix_" #name;                                                              \
        return false;                                                                                        \
    }
    WAG_MIX_FUNCTIONS(WAG_MIX_RESOLVE)
#undef WAG_MIX_RESOLVE
    // The header's structures (Mix_Chunk) must match the library's.
    if (Linked_Version()->major != SDL_MIXER_MAJOR_VERSION) {
        error = "SDL2_mixer of major version " + std::to_string(Linked_Version()->major) + ", built for " +
                std::to_string(SDL_MIXER_MAJOR_VERSION);
        return false;
    }
    return true;
}

void Forget() {
#define WAG_MIX_CLEAR(name) name = nullptr;
    WAG_MIX_FUNCTIONS(WAG_MIX_CLEAR)
#undef WAG_MIX_CLEAR
}

} // namespace

bool Load(std::string& error) {
    if (s_library) return true;
    std::string tried;
    for (const char* name : LIBRARY_NAMES) {
        void* library = SDL_LoadObject(name);
        if (!library) {
            // Collects the reason for each name, since SDL_GetError holds just the latest one.
            tried += std::string(tried.empty() ? "" : "; ") + SDL_GetError();
            continue;
        }
        if (Resolve(library, error)) {
            s_library = library;
            return true;
        }
        // Pointers into the library would dangle once it is unloaded.
        Forget();
        SDL_UnloadObject(library);
        return false;
    }
    error = "SDL2_mixer not found (" + tried + ")";
    return false;
}

bool Loaded() {
    return s_library != nullptr;
}

} // namespace wag::mix
