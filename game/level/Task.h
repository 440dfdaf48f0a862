#pragma once
// One icon of the task bar: the tool's picture while pending, its marker while it is the current
// task, the tick once its check mark has landed.
#include "engine/core/Component.h"

namespace wag {
class UiImage;
}

class Task : public wag::Component {
public:
    bool _finnised = false;
    wag::Ref<wag::UiImage> m_Img;
    wag::Ref<wag::SceneObject> img_Current;

    // true when the task's completion starts (marker on, picture kept); false when its check mark
    // lands (marker off, tick shown). Either way the task counts as finished from then on.
    void Setup(bool finnish);
};
