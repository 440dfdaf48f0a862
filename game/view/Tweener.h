#pragma once
// A progress runner on real time, the base of the screen fade and of the scene show/hide
// animations, with the named easing curves the screen flow uses.
#include "engine/core/Component.h"

namespace Lumo::View {

class Tweener : public wag::Component {
public:
    enum class EaseType {
        easeInQuad,
        easeOutQuad,
        easeInOutQuad,
        easeInCubic,
        easeOutCubic,
        easeInOutCubic,
        easeInQuart,
        easeOutQuart,
        easeInOutQuart,
        easeInQuint,
        easeOutQuint,
        easeInOutQuint,
        easeInSine,
        easeOutSine,
        easeInOutSine,
        easeInExpo,
        easeOutExpo,
        easeInOutExpo,
        easeInCirc,
        easeOutCirc,
        easeInOutCirc,
        linear,
        spring,
        easeInBounce,
        easeOutBounce,
        easeInOutBounce,
        easeInBack,
        easeOutBack,
        easeInOutBack,
        easeInElastic,
        easeOutElastic,
        easeInOutElastic,
    };
    static constexpr int EASE_TYPE_COUNT = 32;
    using EasingFunction = float (*)(float start, float end, float value);
    // Any value outside the 32 names yields linear.
    static EasingFunction GetEasingFunction(EaseType easeType);
    static void RegisterEaseNames();

    bool m_IsPlaying = false;
    float m_AnimationDuration = 0;
    // Real time in double: a float of seconds since start loses the frame after an hour of play.
    double m_StartTime = 0;

    virtual void ApplyProgress(float /*progress*/) {}
    virtual void OnEndAnimation() {}
    virtual void Play();
    virtual void Stop(bool callback);
    virtual void UpdateProgress();

protected:
    void OnFrame() override { UpdateProgress(); }
};

} // namespace Lumo::View
