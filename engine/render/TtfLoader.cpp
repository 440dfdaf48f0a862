#include "engine/render/TtfLoader.h"

#include <SDL.h>
#include <future>
#include <system_error>

namespace wag::ttf {

#define WAG_TTF_DEFINE(name) decltype(&::TTF_##name) name = nullptr;
WAG_TTF_FUNCTIONS(WAG_TTF_DEFINE)
#undef WAG_TTF_DEFINE

namespace {

void* s_library = nullptr;
std::vector<std::string> s_namesForTests;

struct Opened {
    void* library = nullptr;
    std::string tried; // SDL's reason for each name that failed
};
std::future<Opened> s_pending; // LoadSoon's

// The run-time names first (what an installed game finds beside it or in the system folders), then
// the file this build was compiled against.
std::vector<std::string> LibraryNames() {
    if (!s_namesForTests.empty()) return s_namesForTests;
    return {
#if defined(_WIN32)
        "SDL2_ttf.dll",
#elif defined(__APPLE__)
        "libSDL2_ttf-2.0.0.dylib", "libSDL2_ttf.dylib",
#else
        "libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so",
#endif
#ifdef WAG_TTF_LIBRARY
            WAG_TTF_LIBRARY,
#endif
    };
}

bool Resolve(void* library, std::string& error) {
#define WAG_TTF_RESOLVE(name)                                                                                \
    name = reinterpret_cast<decltype(name)>(SDL_LoadFunction(library, "TTF_" #name));                        \
    if (!name) {                                                                                             \
        error = "SDL2_ttf has no TTF_" #name;                                                                \
        return false;                                                                                        \
    }
    WAG_TTF_FUNCTIONS(WAG_TTF_RESOLVE)
#undef WAG_TTF_RESOLVE
    // The header's declarations must match the library's.
    if (Linked_Version()->major != SDL_TTF_MAJOR_VERSION) {
        error = "SDL2_ttf of major version " + std::to_string(Linked_Version()->major) + ", built for " +
                std::to_string(SDL_TTF_MAJOR_VERSION);
        return false;
    }
    return true;
}

void Forget() {
#define WAG_TTF_CLEAR(name) name = nullptr;
    WAG_TTF_FUNCTIONS(WAG_TTF_CLEAR)
#undef WAG_TTF_CLEAR
}

// The first of the names that opens. Any thread: SDL keeps its error text per thread.
Opened Open(const std::vector<std::string>& names) {
    Opened opened;
    for (const std::string& name : names) {
        if ((opened.library = SDL_LoadObject(name.c_str()))) break;
        opened.tried += std::string(opened.tried.empty() ? "" : "; ") + SDL_GetError();
    }
    return opened;
}

} // namespace

void LoadSoon() {
    if (s_library || s_pending.valid()) return;
    try {
        s_pending = std::async(std::launch::async, Open, LibraryNames());
    } catch (const std::system_error&) {
        // No thread to spare: the first font loads it.
    }
}

bool Load(std::string& error) {
    if (s_library) return true;
    const Opened opened = s_pending.valid() ? s_pending.get() : Open(LibraryNames());
    if (!opened.library) {
        error = "SDL2_ttf not found (" + opened.tried + ")";
        return false;
    }
    if (Resolve(opened.library, error)) {
        s_library = opened.library;
        return true;
    }
    Forget();
    SDL_UnloadObject(opened.library);
    return false;
}

bool Loaded() {
    return s_library != nullptr;
}

void SetLibraryNamesForTests(std::vector<std::string> names) {
    s_namesForTests = std::move(names);
}

} // namespace wag::ttf
