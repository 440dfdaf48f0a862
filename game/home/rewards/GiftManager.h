#pragma once
// Puts the gift box up when the gift timer has run out, and reads taps in the room: a tap on the box
// opens it, a tap anywhere else starts the next level.
#include "engine/core/Asset.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace wag {
class Template;
}
class GiftBox;

class GiftManager : public wag::Component {
public:
    static constexpr float TAP_SLOP = 10; // pixels in x and in y

    float m_RayMaxDistance = 150;
    wag::AssetRef<wag::Template> m_FlyingGiftBoxPrefab;
    wag::Ref<wag::SceneObject> m_TablePos;
    wag::Ref<GiftBox> m_FlyingGiftBox;
    wag::Ref<GiftBox> m_TempGiftBox;
    glm::vec3 m_PressPosition{0};
    bool m_PressInRoom = false; // the current gesture began in the room, not on the interface

    void ShowGiftBox();

protected:
    void OnFrame() override;

private:
    void OnPress(glm::vec2 screen);
    void OnRelease(glm::vec2 screen);
};
