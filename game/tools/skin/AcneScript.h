#pragma once
// A pimple. Once the extractor has locked onto it, a finger held down squeezes: the pore squashes,
// the extractor sits on `pressPoint` and the core (a rope) grows out of the pore. Past CORE_OUT
// the core's tip drops, the pore closes and the extractor's task is done.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class AcneRemoverController;
class RopeLengthCursor;
namespace wag {
class RopeRenderer;
}

class AcneScript : public wag::Component {
public:
    static constexpr float GROW_SPEED = 10;  // cursor units per second of pressing
    static constexpr float CORE_OUT = 15;    // rest length past which the core is out
    static constexpr float DROP_WAIT = 0.3f; // before the pore closes
    static constexpr float CLOSE_TIME = 3;
    static constexpr float PRESSED_Y = 0.7f; // the pore's height while squeezed
    static constexpr float RELEASED_Y = 1.3f;

    wag::Ref<wag::SceneObject> head;
    wag::Ref<wag::SceneObject> releasePoint;
    wag::Ref<wag::SceneObject> pressPoint;
    wag::Ref<wag::SceneObject> hole;
    wag::Ref<AcneRemoverController> controller;
    bool isDone = false;
    bool isActive = false;
    bool canActive = false;
    wag::Ref<RopeLengthCursor> cursor;
    wag::Ref<wag::RopeRenderer> rope;

    wag::SceneObject* ReleasePoint() const { return releasePoint.Get(); }
    // The extractor in the scene (taken on first use).
    AcneRemoverController* Controller();
    void Activate() { isActive = true; }
    void Deactivate() { isActive = false; }

protected:
    void OnFirstRun() override;
    void OnFrame() override;

private:
    void PutExtractorAt(const wag::Ref<wag::SceneObject>& point);
    void SetHoleHeight(float y);
    wag::Routine Finish();
};
