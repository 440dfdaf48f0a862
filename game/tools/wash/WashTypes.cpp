/*
 * Registers the wash components with the type registry by name, together with the base type and
 * the fields that can be set by name.
 */
#include "game/tools/wash/WashTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/paint/LineHitterComponent.h"
#include "game/tools/wash/BubbleController.h"
#include "game/tools/wash/SoapController.h"
#include "game/tools/wash/SprayerController.h"
#include "game/tools/wash/ViewAxis.h"

void RegisterWashTypes() {
    using wag::TypeRegistry::Register;
    // Only the view and the sound are registered; the bubble counts and the timer are run-time
    // state and stay out.
    Register<SoapController>("SoapController")
        .Base<TaskController>()
        .Field("m_CameraPosition", &SoapController::m_CameraPosition)
        .Field("m_CameraRotation", &SoapController::m_CameraRotation)
        .Field("m_CameraFov", &SoapController::m_CameraFov)
        .Field("audioSource", &SoapController::audioSource);
    Register<BubbleController>("BubbleController");
    Register<ViewAxis>("ViewAxis");
    // The spray line's end points must come from outside, since OnFirstRun only reports them when
    // they are unset. The totals are counted there and need no field.
    Register<SprayerController>("SprayerController")
        .Base<TaskController>()
        .Field("m_CameraPosition", &SprayerController::m_CameraPosition)
        .Field("m_CameraRotation", &SprayerController::m_CameraRotation)
        .Field("m_CameraFov", &SprayerController::m_CameraFov)
        .Field("m_PointA", &SprayerController::m_PointA)
        .Field("m_PointB", &SprayerController::m_PointB)
        .Field("m_donePaint", &SprayerController::m_donePaint);
}
