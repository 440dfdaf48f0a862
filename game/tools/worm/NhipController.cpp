/*
 * Sets up the view, tutorial and lights for the tweezers tool and leaves the question of being
 * done to the TweezerController on its child.
 */
#include "game/tools/worm/NhipController.h"

#include "game/app/Const.h"
#include "game/tools/worm/TweezerController.h"

void NhipController::UseTool(glm::vec3 pos, float time) {
    ToolKit::SetTutorial(Const::TUT_3);
    TaskController::UseTool(pos, time);
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
    TweenLevelLights();
}

TweezerController* NhipController::Tweezers() const {
    const wag::Transform& t = GetTransform();
    // Two children are needed for index 1 to exist; with fewer, DoneAll gets null and answers
    // false.
    if (t.ChildCount() <= size_t(TWEEZERS_CHILD)) return nullptr;
    return t.Child(TWEEZERS_CHILD)->Object().GetComponent<TweezerController>();
}

bool NhipController::DoneAll() {
    const TweezerController* tweezers = Tweezers();
    return tweezers && tweezers->DoneAll();
}
