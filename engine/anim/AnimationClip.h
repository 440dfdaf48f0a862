#pragma once
// A keyframed clip: curves that drive properties of an object and its descendants, and events that
// call named operations at set times. Loaded from "<path>.anim.json" (see docs/animation.md):
//
//   {"name": "Show", "length": 1, "wrap": "once",
//    "curves": [{"path": "Arm/Hand", "property": "position",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]}],
//    "events": [{"time": 0.5, "operation": "PlayPhotFX"}]}
//
// Clips are immutable once loaded and shared between every player that uses them.
#include "engine/anim/AnimProperties.h"
#include "engine/core/Events.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

// Default: the clip's own wrap (used for per-player overrides).
// Once: plays to the end, holds that pose and stops. ClampForever: holds the end pose and keeps playing.
enum class WrapMode { Default, Once, Loop, ClampForever };

struct AnimKey {
    float time = 0;
    glm::vec4 value{0};
    bool step = false; // hold this value until the next key
};

struct AnimCurve {
    std::string path; // relative to the animated object; "" is the object itself
    const AnimProperty* property = nullptr;
    std::vector<AnimKey> keys; // sorted by time, at least one

    glm::vec4 Evaluate(float time) const;
};

struct AnimEvent {
    float time = 0;
    std::string operation;
};

class AnimationClip {
public:
    static constexpr std::string_view ASSET_EXTENSIONS = ".anim.json";

    // Null with an error naming `source` when the clip is malformed.
    static std::shared_ptr<AnimationClip> Parse(const Json& json, std::string_view source);
    static std::shared_ptr<AnimationClip> FromText(std::string_view text, std::string_view source);
    // By resource path ("Anim/Worm/Idle"); shared while anyone holds it.
    static std::shared_ptr<AnimationClip> Load(std::string_view path);

    const std::string& Name() const { return m_name; }
    float Length() const { return m_length; }
    WrapMode Wrap() const { return m_wrap; }
    const std::vector<AnimCurve>& Curves() const { return m_curves; }
    const std::vector<AnimEvent>& Events() const { return m_events; }

    // Clip time for an unwrapped play time under a wrap mode (Default means the clip's own).
    double LocalTime(double playTime, WrapMode mode = WrapMode::Default) const;
    WrapMode Resolve(WrapMode mode) const { return mode == WrapMode::Default ? m_wrap : mode; }
    // Appends the events passed when play time moves forward from `from` to `to`: those in (from, to],
    // and one exactly at `from` when includeFrom (the first frame of a play). A looping clip fires
    // each event once per pass.
    void CollectEvents(double from, double to, bool includeFrom, WrapMode mode,
                       std::vector<const AnimEvent*>& out) const;

private:
    std::string m_name;
    float m_length = 0;
    WrapMode m_wrap = WrapMode::Once;
    std::vector<AnimCurve> m_curves;
    std::vector<AnimEvent> m_events; // sorted by time
};

// Wrap names as written in files and templates: "default", "once", "loop", "clampForever".
bool ParseWrapMode(std::string_view name, WrapMode& out);

} // namespace wag
