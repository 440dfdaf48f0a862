/*
 * Gives the kit's concrete types their registered names, fields and argument-free operations.
 * Three templates cover what groups have in common: Behaviour for Show and the two hides, Link for
 * the chaining pair on top of Behaviour, and Panel for the canvas-group panels.
 * RegisterUiAnimTypes goes type by type and chains on whatever is particular to one.
 */
#include "game/ui/anim/UiAnimTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiGraphic.h"
#include "game/ui/anim/MgAnimationFade.h"
#include "game/ui/anim/MgAnimationLink.h"
#include "game/ui/anim/MgAnimationMove.h"
#include "game/ui/anim/MgAnimationPScaleLoop.h"
#include "game/ui/anim/MgAnimationPelto.h"
#include "game/ui/anim/MgAnimationScale.h"
#include "game/ui/anim/MgObject.h"
#include "game/ui/anim/UICanvasGroupAnim.h"

namespace {

using wag::TypeBuilder;
using wag::TypeRegistry::Register;

// Operations are not inherited: each behaviour answers to these itself.
template <class T> TypeBuilder<T> Behaviour(const char* name) {
    TypeBuilder<T> type = Register<T>(name);
    // Hide takes a flag, which an operation cannot pass, so the two argument-free wrappers are
    // registered instead.
    type.Operation("Show", &T::Show)
        .Operation("Hide", &T::HideAnimated)
        .Operation("HideImmediately", &T::HideImmediately);
    // Returned so that the caller can chain the type's own fields and operations.
    return type;
}

// Takes a builder rather than a name, so fields may already have been added to it. Show and Hide
// go through the wrappers because the methods themselves take a callback.
template <class T> void Panel(TypeBuilder<T> type) {
    type.Operation("Show", &T::ShowPanel).Operation("Hide", &T::HidePanel).Operation("Animate", &T::Animate);
}

template <class T> void Link(const char* name) {
    // The three fields live in the shared template base, so a setting added there needs
    // registering just once, here, for both link types.
    Behaviour<T>(name)
        .Field("m_Link", &T::m_Link)
        .Field("delay", &T::delay)
        .Field("delayHide", &T::delayHide);
}

} // namespace

void RegisterUiAnimTypes() {
    Panel(Register<UICanvasGroup>("UICanvasGroup"));
    Panel(Register<UICanvasGroupAnim>("UICanvasGroupAnim")
              .Field("m_DisplayObjects", &UICanvasGroupAnim::m_DisplayObjects)
              .Field("m_SkipButton", &UICanvasGroupAnim::m_SkipButton));

    Register<MgObject>("MgObject")
        .Field("m_Anims", &MgObject::m_Anims)
        .Field("m_ButtonTargetGraphic", &MgObject::m_ButtonTargetGraphic)
        .Field("canAnimate", &MgObject::canAnimate)
        .Operation("Show", &MgObject::Show)
        .Operation("Hide", &MgObject::HideAnimated)
        .Operation("HideImmediately", &MgObject::HideImmediately)
        .Operation("Move", &MgObject::Move)
        .Operation("Shake", &MgObject::Shake)
        .Operation("PunchScale", &MgObject::PunchScale);

    Behaviour<MgAnimationFade>("MgAnimationFade").Field("animDuration", &MgAnimationFade::animDuration);
    Behaviour<MgAnimationMove>("MgAnimationMove")
        .Field("m_Start", &MgAnimationMove::m_Start)
        .Field("m_End", &MgAnimationMove::m_End)
        .Field("animDuration", &MgAnimationMove::animDuration)
        .Field("showEase", &MgAnimationMove::showEase)
        .Field("hideEase", &MgAnimationMove::hideEase)
        .Field("moveEase", &MgAnimationMove::moveEase)
        .Operation("Move", &MgAnimationMove::Move);
    Behaviour<MgAnimationScale>("MgAnimationScale");
    // The cached m_Rect is left out: Show takes it from the object each time.
    Behaviour<MgAnimationPScaleLoop>("MgAnimationPScaleLoop")
        .Field("timerAnimate", &MgAnimationPScaleLoop::timerAnimate)
        .Field("isAnimate", &MgAnimationPScaleLoop::isAnimate)
        .Operation("LoopAnim", &MgAnimationPScaleLoop::LoopAnim);
    Behaviour<MgAnimationPelto>("MgAnimationPelto")
        .Field("customDelay", &MgAnimationPelto::customDelay)
        .Field("showAnim_paramName", &MgAnimationPelto::showAnim_paramName)
        .Field("hideAnim_paramName", &MgAnimationPelto::hideAnim_paramName);
    Link<MgAnimationLink>("MgAnimationLink");
    Link<MgAnimationLinkObject>("MgAnimationLinkObject");
    // Spine and Wiggle register nothing beyond the three shared operations.
    Behaviour<MgAnimationSpine>("MgAnimationSpine");
    Behaviour<MgAnimationWiggle>("MgAnimationWiggle");
}
