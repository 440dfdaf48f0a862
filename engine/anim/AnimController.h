#pragma once
// The shared description a StateMachine runs: parameters, states and transitions, loaded from
// "<path>.controller.json" (format in docs/animation.md). Only the first layer is used.
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

enum class ParamKind { Bool, Float, Trigger };

struct AnimParameter {
    std::string name;
    ParamKind kind = ParamKind::Bool;
    float defaultValue = 0; // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less };

struct AnimCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct BlendChild {
    float threshold = 0;
    std::shared_ptr<const AnimationClip> clip;
};

struct AnimStateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // a plain state; none for a blend or an empty state
    int blendParameter = -1;                   // a 1-D blend by this float parameter
    std::vector<BlendChild> blend;             // by rising threshold
    float speed = 1;
    int speedParameter = -1; // a float parameter that multiplies the speed
};

struct AnimTransition {
    static constexpr int ANY = -1;
    int from = ANY;
    int to = 0;
    std::vector<AnimCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time of the source state
    float duration = 0;               // crossfade, seconds
    float offset = 0;                 // normalised time the destination starts at
    bool canTransitionToSelf = false; // "any" transitions only
};

class AnimController {
public:
    static constexpr std::string_view ASSET_EXTENSIONS = ".controller.json";

    // Null with an error naming `source` when malformed. Clips are loaded at once: a state's
    // "clip" is a resource path or an inline clip object.
    static std::shared_ptr<AnimController> Parse(const Json& json, std::string_view source);
    static std::shared_ptr<AnimController> FromText(std::string_view text, std::string_view source);
    static std::shared_ptr<AnimController> Load(std::string_view path);

    const std::vector<AnimParameter>& Parameters() const { return m_parameters; }
    const std::vector<AnimStateDef>& States() const { return m_states; }
    const std::vector<AnimTransition>& Transitions() const { return m_transitions; }
    int DefaultState() const { return m_defaultState; }
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    std::vector<AnimParameter> m_parameters;
    std::vector<AnimStateDef> m_states;
    std::vector<AnimTransition> m_transitions; // "any" ones first, each group in file order
    int m_defaultState = 0;
};

} // namespace wag
