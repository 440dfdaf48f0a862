/*
 * Builds the registry entries through which templates reach the tool components.
 * RegisterToolsTypes is the entry point: it registers the worm and tick types with the two local
 * functions here, then calls the register functions of the other tool folders. An entry ties a
 * string name to a C++ type, and the calls chained to it add a base, fields and operations by
 * member pointer. A new tool folder joins in once its register function is called from
 * RegisterToolsTypes.
 */
#include "game/tools/ToolsTypes.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "game/level/TaskController.h"
#include "game/tools/care/CareTypes.h"
#include "game/tools/floss/FlossTypes.h"
#include "game/tools/fur/FurTypes.h"
#include "game/tools/nails/NailsTypes.h"
#include "game/tools/pests/PestsTypes.h"
#include "game/tools/skin/SkinTypes.h"
#include "game/tools/tick/KimController.h"
#include "game/tools/tick/VeChoController.h"
#include "game/tools/tick/VechoAnim.h"
#include "game/tools/wash/WashTypes.h"
#include "game/tools/worm/NhipController.h"
#include "game/tools/worm/SolidController.h"
#include "game/tools/worm/TweezerController.h"
#include "game/tools/worm/WormController.h"
#include "game/tools/worm/WormReplaceController.h"
#include "game/tools/wrap/WrapTypes.h"
#include "game/tools/xray/XrayTypes.h"

namespace {

// The compiler checks the member pointers but not the strings: removing a member breaks the build,
// while a misspelt name still compiles. When a C++ member is renamed, keep its string as long as
// templates use it.
void RegisterWormTypes() {
    using wag::TypeRegistry::Register;
    // The camera fields sit on this task component, while numberOfWorm and posz are on
    // TweezerController. In the tick types, KimController holds both sets itself.
    Register<NhipController>("NhipController")
        .Base<TaskController>()
        .Field("m_CameraPosition", &NhipController::m_CameraPosition)
        .Field("m_CameraRotation", &NhipController::m_CameraRotation)
        .Field("m_CameraFov", &NhipController::m_CameraFov);
    Register<TweezerController>("TweezerController")
        .Field("blend", &TweezerController::blend)
        .Field("numberOfWorm", &TweezerController::numberOfWorm)
        .Field("wormReplacePrefab", &TweezerController::wormReplacePrefab)
        .Field("maxX", &TweezerController::maxX)
        .Field("minX", &TweezerController::minX)
        .Field("maxY", &TweezerController::maxY)
        .Field("minY", &TweezerController::minY)
        .Field("maxZ", &TweezerController::maxZ)
        .Field("minZ", &TweezerController::minZ)
        .Field("timeMove", &TweezerController::timeMove)
        .Field("posz", &TweezerController::posz);
    // The names spheres, photFX and delayAnim recur on SolidController below. Neither entry names
    // a base, so a change to one does not reach the other.
    Register<WormController>("WormController")
        .Field("notWorm", &WormController::notWorm)
        .Field("spheres", &WormController::spheres)
        .Field("photFX", &WormController::photFX)
        .Field("hole", &WormController::hole)
        .Field("positionForReplaceWorm", &WormController::positionForReplaceWorm)
        .Field("targetOnSolid", &WormController::targetOnSolid)
        .Field("delayAnim", &WormController::delayAnim);
    // The leading underscore is part of the registered name, so _photFX here and photFX on
    // WormController are different names.
    Register<WormReplaceController>("WormReplaceController")
        .Field("_photFX", &WormReplaceController::_photFX)
        .Field("_hole", &WormReplaceController::_hole)
        .Operation("PlayPhotFX", &WormReplaceController::PlayPhotFX);
    Register<SolidController>("SolidController")
        .Field("spheres", &SolidController::spheres)
        .Field("photFX", &SolidController::photFX)
        .Field("delayAnim", &SolidController::delayAnim);
}

// KimController is the only entry here based on TaskController; the other two are registered
// without a base.
void RegisterTickTypes() {
    using wag::TypeRegistry::Register;
    Register<KimController>("KimController")
        .Base<TaskController>()
        .Field("Anim", &KimController::Anim)
        .Field("Kim", &KimController::Kim)
        .Field("m_CameraPosition", &KimController::m_CameraPosition)
        .Field("m_CameraRotation", &KimController::m_CameraRotation)
        .Field("m_CameraFov", &KimController::m_CameraFov)
        .Field("numberOfWorm", &KimController::numberOfWorm)
        .Field("posz", &KimController::posz);
    Register<VeChoController>("VeChoController")
        .Field("vechoAnim", &VeChoController::vechoAnim)
        .Field("photFX", &VeChoController::photFX)
        .Field("targetOnSolid", &VeChoController::targetOnSolid)
        .Field("delayAnim", &VeChoController::delayAnim)
        .Field("autoEnableSphereCollider", &VeChoController::autoEnableSphereCollider)
        .Field("posInPliers", &VeChoController::posInPliers)
        .Field("rotInPliers", &VeChoController::rotInPliers);
    Register<VechoAnim>("VechoAnim").Operation("killVeCho", &VechoAnim::killVeCho);
}

} // namespace

// If a call is left out, that folder's types stay unregistered even though their code is still
// built.
void RegisterToolsTypes() {
    RegisterWormTypes();
    RegisterTickTypes();
    RegisterNailsTypes();
    RegisterPestsTypes();
    RegisterXrayTypes();
    RegisterCareTypes();
    RegisterWrapTypes();
    RegisterFlossTypes();
    RegisterWashTypes();
    RegisterSkinTypes();
    RegisterFurTypes();
}
