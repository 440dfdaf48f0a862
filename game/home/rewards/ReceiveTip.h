#pragma once
// The tip presentation in front of the camera: the screen dims, a glow comes up and the note pops in.
#include "engine/core/Component.h"

#include <functional>

namespace wag {
class SpriteRenderer;
}

class ReceiveTip : public wag::Component {
public:
    wag::Ref<wag::SpriteRenderer> m_Shield;
    wag::Ref<wag::SpriteRenderer> m_LightEffect;
    wag::Ref<wag::SceneObject> m_TipParent;

    void ReceiveAnimation(std::function<void()> callback);
};
