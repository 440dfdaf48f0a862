#pragma once
// Runs an AnimController on its object: parameters set by game code choose the state through the
// controller's transitions; the state's clip (or 1-D blend of clips) poses the object. Disabling the
// component pauses it where it is. A timed transition crossfades: both states play, their poses
// blend by elapsed / duration, and the destination counts as the current state from the start.
#include "engine/anim/AnimController.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wag {

class StateMachine final : public AnimatedComponent {
public:
    // --- scene values
    AssetRef<AnimController> m_Controller;
    float m_Speed = 1; // multiplies every state's speed

    // Replaces the controller: parameters take their defaults and the default state starts.
    void SetController(std::shared_ptr<const AnimController> controller);
    // Loads m_Controller on first use; null when there is none.
    const AnimController* Controller();

    // Unknown names or the wrong kind log an error and change nothing.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    // A trigger stays set until a transition that tests it fires (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name); // bools and triggers
    float GetFloat(std::string_view name);
    bool HasParameter(std::string_view name);

    // Jumps to a state at a normalised time, dropping any crossfade; the pose follows at the next
    // evaluation. An unknown state logs an error.
    void Play(std::string_view state, double normalizedTime = 0);
    void CrossFade(std::string_view state, double seconds, double normalizedTime = 0);

    // Layer 0. Empty before a controller is known.
    const std::string& CurrentStateName();
    bool IsInState(std::string_view name);
    // Of the current state; grows past 1 (loops counted in the whole part, or time held at the end).
    double NormalizedTime();
    bool IsInTransition() const { return m_fading; }
    // The current state's speed times its speed parameter (m_Speed not included).
    float CurrentStateSpeed();

    void Animate(double dt) override;

private:
    struct Playing {
        int state = -1;
        double normalized = 0;
        bool fresh = true; // an event at the start time is still due
    };

    bool Ready();
    int Param(std::string_view name, ParamKind kind, bool triggerToo);
    void Enter(int state, double normalized, double fade);
    float StateSpeed(int state) const;
    // Blend weights of a state's children into m_weights (one weight for a plain state).
    void Weights(const AnimStateDef& def);
    double StateLength(const AnimStateDef& def);
    bool Loops(const AnimStateDef& def) const;
    const AnimationClip* MainClip(const AnimStateDef& def);
    void Advance(Playing& p, double dt, bool collectEvents);
    bool Holds(const AnimTransition& t, double from, double to) const;
    void CheckTransitions(double from, double to);
    void Pose(const Playing& p, float weight);

    std::shared_ptr<const AnimController> m_ctrl;
    bool m_loadTried = false;
    std::vector<float> m_values;
    Playing m_current;
    Playing m_previous;
    bool m_fading = false;
    double m_fadeLength = 0;
    double m_fadeElapsed = 0;
    std::unordered_map<const AnimationClip*, ClipBinding> m_bindings;
    PoseMixer m_mixer;
    std::vector<float> m_weights;
    std::vector<const AnimEvent*> m_passed;
    std::vector<std::string> m_firing;
};

} // namespace wag
