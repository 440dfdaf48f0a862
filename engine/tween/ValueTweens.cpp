/*
 * Builds descs for shapes that move a vec3 in their own way. In each, onStart stores the start
 * value in state shared with apply, and apply then writes an absolute value worked out from that
 * state and the progress, so onStart must run before apply.
 */
#include "engine/tween/ValueTweens.h"

namespace wag {

TweenDesc ShakeTween(Getter<glm::vec3> get, ValueSetter<glm::vec3> set, float duration,
                     const ShakeSettings& settings, Random01 random) {
    struct State {
        glm::vec3 start{0.0f};
        Shake shake;
    };
    auto state = std::make_shared<State>();
    TweenDesc desc;
    desc.duration = duration;
    // Settings are captured by value, since the caller's reference may be gone by the time the
    // tween starts.
    desc.onStart = [state, get = std::move(get), duration, settings, random = std::move(random)] {
        state->start = get();
        state->shake = Shake(duration, settings, random);
    };
    desc.apply = [state, set = std::move(set)](float e) { set(state->start + state->shake.Offset(e)); };
    return desc;
}

TweenDesc PunchTween(Getter<glm::vec3> get, ValueSetter<glm::vec3> set, float duration,
                     const PunchSettings& settings) {
    auto start = std::make_shared<glm::vec3>(0.0f);
    TweenDesc desc;
    desc.duration = duration;
    desc.onStart = [start, get = std::move(get)] { *start = get(); };
    // The duration goes along because e is progress, not seconds.
    desc.apply = [start, set = std::move(set), settings, duration](float e) {
        set(*start + PunchOffset(e, settings, duration));
    };
    return desc;
}

TweenDesc JumpTween(Getter<glm::vec3> get, ValueSetter<glm::vec3> set, glm::vec3 end, float power, int jumps,
                    float duration) {
    auto start = std::make_shared<glm::vec3>(0.0f);
    TweenDesc desc;
    desc.duration = duration;
    desc.onStart = [start, get = std::move(get)] { *start = get(); };
    // Here `end` is a position, not an offset from the start.
    desc.apply = [start, set = std::move(set), end, power, jumps](float e) {
        set(JumpPosition(e, *start, end, power, jumps));
    };
    return desc;
}

TweenDesc PathTween(Getter<glm::vec3> get, ValueSetter<glm::vec3> set, std::vector<glm::vec3> points,
                    PathKind kind, float duration) {
    // Stays an empty path until onStart, as the first point is unknown before then.
    auto path = std::make_shared<Path>();
    TweenDesc desc;
    desc.duration = duration;
    desc.onStart = [path, get = std::move(get), points = std::move(points), kind] {
        // Three points make a path of four. The captured list is copied, not used up.
        std::vector<glm::vec3> all;
        all.reserve(points.size() + 1);
        all.push_back(get());
        all.insert(all.end(), points.begin(), points.end());
        *path = Path(std::move(all), kind);
    };
    desc.apply = [path, set = std::move(set)](float e) { set(path->Position(e)); };
    return desc;
}

} // namespace wag
