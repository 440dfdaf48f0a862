// The reward chain after a finished level: tip or coins, the counter moving on, a new tool, the
// special level, then the upgrade panel or the start panel. Every step that pays or unlocks saves
// before anything shows it, so a game killed mid-chain restarts with what the player last saw.
#include "engine/anim/ClipPlayer.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiText.h"
#include "game/data/NormalLevels.h"
#include "game/data/SpecialLevels.h"
#include "game/data/Tools.h"
#include "game/data/User.h"
#include "game/home/HomeController.h"
#include "game/home/HomeControllerSteps.h"
#include "game/home/camera/BasePet.h"
#include "game/home/items/ToolManager.h"
#include "game/home/rewards/ReceiveTip.h"
#include "game/home/rewards/ReceiveTool.h"
#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/FacebookManager.h"
#include "game/ui/Localizes.h"
#include "game/ui/anim/UICanvasGroup.h"
#include "game/view/Manager.h"

using Lumo::View::Manager;
using namespace HomeControllerSteps;

namespace {

// A presentation made in front of the camera; none when its template is missing.
template <class T> T* Present(const wag::AssetRef<wag::Template>& prefab, wag::Camera* camera) {
    auto t = prefab.Get();
    if (!t) return nullptr;
    wag::SceneObject* made = wag::Templates::Instantiate(*t, camera ? &camera->Object() : nullptr);
    return made ? made->GetComponentInChildren<T>(true) : nullptr;
}

template <class T> void HideObject(const wag::Ref<T>& presentation) {
    if (T* p = presentation.Get()) p->Object().SetActive(false);
}

void SetText(const wag::Ref<wag::UiText>& label, std::string text) {
    if (wag::UiText* l = label.Get()) l->SetText(std::move(text));
}

int CurrentNormalLevel() {
    return User::data().current_normal_level;
}

} // namespace

bool HomeController::CompletedLevelHasTip() const {
    return NormalLevels::HasTip(m_Data.level.levelId);
}

bool HomeController::SpecialLevelIsNext() const {
    return NormalLevels::IsSpecialLevelNext(m_Data.level.levelId);
}

void HomeController::RequestInterstitial(int level) {
    MaxManager::ShowInterstitialAds(level, false, false, {}, false, "");
}

void HomeController::LogRewardedVideo(const char* placement) {
    FacebookManager::LogGameEvent(FacebookManager::REWARD_VIDEO_WATCHED, FacebookManager::PLACEMENTS,
                                  std::string(placement));
    // Kept with the rest of the record: the fifth and fifteenth videos are counted once.
    User::data().RewardedWatched();
    User::Save();
}

// --- tip or coins

void HomeController::CheckReceiveTip() {
    if (!CompletedLevelHasTip()) {
        ShowPanel(m_CompleteUI);
        ShowCrossPromo();
        return;
    }
    SetFieldOfView(REWARD_FIELD_OF_VIEW);
    m_ReceiveTip = Present<ReceiveTip>(m_ReceiveTipPrefab, Camera());
    auto offer = Bound([](HomeController& h) {
        h.SetFieldOfView(REWARD_FIELD_OF_VIEW);
        // Whether there is a tip is the finished level's; the amount follows the player's counter.
        SetText(h.m_ReceiveTipValue,
                Fill(TIP_VALUE_FORMAT, {Localizes::GetString("GET_IT"),
                                        std::to_string(NormalLevels::Tip(CurrentNormalLevel()))}));
        ShowPanel(h.m_ReceiveTipUI);
        if (UICanvasGroup* panel = h.m_ReceiveTipUI.Get()) panel->Animate();
    });
    if (ReceiveTip* tip = m_ReceiveTip.Get())
        tip->ReceiveAnimation(std::move(offer));
    else
        offer();
}

void HomeController::OnGetTipButtonTap() {
    MaxManager::ShowRewardAds(
        [self = wag::Ref<HomeController>(this)](bool watched) {
            HomeController* h = self.Get();
            if (!h || !watched) return;
            h->GetReward(NormalLevels::Tip(CurrentNormalLevel()));
            HideObject(h->m_ReceiveTip);
            HidePanel(h->m_ReceiveTipUI, h->Bound([](HomeController& home) { home.CheckReceiveTool(); }));
            h->LogRewardedVideo(FacebookManager::PLACEMENT_PAY_CHECK);
        },
        FacebookManager::PLACEMENT_PAY_CHECK);
}

void HomeController::OnLoseTipButtonTap() {
    GetReward(NormalLevels::Reward(CurrentNormalLevel()));
    HideObject(m_ReceiveTip);
    HidePanel(m_ReceiveTipUI, Bound([](HomeController& h) { h.CheckReceiveTool(); }));
}

void HomeController::OnNextButtonTap() {
    HideCrossPromo();
    if (m_Data.level.levelType == LevelType::SPECIAL) {
        GetReward(SpecialLevels::data()
                      .Get(User::data().GetCurrentLevelId(LevelType::SPECIAL), "SpecialLevels")
                      .reward);
        ++User::data().current_special_level;
        RefreshPet(); // saves the counter
        HidePanel(m_CompleteUI, Bound([](HomeController& h) { h.CheckMoveToUpgrade(); }));
        return;
    }
    GetReward(NormalLevels::Reward(CurrentNormalLevel()));
    HidePanel(m_CompleteUI, Bound([](HomeController& h) { h.CheckReceiveTool(); }));
    // The counter moves on only after the panel, so this is the level just finished plus one.
    if (MaxManager::ads_trigger == 1) RequestInterstitial(CurrentNormalLevel() + 1);
}

// --- the new tool

void HomeController::CheckReceiveTool() {
    UserData& user = User::data();
    ++user.current_normal_level;
    // Saved with the coins just paid: a restart from here must not pay the same level twice.
    User::Save();
    m_ToolId = NormalLevels::GetReceiveToolId(m_Data.level.levelId);
    if (m_ToolId == 0 || user.IsToolUnlocked(m_ToolId)) {
        if (user.AllFreeToolUnlocked() && !user.AllRewardToolUnlocked()) {
            m_ToolId = user.GetRandomGoldenTool();
        } else {
            CheckSpecialLevel();
            return;
        }
    }
    ReceiveToolAnimation();
}

void HomeController::ReceiveToolAnimation() {
    m_ReceiveTool = Present<ReceiveTool>(m_ReceiveToolPrefab, Camera());
    auto offer = Bound([](HomeController& h) {
        h.SetFieldOfView(REWARD_FIELD_OF_VIEW);
        SetText(h.m_ToolName, Localizes::GetString(Tools::data().Get(h.m_ToolId, "Tools").name));
        ShowPanel(h.m_ReceiveToolUI);
        if (UICanvasGroup* panel = h.m_ReceiveToolUI.Get()) panel->Animate();
        h.RefreshPet();
    });
    if (ReceiveTool* tool = m_ReceiveTool.Get())
        tool->ReceiveAnimation(m_ToolId, std::move(offer));
    else
        offer();
}

void HomeController::OnGetToolButtonTap() {
    MaxManager::ShowRewardAds(
        [self = wag::Ref<HomeController>(this)](bool watched) {
            HomeController* h = self.Get();
            if (!h || !watched) return;
            User::data().UnlockTool(h->m_ToolId);
            User::Save();
            HideObject(h->m_ReceiveTool);
            HidePanel(h->m_ReceiveToolUI, h->Bound([](HomeController& home) {
                MoveCamera(&CameraControl::MoveToToolPos, home.Bound([](HomeController& at) {
                    auto back = at.Bound([](HomeController& shelf) { shelf.ShowBackButton(true); });
                    if (ToolManager* tools = at.m_ToolManager.Get())
                        tools->GetNewItem(at.m_ToolId, std::move(back));
                    else
                        back();
                }));
            }));
            h->LogRewardedVideo(FacebookManager::PLACEMENT_NEW_TOOL);
        },
        FacebookManager::PLACEMENT_NEW_TOOL);
}

void HomeController::OnLoseToolButtonTap() {
    // A free tool is the player's anyway: it shows on the shelf from the next visit on.
    if (Tools::IsFreeTool(m_ToolId)) User::data().UnlockTool(m_ToolId);
    User::Save();
    HideObject(m_ReceiveTool);
    HidePanel(m_ReceiveToolUI, Bound([](HomeController& h) {
                  if (h.SpecialLevelIsNext()) {
                      h.DisplaySpecial();
                      return;
                  }
                  h.CheckMoveToUpgrade();
                  if (MaxManager::ads_trigger == 0) h.RequestInterstitial(CurrentNormalLevel());
              }));
}

void HomeController::OnBackButtonTap() {
    ShowBackButton(false);
    if (SpecialLevelIsNext())
        DisplaySpecial();
    else
        CheckMoveToUpgrade();
}

// --- the special level, and where the chain ends

void HomeController::CheckSpecialLevel() {
    if (SpecialLevelIsNext()) {
        DisplaySpecial();
        return;
    }
    // The next patient takes the place of the healed one behind the shield.
    ShowShield(Bound([](HomeController& h) {
        h.RefreshPet();
        h.HideShield({});
        if (h.CompletedLevelHasTip())
            h.ShowUpgradeView();
        else
            h.ShowStartView();
        h.RequestInterstitial(CurrentNormalLevel());
    }));
}

void HomeController::CheckMoveToUpgrade() {
    // The tip column says which normal levels open the upgrade panel. After a special level, whose
    // id means nothing to that table, the panel opens when its big reward buys an upgrade.
    const bool upgrade =
        m_Data.level.levelType == LevelType::SPECIAL ? User::data().CanBuyUpgrade() : CompletedLevelHasTip();
    if (upgrade) {
        HideCrossPromo();
        ShowUpgradeView();
    } else {
        ShowStartView();
    }
}

void HomeController::ShowUpgradeView() {
    MoveCamera(&CameraControl::MoveToUpgradePos);
    SetFieldOfView(REWARD_FIELD_OF_VIEW);
    RefreshUpgradeButtons();
    ShowPanel(m_UpgradeUI, Bound([](HomeController& h) { h.SetPetSound(h.m_Pet, false); }));
}

void HomeController::ShowStartView(float cameraDelay) {
    auto start = [](HomeController& h) {
        h.FieldOfViewOfPet();
        ShowPanel(h.m_StartUI, h.Bound([](HomeController& home) { home.SetPetSound(home.m_Pet, true); }));
    };
    if (cameraDelay <= 0) {
        MoveCamera(&CameraControl::MoveToNormalPos);
        start(*this);
    } else {
        MoveCamera(&CameraControl::MoveToNormalPos, Bound(start), cameraDelay);
    }
}

void HomeController::DisplaySpecial() {
    const int key = User::data().GetCurrentLevelId(LevelType::SPECIAL);
    const SpecialLevelData& item = SpecialLevels::data().Get(key, "SpecialLevels");
    if (BasePet* old = m_SpecialPet.Get()) GetEngine().Destroy(&old->Object());
    m_SpecialPet = CreatePet(SpecialLevels::GetPetModelId(key), m_SpecialParent.Get());
    if (BasePet* pet = m_SpecialPet.Get()) pet->Sad();
    SetPetSound(m_SpecialPet, true);
    SetPetSound(m_Pet, false);
    SetText(m_AskForHelpText,
            Fill(Localizes::GetString(item.asking_text), {Localizes::GetString(item.level_title)}));
    SetText(m_PlayLevelText, Fill(PLAY_SPECIAL_TEXT_FORMAT,
                                  {Localizes::GetString(item.play_text), std::to_string(item.reward)}));
    MoveCamera(&CameraControl::MoveToSpecialLevelPos, Bound([](HomeController& h) {
        h.OpenDoor();
        ShowPanel(h.m_SpecialLevelUI);
        if (UICanvasGroup* panel = h.m_SpecialLevelUI.Get()) panel->Animate();
    }));
}

void HomeController::OnPlaySpecialLevelButtonTap() {
    MaxManager::ShowRewardAds(
        [self = wag::Ref<HomeController>(this)](bool watched) {
            HomeController* h = self.Get();
            if (!h || !watched) return;
            HidePanel(h->m_SpecialLevelUI, h->Bound([](HomeController&) {
                MoveCamera(&CameraControl::MoveToSpecialFadePos);
                Manager::Load("Game", LevelData(LevelType::SPECIAL));
            }));
            h->LogRewardedVideo(FacebookManager::PLACEMENT_SPECIAL_LEVEL);
        },
        FacebookManager::PLACEMENT_SPECIAL_LEVEL);
}

void HomeController::OnSkipSpecialLevelButtonTap() {
    ++User::data().current_special_level;
    RefreshPet(); // saves the counter
    HidePanel(m_SpecialLevelUI, Bound([](HomeController& h) {
                  h.SetPetSound(h.m_SpecialPet, false);
                  h.CloseDoor();
                  h.ShowStartView(SKIP_CAMERA_DELAY);
              }));
    RequestInterstitial(CurrentNormalLevel());
}
