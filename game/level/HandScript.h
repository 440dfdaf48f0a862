#pragma once
// A painting hand: touching a gel blob (tag "Gel") picks its colour up and paints with it along the
// line from PointA to PointB.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace wag {
class DragMover;
class LineHitterComponent;
class PaintSphereComponent;
} // namespace wag

class HandScript : public wag::Component {
public:
    static constexpr const char* GEL_TAG = "Gel";
    static constexpr float PICK_TIME = 0.2f;
    static constexpr float PAINT_RADIUS = 0.15f;

    wag::Ref<wag::SceneObject> PointA;
    wag::Ref<wag::SceneObject> PointB;
    wag::Ref<wag::LineHitterComponent> p3DHitThrough;
    wag::Ref<wag::PaintSphereComponent> m_PaintSphere;
    wag::Ref<wag::DragMover> lean;
    wag::Color paintColor = wag::Color::White();
    bool isMove = false;

protected:
    void OnFirstRun() override;
    void OnTriggerEnter(wag::Component& other) override;

private:
    void PickUp(wag::Ref<wag::SceneObject> gel);
};
