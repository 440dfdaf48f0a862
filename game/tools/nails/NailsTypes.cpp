/*
 * Publishes the nail tool's components to the type registry under string names, with the fields
 * and operations that can be reached by name. The strings are separate from the C++ identifiers,
 * so renaming a member leaves its registered name as it was.
 */
#include "game/tools/nails/NailsTypes.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/level/TaskController.h"
#include "game/tools/nails/BamMongTayController.h"
#include "game/tools/nails/BladeScript.h"
#include "game/tools/nails/CatMongTayController.h"
#include "game/tools/nails/NailRingScript.h"

void RegisterNailsTypes() {
    using wag::TypeRegistry::Register;
    // TaskController is named as the base, and only the close-up view is listed as this class's
    // own fields.
    Register<CatMongTayController>("CatMongTayController")
        .Base<TaskController>()
        .Field("m_CameraPosition", &CatMongTayController::m_CameraPosition)
        .Field("m_CameraRotation", &CatMongTayController::m_CameraRotation)
        .Field("m_CameraFov", &CatMongTayController::m_CameraFov);
    Register<BamMongTayController>("BamMongTayController")
        .Field("center", &BamMongTayController::center)
        .Field("minX", &BamMongTayController::minX)
        .Field("maxX", &BamMongTayController::maxX)
        .Field("minY", &BamMongTayController::minY)
        .Field("maxY", &BamMongTayController::maxY)
        .Field("minZ", &BamMongTayController::minZ)
        .Field("maxZ", &BamMongTayController::maxZ)
        .Field("isAutoRotate", &BamMongTayController::isAutoRotate)
        .Operation("TurnOnNailRing", &BamMongTayController::TurnOnNailRing)
        .Operation("TurnOffNailRing", &BamMongTayController::TurnOffNailRing)
        .Operation("AddDoneNail", &BamMongTayController::AddDoneNail);
    Register<BladeScript>("BladeScript")
        .Field("capMaterial", &BladeScript::capMaterial)
        .Field("anim", &BladeScript::anim)
        .Field("time", &BladeScript::time)
        .Field("stroke", &BladeScript::stroke);
    // No fields are listed: the renderer, clip player and camera are looked up in OnFirstRun.
    // HurtNail chooses by the `hurt` flag, while ComfortDog and DiscomfortDog force one outcome.
    // PlayHurtEffect gives the dog's reaction alone and leaves the ring in place.
    Register<NailRingScript>("NailRingScript")
        .Operation("HurtNail", &NailRingScript::HurtNail)
        .Operation("ComfortDog", &NailRingScript::ComfortDog)
        .Operation("DiscomfortDog", &NailRingScript::DiscomfortDog)
        .Operation("PlayHurtEffect", &NailRingScript::PlayHurtEffect);
}
