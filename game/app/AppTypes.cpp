/*
 * Binds the two screen controllers to the type and field names that templates use.
 */
#include "game/app/AppTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/app/LoadingController.h"
#include "game/app/MainController.h"

void RegisterAppTypes() {
    using Lumo::View::Controller;
    wag::TypeRegistry::Register<MainController>("MainController").Base<Controller>();
    // m_LoadingIcon may stay unset: OnFrame then skips the turn.
    wag::TypeRegistry::Register<LoadingController>("LoadingController")
        .Base<Controller>()
        .Field("m_LoadingIcon", &LoadingController::m_LoadingIcon)
        .Field("m_Speed", &LoadingController::m_Speed);
}
