#pragma once
// Tweens set up in a template rather than in code: a move to a point or a path through points, with
// the usual timing, and actions to run when it lands.
//
//   {"type": "TweenMove", "m_End": [0, 2, 0], "m_Duration": 0.5, "m_Ease": "OutBack",
//    "m_OnComplete": [{"target": "../Panel", "operation": "Show"}]}
//
// It plays when enabled (unless m_PlayOnEnable is false; then an action or code calls Play), from
// wherever the object is at that moment. Disabling or destroying it stops the tween without the
// actions.
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"

#include <glm/glm.hpp>
#include <vector>

namespace wag {

class TweenPlayer : public Component {
public:
    float m_Duration = 1;
    float m_Delay = 0;
    Ease m_Ease = DEFAULT_EASE;
    int m_Loops = 1; // -1 until stopped
    LoopMode m_LoopMode = LoopMode::Restart;
    bool m_Local = false; // positions in the parent's space rather than the world's
    bool m_RealTime = false;
    bool m_PlayOnEnable = true;
    std::vector<Action> m_OnComplete;

    // Starts again from where the object is now (a running one is stopped first).
    void Play();
    // Ends it where it is; no actions.
    void Stop();
    // Jumps to the end and runs the actions.
    void Complete();
    bool IsPlaying() const { return m_tween.IsActive(); }

protected:
    // The shape, before the shared timing is applied.
    virtual TweenHandle Make() = 0;
    void OnEnable() override;
    void OnDisable() override;

private:
    TweenHandle m_tween;
};

class TweenMove final : public TweenPlayer {
public:
    glm::vec3 m_End{0};

protected:
    TweenHandle Make() override;
};

// From where the object is through every point, at constant speed.
class TweenPath final : public TweenPlayer {
public:
    std::vector<glm::vec3> m_Points;
    PathKind m_PathKind = PathKind::Linear;

protected:
    TweenHandle Make() override;
};

} // namespace wag
