#include "engine/render/RenderTweens.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace wag::Tweens {

// The raw pointers are safe: the component is the tween's owner, so no callback runs once it is gone.

TweenHandle FieldOfView(Camera& camera, float end, float duration) {
    Camera* c = &camera;
    return Float([c] { return c->m_FieldOfView; }, [c](float v) { c->m_FieldOfView = v; }, end, duration, c);
}

TweenHandle Intensity(Light& light, float end, float duration) {
    Light* l = &light;
    return Float([l] { return l->Intensity(); }, [l](float v) { l->SetIntensity(v); }, end, duration, l);
}

TweenHandle Color(Light& light, wag::Color end, float duration) {
    Light* l = &light;
    return Color([l] { return l->m_Color; }, [l](wag::Color c) { l->m_Color = c; }, end, duration, l);
}

} // namespace wag::Tweens
