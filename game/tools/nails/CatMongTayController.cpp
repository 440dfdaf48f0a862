#include "game/tools/nails/CatMongTayController.h"

#include "game/app/Const.h"
#include "game/tools/nails/BamMongTayController.h"

void CatMongTayController::OnToolCreate() {
    ToolKit::SetTutorial(Const::TUT_2);
}

void CatMongTayController::UseTool(glm::vec3 pos, float time) {
    TaskController::UseTool(pos, time);
    // The claws are too small to cut from the level's view: a close-up of the paw.
    ToolKit::MoveCameraTo({m_CameraPosition, m_CameraRotation, m_CameraFov}, *this);
    TweenLevelLights();
}

BamMongTayController* CatMongTayController::Clippers() const {
    const auto children = GetTransform().Children();
    return children.empty() ? nullptr : children.front()->Object().GetComponent<BamMongTayController>();
}

bool CatMongTayController::DoneAll() {
    const BamMongTayController* clippers = Clippers();
    return clippers && clippers->DoneAll();
}
