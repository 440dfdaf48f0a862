// What the home screen does to the room itself: the patients, the coins, the upgrade arrow and
// buttons, the camera's field of view and the shield between steps.
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "game/app/Static.h"
#include "game/data/NormalLevels.h"
#include "game/data/User.h"
#include "game/home/HomeController.h"
#include "game/home/HomeControllerSteps.h"
#include "game/home/camera/BasePet.h"
#include "game/home/camera/CameraControl.h"
#include "game/home/items/UpgradeButton.h"
#include "game/home/rewards/CurrencyBoard.h"
#include "game/ui/anim/UICanvasGroup.h"

// The wrapper holds a reference rather than a bare pointer and looks the controller up when the
// callback finally runs. If the home screen was destroyed during a tween, an ad or a panel
// animation, the step is silently dropped, along with whatever it would have started. Steps get
// the controller as their argument, so they need not capture "this", which would dangle in that
// case.
HomeController::Callback HomeController::Bound(std::function<void(HomeController&)> step) {
    return [self = wag::Ref<HomeController>(this), step = std::move(step)] {
        if (HomeController* h = self.Get()) step(*h);
    };
}

void HomeController::OpenDoor() {
    // CloseDoor leaves a hide pending for 0.85 seconds. Without this cancel, a door opened again
    // 0.5 seconds after closing would lose its room 0.35 seconds later.
    CancelInvoke("HideSpecialRoom");
    if (wag::SceneObject* room = m_SpecialRoom.Get()) room->SetActive(true);
    if (wag::ClipPlayer* door = m_Door.Get()) door->Play(HomeControllerSteps::DOOR_OPEN);
}

void HomeController::CloseDoor() {
    if (wag::ClipPlayer* door = m_Door.Get()) door->Play(HomeControllerSteps::DOOR_CLOSE);
    // The room stays active while the closing clip plays, or it would vanish behind a door still
    // open. The text must match the operation name given in RegisterHomeTypes.
    Invoke("HideSpecialRoom", HomeControllerSteps::DOOR_SHUT_SECONDS);
}

void HomeController::HideSpecialRoom() {
    if (wag::SceneObject* room = m_SpecialRoom.Get()) room->SetActive(false);
}

BasePet* HomeController::CreatePet(int modelId, wag::SceneObject* parent) {
    // A missing model is reported by the loader, naming it; the room goes on without that pet.
    Static::Prefab prefab = Static::GetPetPrefab(modelId);
    if (!prefab) return nullptr;
    wag::SceneObject* made = wag::Templates::Instantiate(*prefab, parent);
    if (!made) return nullptr;
    BasePet* pet = made->GetComponentInChildren<BasePet>(true);
    if (!pet) wag::Log::Error("Pet model " + prefab->Path() + " has no BasePet");
    return pet;
}

// Replaces the patient with the one for the player's current normal level, not the level just
// finished, so callers move the counter on first. The new pet starts sad and silent; ShowStartView
// gives it its voice.
void HomeController::RefreshPet() {
    if (BasePet* old = m_Pet.Get()) GetEngine().Destroy(&old->Object());
    const int levelId = User::data().GetCurrentLevelId(LevelType::NORMAL);
    m_Pet = CreatePet(NormalLevels::GetPetModelId(levelId), m_3DParent.Get());
    if (BasePet* pet = m_Pet.Get()) pet->Sad();
    SetPetSound(m_Pet, false);
    // Runs even when no pet could be made. OnNextButtonTap and OnSkipSpecialLevelButtonTap raise
    // the special counter just before calling here and have no save of their own for it.
    User::Save();
}

void HomeController::SetPetSound(const wag::Ref<BasePet>& pet, bool on) {
    if (BasePet* p = pet.Get()) p->canSound = on;
}

void HomeController::SetFieldOfView(float degrees) {
    if (CameraControl* camera = CameraControl::instance()) camera->DoFieldOfView(degrees);
}

void HomeController::FieldOfViewOfPet() {
    if (const BasePet* pet = m_Pet.Get()) SetFieldOfView(pet->fieldOfView);
}

// With a board, the payment goes through it, starting from the UI parent or, failing that, from
// the board itself. Without one, the coins are added and saved here, so a scene lacking the board
// still pays.
void HomeController::GetReward(int amount) {
    if (CurrencyBoard* board = m_CurrencyBoard.Get()) {
        wag::SceneObject* from = m_UIParent.Get();
        board->GetCurrency(from ? from->GetTransform() : board->GetTransform(), amount);
    } else {
        User::data().money += amount;
        User::Save();
    }
    // These come after the payment, because what the player can afford may have changed with it.
    RefreshUpgradeArrow();
    RefreshUpgradeButtons();
}

void HomeController::RefreshUpgradeArrow() {
    if (wag::SceneObject* arrow = m_ArrowUpgrade.Get()) arrow->SetActive(User::data().CanBuyUpgrade());
}

void HomeController::RefreshUpgradeButtons() {
    for (const wag::Ref<UpgradeButton>& button : m_UpgradeButtons)
        if (UpgradeButton* b = button.Get()) b->Refresh();
}

void HomeController::ShowBackButton(bool shown) {
    wag::SceneObject* back = m_ButtonBack.Get();
    if (!back) return;
    if (UICanvasGroup* panel = back->GetComponent<UICanvasGroup>())
        shown ? panel->Show() : panel->Hide();
    else
        back->SetActive(shown);
}

// Without a shield the callback runs inside this call, so the step waiting for cover still
// happens.
void HomeController::ShowShield(Callback callback) {
    wag::UiImage* shield = m_CustomShield.Get();
    if (!shield) {
        if (callback) callback();
        return;
    }
    // An earlier hide must not run on: its completion would switch off the shield that is being
    // shown.
    wag::Tweens::Kill(shield->Object());
    shield->Object().SetActive(true);
    const wag::Ref<wag::UiImage> image(shield);
    // The tween reads and writes the colour through this reference, so an image destroyed halfway
    // is skipped instead of touched.
    wag::Tweens::Alpha([image] { return image ? image->m_Color : wag::Color(); },
                       [image](wag::Color c) {
                           if (image) image->m_Color = c;
                       },
                       1, SHIELD_SECONDS, shield);
    // Fade and growth last equally long, and the callback hangs on the growth alone, so it runs
    // once, with the shield at full size.
    wag::Tweens::Scale(shield->GetTransform(), SHIELD_SCALE, SHIELD_SECONDS).OnComplete(this, [callback] {
        if (callback) callback();
    });
}

void HomeController::HideShield(Callback callback) {
    wag::UiImage* shield = m_CustomShield.Get();
    if (!shield) {
        if (callback) callback();
        return;
    }
    const wag::Ref<wag::UiImage> image(shield);
    wag::Tweens::Alpha([image] { return image ? image->m_Color : wag::Color(); },
                       [image](wag::Color c) {
                           if (image) image->m_Color = c;
                       },
                       0, SHIELD_SECONDS, shield);
    // The shield is switched off before the callback, so the next step starts with it already
    // gone.
    wag::Tweens::Scale(shield->GetTransform(), 0.0f, SHIELD_SECONDS).OnComplete(this, [image, callback] {
        if (image) image->Object().SetActive(false);
        if (callback) callback();
    });
}
