/*
 * Describes the home view's components to the type registry, tying the string names of their
 * fields and operations to C++ member pointers. One function does it in a single pass: the value
 * names of two enums first, then the components. It creates no component and keeps no state of its
 * own, so a field or operation missing from these lists simply isn't known to the registry by
 * name.
 */
#include "game/home/camera/CameraTypes.h"

#include "engine/anim/StateMachine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/home/camera/AutoRotate.h"
#include "game/home/camera/BasePet.h"
#include "game/home/camera/CameraControl.h"

void RegisterHomeCameraTypes() {
    using wag::TypeRegistry::Register;
    // The numbers repeat the enumerators of CameraState by hand, so TWEENING has to stay 4 in both
    // places. An enumerator added or renumbered there needs the same change here.
    wag::EnumNames::Register(
        typeid(CameraState),
        {{"NORMAL", 0}, {"UPGRADE", 1}, {"SPECIAL", 2}, {"TOOL", 3}, {"TWEENING", 4}, {"WAITING", 5}});
    wag::EnumNames::Register(typeid(RotateSpace), {{"Self", 0}, {"World", 1}});
    // m_State is listed beside the scene values, while m_PrevMousePosition and m_Time, which also
    // change as the camera runs, are not. The strings are plain text, so renaming a member leaves
    // its registered name as it was.
    Register<CameraControl>("CameraControl")
        .Field("m_Camera", &CameraControl::m_Camera)
        .Field("m_ToolManagerPos", &CameraControl::m_ToolManagerPos)
        .Field("m_UpgradeManagerPos", &CameraControl::m_UpgradeManagerPos)
        .Field("m_NormalLevelPos", &CameraControl::m_NormalLevelPos)
        .Field("m_NormalFadePos", &CameraControl::m_NormalFadePos)
        .Field("m_SpecialLevelPos", &CameraControl::m_SpecialLevelPos)
        .Field("m_SpecialFadePos", &CameraControl::m_SpecialFadePos)
        .Field("m_MinCamY", &CameraControl::m_MinCamY)
        .Field("m_MaxCamY", &CameraControl::m_MaxCamY)
        .Field("m_CamAutoSpeed", &CameraControl::m_CamAutoSpeed)
        .Field("m_CamDirection", &CameraControl::m_CamDirection)
        .Field("m_WaitingTime", &CameraControl::m_WaitingTime)
        .Field("m_State", &CameraControl::m_State)
        .Operation("KillTween", &CameraControl::KillTween)
        .Operation("MoveToSpecialLevelPosImmediately", &CameraControl::MoveToSpecialLevelPosImmediately);
    Register<BasePet>("BasePet")
        .Field("m_SfxHappyName", &BasePet::m_SfxHappyName)
        .Field("m_SfxSadName", &BasePet::m_SfxSadName)
        .Field("m_SadOffset", &BasePet::m_SadOffset)
        .Field("m_SadOffsetRotation", &BasePet::m_SadOffsetRotation)
        .Field("m_AudioSource", &BasePet::m_AudioSource)
        .Field("m_Animator", &BasePet::m_Animator)
        .Field("fieldOfView", &BasePet::fieldOfView)
        .Field("canSound", &BasePet::canSound)
        .Operation("Happy", &BasePet::Happy)
        .Operation("Sad", &BasePet::Sad)
        .Operation("HappySfx", &BasePet::HappySfx)
        .Operation("SadSfx", &BasePet::SadSfx);
    Register<AutoRotate>("AutoRotate")
        .Field("m_Speed", &AutoRotate::m_Speed)
        .Field("m_Transform", &AutoRotate::m_Transform)
        .Field("m_Direction", &AutoRotate::m_Direction)
        .Field("m_Space", &AutoRotate::m_Space);
}
