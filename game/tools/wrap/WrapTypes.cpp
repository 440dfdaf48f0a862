/*
 * Registers the wrap components by name, with the fields a template can fill in. Fields the
 * controllers set for themselves while running, such as m_State and m_Anim, are left out.
 */
#include "game/tools/wrap/WrapTypes.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/TaskController.h"
#include "game/tools/wrap/BandageController.h"
#include "game/tools/wrap/DecalController.h"
#include "game/tools/wrap/DecalLevel.h"

void RegisterWrapTypes() {
    using wag::TypeRegistry::Register;
    Register<BandageController>("BandageController")
        .Base<TaskController>()
        .Field("m_Cover", &BandageController::m_Cover);
    Register<DecalController>("DecalController")
        .Base<TaskController>()
        .Field("m_DecalMaterial", &DecalController::m_DecalMaterial)
        .Field("m_Pivot", &DecalController::m_Pivot);
    // No Base here, since DecalLevel derives straight from wag::Component and not from
    // TaskController.
    Register<DecalLevel>("DecalLevel")
        .Field("m_GreenPawPad", &DecalLevel::m_GreenPawPad)
        .Field("m_GreenPawPadAnim", &DecalLevel::m_GreenPawPadAnim);
}
