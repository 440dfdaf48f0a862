#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/GameController.h"

void RegisterLevelTypes() {
    wag::TypeRegistry::Register<GameController>("GameController")
        .Base<Lumo::View::Controller>()
        .Operation("OnHomeButtonTap", &GameController::OnHomeButtonTap);
}
