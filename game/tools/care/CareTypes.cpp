/*
 * Registers the care tools' components by name so that templates can create them and fill in their
 * fields. CreamControler, PerfumeController and MayHutBuiController are entered as kinds of
 * TaskController, while Thoi stands alone.
 */
#include "game/tools/care/CareTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "game/tools/care/CreamControler.h"
#include "game/tools/care/MayHutBuiController.h"
#include "game/tools/care/PerfumeController.h"
#include "game/tools/care/Thoi.h"

void RegisterCareTypes() {
    using wag::TypeRegistry::Register;
    Register<CreamControler>("CreamControler")
        .Base<TaskController>()
        .Field("m_cream", &CreamControler::m_cream)
        .Field("m_hand", &CreamControler::m_hand)
        .Field("m_CameraPosition", &CreamControler::m_CameraPosition)
        .Field("m_CameraRotation", &CreamControler::m_CameraRotation)
        .Field("m_CameraFov", &CreamControler::m_CameraFov);
    Register<PerfumeController>("PerfumeController")
        .Base<TaskController>()
        .Field("m_CameraPosition", &PerfumeController::m_CameraPosition)
        .Field("m_CameraRotation", &PerfumeController::m_CameraRotation)
        .Field("m_CameraFov", &PerfumeController::m_CameraFov);
    // Exposes a method and no data, so a template has no field to set on Thoi through this entry.
    Register<Thoi>("Thoi").Operation("DecreaseEmission", &Thoi::DecreaseEmission);
    // Unlike the other two task components here, this entry lists no camera fields of its own.
    Register<MayHutBuiController>("MayHutBuiController")
        .Base<TaskController>()
        .Field("MiengOng", &MayHutBuiController::MiengOng)
        .Field("eff", &MayHutBuiController::eff);
}
