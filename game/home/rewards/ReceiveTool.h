#pragma once
// The new-tool presentation in front of the camera: a glow comes up and the tool's model pops in.
#include "engine/core/Component.h"

#include <functional>

namespace wag {
class SpriteRenderer;
}

class ReceiveTool : public wag::Component {
public:
    wag::Ref<wag::SpriteRenderer> m_LightEffect;
    wag::Ref<wag::SceneObject> m_ToolParent;

    void ReceiveAnimation(int toolId, std::function<void()> callback);
};
