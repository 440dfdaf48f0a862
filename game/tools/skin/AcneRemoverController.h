#pragma once
// The acne extractor: the player drags it onto a pimple, where it locks (its mover goes off) and
// the pimple takes over; holding a finger down then squeezes the core out. The first pimple
// emptied ends the task.
#include "game/level/TaskController.h"

namespace wag {
class DragMover;
}
class AcneScript;

class AcneRemoverController : public TaskController {
public:
    static constexpr const char* HOLE_TAG = "Hole";
    static constexpr float LOCK_TIME = 0.1f;

    wag::Ref<wag::DragMover> lean;
    // The pimple it has locked onto: it squeezes that one only, even if pressing brushes another.
    wag::Ref<AcneScript> locked;

protected:
    void OnToolCreate() override;
    void OnFirstRun() override;
    void OnTriggerEnter(wag::Component& other) override;
    bool DoneAll() override { return true; }
};
