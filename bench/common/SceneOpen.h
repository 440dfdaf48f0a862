#pragma once
// Shared by the benchmarks that time a scene change: the screen stack's fades set to 0 so only the
// work is timed, and frames run until the stack reports a scene active.
#include "engine/core/Engine.h"
#include "engine/core/Events.h"
#include "game/view/Manager.h"

#include <functional>

namespace wag::bench {

inline void ZeroFades() {
    Lumo::View::Manager::SetSceneFadeOutDuration(0);
    Lumo::View::Manager::SetSceneFadeInDuration(0);
    Lumo::View::Manager::SetSceneAnimationDuration(0);
}

// Runs frames until the screen stack reports the scene active; false after 600 frames. `after`
// runs after each frame (a window's swap).
inline bool RunUntilActive(Engine& engine, const char* scene, const std::function<void()>& after = {}) {
    bool active = false;
    int id = Events::AddListener([&](std::string_view kind, const Json& f) {
        if (kind == "screen" && f["scene"] == scene && f["event"] == "active") active = true;
    });
    for (int frames = 0; !active && frames < 600; ++frames) {
        engine.RunFrame();
        if (after) after();
        ZeroFades();
    }
    Events::RemoveListener(id);
    return active;
}

} // namespace wag::bench
