/*
 * Publishes the pest tools to the type registry: the newspaper and its model, the flight paths,
 * and the fleas with their container. Values found or counted at run time are left out, such as
 * `countFly` or a flea's marker list.
 */
#include "game/tools/pests/PestsTypes.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/TypeRegistry.h"
#include "game/tools/pests/FleaController.h"
#include "game/tools/pests/FleaData.h"
#include "game/tools/pests/FliesScript.h"
#include "game/tools/pests/MagazineControler.h"
#include "game/tools/pests/MagazineScript.h"

void RegisterPestsTypes() {
    using wag::TypeRegistry::Register;
    Register<MagazineControler>("MagazineControler")
        .Base<TaskController>()
        .Field("anim", &MagazineControler::anim)
        .Field("m_CameraPosition", &MagazineControler::m_CameraPosition)
        .Field("m_CameraRotation", &MagazineControler::m_CameraRotation)
        .Field("m_CameraFov", &MagazineControler::m_CameraFov);
    Register<MagazineScript>("MagazineScript").Operation("PlaySfx", &MagazineScript::PlaySfx);
    // One operation per kind of insect; each passes its own idle clip to Land, which is private
    // and not registered.
    Register<FliesScript>("FliesScript")
        .Field("willLand", &FliesScript::willLand)
        .Field("insect", &FliesScript::insect)
        .Operation("OnFlyComplete", &FliesScript::OnFlyComplete)
        .Operation("OnCockRoachComplete", &FliesScript::OnCockRoachComplete)
        .Operation("OnAntComplete", &FliesScript::OnAntComplete)
        .Operation("OnMosquitoComplete", &FliesScript::OnMosquitoComplete);
    // `posFlea` is not a field here, since OnCreate builds it from the children of `posArray`.
    Register<FleaData>("FleaData")
        .Field("posArray", &FleaData::posArray)
        .Field("SpeedFlyMin", &FleaData::SpeedFlyMin)
        .Field("SpeedFlyMax", &FleaData::SpeedFlyMax)
        .Field("SpeedRotMin", &FleaData::SpeedRotMin)
        .Field("SpeedRotMax", &FleaData::SpeedRotMax);
    // FleaFly is an operation, so a hop chain can also be started by name.
    Register<FleaController>("FleaController").Operation("FleaFly", &FleaController::FleaFly);
}
