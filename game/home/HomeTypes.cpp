/*
 * Describes the home screen to the engine's type registry, tying text names to members of
 * HomeController so that they can be reached by name. The camera, item and reward groups are
 * registered first, then the controller with its base class, its fields and its operations. Fields
 * cover the panels, labels, prefabs, parents and managers the screen works with, while operations
 * cover the button taps and one delayed step. The code keeps no state of its own and only fills
 * the registry.
 */
#include "game/home/HomeTypes.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/home/HomeController.h"
#include "game/home/camera/CameraTypes.h"
#include "game/home/items/HomeItemsTypes.h"
#include "game/home/items/ItemManager.h"
#include "game/home/items/ToolManager.h"
#include "game/home/items/UpgradeButton.h"
#include "game/home/rewards/CurrencyBoard.h"
#include "game/home/rewards/GiftManager.h"
#include "game/home/rewards/HomeRewardsTypes.h"
#include "game/ui/anim/UICanvasGroup.h"

// Has to run before anything looks up HomeController or its operations by name.
void RegisterHomeTypes() {
    // The three groups go first, so whatever they register is already known when HomeController is
    // described, whose fields point at types such as ToolManager, UpgradeButton and CurrencyBoard.
    RegisterHomeCameraTypes();
    RegisterHomeItemsTypes();
    RegisterHomeRewardsTypes();
    // The compiler checks the member pointers but not the texts, so a misspelt name still builds
    // and shows up only when something looks it up. HideSpecialRoom is listed although no button
    // calls it: CloseDoor passes that exact text to Invoke, so the two must be renamed together.
    // Objects made while the chain runs, such as m_Pet, m_SpecialPet, m_ReceiveTip and
    // m_ReceiveTool, are left out, since the controller fills them itself.
    wag::TypeRegistry::Register<HomeController>("HomeController")
        .Base<Lumo::View::Controller>()
        .Field("m_StartUI", &HomeController::m_StartUI)
        .Field("m_ArrowUpgrade", &HomeController::m_ArrowUpgrade)
        .Field("m_CompleteUI", &HomeController::m_CompleteUI)
        .Field("m_ParticleWin", &HomeController::m_ParticleWin)
        .Field("m_ReceiveTipUI", &HomeController::m_ReceiveTipUI)
        .Field("m_ReceiveTipValue", &HomeController::m_ReceiveTipValue)
        .Field("m_ReceiveTipPrefab", &HomeController::m_ReceiveTipPrefab)
        .Field("m_ReceiveToolUI", &HomeController::m_ReceiveToolUI)
        .Field("m_ToolName", &HomeController::m_ToolName)
        .Field("m_ButtonBack", &HomeController::m_ButtonBack)
        .Field("m_ReceiveToolPrefab", &HomeController::m_ReceiveToolPrefab)
        .Field("m_SpecialLevelUI", &HomeController::m_SpecialLevelUI)
        .Field("m_PlayLevelText", &HomeController::m_PlayLevelText)
        .Field("m_AskForHelpText", &HomeController::m_AskForHelpText)
        .Field("m_Door", &HomeController::m_Door)
        .Field("m_SpecialRoom", &HomeController::m_SpecialRoom)
        .Field("m_UpgradeUI", &HomeController::m_UpgradeUI)
        .Field("m_UpgradeButtons", &HomeController::m_UpgradeButtons)
        .Field("m_UIParent", &HomeController::m_UIParent)
        .Field("m_3DParent", &HomeController::m_3DParent)
        .Field("m_SpecialParent", &HomeController::m_SpecialParent)
        .Field("m_CustomShield", &HomeController::m_CustomShield)
        .Field("m_CurrencyBoard", &HomeController::m_CurrencyBoard)
        .Field("m_ToolManagerPrefab", &HomeController::m_ToolManagerPrefab)
        .Field("m_DecorManagerPrefab", &HomeController::m_DecorManagerPrefab)
        .Field("m_FrameManagerPrefab", &HomeController::m_FrameManagerPrefab)
        .Field("m_GiftManagerPrefab", &HomeController::m_GiftManagerPrefab)
        .Field("m_ToolManager", &HomeController::m_ToolManager)
        .Field("m_DecorManager", &HomeController::m_DecorManager)
        .Field("m_FrameManager", &HomeController::m_FrameManager)
        .Field("m_GiftManager", &HomeController::m_GiftManager)
        .Field("m_ConsentBanner", &HomeController::m_ConsentBanner)
        .Operation("OnStartButtonTap", &HomeController::OnStartButtonTap)
        .Operation("OnUpgradeButtonTap", &HomeController::OnUpgradeButtonTap)
        .Operation("OnQuitUpgradeButtonTap", &HomeController::OnQuitUpgradeButtonTap)
        .Operation("OnNextButtonTap", &HomeController::OnNextButtonTap)
        .Operation("OnGetTipButtonTap", &HomeController::OnGetTipButtonTap)
        .Operation("OnLoseTipButtonTap", &HomeController::OnLoseTipButtonTap)
        .Operation("OnGetToolButtonTap", &HomeController::OnGetToolButtonTap)
        .Operation("OnLoseToolButtonTap", &HomeController::OnLoseToolButtonTap)
        .Operation("OnBackButtonTap", &HomeController::OnBackButtonTap)
        .Operation("OnPlaySpecialLevelButtonTap", &HomeController::OnPlaySpecialLevelButtonTap)
        .Operation("OnSkipSpecialLevelButtonTap", &HomeController::OnSkipSpecialLevelButtonTap)
        .Operation("OnConsentBannerTap", &HomeController::OnConsentBannerTap)
        .Operation("OnSettingButtonTap", &HomeController::OnSettingButtonTap)
        .Operation("HideSpecialRoom", &HomeController::HideSpecialRoom);
}
