/*
 * Plays a controller's states on one object. Setters store parameter values in m_values, which
 * runs parallel to the controller's parameter list, and Animate reads them to pick transitions,
 * speeds and blend weights. Each Animate call moves time on, tests transitions unless a fade is
 * running, mixes the pose of one or two states and then fires the events passed. The controller is
 * loaded lazily through Ready, so code that uses m_ctrl must have passed that check first.
 */
#include "engine/anim/StateMachine.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace wag {
namespace {
const char* KindName(ParamKind k) {
    switch (k) {
    case ParamKind::Bool:
        return "bool";
    case ParamKind::Float:
        return "float";
    case ParamKind::Trigger:
        return "trigger";
    }
    return "?";
}
} // namespace

// Marks the load as tried even for a null controller, so Ready does not later bring in
// m_Controller over this choice. The bindings are keyed by clip address and must go too, since the
// old clips may be freed with their controller.
void StateMachine::SetController(std::shared_ptr<const AnimController> controller) {
    m_loadTried = true;
    m_ctrl = std::move(controller);
    m_bindings.clear();
    m_fading = false;
    m_values.clear();
    // Resets the state to -1, which Animate takes as nothing to play.
    m_current = {};
    if (!m_ctrl) return;
    for (const AnimParameter& p : m_ctrl->Parameters())
        m_values.push_back(p.defaultValue);
    m_current.state = m_ctrl->DefaultState();
}

// Tries the load once: after a failure later calls return false without a retry, until
// SetController supplies a controller.
bool StateMachine::Ready() {
    if (!m_ctrl && !m_loadTried) {
        m_loadTried = true;
        if (auto c = m_Controller.Get()) SetController(std::move(c));
    }
    return m_ctrl != nullptr;
}

const AnimController* StateMachine::Controller() {
    return Ready() ? m_ctrl.get() : nullptr;
}

// Returns the index into m_values, or -1 after logging why. With triggerToo a trigger passes as
// well, which is how GetBool reads both kinds.
int StateMachine::Param(std::string_view name, ParamKind kind, bool triggerToo) {
    const std::string where = "state machine on \"" + Object().Name() + "\": ";
    if (!Ready()) {
        Log::Error(where + "no controller for parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const int i = m_ctrl->FindParameter(name);
    if (i < 0) {
        Log::Error(where + "no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const ParamKind actual = m_ctrl->Parameters()[size_t(i)].kind;
    if (actual != kind && !(triggerToo && actual == ParamKind::Trigger)) {
        Log::Error(where + "parameter \"" + std::string(name) + "\" is a " + KindName(actual) + ", not a " +
                   KindName(kind));
        return -1;
    }
    return i;
}

void StateMachine::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, ParamKind::Bool, false); i >= 0) m_values[size_t(i)] = value ? 1.0f : 0.0f;
}
void StateMachine::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, ParamKind::Float, false); i >= 0) m_values[size_t(i)] = value;
}
void StateMachine::SetTrigger(std::string_view name) {
    if (int i = Param(name, ParamKind::Trigger, false); i >= 0) m_values[size_t(i)] = 1.0f;
}
void StateMachine::ResetTrigger(std::string_view name) {
    if (int i = Param(name, ParamKind::Trigger, false); i >= 0) m_values[size_t(i)] = 0.0f;
}
bool StateMachine::GetBool(std::string_view name) {
    const int i = Param(name, ParamKind::Bool, true);
    return i >= 0 && m_values[size_t(i)] >= 0.5f;
}
float StateMachine::GetFloat(std::string_view name) {
    const int i = Param(name, ParamKind::Float, false);
    return i >= 0 ? m_values[size_t(i)] : 0.0f;
}
// Asks without logging, and accepts a parameter of any kind.
bool StateMachine::HasParameter(std::string_view name) {
    return Ready() && m_ctrl->FindParameter(name) >= 0;
}

void StateMachine::Play(std::string_view state, double normalizedTime) {
    CrossFade(state, 0, normalizedTime);
}

void StateMachine::CrossFade(std::string_view state, double seconds, double normalizedTime) {
    const int i = Ready() ? m_ctrl->FindState(state) : -1;
    if (i < 0) {
        Log::Error("state machine on \"" + Object().Name() + "\": no state \"" + std::string(state) + "\"");
        return;
    }
    Enter(i, normalizedTime, seconds);
}

const std::string& StateMachine::CurrentStateName() {
    // The result is a reference, so the empty name needs static storage; a real name lives in the
    // controller and lasts only as long as it does.
    static const std::string NONE;
    if (!Ready() || m_current.state < 0) return NONE;
    return m_ctrl->States()[size_t(m_current.state)].name;
}

bool StateMachine::IsInState(std::string_view name) {
    return Ready() && CurrentStateName() == name;
}

double StateMachine::NormalizedTime() {
    return Ready() ? m_current.normalized : 0.0;
}

float StateMachine::CurrentStateSpeed() {
    return Ready() && m_current.state >= 0 ? StateSpeed(m_current.state) : 0.0f;
}

// The outgoing state is copied with its time, so it plays on while it fades. If a fade was already
// running, its outgoing state is dropped and the state that was fading in becomes the one fading
// out. With no fade time, or no state to leave, the change is a cut.
void StateMachine::Enter(int state, double normalized, double fade) {
    if (fade > 0 && m_current.state >= 0) {
        m_previous = m_current;
        m_fading = true;
        m_fadeLength = fade;
        m_fadeElapsed = 0;
    } else {
        m_fading = false;
    }
    m_current = {state, normalized, true};
}

float StateMachine::StateSpeed(int state) const {
    const AnimStateDef& def = m_ctrl->States()[size_t(state)];
    return def.speed * (def.speedParameter >= 0 ? m_values[size_t(def.speedParameter)] : 1.0f);
}

// Fills the shared m_weights, so a result holds only until the next call. The weights sum to 1 and
// the search relies on ascending thresholds. With thresholds 0, 2, 6 and a parameter of 3, the
// pair 2 and 6 is chosen, f is 0.25 and the weights are 0, 0.75, 0.25.
void StateMachine::Weights(const AnimStateDef& def) {
    m_weights.assign(std::max<size_t>(def.blend.size(), 1), 0.0f);
    if (def.blend.size() < 2) {
        m_weights[0] = 1;
        return;
    }
    const float p = m_values[size_t(def.blendParameter)];
    const auto& b = def.blend;
    if (p <= b.front().threshold) {
        m_weights.front() = 1;
        return;
    }
    if (p >= b.back().threshold) {
        m_weights.back() = 1;
        return;
    }
    size_t i = 0;
    // Stopping at the last pair keeps b[i + 1] in range.
    while (i + 2 < b.size() && p >= b[i + 1].threshold)
        ++i;
    const float span = b[i + 1].threshold - b[i].threshold;
    const float f = span > 0 ? (p - b[i].threshold) / span : 1.0f;
    m_weights[i] = 1 - f;
    m_weights[i + 1] = f;
}

// A blend's length is the weighted mean of its clips: 1 s at 0.75 and 2 s at 0.25 give 1.25 s, so
// the pace shifts with the blend parameter.
double StateMachine::StateLength(const AnimStateDef& def) {
    double len = 0;
    if (def.clip) {
        len = def.clip->Length();
    } else if (!def.blend.empty()) {
        Weights(def);
        for (size_t i = 0; i < def.blend.size(); ++i)
            len += m_weights[i] * def.blend[i].clip->Length();
    }
    // Empty states and single-pose clips count as one second long.
    return len > 0 ? len : 1.0;
}

// A blend is judged by its first clip alone; a state without clips does not loop.
bool StateMachine::Loops(const AnimStateDef& def) const {
    const AnimationClip* clip = def.clip            ? def.clip.get()
                                : def.blend.empty() ? nullptr
                                                    : def.blend[0].clip.get();
    return clip && clip->Wrap() == WrapMode::Loop;
}

// The heaviest clip stands for the whole blend when events are collected; on a tie the earlier one
// wins.
const AnimationClip* StateMachine::MainClip(const AnimStateDef& def) {
    if (def.clip) return def.clip.get();
    if (def.blend.empty()) return nullptr;
    Weights(def);
    const size_t top = size_t(std::max_element(m_weights.begin(), m_weights.end()) - m_weights.begin());
    return def.blend[top].clip.get();
}

void StateMachine::Advance(Playing& p, double dt, bool collectEvents) {
    const AnimStateDef& def = m_ctrl->States()[size_t(p.state)];
    const double from = p.normalized;
    // Normalised time counts lengths, not seconds: 0.1 s at speed 1 in a 2 s state adds 0.05.
    p.normalized += dt * StateSpeed(p.state) / StateLength(def);
    // Events are skipped while time runs backwards.
    if (collectEvents && p.normalized >= from)
        if (const AnimationClip* clip = MainClip(def)) {
            const double len = clip->Length();
            clip->CollectEvents(from * len, p.normalized * len, p.fresh, WrapMode::Default, m_passed);
        }
    p.fresh = false;
}

// All conditions must hold; a transition with neither conditions nor an exit time holds at once.
bool StateMachine::Holds(const AnimTransition& t, double from, double to) const {
    for (const AnimCondition& c : t.conditions) {
        const float v = m_values[size_t(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If:
            ok = v >= 0.5f;
            break;
        case ConditionMode::IfNot:
            ok = v < 0.5f;
            break;
        case ConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case ConditionMode::Less:
            ok = v < c.threshold;
            break;
        }
        if (!ok) return false;
    }
    if (!t.hasExitTime) return true;
    // With exit time 0.75 in a looping state, a step from 1.7 to 1.8 crosses it (floor goes from 0
    // to 1), while 1.8 to 1.9 does not.
    const double e = t.exitTime;
    // A looping state reaches an exit time below 1 once per pass; otherwise it is reached for good.
    if (e < 1 && Loops(m_ctrl->States()[size_t(m_current.state)]))
        return std::floor(to - e) > std::floor(from - e);
    return to >= e;
}

// List order is priority: the first transition that holds is taken and the rest wait. Only its own
// triggers are cleared, so others stay set for later calls.
void StateMachine::CheckTransitions(double from, double to) {
    for (const AnimTransition& t : m_ctrl->Transitions()) {
        if (t.from == AnimTransition::ANY) {
            if (t.to == m_current.state && !t.canTransitionToSelf) continue;
        } else if (t.from != m_current.state) {
            continue;
        }
        if (!Holds(t, from, to)) continue;
        for (const AnimCondition& c : t.conditions)
            if (m_ctrl->Parameters()[size_t(c.parameter)].kind == ParamKind::Trigger)
                m_values[size_t(c.parameter)] = 0;
        Enter(t.to, t.offset, t.duration);
        // Must stop here, as Enter has changed m_current and from and to belong to the state just
        // left.
        return;
    }
}

void StateMachine::Pose(const Playing& p, float weight) {
    if (weight <= 0) return;
    const AnimStateDef& def = m_ctrl->States()[size_t(p.state)];
    // All clips of a blend are sampled at the same normalised time, which keeps clips of different
    // lengths in step.
    auto sample = [&](const AnimationClip& clip, float w) {
        m_bindings[&clip].Sample(clip, clip.LocalTime(p.normalized * clip.Length()), w, Object(), m_mixer);
    };
    if (def.clip) {
        sample(*def.clip, weight);
        return;
    }
    if (def.blend.empty()) return;
    // Computed afresh because m_weights may hold another state's result. A fade weight of 0.5
    // times a blend weight of 0.75 samples that clip at 0.375.
    Weights(def);
    for (size_t i = 0; i < def.blend.size(); ++i)
        if (m_weights[i] > 0) sample(*def.blend[i].clip, weight * m_weights[i]);
}

void StateMachine::Animate(double dt) {
    if (!Ready() || m_current.state < 0) return;
    dt *= m_Speed;
    m_passed.clear();
    // Taken before Advance, as the exit time test needs both ends of this step.
    const double from = m_current.normalized;
    Advance(m_current, dt, true);
    if (m_fading) {
        // The outgoing state keeps moving but fires no events.
        Advance(m_previous, dt, false);
        // The absolute value lets a fade finish under a negative m_Speed too; a speed of 2 halves
        // the fade's real duration.
        m_fadeElapsed += std::abs(dt);
        if (m_fadeElapsed >= m_fadeLength) m_fading = false;
    }
    // Runs in the same call in which a fade ends. A timed transition taken here starts at elapsed
    // 0, so this call still shows the old state's pose alone.
    if (!m_fading) CheckTransitions(from, m_current.normalized);
    m_firing.clear();
    // Copied into strings before Apply, because m_passed points into the clips and a hook run
    // while the pose is written could replace the controller.
    AppendOperations(m_passed, m_firing);

    m_mixer.Clear();
    if (m_fading) {
        const float w = float(std::clamp(m_fadeElapsed / m_fadeLength, 0.0, 1.0));
        Pose(m_previous, 1 - w);
        Pose(m_current, w);
    } else {
        Pose(m_current, 1);
    }
    m_mixer.Apply();
    // Comes last, so the pose is already written when events fire, and a state change they make
    // shows in the next call.
    FireEvents(m_firing);
}

} // namespace wag
