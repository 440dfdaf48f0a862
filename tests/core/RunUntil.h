#pragma once
// The wait every engine test needs: frames until something holds, with a bound.
#include "engine/core/Engine.h"

#include <functional>

namespace wag::test {

// Runs frames of `engine` until `condition` holds, at most `limit` of them; whether it held.
inline bool RunFramesUntil(Engine& engine, const std::function<bool()>& condition, int limit = 600) {
    for (int i = 0; i < limit && !condition(); ++i)
        engine.RunFrame();
    return condition();
}

} // namespace wag::test
