/*
 * Binds the skin components to the type names, fields and operations by which the registry knows
 * them. The strings are separate from the C++ names, so renaming a member here does not rename its
 * entry. Members that are left out, such as the counters a tool keeps while it runs, are not
 * exposed.
 */
#include "game/tools/skin/SkinTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/paint/ChannelCounterComponent.h"
#include "engine/particles/ParticleSystem.h"
#include "game/level/TaskController.h"
#include "game/tools/skin/AcneRemoverController.h"
#include "game/tools/skin/AcneScript.h"
#include "game/tools/skin/CallusRemoverController.h"
#include "game/tools/skin/CasingControler.h"
#include "game/tools/skin/CasingScript.h"
#include "game/tools/skin/ChannelCounter.h"
#include "game/tools/skin/RopeLengthCursor.h"

void RegisterSkinTypes() {
    using wag::TypeRegistry::Register;
    Register<ChannelCounter>("ChannelCounter")
        .Field("counters", &ChannelCounter::counters)
        .Field("channel", &ChannelCounter::channel)
        .Field("inverse", &ChannelCounter::inverse);
    Register<RopeLengthCursor>("RopeLengthCursor").Field("m_Unit", &RopeLengthCursor::m_Unit);
    // Base names TaskController as the parent type, as for the other two task controllers below.
    Register<AcneRemoverController>("AcneRemoverController").Base<TaskController>();
    Register<AcneScript>("AcneScript")
        .Field("head", &AcneScript::head)
        .Field("releasePoint", &AcneScript::releasePoint)
        .Field("pressPoint", &AcneScript::pressPoint)
        .Field("hole", &AcneScript::hole)
        .Operation("Activate", &AcneScript::Activate)
        .Operation("Deactivate", &AcneScript::Deactivate);
    Register<CallusRemoverController>("CallusRemoverController")
        .Base<TaskController>()
        .Field("ps", &CallusRemoverController::ps)
        .Field("m_countCallus", &CallusRemoverController::m_countCallus);
    Register<CasingControler>("CasingControler")
        .Base<TaskController>()
        .Field("coverName", &CasingControler::coverName)
        .Field("m_CameraPosition", &CasingControler::m_CameraPosition)
        .Field("m_CameraRotation", &CasingControler::m_CameraRotation)
        .Field("m_CameraFov", &CasingControler::m_CameraFov)
        .Field("m_SlideFrom", &CasingControler::m_SlideFrom);
    Register<CasingScript>("CasingScript").Field("m_TargetPosition", &CasingScript::m_TargetPosition);
}
