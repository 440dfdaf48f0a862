#pragma once
// The home room between levels. Opened to play (START) it shows the next patient, sad, and the start
// panel. Opened after a level (COMPLETED) it celebrates, then walks the player through a fixed chain:
// the coins or a larger tip for a video, the level counter moving on, a new tool, a special level,
// and the upgrade panel or the start panel. It also hosts the consent banner, the settings, the
// rating popup and the cross-promotion unit, and places the home screen's interstitials.
#include "engine/core/Asset.h"
#include "engine/resources/Template.h"
#include "game/app/SceneData.h"
#include "game/view/Controller.h"

#include <functional>
#include <string>
#include <vector>

namespace wag {
class ClipPlayer;
class ParticleSystem;
class UiImage;
class UiText;
} // namespace wag
class BasePet;
class CurrencyBoard;
class DecorManager;
class FrameManager;
class GiftManager;
class ReceiveTip;
class ReceiveTool;
class ToolManager;
class UICanvasGroup;
class UpgradeButton;

class HomeController : public Lumo::View::Controller {
public:
    using Callback = std::function<void()>;

    static constexpr const char* HOME_SCENE_NAME = "Home";
    static constexpr const char* TIP_VALUE_FORMAT = "{0}\n<color=yellow>(+${1})</color>";
    static constexpr const char* PLAY_SPECIAL_TEXT_FORMAT = "{0}\n<color=yellow>(+${1})</color>";
    static constexpr float SHIELD_SECONDS = 0.3f;
    static constexpr float SHIELD_SCALE = 3;
    static constexpr float SKIP_CAMERA_DELAY = 1.2f; // the door closes first
    static constexpr float REWARD_FIELD_OF_VIEW = 90;

    // --- scene values
    wag::Ref<UICanvasGroup> m_StartUI;
    wag::Ref<wag::SceneObject> m_ArrowUpgrade;
    wag::Ref<UICanvasGroup> m_CompleteUI;
    wag::Ref<wag::ParticleSystem> m_ParticleWin;
    wag::Ref<UICanvasGroup> m_ReceiveTipUI;
    wag::Ref<wag::UiText> m_ReceiveTipValue;
    wag::AssetRef<wag::Template> m_ReceiveTipPrefab;
    wag::Ref<UICanvasGroup> m_ReceiveToolUI;
    wag::Ref<wag::UiText> m_ToolName;
    wag::Ref<wag::SceneObject> m_ButtonBack;
    wag::AssetRef<wag::Template> m_ReceiveToolPrefab;
    wag::Ref<UICanvasGroup> m_SpecialLevelUI;
    wag::Ref<wag::UiText> m_PlayLevelText;
    wag::Ref<wag::UiText> m_AskForHelpText;
    wag::Ref<wag::ClipPlayer> m_Door; // clips "Open" and "Close"
    // Behind the door, inactive in the room's template: drawn only while the door is open, the
    // rest of the time it would cost a good part of every frame for nothing seen.
    wag::Ref<wag::SceneObject> m_SpecialRoom;
    wag::Ref<UICanvasGroup> m_UpgradeUI;
    std::vector<wag::Ref<UpgradeButton>> m_UpgradeButtons;
    wag::Ref<wag::SceneObject> m_UIParent;      // where the coins of a payout start
    wag::Ref<wag::SceneObject> m_3DParent;      // the patient's place; created managers go here too
    wag::Ref<wag::SceneObject> m_SpecialParent; // where the special room's animal stands
    wag::Ref<wag::UiImage> m_CustomShield;
    wag::Ref<CurrencyBoard> m_CurrencyBoard;
    wag::AssetRef<wag::Template> m_ToolManagerPrefab;
    wag::AssetRef<wag::Template> m_DecorManagerPrefab;
    wag::AssetRef<wag::Template> m_FrameManagerPrefab;
    wag::AssetRef<wag::Template> m_GiftManagerPrefab;
    wag::Ref<ToolManager> m_ToolManager;
    wag::Ref<DecorManager> m_DecorManager;
    wag::Ref<FrameManager> m_FrameManager;
    wag::Ref<GiftManager> m_GiftManager;
    wag::Ref<wag::SceneObject> m_ConsentBanner;

    // --- run state
    wag::Ref<ReceiveTip> m_ReceiveTip;
    wag::Ref<ReceiveTool> m_ReceiveTool;
    int m_ToolId = 0;
    wag::Ref<BasePet> m_Pet;
    wag::Ref<BasePet> m_SpecialPet;
    HomeSceneData m_Data;
    bool m_StartClicked = false;

    std::string SceneName() const override { return HOME_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnReFocus() override;

    // --- button handlers
    void OnStartButtonTap(); // also a tap in the room, from the gift manager
    void OnUpgradeButtonTap();
    void OnQuitUpgradeButtonTap();
    void OnNextButtonTap();
    void OnGetTipButtonTap();
    void OnLoseTipButtonTap();
    void OnGetToolButtonTap();
    void OnLoseToolButtonTap();
    void OnBackButtonTap();
    void OnPlaySpecialLevelButtonTap();
    void OnSkipSpecialLevelButtonTap();
    void OnConsentBannerTap();
    void OnSettingButtonTap();
    void HideSpecialRoom(); // once the door has shut

    // Pays coins with a shower towards the counter (the gift box uses it too).
    void GetReward(int amount);
    void RefreshUpgradeButtons();

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    // --- activation (HomeController.cpp)
    void SetupManager();
    void SetupScene();
    void RefreshConsentBanner();
    void DisplayRatingPopup();
    void ShowCrossPromo();
    void HideCrossPromo();

    // --- the reward chain (HomeControllerChain.cpp)
    void CheckReceiveTip();
    void CheckReceiveTool();
    void ReceiveToolAnimation();
    void CheckSpecialLevel();
    void CheckMoveToUpgrade();
    void DisplaySpecial();
    void ShowUpgradeView();
    void ShowStartView(float cameraDelay = 0);
    void OpenDoor();
    void CloseDoor();
    void RequestInterstitial(int level);
    void LogRewardedVideo(const char* placement);
    bool CompletedLevelHasTip() const;
    bool SpecialLevelIsNext() const;

    // --- the room (HomeControllerRoom.cpp)
    BasePet* CreatePet(int modelId, wag::SceneObject* parent);
    void RefreshPet();
    void RefreshUpgradeArrow();
    void SetPetSound(const wag::Ref<BasePet>& pet, bool on);
    void SetFieldOfView(float degrees);
    void FieldOfViewOfPet();
    void ShowShield(Callback callback);
    void HideShield(Callback callback);
    void ShowBackButton(bool shown);
    // A callback for other components' tweens and routines that does nothing once this screen is gone.
    Callback Bound(std::function<void(HomeController&)> step);
};
