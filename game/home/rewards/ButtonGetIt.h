#pragma once
// Dresses a get-it button as a video offer: the video icon on the left, the label moved over for it.
#include "engine/core/Component.h"

namespace wag {
class RectTransform;
}

class ButtonGetIt : public wag::Component {
public:
    static constexpr float LABEL_LEFT = 120; // room for the icon

    wag::Ref<wag::SceneObject> m_IconVideo;
    wag::Ref<wag::RectTransform> m_Text;

protected:
    void OnFirstRun() override;
};
