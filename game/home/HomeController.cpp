// Activation, the scene set-up by scene type, and what the home screen hosts besides the reward
// chain: the start and upgrade panels' buttons, settings, consent, rating and the cross-promotion.
#include "game/home/HomeController.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/Const.h"
#include "game/data/NormalLevels.h"
#include "game/data/SpecialLevels.h"
#include "game/data/User.h"
#include "game/home/HomeControllerSteps.h"
#include "game/home/camera/BasePet.h"
#include "game/home/camera/CameraControl.h"
#include "game/home/items/ItemManager.h"
#include "game/home/items/ToolManager.h"
#include "game/home/rewards/GiftManager.h"
#include "game/services/ads/MaxManager.h"
#include "game/services/analytics/AdjustManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/NativeReviewRequest.h"
#include "game/ui/anim/UICanvasGroup.h"
#include "game/view/Manager.h"

using Lumo::View::Manager;
using namespace HomeControllerSteps;

namespace {

// These strings are the keys the answers are stored under; changing one makes earlier answers read
// as missing.
constexpr const char* GDPR_ANALYTICS = "GDPR_ANALYTICS";
constexpr const char* GDPR_ADVERTISING = "GDPR_ADVERTISING";
constexpr const char* SHOW_GDPR = "SHOW_GDPR";
constexpr const char* COMPLETED_SFX = "Completed";

// The cross-promotion unit is the ad service's own: it exists once the ad manager has started the
// service, which places it (5 % / 45 % of the screen, 30 % square, turned 350 degrees).
bool CrossPromoExists() {
    const MaxManager* ads = MaxManager::instance();
    return ads && ads->m_Inited;
}

// The manager the scene holds, else one made from its template under `parent`.
template <class T>
void FindOrCreate(wag::Ref<T>& manager, const wag::AssetRef<wag::Template>& prefab, wag::SceneObject* parent,
                  const wag::Engine& engine) {
    // A reference already set is kept, so activating again makes no second manager. Next comes one
    // found in the scene, and the template is the last resort.
    if (manager) return;
    if (T* found = engine.FindObjectOfType<T>()) {
        manager = found;
        return;
    }
    // When the template does not load or holds no such component, the reference stays empty
    // without an error, which is why users of the managers test for null.
    if (auto t = prefab.Get())
        if (wag::SceneObject* made = wag::Templates::Instantiate(*t, parent))
            manager = made->GetComponentInChildren<T>(true);
}

} // namespace

// The payload has to be stored first, because the scene set-up and OnShown both choose their path
// from m_Data.
void HomeController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed payload instead of
    // throwing, and the next line then falls back to a normal level about to be played.
    const auto* home = std::any_cast<HomeSceneData>(&data);
    m_Data = home ? *home : HomeSceneData(LevelData(LevelType::NORMAL), SceneType::START);
    wag::Log::Message(home ? "Home: level " + std::to_string(home->level.levelId) +
                                 (home->sceneType == SceneType::COMPLETED ? " completed" : " to play")
                           : std::string("Home: opened without a payload"));
    SetupManager();
    SetupScene();
    AdjustManager::OnHomeActivated(); // the retention check, on the first home screen of a run
    RefreshConsentBanner();
}

void HomeController::SetupManager() {
    wag::SceneObject* parent = m_3DParent.Get();
    FindOrCreate(m_ToolManager, m_ToolManagerPrefab, parent, GetEngine());
    FindOrCreate(m_DecorManager, m_DecorManagerPrefab, parent, GetEngine());
    FindOrCreate(m_FrameManager, m_FrameManagerPrefab, parent, GetEngine());
    FindOrCreate(m_GiftManager, m_GiftManagerPrefab, parent, GetEngine());
    if (ToolManager* tools = m_ToolManager.Get()) tools->Setup();
    if (DecorManager* decors = m_DecorManager.Get()) decors->Setup();
    if (FrameManager* frames = m_FrameManager.Get()) frames->Setup();
    if (GiftManager* gift = m_GiftManager.Get()) gift->ShowGiftBox();
}

// Takes one of three paths: a level to play, a finished special level, or a finished normal level.
// The first two end at a panel and return early; the last goes on into the reward chain.
void HomeController::SetupScene() {
    if (m_Data.sceneType == SceneType::START) {
        m_Pet = CreatePet(NormalLevels::GetPetModelId(m_Data.level.levelId), m_3DParent.Get());
        if (BasePet* pet = m_Pet.Get()) pet->Sad();
        FieldOfViewOfPet();
        // The sound is left to the panel's callback, and Bound makes that callback do nothing if
        // this screen is gone by then.
        ShowPanel(m_StartUI, Bound([](HomeController& h) { h.SetPetSound(h.m_Pet, true); }));
        RefreshUpgradeArrow();
        return;
    }
    // Both kinds of finished level share this celebration, so it stands before they part.
    if (wag::ParticleSystem* win = m_ParticleWin.Get()) win->Play();
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySfx(COMPLETED_SFX);
    if (m_Data.level.levelType == LevelType::SPECIAL) {
        // The special animal has its own parent and its own reference, so m_Pet is not set on this
        // path and code running after it must allow for that.
        m_SpecialPet = CreatePet(SpecialLevels::GetPetModelId(m_Data.level.levelId), m_SpecialParent.Get());
        if (BasePet* pet = m_SpecialPet.Get()) pet->Happy();
        SetPetSound(m_SpecialPet, true);
        OpenDoor();
        if (CameraControl* camera = CameraControl::instance()) camera->MoveToSpecialLevelPosImmediately();
        ShowPanel(m_CompleteUI);
        ShowCrossPromo();
        return;
    }
    m_Pet = CreatePet(NormalLevels::GetPetModelId(m_Data.level.levelId), m_3DParent.Get());
    if (BasePet* pet = m_Pet.Get()) pet->Happy();
    SetPetSound(m_Pet, true);
    FieldOfViewOfPet();
    // Starts the reward chain, which for a normal level takes the place of the complete panel
    // shown above.
    CheckReceiveTip();
}

void HomeController::OnShown() {
    if (m_Data.sceneType == SceneType::COMPLETED) DisplayRatingPopup();
}

void HomeController::DisplayRatingPopup() {
    // After a normal level the counter still holds the level just finished: this follows the second.
    if (User::data().current_normal_level != Const::RATING_LEVEL_1 ||
        wag::Store::GetInt(NativeReviewRequest::REVIEWED_KEY, 0) != 0)
        return;
    // Cleared away before the popup is added; OnReFocus later decides whether the unit comes back.
    HideCrossPromo();
    Manager::Add("RatingPopup");
}

void HomeController::OnReFocus() {
    // The stored answers may have changed while another view was in front, so the banner is worked
    // out afresh.
    RefreshConsentBanner();
    const UICanvasGroup* complete = m_CompleteUI.Get();
    // The unit belongs with the complete panel alone. Testing the whole hierarchy also rules out a
    // panel whose parent is switched off.
    if (complete && complete->Object().ActiveInHierarchy())
        ShowCrossPromo();
    else
        HideCrossPromo();
}

void HomeController::OnFrame() {
    if (!MaxManager::gdprPopup) return;
    // The request is used up before the answers are checked, so one request adds at most one popup
    // instead of one every frame.
    MaxManager::gdprPopup = false;
    // A missing answer reads as 0 here and so leads to the popup. All three values must be set to
    // skip it: analytics 1 with advertising 0 still asks.
    if (wag::Store::GetInt(SHOW_GDPR, 0) != 0 && wag::Store::GetInt(GDPR_ANALYTICS, 0) != 0 &&
        wag::Store::GetInt(GDPR_ADVERTISING, 0) != 0)
        return;
    HideCrossPromo();
    Manager::Add("AskingPopup");
}

void HomeController::OnDestroy() {
    // The unit is the ad service's and not part of this scene, so it would otherwise outlive the
    // screen.
    HideCrossPromo();
}

void HomeController::RefreshConsentBanner() {
    wag::SceneObject* banner = m_ConsentBanner.Get();
    if (!banner) return;
    // Here a missing answer reads as 1, the opposite of the popup check in OnFrame, so the banner
    // stays hidden until something other than 1 is stored. Advertising 0 with analytics 1 is
    // enough to show it, but only when isEuropean is set.
    banner->SetActive(MaxManager::isEuropean && (wag::Store::GetInt(GDPR_ADVERTISING, 1) != 1 ||
                                                 wag::Store::GetInt(GDPR_ANALYTICS, 1) != 1));
}

void HomeController::ShowCrossPromo() {
    // A request made before the service has started is dropped, not queued; the unit then waits
    // for the next call.
    if (CrossPromoExists()) MaxManager::Service().ShowCrossPromo();
}

void HomeController::HideCrossPromo() {
    if (CrossPromoExists()) MaxManager::Service().HideCrossPromo();
}

// --- the start and upgrade panels

void HomeController::OnStartButtonTap() {
    UICanvasGroup* start = m_StartUI.Get();
    // A panel on its way out is locked at once, so a tap in the room just after Upgrade is no start.
    if (m_StartClicked || !start || !start->Object().ActiveInHierarchy() || !start->Group().m_Interactable)
        return;
    // Set before the panel starts to hide, so a second tap during that time cannot load the game
    // twice.
    m_StartClicked = true;
    start->Hide(Bound([](HomeController&) {
        MoveCamera(&CameraControl::MoveToNormalFadePos);
        Manager::Load("Game", LevelData(LevelType::NORMAL));
    }));
}

void HomeController::OnUpgradeButtonTap() {
    HidePanel(m_StartUI, Bound([](HomeController& h) {
                  h.SetPetSound(h.m_Pet, false);
                  MoveCamera(&CameraControl::MoveToUpgradePos);
                  ShowPanel(h.m_UpgradeUI);
              }));
    // Runs straight away instead of inside the callback, so it does not depend on the start panel
    // having gone.
    RefreshUpgradeButtons();
}

void HomeController::OnQuitUpgradeButtonTap() {
    ItemManager::StopCamera();
    // The start view and its arrow wait for the callback, and the arrow is worked out again
    // because the visit may have changed what the player owns.
    HidePanel(m_UpgradeUI, Bound([](HomeController& h) {
                  h.ShowStartView();
                  h.RefreshUpgradeArrow();
              }));
}

void HomeController::OnSettingButtonTap() {
    HideCrossPromo();
    Manager::Add("Settings");
}

void HomeController::OnConsentBannerTap() {
    // Repeats the region test of the banner, so a tap arriving any other way opens nothing.
    if (!MaxManager::isEuropean) return;
    HideCrossPromo();
    Manager::Add("PrivacySetting");
}
