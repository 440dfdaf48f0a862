/*
 * Binds the X-ray components to the type registry under string names, together with the fields and
 * operations that can be reached by name. The strings are separate from the C++ names, so renaming
 * a member in code leaves its key as it was.
 */
#include "game/tools/xray/XrayTypes.h"

#include "engine/anim/StateMachine.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/TaskController.h"
#include "game/tools/xray/BoneController.h"
#include "game/tools/xray/BreakBone.h"
#include "game/tools/xray/BreakBoneParent.h"
#include "game/tools/xray/NanXuongController.h"

void RegisterXrayTypes() {
    using wag::TypeRegistry::Register;
    // The legs and m_SpecialLevel are not listed, because OnFirstRun fills them from the scene.
    Register<NanXuongController>("NanXuongController")
        .Base<TaskController>()
        .Field("m_anim", &NanXuongController::m_anim)
        .Operation("RunAnimXray", &NanXuongController::RunAnimXray)
        .Operation("ProcessAnimXRay", &NanXuongController::ProcessAnimXRay)
        .Operation("EndXray", &NanXuongController::EndXray)
        .Operation("completeSpecialLevel", &NanXuongController::completeSpecialLevel);
    Register<BreakBone>("BreakBone")
        .Field("m_angleX", &BreakBone::m_angleX)
        .Field("m_complateValue", &BreakBone::m_complateValue)
        .Field("m_MaxX", &BreakBone::m_MaxX)
        .Field("m_MinX", &BreakBone::m_MinX)
        .Field("m_eulerXTarget", &BreakBone::m_eulerXTarget)
        .Field("m_reveseDirY", &BreakBone::m_reveseDirY)
        .Field("m_reveseDirX", &BreakBone::m_reveseDirX)
        .Field("m_speed", &BreakBone::m_speed)
        .Operation("SetUp", &BreakBone::SetUp);
    // No fields are needed: OnFirstRun looks up the machine and the count starts at 0.
    Register<BreakBoneParent>("BreakBoneParent").Operation("playAnim", &BreakBoneParent::playAnim);
    // The order of this list is the order in which NanXuongController hands out the bones.
    Register<BoneController>("BoneController").Field("Lst_BreakBone", &BoneController::Lst_BreakBone);
    Register<RotateBone>("RotateBone");
}
