/*
 * Ties string names to the animation code in one call: names for the wrap mode values, the
 * functions that turn a path into a clip or a controller, and the fields and operations of the two
 * components.
 */
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/core/TypeRegistry.h"

#include <typeindex>

namespace wag {

void RegisterAnimationComponents() {
    EnumNames::Register(std::type_index(typeid(WrapMode)), {{"default", int(WrapMode::Default)},
                                                            {"once", int(WrapMode::Once)},
                                                            {"loop", int(WrapMode::Loop)},
                                                            {"clampForever", int(WrapMode::ClampForever)}});
    AssetRef<AnimationClip>::Loader() = [](const std::string& path) { return AnimationClip::Load(path); };
    AssetRef<AnimController>::Loader() = [](const std::string& path) { return AnimController::Load(path); };

    // "Play" is bound to PlayDefault, not to a method of that name; the casts on the operations
    // pin the signature without arguments.
    TypeRegistry::Register<ClipPlayer>("ClipPlayer")
        .Field("m_Clip", &ClipPlayer::m_Clip)
        .Field("m_Clips", &ClipPlayer::m_Clips)
        .Field("m_PlayAutomatically", &ClipPlayer::m_PlayAutomatically)
        .Field("m_WrapMode", &ClipPlayer::m_WrapMode)
        .Field("m_UnscaledTime", static_cast<bool ClipPlayer::*>(&ClipPlayer::m_UnscaledTime))
        .Operation("Play", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::PlayDefault))
        .Operation("Stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Stop))
        .Operation("Sample", &ClipPlayer::Sample);

    // m_UnscaledTime is inherited, so a plain member pointer to it has the base class's type; the
    // cast makes it a member pointer of StateMachine, like the other fields.
    TypeRegistry::Register<StateMachine>("StateMachine")
        .Field("m_Controller", &StateMachine::m_Controller)
        .Field("m_Speed", &StateMachine::m_Speed)
        .Field("m_UnscaledTime", static_cast<bool StateMachine::*>(&StateMachine::m_UnscaledTime));
}

} // namespace wag
