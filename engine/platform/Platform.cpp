#include "engine/platform/Platform.h"

#include "engine/core/Events.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace wag::Platform {
namespace {

constexpr size_t MAX_URL_LENGTH = 4096;

std::atomic<bool>& LaunchEnabled() {
    static std::atomic<bool> enabled{true};
    return enabled;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Bytes a well-formed URL never carries unescaped, besides controls, space and non-ASCII.
bool Unsafe(unsigned char c) {
    return c <= 0x20 || c >= 0x7f || std::strchr("\"<>\\^`{|}", c) != nullptr;
}

// The system handler is not waited for; a thread reaps it so it leaves no zombie behind.
bool Launch(const std::string& url) {
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Error("platform: cannot start xdg-open for " + url + ": " + std::strerror(err));
        return false;
    }
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// The first rumble device, opened on the first pulse. Only where SDL already runs (the window app)
// is its haptic part started; headless runs and tests never touch the system's input devices.
SDL_Haptic* Rumble() {
    static SDL_Haptic* haptic = nullptr;
    static bool tried = false;
    if (haptic && SDL_WasInit(SDL_INIT_HAPTIC) == 0) haptic = nullptr; // closed under us by SDL_Quit
    if (haptic || tried) return haptic;
    if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
        tried = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    }
    tried = true;
    if (SDL_NumHaptics() <= 0) return nullptr;
    SDL_Haptic* opened = SDL_HapticOpen(0);
    if (!opened) return nullptr;
    if (SDL_HapticRumbleInit(opened) != 0) {
        SDL_HapticClose(opened);
        return nullptr;
    }
    haptic = opened;
    return haptic;
}

constexpr float RUMBLE_STRENGTH = 0.75f;

} // namespace

void Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    // A pulse that cannot be felt still shows, so desktop and headless runs see every one.
    if (SDL_Haptic* haptic = Rumble()) SDL_HapticRumblePlay(haptic, RUMBLE_STRENGTH, Uint32(milliseconds));
    Log::Message("vibration " + std::to_string(milliseconds) + " ms");
    Events::Emit("vibration", {{"ms", milliseconds}});
}

bool IsOpenableUrl(std::string_view url) {
    if (url.size() > MAX_URL_LENGTH) return false;
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    for (unsigned char c : url)
        if (Unsafe(c)) return false;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string_view host = url.substr(hostStart, hostEnd - hostStart);
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        std::string shown;
        for (unsigned char c : url.substr(0, 200))
            shown += (c < 0x20 || c == 0x7f) ? '?' : char(c);
        Log::Error("platform: refusing to open \"" + shown + "\": only plain http and https links open");
        return false;
    }
    const std::string text(url);
    if (UrlLaunchEnabled() && !Launch(text)) return false;
    Events::Emit("url_opened", {{"url", text}});
    return true;
}

void SetUrlLaunchEnabled(bool enabled) {
    LaunchEnabled() = enabled;
}

bool UrlLaunchEnabled() {
    const char* env = std::getenv("WAGWELL_NO_URL_OPEN");
    if (env && std::strcmp(env, "1") == 0) return false;
    return LaunchEnabled();
}

} // namespace wag::Platform
