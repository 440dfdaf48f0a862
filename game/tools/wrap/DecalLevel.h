#pragma once
// On a level with a pad decal: the green outline that flickers on the paw pad until the decal
// sheet is on it.
#include "engine/core/Component.h"

namespace wag {
class ClipPlayer;
class MeshRenderer;
} // namespace wag

class DecalLevel : public wag::Component {
public:
    wag::Ref<wag::MeshRenderer> m_GreenPawPad;
    wag::Ref<wag::ClipPlayer> m_GreenPawPadAnim; // its default clip is the flicker

    // On: the flicker plays. Off: it stops and the outline is hidden.
    void FlickerPad(bool isOn);
};
