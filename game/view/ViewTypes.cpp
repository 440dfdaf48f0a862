/*
 * Ties the strings used for types, fields and enum values to the C++ members and numbers behind
 * them, in one function that also takes in the ease names and the tab types. The strings are
 * written out by hand, so renaming a member does not change the name it is registered under.
 */
#include "game/view/ViewTypes.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/view/Controller.h"
#include "game/view/ManagerObject.h"
#include "game/view/SceneAnimation.h"
#include "game/view/SceneDefaultAnimation.h"
#include "game/view/SceneLegacyAnimation.h"
#include "game/view/tabs/TabTypes.h"

using namespace Lumo::View;

void RegisterViewTypes() {
    // Tweener registers these itself because its name table is private to its own source file.
    Tweener::RegisterEaseNames();
    // Registered as a base, without a type name of its own.
    wag::TypeRegistry::RegisterBase<Controller>()
        .Field("m_Canvas", &Controller::m_Canvas)
        .Field("m_Camera", &Controller::m_Camera)
        .Field("FullScreen", &Controller::FullScreen)
        .Field("Animation", &Controller::Animation);
    wag::TypeRegistry::Register<ManagerObject>("ManagerObject")
        .Field("m_Canvas", &ManagerObject::m_Canvas)
        .Field("m_BgCamera", &ManagerObject::m_BgCamera)
        .Field("m_UiCamera", &ManagerObject::m_UiCamera)
        .Field("m_Shield", &ManagerObject::m_Shield)
        .Field("m_FadeInEaseType", &ManagerObject::m_FadeInEaseType)
        .Field("m_FadeOutEaseType", &ManagerObject::m_FadeOutEaseType)
        .Field("m_ShieldColor", &ManagerObject::m_ShieldColor);
    wag::TypeRegistry::Register<SceneAnimation>("SceneAnimation")
        .Field("m_Controller", &SceneAnimation::m_Controller);
    // The numbers are typed in, not taken from the enum, and must be kept in step with
    // AnimationType. If a value were put in before Scale there, "Scale" would still mean 2 here.
    wag::EnumNames::Register(typeid(SceneDefaultAnimation::AnimationType), {{"None", 0},
                                                                            {"Fade", 1},
                                                                            {"Scale", 2},
                                                                            {"SlideFromBottom", 3},
                                                                            {"SlideFromTop", 4},
                                                                            {"SlideFromLeft", 5},
                                                                            {"SlideFromRight", 6}});
    // The derived animations list m_Controller again instead of naming SceneAnimation as a base,
    // so a field added to the SceneAnimation entry must be repeated in both of them.
    wag::TypeRegistry::Register<SceneDefaultAnimation>("SceneDefaultAnimation")
        .Field("m_Controller", &SceneDefaultAnimation::m_Controller)
        .Field("m_AnimationType", &SceneDefaultAnimation::m_AnimationType)
        .Field("m_ShowEaseType", &SceneDefaultAnimation::m_ShowEaseType)
        .Field("m_HideEaseType", &SceneDefaultAnimation::m_HideEaseType)
        .Field("m_WithBackdrop", &SceneDefaultAnimation::m_WithBackdrop);
    // Just the settings are listed; run state such as m_AccumTime and m_CurrClipName stays out.
    wag::TypeRegistry::Register<SceneLegacyAnimation>("SceneLegacyAnimation")
        .Field("m_Controller", &SceneLegacyAnimation::m_Controller)
        .Field("m_ShowAnimName", &SceneLegacyAnimation::m_ShowAnimName)
        .Field("m_HideAnimName", &SceneLegacyAnimation::m_HideAnimName);
    wag::TypeRegistry::Register<CameraDestroyer>("CameraDestroyer");
    wag::TypeRegistry::Register<DontChangeCanvasCamera>("DontChangeCanvasCamera");
    RegisterTabTypes();
}
