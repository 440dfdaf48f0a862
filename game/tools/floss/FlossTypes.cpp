/*
 * Enters the floss components in the type registry under string names, together with the fields
 * and operations that can be reached by name.
 */
#include "game/tools/floss/FlossTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/TaskController.h"
#include "game/tools/floss/FlossController.h"
#include "game/tools/floss/FlossScript.h"
#include "game/tools/floss/Meat.h"

void RegisterFlossTypes() {
    using wag::TypeRegistry::Register;
    // The strings are separate from the C++ identifiers: renaming a member leaves its registered
    // name unchanged until the string is edited too.
    Register<FlossController>("FlossController")
        .Base<TaskController>()
        .Field("doneMeat", &FlossController::doneMeat)
        .Field("countMeat", &FlossController::countMeat)
        .Field("m_CameraPosition", &FlossController::m_CameraPosition)
        .Field("m_CameraRotation", &FlossController::m_CameraRotation)
        .Field("m_CameraFov", &FlossController::m_CameraFov)
        .Operation("Applying", &FlossController::Applying);
    Register<FlossScript>("FlossScript");
    Register<Meat>("Meat")
        .Field("m_Target", &Meat::m_Target)
        .Field("m_FlossPos", &Meat::m_FlossPos)
        .Field("m_StartPos", &Meat::m_StartPos)
        .Operation("AddForce", &Meat::AddForce);
}
