/*
 * Ties the popup classes, their fields and their button handlers to text names in the type
 * registry. Each entry pairs a string with a member pointer, so renaming a C++ member leaves its
 * registered name as it was.
 */
#include "game/ui/PopupTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Toggle.h"
#include "game/ui/AskingPopupController.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/PopupController.h"
#include "game/ui/RatingPopupController.h"
#include "game/ui/RatingStar.h"

void RegisterPopupTypes() {
    using Lumo::View::Controller;
    using wag::TypeRegistry::Register;
    // The handlers are virtual, so a call through these pointers reaches a subclass's override.
    // The payload and the tapped answer are left out: OnActive and CloseWith set them while the
    // popup runs.
    Register<PopupController>("PopupController")
        .Base<Controller>()
        .Field("m_Title", &PopupController::m_Title)
        .Field("m_Text", &PopupController::m_Text)
        .Field("m_OkButton", &PopupController::m_OkButton)
        .Field("m_YesButton", &PopupController::m_YesButton)
        .Field("m_NoButton", &PopupController::m_NoButton)
        .Operation("OkButtonTap", &PopupController::OkButtonTap)
        .Operation("CancelButtonTap", &PopupController::CancelButtonTap);
    Register<AskingPopupController>("AskingPopupController")
        .Base<Controller>()
        .Operation("OnYesButtonTap", &AskingPopupController::OnYesButtonTap)
        .Operation("OnNoButtonTap", &AskingPopupController::OnNoButtonTap);
    // The fields cover the star row and the parts around it; the tap handler is the single
    // operation.
    Register<RatingPopupController>("RatingPopupController")
        .Base<Controller>()
        .Field("m_StarParent", &RatingPopupController::m_StarParent)
        .Field("m_StarPrefab", &RatingPopupController::m_StarPrefab)
        .Field("m_StarSpacing", &RatingPopupController::m_StarSpacing)
        .Field("m_Tutorial", &RatingPopupController::m_Tutorial)
        .Field("m_Thanks", &RatingPopupController::m_Thanks)
        .Field("m_RateButton", &RatingPopupController::m_RateButton)
        .Operation("OnRatingButtonTap", &RatingPopupController::OnRatingButtonTap);
    Register<RatingStar>("RatingStar")
        .Field("m_Index", &RatingStar::m_Index)
        .Field("m_Toggle", &RatingStar::m_Toggle)
        .Field("m_On", &RatingStar::m_On);
    // m_Controller is inherited rather than declared in PopupAnimation. The animation state and
    // the remembered backdrop alpha are not registered, as they belong to a running popup.
    Register<PopupAnimation>("PopupAnimation")
        .Field("m_Controller", &PopupAnimation::m_Controller)
        .Field("m_Window", &PopupAnimation::m_Window)
        .Field("m_ShowFromScale", &PopupAnimation::m_ShowFromScale)
        .Field("m_HideToScale", &PopupAnimation::m_HideToScale);
}
